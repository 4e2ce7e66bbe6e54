# The stubs: each platform's program built without an edition, with a place
# for the records (console/recordplace.h) that listing-edition fills, so
# that a user makes an edition's programs with no compiler.  In
# build/stubs/, installed in lib/tickerlookup/stubs (one is an ELF program,
# which Debian keeps out of share):
#   posix        the POSIX program (ELF)
#   windows.exe  the Windows program (PE), where MinGW-w64 is
#   dos.com      the DOS .COM, for up to DOS_COM_RECORDS records
#   dos.exe      the DOS .EXE, for up to DOS_EXE_RECORDS
#   web.stub     the web page's (cmake/web.cmake), where the pages are built
# Each records in its place the most it takes, the build's own limits, so
# the tool makes the program the build would, or says which limit stops it.

set(STUBS_DIR ${PROJECT_BINARY_DIR}/stubs)
file(MAKE_DIRECTORY ${STUBS_DIR})
add_custom_target(stubs ALL)
set(STUB_FILES)

# The POSIX and Windows stubs keep their records packed (records_packed.cc),
# where the compiled programs have a pointer to each (records_table.cc).
add_executable(stub_posix console/main.cc console/posix/terminal_posix.cc
               console/records_filled.cc console/records_packed.cc
               ${CONSOLE_SOURCES} ${HOSTED_SOURCES} ${UTF8_SOURCES})
target_include_directories(stub_posix PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(stub_posix PRIVATE EDITION=filled_edition
                           FILLED_MOST=${LISTING_MOST_RECORDS})
set_source_files_properties(console/records_packed.cc PROPERTIES COMPILE_OPTIONS
                            "${PORTABLE_FLAGS}")
# AddressSanitizer knows the listing, an alias of the place's first member,
# as a global of the listing's size, and the place's word past it as out of
# bounds: the place is left out of its checks.
set(filled_flags ${PORTABLE_FLAGS})
if(SANITIZE)
  list(APPEND filled_flags -fno-sanitize=address)
endif()
set_source_files_properties(console/records_filled.cc PROPERTIES COMPILE_OPTIONS
                            "${filled_flags}")
# Stripped, as the installed programs are.
target_link_options(stub_posix PRIVATE -s
                    -Wl,-T,${PROJECT_SOURCE_DIR}/console/posix/records.ld)
set_property(TARGET stub_posix APPEND PROPERTY LINK_DEPENDS
             ${PROJECT_SOURCE_DIR}/console/posix/records.ld)
add_custom_command(
  OUTPUT ${STUBS_DIR}/posix
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:stub_posix> ${STUBS_DIR}/posix
  DEPENDS stub_posix
  VERBATIM)
add_custom_target(stub_posix_file DEPENDS ${STUBS_DIR}/posix)
add_dependencies(stubs stub_posix_file)
list(APPEND STUB_FILES ${STUBS_DIR}/posix)

if(WINDOWS)
  set(exe ${STUBS_DIR}/windows.exe)
  set(stub_sources console/main.cc console/windows/terminal_win32.cc console/records_filled.cc
      console/records_packed.cc ${CONSOLE_SOURCES} ${HOSTED_SOURCES})
  list(TRANSFORM stub_sources PREPEND ${PROJECT_SOURCE_DIR}/)
  add_custom_command(
    OUTPUT ${exe}
    COMMAND ${MINGW_CXX} -std=c++17 -O2 -Wall -Wextra -static -s
            -fno-exceptions -fno-rtti -I${PROJECT_SOURCE_DIR}
            -DEDITION=filled_edition -DFILLED_MOST=${LISTING_MOST_RECORDS}
            ${stub_sources} -Wl,-T,${PROJECT_SOURCE_DIR}/console/windows/records.ld -o ${exe}
    DEPENDS ${stub_sources} ${windows_headers} ${PROJECT_SOURCE_DIR}/console/windows/records.ld
    COMMENT "Cross-building the Windows stub"
    VERBATIM)
  add_custom_target(stub_windows DEPENDS ${exe})
  add_dependencies(stubs stub_windows)
  list(APPEND STUB_FILES ${exe})
endif()

if(DOS)
  dos_compile(console/main.cc stub_main.o -DEDITION=filled_edition)
  dos_compile(console/records_filled.cc stub_records_com.o -DFILLED_DOS
              -DFILLED_MOST=${DOS_COM_RECORDS})
  dos_compile(console/records_filled.cc stub_records_exe.o -DFILLED_DOS -DFAR_RECORDS
              -DFILLED_MOST=${DOS_EXE_RECORDS})
  dos_link(${STUBS_DIR}/dos.com stub_com ${PROJECT_SOURCE_DIR}/console/dos/dos.ld
           ${dos_com_objects} ${DOS_DIR}/stub_main.o ${DOS_DIR}/stub_records_com.o)
  dos_link(${STUBS_DIR}/dos.exe stub_exe ${PROJECT_SOURCE_DIR}/console/dos/dos_exe.ld
           ${dos_exe_objects} ${DOS_DIR}/stub_main.o ${DOS_DIR}/stub_records_exe.o
           LINK_OPTIONS --defsym=MEMORY_LIMIT=${DOS_EXE_MEMORY}
                        --defsym=NEAR_ROOM=${DOS_NEAR_ROOM})
  add_custom_target(stub_dos DEPENDS ${STUBS_DIR}/dos.com ${STUBS_DIR}/dos.exe)
  add_dependencies(stubs stub_dos)
  list(APPEND STUB_FILES ${STUBS_DIR}/dos.com ${STUBS_DIR}/dos.exe)
endif()

# The web page's, build/stubs/web.stub (cmake/web.cmake).
if(WEB)
  add_dependencies(stubs web_stub)
  list(APPEND STUB_FILES ${WEB_STUB})
endif()

install(FILES ${STUB_FILES} DESTINATION lib/tickerlookup/stubs)
set_property(GLOBAL PROPERTY STUB_FILES ${STUB_FILES})
