# listing-import, the host program that makes an edition source from a
# listing file (./dev edition runs it); its tests; a test edition of over
# 12,000 records made with it at build time; its fuzzing target.
option(IMPORT "Build listing-import, which makes an edition from a listing file" ON)
if(NOT IMPORT)
  return()
endif()
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(nlohmann_json 3.2 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)

# Reading a file whole and writing one whole or not at all, for both tools.
add_library(wholefiles STATIC import/outfile.cc)
target_include_directories(wholefiles PUBLIC ${PROJECT_SOURCE_DIR})

# The small text helpers (import/text.h), which the fillers share with the
# import.
add_library(importtext STATIC import/text.cc)
target_include_directories(importtext PUBLIC ${PROJECT_SOURCE_DIR})

# The import itself, as every build of it has it: here with ICU and
# OpenSSL, in the browser's edition maker and in the Windows tool with a
# table and CNG in their place.
set(import_sources
  import/companies.cc import/edition.cc import/editionsource.cc import/json.cc
  import/names.cc import/records.cc import/report.cc import/rows.cc import/securities.cc
  import/table.cc import/url.cc)
# The most records of a DOS .EXE the fillers write, 0 where no DOS programs
# are built.
if(DOS)
  set(dos_records ${DOS_EXE_RECORDS})
else()
  set(dos_records 0)
endif()

add_library(importing STATIC ${import_sources} import/latin.cc import/sha256.cc)
target_include_directories(importing PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(importing PUBLIC importtext ICU::i18n ICU::uc nlohmann_json::nlohmann_json
                      OpenSSL::Crypto)

# Filling the web page stub with an edition (import/webpage.h), without a
# compiler: listing-edition's web page, and the site's edition maker's.
add_library(webfilling STATIC import/webpage.cc)
target_include_directories(webfilling PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(webfilling PUBLIC importtext)

# The import's options, declared once for listing-import and listing-edition.
add_library(importoptions STATIC import/importcli.cc)
target_include_directories(importoptions PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(importoptions PUBLIC importing wholefiles CLI11::CLI11)

add_executable(listing-import import/listing_import.cc)
target_link_libraries(listing-import importing importoptions wholefiles CLI11::CLI11
                      project_version)
# The build's limits, which the import tells before it writes: the records
# the compiler's check takes, and those a DOS .EXE holds where DOS programs
# are built.
target_compile_definitions(listing-import PRIVATE LISTING_MOST_RECORDS=${LISTING_MOST_RECORDS})
if(DOS)
  target_compile_definitions(listing-import PRIVATE DOS_EXE_RECORDS=${DOS_EXE_RECORDS})
endif()

# listing-fetch downloads a listing file for ./dev edition --source/--url,
# and reads it as the import will before it keeps it.
find_package(CURL REQUIRED)
add_library(fetching STATIC import/fetch.cc)
target_include_directories(fetching PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(fetching PUBLIC importing wholefiles CURL::libcurl project_version)
add_executable(listing-fetch import/listing_fetch.cc)
target_link_libraries(listing-fetch fetching CLI11::CLI11)

# Their pages, in build/man/ (man -l build/man/listing-import.1); the
# tools are the source tree's, not the package's.
manpage(${PROJECT_SOURCE_DIR}/doc/listing-import.1.in listing-import page)
manpage(${PROJECT_SOURCE_DIR}/doc/listing-fetch.1.in listing-fetch page)

# listing-edition: an edition's programs from a listing file, the records
# written into the stubs (cmake/stubs.cmake); the filling is a library of
# its own, plain C++, which the browser's edition maker builds as well.
add_library(filling STATIC import/fill.cc)
target_include_directories(filling PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(filling PUBLIC importtext)
add_executable(listing-edition import/listing_edition.cc)
target_link_libraries(listing-edition importing importoptions fetching filling webfilling
                      CLI11::CLI11 project_version)
target_compile_definitions(listing-edition PRIVATE LISTING_MOST_RECORDS=${LISTING_MOST_RECORDS})
if(DOS)
  target_compile_definitions(listing-edition PRIVATE DOS_EXE_RECORDS=${DOS_EXE_RECORDS})
endif()
# The stubs beside it in the build tree, as in the package.
add_dependencies(listing-edition stubs)
# Installed with its man page, doc/listing-edition.1.in (cmake/manpages.cmake).
install_tool(listing-edition)
# The package's tests check that each tool's --version is the package's.
if(TARGET package_tests)
  target_compile_definitions(package_tests PRIVATE
    TOOL_PROGRAMS="$<TARGET_FILE:listing-import>:$<TARGET_FILE:listing-fetch>:$<TARGET_FILE:listing-edition>")
  add_dependencies(package_tests listing-import listing-fetch listing-edition)
endif()

# The site's edition maker, build/web/make/ (console/web/make.html.in):
# the import compiled to WebAssembly with the fillers of the page and the
# programs (import/listing_edition_web.cc), the stubs as a script's
# strings, and the page.  ICU and OpenSSL are not there for emscripten: names are
# transliterated with a table the build makes with ICU (import/latin.h),
# and the browser makes no digest, which nothing it offers shows.
# The Windows build of listing-edition (below) takes the same table.
if(WEB OR WINDOWS)
  add_executable(latin_table import/latin_table.cc)
  target_link_libraries(latin_table importing)
  set(latin ${PROJECT_BINARY_DIR}/latin/latin_data.cc)
  add_custom_command(
    OUTPUT ${latin}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/latin
    COMMAND latin_table ${latin}
    DEPENDS latin_table
    COMMENT "Writing the transliteration table with ICU, for the builds that have no ICU"
    VERBATIM)
  find_path(JSON_INCLUDE nlohmann/json.hpp REQUIRED)
endif()
if(WEB)
  # nlohmann-json is header-only; its folder alone, not the system's
  # headers, for emscripten.
  file(MAKE_DIRECTORY ${WEB_WORK}/include)
  file(CREATE_LINK ${JSON_INCLUDE}/nlohmann ${WEB_WORK}/include/nlohmann SYMBOLIC)
  set(maker_sources ${import_sources}
    import/text.cc import/latin_web.cc import/webpage.cc import/fill.cc
    import/listing_edition_web.cc)
  list(TRANSFORM maker_sources PREPEND ${PROJECT_SOURCE_DIR}/)
  file(GLOB maker_headers ${PROJECT_SOURCE_DIR}/import/*.h)
  set(maker ${WEB_DIR}/make)
  set(stem ${WEB_WORK}/listing-edition)
  add_custom_command(
    OUTPUT ${maker}/listing-edition.js
    BYPRODUCTS ${stem}.js ${stem}.wasm
    COMMAND ${CMAKE_COMMAND} -E make_directory ${maker}
    COMMAND ${EMCC_COMMAND} -std=c++17 -O3 -flto -fwasm-exceptions
            -I${PROJECT_SOURCE_DIR} -I${WEB_WORK}/include
            -DLISTING_MOST_RECORDS=${LISTING_MOST_RECORDS} -DDOS_EXE_RECORDS=${dos_records}
            -sMODULARIZE -sEXPORT_NAME=createListingEdition -sALLOW_MEMORY_GROWTH
            -sFILESYSTEM=0 -sENVIRONMENT=web -sINCOMING_MODULE_JS_API=[instantiateWasm]
            --pre-js ${PROJECT_SOURCE_DIR}/console/web/wasm_pre.js
            ${maker_sources} ${latin} -o ${stem}.js
    COMMAND ${WASM_INLINE}
            ${stem}.js ${stem}.wasm ${maker}/listing-edition.js
    DEPENDS ${maker_sources} ${maker_headers} ${latin} ${WASM_INLINE_FILES}
    COMMENT "Compiling the import to WebAssembly for the site's edition maker"
    VERBATIM)
  # Every stub the build makes (cmake/stubs.cmake), by its name there.
  get_property(stub_files GLOBAL PROPERTY STUB_FILES)
  set(stub_parts)
  foreach(file IN LISTS stub_files)
    get_filename_component(name ${file} NAME)
    list(APPEND stub_parts ${name}=${file})
  endforeach()
  add_custom_command(
    OUTPUT ${maker}/stubs.js ${maker}/make.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${maker}
    COMMAND ${WEB_NODE} ${PROJECT_SOURCE_DIR}/console/web/bytes_inline.mjs
            tickerlookupstubs ${maker}/stubs.js ${stub_parts}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/console/web/make.js ${maker}
    DEPENDS ${stub_files} stubs ${PROJECT_SOURCE_DIR}/console/web/bytes_inline.mjs
            ${PROJECT_SOURCE_DIR}/console/web/byteliteral.mjs
            ${PROJECT_SOURCE_DIR}/console/web/make.js
    VERBATIM)
  configure_file(${PROJECT_SOURCE_DIR}/console/web/make.html.in ${maker}/index.html COPYONLY)
  # Its own service worker, which keeps it for a visit with no network once
  # it has been opened, as an edition's page's does; the icon is the site's.
  set(SW_FILES "[\"./\", \"index.html\", \"listing-edition.js\", \"stubs.js\", \"make.js\", \"../icon.svg\"]")
  set(SW_SITE ../)
  set(PROGRAM make)
  web_service_worker(${WEB_WORK}/make_sw.js ${maker}/sw.js
                     ${maker}/listing-edition.js ${maker}/stubs.js ${maker}/make.js
                     ${maker}/index.html ${WEB_DIR}/icon.svg)
  set(compressed ${PROJECT_BINARY_DIR}/webfont/make.compressed)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${WEB_COMPRESS} ${maker} ${compressed}
    DEPENDS ${maker}/listing-edition.js ${maker}/stubs.js ${maker}/make.js ${maker}/sw.js
            ${maker}/index.html ${PROJECT_SOURCE_DIR}/console/web/compress.mjs
    COMMENT "Compressing the edition maker's files"
    VERBATIM)
  add_custom_target(web_make DEPENDS ${compressed})
  add_dependencies(web web_make)
endif()

# listing-edition.exe for the Windows archive, cross-built from the same
# sources, in build/windows-tool/ as in the archive: the stubs it fills in
# the folder stubs beside it (a link to build/stubs).
# names transliterated with the table above, as there is no ICU for MinGW;
# the digest with Windows' own CNG (import/sha256_win32.cc) for OpenSSL's;
# and no libcurl, so it reads local files only (LOCAL_FILES_ONLY).
# nlohmann-json and CLI11 are header-only: their folders alone, not the
# system's headers.
if(WINDOWS)
  find_path(CLI11_INCLUDE CLI/CLI.hpp REQUIRED)
  set(tool_include ${PROJECT_BINARY_DIR}/windows-tool/include)
  file(MAKE_DIRECTORY ${tool_include})
  file(CREATE_LINK ${JSON_INCLUDE}/nlohmann ${tool_include}/nlohmann SYMBOLIC)
  file(CREATE_LINK ${CLI11_INCLUDE}/CLI ${tool_include}/CLI SYMBOLIC)
  file(CREATE_LINK ${STUBS_DIR} ${PROJECT_BINARY_DIR}/windows-tool/stubs SYMBOLIC)
  set(tool_sources ${import_sources}
    import/text.cc import/latin_web.cc import/sha256_win32.cc import/outfile.cc
    import/importcli.cc import/fill.cc import/webpage.cc import/listing_edition.cc)
  list(TRANSFORM tool_sources PREPEND ${PROJECT_SOURCE_DIR}/)
  file(GLOB tool_headers ${PROJECT_SOURCE_DIR}/import/*.h)
  add_custom_command(
    OUTPUT ${WINDOWS_EDITION_TOOL}
    COMMAND ${MINGW_CXX} -std=c++17 -O2 -Wall -Wextra -static -s
            -I${PROJECT_SOURCE_DIR} -I${tool_include} -I${PROJECT_BINARY_DIR}/generated
            -D_POSIX_THREAD_SAFE_FUNCTIONS=200112L -DLOCAL_FILES_ONLY
            -DLISTING_MOST_RECORDS=${LISTING_MOST_RECORDS} -DDOS_EXE_RECORDS=${dos_records}
            ${tool_sources} ${latin} -lbcrypt -o ${WINDOWS_EDITION_TOOL}
    DEPENDS ${tool_sources} ${tool_headers} ${latin}
            ${PROJECT_BINARY_DIR}/generated/tickerlookup_version.h
    COMMENT "Cross-building listing-edition.exe"
    VERBATIM)
  add_custom_target(windows_edition_tool ALL DEPENDS ${WINDOWS_EDITION_TOOL})
  add_dependencies(windows_edition_tool stubs)
endif()

if(BUILD_TESTING)
  # BULK, an edition of 12,000 records made through listing-import from a
  # symbol directory the build makes up (testing/bigfixture.h), for the size
  # tests of an imported edition; like every TEST edition, never installed.
  set(bulk ${PROJECT_BINARY_DIR}/fixtures)
  add_executable(bigfixture testing/bigfixture.cc testing/bigfixture_main.cc)
  target_include_directories(bigfixture PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bigfixture nlohmann_json::nlohmann_json)
  add_custom_command(
    OUTPUT ${bulk}/BULK.cc
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bulk}
    COMMAND bigfixture 12000 ${bulk}/bulk-symbols.txt
    # The import's summary is of made-up rows, not the user's: kept in a
    # file beside them, not shown among the build's lines.
    COMMAND listing-import ${bulk}/bulk-symbols.txt -o ${bulk}/BULK.cc > ${bulk}/BULK-summary.txt
    DEPENDS bigfixture listing-import
    COMMENT "Making the BULK test edition from a made-up symbol directory, for the tests"
    VERBATIM)
  add_edition(BULK ${bulk}/BULK.cc TEST RECORDS 12000)
  # The compiled twins of listing-edition's tests: an edition of each
  # format's fixture, imported and built as ./dev edition builds one.  Each
  # is well within a .COM.
  set(twins FXCS companies.csv FXJS company_tickers.json FXPI symbols.txt FXTB holdings.tsv)
  set(twin_words)
  while(twins)
    list(POP_FRONT twins word fixture)
    add_custom_command(
      OUTPUT ${bulk}/${word}.cc
      COMMAND ${CMAKE_COMMAND} -E make_directory ${bulk}
      COMMAND listing-import ${PROJECT_SOURCE_DIR}/import/testdata/${fixture}
              -o ${bulk}/${word}.cc > ${bulk}/${word}-summary.txt
      DEPENDS listing-import ${PROJECT_SOURCE_DIR}/import/testdata/${fixture}
      COMMENT "Making the ${word} test edition from ${fixture}, for listing-edition's tests"
      VERBATIM)
    add_edition(${word} ${bulk}/${word}.cc TEST RECORDS 100)
    list(APPEND twin_words ${word})
  endwhile()

  add_executable(bulk_tests import/bulk_test.cc testing/bigfixture.cc)
  target_link_libraries(bulk_tests importing testing test_listing_BULK GTest::gtest_main)
  target_compile_definitions(bulk_tests PRIVATE
    BULK_PROGRAM="${PROJECT_BINARY_DIR}/test-editions/bulk")
  # The Windows program's test exists only in a build that makes it.
  if(WINDOWS)
    add_dependencies(bulk_tests test_windows_BULK)
    target_compile_definitions(bulk_tests PRIVATE
      BULK_PORT="${PROJECT_BINARY_DIR}/test-editions/windows/bulk.exe"
      WINEPREFIX_DIR="${PROJECT_BINARY_DIR}/wineprefix")
  endif()
  add_dependencies(bulk_tests test_program_BULK)
  # wine's prefix is set up by its first run, one at a time.
  gtest_discover_tests(bulk_tests PROPERTIES TIMEOUT 600 RESOURCE_LOCK windows_tests)

  if(benchmark_FOUND)
    add_executable(import_bench bench/import_bench.cc testing/bigfixture.cc)
    target_link_libraries(import_bench importing benchmark::benchmark_main)
  endif()
  # The name rules measured over listing files given on its command line
  # (bench/names_measure.cc): the real files the tree cannot hold.
  add_executable(names_measure bench/names_measure.cc)
  target_link_libraries(names_measure importing)

  add_executable(import_tests
    import/companies_test.cc
    import/edition_test.cc
    import/latin_test.cc
    import/names_test.cc
    import/securities_test.cc
    import/rows_test.cc
    import/import_test.cc)
  target_link_libraries(import_tests importing testing GTest::gtest_main)
  target_compile_definitions(import_tests PRIVATE
    TESTDATA="${PROJECT_SOURCE_DIR}/import/testdata"
    IMPORT_PROGRAM="$<TARGET_FILE:listing-import>"
    SYNTHETIC_LISTING="$<TARGET_FILE:synthetic_listing>"
    LISTING_MOST_RECORDS=${LISTING_MOST_RECORDS})
  if(DOS)
    target_compile_definitions(import_tests PRIVATE DOS_EXE_RECORDS=${DOS_EXE_RECORDS})
  else()
    target_compile_definitions(import_tests PRIVATE DOS_EXE_RECORDS=0)
  endif()
  add_dependencies(import_tests listing-import synthetic_listing)
  gtest_discover_tests(import_tests)

  add_executable(webpage_tests import/webpage_test.cc)
  target_link_libraries(webpage_tests webfilling GTest::gtest_main)
  if(WEB)
    add_dependencies(webpage_tests web_stub)
    target_compile_definitions(webpage_tests PRIVATE WEB_STUB="${WEB_STUB}")
  endif()
  gtest_discover_tests(webpage_tests)

  # Pages compiled from a listing file of each format, beside which the page
  # tests set the pages filled from the same files (console/web/
  # filled_test.mjs): WJSN of the regulator's JSON, WREC of record lines,
  # and BULK's symbol directory.
  if(WEB)
    add_executable(webfill testing/webfill.cc)
    target_link_libraries(webfill webfilling importing wholefiles)
    set(WEB_TWINS "BULK:${bulk}/bulk-symbols.txt")
    foreach(twin IN ITEMS "WJSN:company_tickers.json" "WREC:records.txt")
      string(REGEX REPLACE ":.*" "" word ${twin})
      string(REGEX REPLACE "^[^:]*:" "${PROJECT_SOURCE_DIR}/import/testdata/" file ${twin})
      add_custom_command(
        OUTPUT ${bulk}/${word}.cc
        COMMAND ${CMAKE_COMMAND} -E make_directory ${bulk}
        COMMAND listing-import ${file} --word ${word} -o ${bulk}/${word}.cc > ${bulk}/${word}-summary.txt
        DEPENDS listing-import ${file}
        COMMENT "Making the ${word} test edition's source, for its web page"
        VERBATIM)
      edition_names(${word} TRUE)
      add_library(${listing} STATIC ${bulk}/${word}.cc)
      target_include_directories(${listing} PUBLIC ${PROJECT_SOURCE_DIR})
      target_compile_options(${listing} PRIVATE ${PORTABLE_FLAGS} ${LISTING_FLAGS})
      add_web_program(${word} ${bulk}/${word}.cc TEST RECORDS 1)
      list(APPEND WEB_TWINS "${word}:${file}")
    endforeach()
    if(CHROMIUM AND NODE)
      add_test(NAME Web.FilledPages
        COMMAND ${NODE} --test ${PROJECT_SOURCE_DIR}/console/web/filled_test.mjs
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/console/web)
      string(REPLACE ";" "," twins "${WEB_TWINS}")
      set_tests_properties(Web.FilledPages PROPERTIES TIMEOUT 300
        ENVIRONMENT "FIREFOX=$<$<BOOL:${FIREFOX}>:${FIREFOX}>;CHROMIUM=${CHROMIUM};WEBFILL=$<TARGET_FILE:webfill>;WEB_STUB=${WEB_STUB};TWINS=${twins};TWIN_DIR=${PROJECT_BINARY_DIR}/test-editions/web;LISTING_EDITION=$<TARGET_FILE:listing-edition>;WORK_DIR=${PROJECT_BINARY_DIR}/filled-pages")
      # The site's edition maker, with the same twins, listing-import and
      # listing-edition.
      add_test(NAME Web.EditionMaker
        COMMAND ${NODE} --test ${PROJECT_SOURCE_DIR}/console/web/make_test.mjs
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/console/web)
      set_tests_properties(Web.EditionMaker PROPERTIES TIMEOUT 600
        ENVIRONMENT "FIREFOX=$<$<BOOL:${FIREFOX}>:${FIREFOX}>;CHROMIUM=${CHROMIUM};WEB_DIR=${WEB_DIR};TWINS=${twins};TWIN_DIR=${PROJECT_BINARY_DIR}/test-editions/web;TESTDATA=${PROJECT_SOURCE_DIR}/import/testdata;IMPORT_PROGRAM=$<TARGET_FILE:listing-import>;LISTING_EDITION=$<TARGET_FILE:listing-edition>;WORK_DIR=${PROJECT_BINARY_DIR}/edition-maker")
    endif()
  endif()

  # listing-fetch against a web server on 127.0.0.1 that the tests start.
  add_executable(fetch_tests import/fetch_test.cc testing/testserver.cc)
  target_link_libraries(fetch_tests fetching testing GTest::gtest_main)
  target_compile_definitions(fetch_tests PRIVATE
    TESTDATA="${PROJECT_SOURCE_DIR}/import/testdata"
    FETCH_PROGRAM="$<TARGET_FILE:listing-fetch>")
  add_dependencies(fetch_tests listing-fetch)
  gtest_discover_tests(fetch_tests)
endif()

if(BUILD_TESTING)
  # listing-edition's programs against their compiled twins, and the fill
  # of damaged stubs.
  add_executable(listing_edition_tests import/listing_edition_test.cc import/fill_test.cc
                 testing/bigfixture.cc testing/testserver.cc)
  target_link_libraries(listing_edition_tests importing filling testing GTest::gtest_main)
  target_compile_definitions(listing_edition_tests PRIVATE
    TESTDATA="${PROJECT_SOURCE_DIR}/import/testdata"
    EDITION_PROGRAM="$<TARGET_FILE:listing-edition>"
    STUBS_DIR="${STUBS_DIR}"
    BUILD_DIR="${PROJECT_BINARY_DIR}"
    FIXTURES_DIR="${PROJECT_BINARY_DIR}/fixtures"
    DOS_COM_RECORDS=$<IF:$<BOOL:${DOS}>,${DOS_COM_RECORDS},0>
    DOS_EXE_RECORDS=$<IF:$<BOOL:${DOS}>,${DOS_EXE_RECORDS},0>
    DOS_ON=$<BOOL:${DOS}> WINDOWS_ON=$<BOOL:${WINDOWS}>
    WINEPREFIX_DIR="${PROJECT_BINARY_DIR}/wineprefix")
  add_dependencies(listing_edition_tests listing-edition stubs program_KOLT test_program_BULK)
  if(WINDOWS)
    target_compile_definitions(listing_edition_tests PRIVATE
      WINDOWS_TOOL="${WINDOWS_EDITION_TOOL}")
    add_dependencies(listing_edition_tests windows_edition_tool)
  endif()
  foreach(word ${twin_words})
    add_dependencies(listing_edition_tests test_program_${word})
    if(WINDOWS)
      add_dependencies(listing_edition_tests test_windows_${word})
    endif()
    if(DOS)
      add_dependencies(listing_edition_tests test_dos_${word})
    endif()
  endforeach()
  if(WINDOWS)
    add_dependencies(listing_edition_tests windows_KOLT test_windows_BULK)
  endif()
  if(DOS)
    add_dependencies(listing_edition_tests dos_KOLT test_dos_BULK dos_helper_keys)
  endif()
  gtest_discover_tests(listing_edition_tests PROPERTIES TIMEOUT 600 RESOURCE_LOCK windows_tests)

  # ./dev edition in a copy of the source tree: configures and builds there.
  # And the words that could clash with the build's names, built in a copy
  # of their own with the ports this build makes.
  add_executable(dev_edition_tests dev_edition_test.cc testing/testserver.cc)
  target_link_libraries(dev_edition_tests testing project_version GTest::gtest_main)
  target_compile_definitions(dev_edition_tests PRIVATE
    TESTDATA="${PROJECT_SOURCE_DIR}/import/testdata"
    SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    IMPORT_PROGRAM="$<TARGET_FILE:listing-import>"
    SYNTHETIC_LISTING="$<TARGET_FILE:synthetic_listing>"
    DOS_ON=$<BOOL:${DOS}> WINDOWS_ON=$<BOOL:${WINDOWS}>)
  add_dependencies(dev_edition_tests listing-import synthetic_listing)
  if(DOS)
    target_compile_definitions(dev_edition_tests PRIVATE DOS_PROGRAMS_BUILT)
    add_dependencies(dev_edition_tests dos_helper_keys dos_helper_lowmem)
  endif()
  gtest_discover_tests(dev_edition_tests PROPERTIES TIMEOUT 900)
endif()

# The libFuzzer target, in a build of its own with clang (fuzz/run):
#   CXX=clang++ cmake -S . -B build-libfuzzer -DLIBFUZZER=ON -DSANITIZE=ON ...
option(LIBFUZZER "Build import_fuzz, listing-import's libFuzzer target (clang)" OFF)
if(LIBFUZZER)
  target_compile_options(importing PRIVATE -fsanitize=fuzzer-no-link)
  add_executable(import_fuzz fuzz/import_fuzz.cc)
  target_link_libraries(import_fuzz importing)
  target_link_options(import_fuzz PRIVATE -fsanitize=fuzzer)
  # The properties of a record's name field, on any name.
  add_executable(names_fuzz fuzz/names_fuzz.cc)
  target_link_libraries(names_fuzz importing)
  target_link_options(names_fuzz PRIVATE -fsanitize=fuzzer)
endif()
