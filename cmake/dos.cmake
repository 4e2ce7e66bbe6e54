# KOLT.COM and BRUV.COM: the same loop, texts and listings as the other
# programs, built by the system's GCC as freestanding 16-bit real-mode code
# (for a 386 or later) and linked into flat .COM images.  Done with custom
# commands, so that none of the host build's flags (sanitizers) get in.

include(CheckCXXCompilerFlag)

set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
check_cxx_compiler_flag(-m16 COMPILER_HAS_M16)
unset(CMAKE_TRY_COMPILE_TARGET_TYPE)
find_program(DOS_LD NAMES ld)
find_program(DOS_OBJCOPY NAMES objcopy)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND COMPILER_HAS_M16 AND DOS_LD AND DOS_OBJCOPY)
  set(dos_tools_found ON)
else()
  set(dos_tools_found OFF)
endif()
option(DOS "Build the DOS programs (KOLT.COM, BRUV.COM, ...)" ${dos_tools_found})
if(NOT DOS)
  return()
endif()
if(NOT dos_tools_found)
  message(FATAL_ERROR "DOS=ON needs GCC with -m16, ld and objcopy")
endif()

set(DOS_FLAGS
  -m16 -march=i386 -Os -std=c++17 -ffreestanding -nostdlib -nostdinc
  -fno-exceptions -fno-rtti -fno-pic -fno-stack-protector
  -fno-asynchronous-unwind-tables -fno-threadsafe-statics
  # Keep GCC from turning the copy loops of memcpy and memset into calls
  # to themselves.
  -fno-tree-loop-distribute-patterns
  -Wall -Wextra -I${PROJECT_SOURCE_DIR})
set(DOS_DIR ${PROJECT_BINARY_DIR}/dos)

# Compiles one source into DOS_DIR/<object>; extra arguments are flags.
function(dos_compile source object)
  set(out ${DOS_DIR}/${object})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_CXX_COMPILER} ${DOS_FLAGS} ${ARGN} -MD -MF ${out}.d
            -c ${PROJECT_SOURCE_DIR}/${source} -o ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source}
    DEPFILE ${out}.d
    COMMENT "Compiling ${source} for DOS"
    VERBATIM)
endfunction()

file(MAKE_DIRECTORY ${DOS_DIR})
set(dos_shared)
foreach(source console/dos_start.S console/terminal_dos.cc ${CONSOLE_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  dos_compile(${source} ${name}.o)
  list(APPEND dos_shared ${DOS_DIR}/${name}.o)
endforeach()

# Links objects into the flat .COM image `com`, with a link map beside the ELF.
function(dos_link com)
  get_filename_component(name ${com} NAME_WE)
  set(elf ${DOS_DIR}/${name}.elf)
  add_custom_command(
    OUTPUT ${com}
    COMMAND ${DOS_LD} -m elf_i386 --no-warn-rwx-segments
            -T ${PROJECT_SOURCE_DIR}/console/dos.ld -Map=${DOS_DIR}/${name}.map
            -o ${elf} ${ARGN}
    COMMAND ${DOS_OBJCOPY} -O binary ${elf} ${com}
    DEPENDS ${ARGN} ${PROJECT_SOURCE_DIR}/console/dos.ld
    COMMENT "Linking ${name}.COM"
    VERBATIM)
endfunction()

set(DOS_PROGRAMS)
foreach(edition IN LISTS EDITIONS)
  dos_compile(console/main.cc main_${edition}.o -DEDITION=edition_${edition})
  dos_compile(listings/${edition}.cc ${edition}.o)
  set(com ${PROJECT_BINARY_DIR}/${edition}.COM)
  dos_link(${com} ${dos_shared} ${DOS_DIR}/main_${edition}.o ${DOS_DIR}/${edition}.o)
  list(APPEND DOS_PROGRAMS ${com})
endforeach()

# Helpers for the tests in DOSBox: KEYS.COM types keys at the console,
# LOWMEM.COM runs a program with little memory.
set(DOS_TEST_HELPERS)
foreach(helper KEYS LOWMEM)
  string(TOLOWER ${helper} name)
  dos_compile(console/dos_${name}.S dos_${name}.o)
  dos_link(${DOS_DIR}/${helper}.COM ${DOS_DIR}/dos_${name}.o)
  list(APPEND DOS_TEST_HELPERS ${DOS_DIR}/${helper}.COM)
endforeach()

add_custom_target(dos ALL DEPENDS ${DOS_PROGRAMS} ${DOS_TEST_HELPERS})
install(FILES ${DOS_PROGRAMS} DESTINATION share/tickerlookup/dos)
