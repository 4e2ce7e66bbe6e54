# kolt.exe and bruv.exe for the Windows console, cross-built with the MinGW-w64
# compiler when it is installed: the same loop, texts and listings with the
# Win32 terminal, statically linked so that they need no DLL beyond Windows'
# own.  Custom commands keep the host build's flags (sanitizers) out.

find_program(MINGW_CXX NAMES x86_64-w64-mingw32-g++ x86_64-w64-mingw32-g++-posix)
if(MINGW_CXX)
  set(mingw_found ON)
else()
  set(mingw_found OFF)
endif()
option(WINDOWS "Cross-build the Windows programs (kolt.exe, ...) with MinGW-w64" ${mingw_found})
if(NOT WINDOWS)
  return()
endif()
if(NOT MINGW_CXX)
  message(FATAL_ERROR "WINDOWS=ON needs x86_64-w64-mingw32-g++")
endif()

set(windows_sources console/main.cc console/windows/terminal_win32.cc
    ${CONSOLE_SOURCES} ${HOSTED_SOURCES} ${TABLE_RECORDS})
list(TRANSFORM windows_sources PREPEND ${PROJECT_SOURCE_DIR}/)
file(GLOB windows_headers ${PROJECT_SOURCE_DIR}/console/*.h
                          ${PROJECT_SOURCE_DIR}/listings/*.h)

add_custom_target(windows ALL)

# add_windows_program(WORD SOURCE [TEST]): build/windows/<word>.exe from the
# listing source.  A TEST program is build/test-editions/windows/<word>.exe
# and is not installed; the others are listed in the global property
# WINDOWS_PROGRAMS.
function(add_windows_program word source)
  cmake_parse_arguments(PARSE_ARGV 2 arg "TEST" "RECORDS" "")
  edition_names(${word} ${arg_TEST})
  if(arg_TEST)
    set(dir ${programs_dir}/windows)
  else()
    set(dir ${PROJECT_BINARY_DIR}/windows)
  endif()
  string(TOLOWER ${word} program)
  set(exe ${dir}/${program}.exe)
  add_custom_command(
    OUTPUT ${exe}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${MINGW_CXX} -std=c++17 -O2 -Wall -Wextra -static
            -fno-exceptions -fno-rtti -fconstexpr-ops-limit=2147483647
            -I${PROJECT_SOURCE_DIR}
            -DEDITION=edition_${word} ${windows_sources} ${source} -o ${exe}
    DEPENDS ${windows_sources} ${source} ${windows_headers}
    COMMENT "Cross-building ${program}.exe"
    VERBATIM)
  add_custom_target(${prefix}windows_${word} DEPENDS ${exe})
  add_dependencies(windows ${prefix}windows_${word})
  if(NOT arg_TEST)
    install(FILES ${exe} DESTINATION share/tickerlookup/windows)
    set_property(GLOBAL APPEND PROPERTY WINDOWS_PROGRAMS ${exe})
  endif()
endfunction()
