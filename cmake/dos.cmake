# The DOS programs: the same loop, texts and listings as the other programs,
# built by the system's GCC as freestanding 16-bit real-mode code (for a 386
# or later).  An edition whose program fits one 64 KB segment is a flat .COM
# image (KOLT.COM, BRUV.COM); a bigger one is an .EXE whose records lie in
# segments of their own (dos_exe.ld).  Done with custom commands, so that
# none of the host build's flags (sanitizers) get in.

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

# The sizes that decide between .COM and .EXE.  A .COM holds its code, data,
# stack and listing in one 64 KB segment, 30 bytes a record, packed;
# KOLT.COM's 1516 records leave room for about 370 more, so editions of up
# to DOS_COM_RECORDS are .COM programs and the link checks that they fit.
# An .EXE keeps 30 bytes a record too and may take
# DOS_EXE_MEMORY of conventional memory: DOSBox leaves 632 KB free, and
# MS-DOS 5 or later loaded high about 620 KB.  Of that, DOS_NEAR_ROOM is for
# the PSP and the segment of code, data and stack; the rest holds records.
set(DOS_COM_RECORDS 1600)
set(DOS_EXE_MEMORY 614400 CACHE STRING
    "Conventional memory a DOS .EXE may take, in bytes (600 KB)")
set(DOS_NEAR_ROOM 16384)
math(EXPR DOS_EXE_RECORDS "(${DOS_EXE_MEMORY} - ${DOS_NEAR_ROOM}) / 30")

# Compiles a source into DOS_DIR/<object>; extra arguments are flags.  A
# relative path is in the source tree.
function(dos_compile source object)
  cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
  set(out ${DOS_DIR}/${object})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_CXX_COMPILER} ${DOS_FLAGS} ${ARGN} -MD -MF ${out}.d
            -c ${source} -o ${out}
    DEPENDS ${source}
    DEPFILE ${out}.d
    COMMENT "Compiling ${source} for DOS"
    VERBATIM)
endfunction()

file(MAKE_DIRECTORY ${DOS_DIR})
set(dos_shared)
# The record store and scan are records_dos.cc and scan_dos.S here, and the
# rows table_dos.cc, where the hosted programs have console/scan.cc and
# console/table.cc.
foreach(source console/dos/terminal_dos.cc console/dos/table_dos.cc ${CONSOLE_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  dos_compile(${source} ${name}.o)
  list(APPEND dos_shared ${DOS_DIR}/${name}.o)
endforeach()
foreach(source console/dos/dos_start.S console/dos/dos_start_exe.S)
  get_filename_component(name ${source} NAME_WE)
  dos_compile(${source} ${name}.o)
endforeach()
dos_compile(console/dos/scan_dos.S scan_dos.o)
dos_compile(console/dos/records_dos.cc records_dos_com.o)
dos_compile(console/dos/records_dos.cc records_dos.o -DFAR_RECORDS)
set(dos_com_objects ${DOS_DIR}/dos_start.o ${DOS_DIR}/records_dos_com.o ${DOS_DIR}/scan_dos.o
    ${dos_shared})
set(dos_exe_objects ${DOS_DIR}/dos_start_exe.o ${DOS_DIR}/records_dos.o ${DOS_DIR}/scan_dos.o
    ${dos_shared})

# Links objects into the image `program` (a .COM, or with dos_exe.ld an
# .EXE) by the link script, through DOS_DIR/<stem>.elf with the link map
# DOS_DIR/<stem>.map beside it; extra arguments are the objects, then any
# options for the link after LINK_OPTIONS.
function(dos_link program stem script)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "LINK_OPTIONS")
  get_filename_component(file ${program} NAME)
  set(elf ${DOS_DIR}/${stem}.elf)
  add_custom_command(
    OUTPUT ${program}
    BYPRODUCTS ${elf} ${DOS_DIR}/${stem}.map
    COMMAND ${DOS_LD} -m elf_i386 --no-warn-rwx-segments ${arg_LINK_OPTIONS}
            -T ${script} -Map=${DOS_DIR}/${stem}.map -o ${elf} ${arg_UNPARSED_ARGUMENTS}
    COMMAND ${DOS_OBJCOPY} -O binary ${elf} ${program}
    DEPENDS ${arg_UNPARSED_ARGUMENTS} ${script}
    COMMENT "Linking ${file}"
    VERBATIM)
endfunction()

add_custom_target(dos ALL)
message(STATUS "DOS: editions of up to ${DOS_COM_RECORDS} records are .COM programs; "
               "an .EXE holds at most ${DOS_EXE_RECORDS} records in "
               "${DOS_EXE_MEMORY} bytes of conventional memory")

# add_dos_program(WORD SOURCE [TEST] [RECORDS n]): build/WORD.COM, or
# build/WORD.EXE for a listing of more than DOS_COM_RECORDS records, and
# none for a listing of more than DOS_EXE_RECORDS: the configure step says
# so in one line, and the other programs build as ever.  The records are
# counted from the source, or given as RECORDS for a source the build
# generates.  A TEST program is in build/test-editions/ and is not
# installed; the others are listed in the global property DOS_PROGRAMS, and
# the words of those left out in DOS_LEFT_OUT.  The intermediate files in DOS_DIR are named by the target, as
# edition_WORD.o, so that no word takes a helper's (keys.elf).
function(add_dos_program word source)
  cmake_parse_arguments(PARSE_ARGV 2 arg "TEST" "RECORDS" "")
  edition_names(${word} ${arg_TEST})
  if(arg_TEST)
    set(dir ${programs_dir})
  else()
    set(dir ${PROJECT_BINARY_DIR})
  endif()
  set(records ${arg_RECORDS})
  if(NOT records)
    count_records(${source} records)
  endif()
  # The program the listing gets, the other form removed: a program of an
  # earlier size of the listing would be taken for this one's.
  if(records GREATER DOS_EXE_RECORDS)
    file(REMOVE ${dir}/${word}.COM ${dir}/${word}.EXE)
    set_property(GLOBAL APPEND PROPERTY DOS_LEFT_OUT ${word})
    message(STATUS "DOS: ${word} left out: its ${records} records are more than the "
                   "${DOS_EXE_RECORDS} an .EXE holds in ${DOS_EXE_MEMORY} bytes")
    return()
  endif()
  set(stem ${DOS_DIR}/${target})
  # The records go into a DOS source of their own, packed, written by a host
  # tool linked with the edition's listing, which refuses a listing too big.
  if(records LESS_EQUAL DOS_COM_RECORDS)
    file(REMOVE ${dir}/${word}.EXE)
    set(form com)
    set(program ${dir}/${word}.COM)
  else()
    file(REMOVE ${dir}/${word}.COM)
    set(form "")
    set(program ${dir}/${word}.EXE)
  endif()
  add_executable(${prefix}dos_listing_${word} console/dos/dos_listing.cc)
  target_compile_definitions(${prefix}dos_listing_${word} PRIVATE EDITION=edition_${word})
  target_link_libraries(${prefix}dos_listing_${word} ${listing})
  set(far ${stem}_far.cc)
  add_custom_command(
    OUTPUT ${far}
    COMMAND ${prefix}dos_listing_${word} ${far} ${DOS_EXE_RECORDS} ${form}
    DEPENDS ${prefix}dos_listing_${word}
    COMMENT "Writing the ${word} records for ${word}"
    VERBATIM)
  dos_compile(${far} ${target}_far.o)
  if(form STREQUAL com)
    dos_compile(console/main.cc ${target}_main.o -DEDITION=edition_${word})
    dos_link(${program} ${target} ${PROJECT_SOURCE_DIR}/console/dos/dos.ld
             ${dos_com_objects} ${stem}_main.o ${stem}_far.o)
  else()
    dos_compile(console/main.cc ${target}_main.o -DEDITION=edition_${word})
    dos_link(${program} ${target} ${PROJECT_SOURCE_DIR}/console/dos/dos_exe.ld
             ${dos_exe_objects} ${stem}_main.o ${stem}_far.o
             LINK_OPTIONS --defsym=MEMORY_LIMIT=${DOS_EXE_MEMORY}
                          --defsym=NEAR_ROOM=${DOS_NEAR_ROOM})
  endif()
  add_custom_target(${prefix}dos_${word} DEPENDS ${program})
  add_dependencies(dos ${prefix}dos_${word})
  if(NOT arg_TEST)
    install(FILES ${program} DESTINATION share/tickerlookup/dos)
    set_property(GLOBAL APPEND PROPERTY DOS_PROGRAMS ${program})
  endif()
  get_filename_component(name ${program} NAME)
  message(STATUS "DOS: ${name} (${records} records)")
endfunction()

# Helpers for the tests in DOSBox: keys.com types keys at the console,
# lowmem.com runs a program with little memory.  Their names are in lower
# case, which no edition's word is.
dos_compile(testing/dos_run.S dos_run.o)
set(keys_objects ${DOS_DIR}/dos_run.o)
set(lowmem_objects ${DOS_DIR}/dos_run.o)
foreach(helper keys lowmem)
  dos_compile(testing/dos_${helper}.S dos_${helper}.o)
  dos_link(${DOS_DIR}/${helper}.com ${helper} ${PROJECT_SOURCE_DIR}/console/dos/dos.ld
           ${DOS_DIR}/dos_${helper}.o ${${helper}_objects})
  add_custom_target(dos_helper_${helper} DEPENDS ${DOS_DIR}/${helper}.com)
  add_dependencies(dos dos_helper_${helper})
endforeach()

# The DOS benchmark's programs (bench/dosbench): TIMER.COM, which times a
# program in DOSBox, and the plain assembly peer (bench/dos/peer.S) of an
# edition's program over the same records and texts, as peer.com beside a
# .COM or peer.exe beside an .EXE, in DOS_DIR/bench_<word>/.
# add_dos_peer(WORD com|exe [TEST]), for an edition whose program is that.
function(add_dos_peer word form)
  if(ARGN)
    edition_names(${word} TRUE)
  else()
    edition_names(${word} FALSE)
  endif()
  set(dir ${DOS_DIR}/bench_${word})
  file(MAKE_DIRECTORY ${dir})
  set(object ${DOS_DIR}/bench_peer_${word}.o)
  set(peer ${dir}/peer.${form})
  if(form STREQUAL com)
    dos_compile(bench/dos/peer.S bench_peer_${word}.o -DEDITION=edition_${word})
    dos_link(${peer} bench_peer_${word} ${PROJECT_SOURCE_DIR}/console/dos/dos.ld
             ${DOS_DIR}/dos_start.o ${object} ${DOS_DIR}/texts.o ${DOS_DIR}/${target}_far.o)
  else()
    dos_compile(bench/dos/peer.S bench_peer_${word}.o -DEDITION=edition_${word} -DFAR_RECORDS)
    dos_link(${peer} bench_peer_${word} ${PROJECT_SOURCE_DIR}/console/dos/dos_exe.ld
             ${DOS_DIR}/dos_start_exe.o ${object} ${DOS_DIR}/texts.o ${DOS_DIR}/${target}_far.o
             LINK_OPTIONS --defsym=MEMORY_LIMIT=${DOS_EXE_MEMORY}
                          --defsym=NEAR_ROOM=${DOS_NEAR_ROOM})
  endif()
  add_custom_target(dos_peer_${word} ALL DEPENDS ${peer})
endfunction()
dos_compile(bench/dos/timer.S bench_timer.o)
dos_link(${DOS_DIR}/timer.com timer ${PROJECT_SOURCE_DIR}/console/dos/dos.ld
         ${DOS_DIR}/bench_timer.o ${DOS_DIR}/dos_run.o)
add_custom_target(dos_timer ALL DEPENDS ${DOS_DIR}/timer.com)
