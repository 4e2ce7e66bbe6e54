# Each edition as a web page, build/web/<word>/, when emscripten and the
# page's npm packages (console/web/node_modules, which ./dev installs) are
# there: the same loop, texts and listing compiled to WebAssembly with the
# page's terminal (console/web/terminal_web.cc), beside index.html, the
# terminal library xterm.js, a style sheet, the font (DejaVu Sans Mono cut
# down to the characters the program can show, ASCII and code page 437,
# about a twentieth of the whole font), an icon, a web app manifest and a
# service worker.  build/web/index.html names every edition and links to
# its page; build/web/ is the site, and holds nothing else but the gzip and
# brotli copies of its larger files, for a server that sends them as they
# are.  A page's folder is complete as it is, for any static file server or
# a file:// open: the program's .wasm is inside its .js (console/web/wasm_inline.mjs), as a
# browser will not fetch a file:// .wasm.

find_program(EMCC emcc)
find_program(PYFTSUBSET pyftsubset)
find_program(WEB_NODE NAMES node nodejs)
set(WEB_NODE_MODULES ${PROJECT_SOURCE_DIR}/console/web/node_modules)
set(WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf CACHE FILEPATH
    "The monospace font the web pages ship (fonts-dejavu-core)")
set(WEB_FONT_LICENSE /usr/share/doc/fonts-dejavu-core/copyright CACHE FILEPATH
    "The font's licence, shipped beside it")
if(EMCC AND PYFTSUBSET AND WEB_NODE AND EXISTS ${WEB_NODE_MODULES}/@xterm/xterm/lib/xterm.js
   AND EXISTS ${WEB_FONT})
  set(web_found ON)
else()
  set(web_found OFF)
endif()
# WEB empty, as it starts, is decided afresh at each configure, so that the
# pages come once ./dev has installed what they need.
set(WEB "" CACHE STRING "Build the web pages (build/web/<word>/): ON, OFF, or empty for where the tools are")
# Under CI a page left out for want of a tool is a failure, not a choice.
if(WEB STREQUAL "")
  if(NOT web_found AND DEFINED ENV{CI})
    message(FATAL_ERROR "CI builds the web pages: run ./dev packages first "
                        "(emscripten, fonttools, fonts-dejavu-core, npm ci in console/web)")
  endif()
  set(WEB ${web_found})
endif()
if(NOT WEB)
  return()
endif()
if(NOT web_found)
  message(FATAL_ERROR "WEB=ON needs emcc, pyftsubset, node, ${WEB_FONT} and "
                      "console/web/node_modules (./dev web installs them)")
endif()

set(WEB_DIR ${PROJECT_BINARY_DIR}/web)
# The program and its WebAssembly before they are one file, and each
# edition's records as the page carries them (console/web/web_listing.cc).
set(WEB_WORK ${PROJECT_BINARY_DIR}/web-work)
# The page's record store is a packed block of records, in the program's data
# or, in the stub, filled in as it starts (console/records_packed.cc).
set(web_sources console/main.cc console/web/terminal_web.cc console/records_packed.cc
    ${CONSOLE_SOURCES} ${HOSTED_SOURCES} ${UTF8_SOURCES})
list(TRANSFORM web_sources PREPEND ${PROJECT_SOURCE_DIR}/)
file(GLOB web_headers ${PROJECT_SOURCE_DIR}/console/*.h
                      ${PROJECT_SOURCE_DIR}/listings/*.h)

# The font's characters: ASCII's printable ones and those of code page 437's
# upper half, as console/cp437.cc maps them.
file(READ ${PROJECT_SOURCE_DIR}/console/cp437.cc cp437)
string(REGEX MATCHALL "0x[0-9A-F][0-9A-F][0-9A-F][0-9A-F]" cp437 "${cp437}")
list(TRANSFORM cp437 REPLACE "^0x" "U+")
list(JOIN cp437 "," cp437)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS console/cp437.cc)
# Made outside build/web/, which holds only what is published.  Run by
# pyftsubset's own Python, which has fontTools.
file(STRINGS ${PYFTSUBSET} web_python LIMIT_COUNT 1)
string(REGEX REPLACE "^#! *([^ ]+).*" "\\1" web_python "${web_python}")
set(web_font ${PROJECT_BINARY_DIR}/webfont/DejaVuSansMono.woff2)
add_custom_command(
  OUTPUT ${web_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/webfont
  COMMAND ${web_python} ${PROJECT_SOURCE_DIR}/cmake/webfont.py ${WEB_FONT}
          U+0020-007E,${cp437} ${web_font}
  DEPENDS ${WEB_FONT} ${PROJECT_SOURCE_DIR}/cmake/webfont.py
  COMMENT "Cutting the web pages' font down to their characters"
  VERBATIM)

# The files every page has alike.
set(web_files
  ${PROJECT_SOURCE_DIR}/console/web/page.js
  ${PROJECT_SOURCE_DIR}/console/web/page.css
  ${WEB_NODE_MODULES}/@xterm/xterm/lib/xterm.js
  ${WEB_NODE_MODULES}/@xterm/xterm/css/xterm.css
  ${PROJECT_SOURCE_DIR}/console/web/icon.svg
  ${web_font})
# Beside each file a server may send compressed, its .gz and .br copies.
set(WEB_COMPRESS ${WEB_NODE} ${PROJECT_SOURCE_DIR}/console/web/compress.mjs)
# Debian's emscripten runs its JavaScript tools with Debian's node modules.
set(EMCC_COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${EMCC})
# A program's WebAssembly put into its script (PROGRAM.js PROGRAM.wasm OUT.js),
# for every program compiled with --pre-js wasm_pre.js; and the files that
# step and that option read, for the commands' DEPENDS.
set(WASM_INLINE ${WEB_NODE} ${PROJECT_SOURCE_DIR}/console/web/wasm_inline.mjs)
set(WASM_INLINE_FILES ${PROJECT_SOURCE_DIR}/console/web/wasm_pre.js
    ${PROJECT_SOURCE_DIR}/console/web/wasm_inline.mjs
    ${PROJECT_SOURCE_DIR}/console/web/byteliteral.mjs)

add_custom_target(web ALL)

# Where an edition's listing came from, for the line under the terminal:
# the source's "// Source:" line (edition_provenance) without its size,
# SHA-256, time and options, which a line under a terminal has no room for.
# The text goes into an attribute of index.html, so the characters HTML
# gives a meaning are written as such.
function(listing_origin source out)
  if(source MATCHES "^${PROJECT_BINARY_DIR}/")
    # Generated at build time, so not yet there to read.
    set(${out} "made up for the tests by the build" PARENT_SCOPE)
    return()
  endif()
  edition_provenance(${source} provenance)
  string(REPLACE "; " ";" parts "${provenance}")
  list(FILTER parts EXCLUDE REGEX "^(SHA-256|modified|options) |^[0-9,]+ bytes?$")
  list(JOIN parts "; " origin)
  string(REPLACE "&" "&amp;" origin "${origin}")
  string(REPLACE "\"" "&quot;" origin "${origin}")
  string(REPLACE "<" "&lt;" origin "${origin}")
  string(REPLACE ">" "&gt;" origin "${origin}")
  set(${out} "${origin}" PARENT_SCOPE)
endfunction()

# web_program(WORD JS): the edition's program, the script JS: its records
# packed by web_listing, compiled with the page's terminal, the WebAssembly
# inside the script.  Called by add_web_program, whose names it takes.
function(web_program word js)
  add_executable(${prefix}web_listing_${word} console/web/web_listing.cc)
  target_compile_definitions(${prefix}web_listing_${word} PRIVATE EDITION=edition_${word})
  target_link_libraries(${prefix}web_listing_${word} ${listing})
  set(packed ${WEB_WORK}/${target}_records.cc)
  add_custom_command(
    OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_WORK}
    COMMAND ${prefix}web_listing_${word} ${packed}
    DEPENDS ${prefix}web_listing_${word}
    COMMENT "Writing the ${word} records for its web page"
    VERBATIM)
  # -O3 and link-time optimisation for the search's speed, which they
  # bring to that of the plain JavaScript page (bench/web_bench.mjs), at
  # hardly any cost in size; the runtime cut down to what the page uses.
  set(stem ${WEB_WORK}/${target})
  add_custom_command(
    OUTPUT ${js}
    BYPRODUCTS ${stem}.js ${stem}.wasm
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${EMCC_COMMAND} -std=c++17 -O3 -flto -Wall -Wextra -fno-exceptions -fno-rtti
            -fconstexpr-steps=2147483647 -I${PROJECT_SOURCE_DIR}
            -DEDITION=edition_${word}
            -sASYNCIFY -sMODULARIZE -sEXPORT_NAME=createTickerLookup
            -sFILESYSTEM=0 -sENVIRONMENT=web -sMALLOC=emmalloc -sTEXTDECODER=2
            -sINCOMING_MODULE_JS_API=[instantiateWasm]
            --pre-js ${PROJECT_SOURCE_DIR}/console/web/wasm_pre.js
            ${web_sources} ${packed} -o ${stem}.js
    COMMAND ${WASM_INLINE}
            ${stem}.js ${stem}.wasm ${js}
    DEPENDS ${web_sources} ${packed} ${web_headers}
            ${WASM_INLINE_FILES}
    COMMENT "Compiling ${program}.js for the web page"
    VERBATIM)
endfunction()

# web_page_files(DIR OUT): the page's other files in DIR, the .in files
# made with WORD, ORIGIN, PROGRAM and COUNT_TEXT, and the font's and the
# terminal library's licences beside them; OUT is set to their paths.
function(web_page_files dir out)
  set(copies)
  foreach(name IN ITEMS index.html manifest.webmanifest)
    configure_file(${PROJECT_SOURCE_DIR}/console/web/${name}.in ${dir}/${name} @ONLY)
    list(APPEND copies ${dir}/${name})
  endforeach()
  foreach(file IN LISTS web_files)
    get_filename_component(name ${file} NAME)
    list(APPEND copies ${dir}/${name})
    add_custom_command(
      OUTPUT ${dir}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${dir}/${name}
      DEPENDS ${file}
      VERBATIM)
  endforeach()
  # The font's and the terminal library's licences, beside them.
  foreach(licence IN ITEMS "DejaVuSansMono:${WEB_FONT_LICENSE}"
                           "xterm:${WEB_NODE_MODULES}/@xterm/xterm/LICENSE")
    string(REGEX REPLACE ":.*" "" name ${licence})
    string(REGEX REPLACE "^[^:]*:" "" file ${licence})
    list(APPEND copies ${dir}/${name}-LICENSE.txt)
    add_custom_command(
      OUTPUT ${dir}/${name}-LICENSE.txt
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${dir}/${name}-LICENSE.txt
      DEPENDS ${file}
      VERBATIM)
  endforeach()
  set(${out} ${copies} PARENT_SCOPE)
endfunction()

# add_web_program(WORD SOURCE [TEST]): build/web/<word>/ from the listing
# source, as the target web_WORD.  A TEST edition's page is
# build/test-editions/web/<word>/ (target test_web_WORD) and not packaged;
# the others' folders are listed in the global property WEB_PAGES.
function(add_web_program word source)
  cmake_parse_arguments(PARSE_ARGV 2 arg "TEST" "RECORDS" "")
  edition_names(${word} ${arg_TEST})
  string(TOLOWER ${word} program)
  if(arg_TEST)
    set(dir ${programs_dir}/web/${program})
  else()
    set(dir ${WEB_DIR}/${program})
  endif()
  set(js ${dir}/${program}.js)
  web_program(${word} ${js})

  listing_origin(${source} origin)
  set(records ${arg_RECORDS})
  if(NOT records)
    count_records(${source} records)
  endif()
  thousands(${records} COUNT_TEXT)
  set(WORD ${word})
  set(ORIGIN ${origin})
  set(PROGRAM ${program})
  web_page_files(${dir} copies)

  # The service worker, with the files it keeps and their hash.
  set(SW_FILES "[\"./\", \"index.html\", \"page.js\", \"page.css\", \"xterm.js\", \"xterm.css\", \"${program}.js\", \"DejaVuSansMono.woff2\", \"icon.svg\", \"manifest.webmanifest\"]")
  set(SW_SITE ../)
  web_service_worker(${WEB_WORK}/${target}_sw.js ${dir}/sw.js ${js} ${copies})
  list(APPEND copies ${dir}/sw.js)

  set(compressed ${PROJECT_BINARY_DIR}/webfont/${prefix}${program}.compressed)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${WEB_COMPRESS} ${dir} ${compressed}
    DEPENDS ${js} ${copies} ${PROJECT_SOURCE_DIR}/console/web/compress.mjs
    COMMENT "Compressing the ${word} page's files"
    VERBATIM)

  # The target web is what build/web/ serves (./dev web builds it); a test
  # edition's page is built with everything else, for the tests.
  if(arg_TEST)
    add_custom_target(${prefix}web_${word} ALL DEPENDS ${compressed})
  else()
    add_custom_target(${prefix}web_${word} DEPENDS ${compressed})
    add_dependencies(web ${prefix}web_${word})
  endif()
  if(NOT arg_TEST)
    set_property(GLOBAL APPEND PROPERTY WEB_PAGES ${dir})
    set_property(GLOBAL APPEND PROPERTY WEB_EDITIONS ${word})
    set_property(GLOBAL PROPERTY WEB_RECORDS_${word} ${COUNT_TEXT})
    set_property(GLOBAL PROPERTY WEB_ORIGIN_${word} "${origin}")
  endif()
endfunction()

# web_service_worker(WORK OUT FILE...): the service worker OUT, from
# console/web/sw.js.in with SW_FILES (a JSON list of the files it keeps,
# beside it), SW_SITE (the site page's folder, from OUT's) and PROGRAM set,
# by way of WORK, and stamped with a hash of those files once the FILEs,
# which make them, are there (console/web/sw_version.mjs).
function(web_service_worker work out)
  configure_file(${PROJECT_SOURCE_DIR}/console/web/sw.js.in ${work} @ONLY)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${WEB_NODE} ${PROJECT_SOURCE_DIR}/console/web/sw_version.mjs ${work} ${out}
    DEPENDS ${work} ${ARGN} ${PROJECT_SOURCE_DIR}/console/web/sw_version.mjs
    VERBATIM)
endfunction()

# The web page stub, build/stubs/web.stub: an edition's page built once
# with no records, which listing-edition fills with an edition's records,
# word and origin without a compiler (import/webpage.h).  The program is
# the compiled page's but for where its records are: console/web/
# records_filled.cc copies them as it starts from a string that the tool
# writes at records_filled.js's "@EDITION@".  The page's other files are
# every page's, with index.html, the manifest and the service worker left
# with their @WORD@, @COUNT_TEXT@, @ORIGIN@ and @PROGRAM@ for the tool.
set(WEB_STUB ${PROJECT_BINARY_DIR}/stubs/web.stub)
function(add_web_stub)
  set(work ${WEB_WORK}/stub)
  set(stem ${work}/program)
  add_custom_command(
    OUTPUT ${work}/program.js
    BYPRODUCTS ${stem}-compiled.js ${stem}-compiled.wasm ${stem}-inlined.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${work}
    COMMAND ${EMCC_COMMAND} -std=c++17 -O3 -flto -Wall -Wextra -fno-exceptions -fno-rtti
            -I${PROJECT_SOURCE_DIR} -DEDITION=edition_filled
            -sASYNCIFY -sMODULARIZE -sEXPORT_NAME=createTickerLookup
            -sFILESYSTEM=0 -sENVIRONMENT=web -sMALLOC=emmalloc -sTEXTDECODER=2
            -sINCOMING_MODULE_JS_API=[instantiateWasm]
            --pre-js ${PROJECT_SOURCE_DIR}/console/web/wasm_pre.js
            ${web_sources} ${PROJECT_SOURCE_DIR}/console/web/records_filled.cc
            -o ${stem}-compiled.js
    COMMAND ${WASM_INLINE}
            ${stem}-compiled.js ${stem}-compiled.wasm ${stem}-inlined.js
    COMMAND ${CMAKE_COMMAND} -E cat ${PROJECT_SOURCE_DIR}/console/web/records_filled.js
            ${stem}-inlined.js > ${work}/program.js
    DEPENDS ${web_sources} ${web_headers}
            ${PROJECT_SOURCE_DIR}/console/web/records_filled.cc
            ${PROJECT_SOURCE_DIR}/console/web/records_filled.js
            ${WASM_INLINE_FILES}
    COMMENT "Compiling the web page stub's program, with no records"
    VERBATIM)
  # What the tool fills in, kept as it is.
  set(WORD @WORD@)
  set(COUNT_TEXT @COUNT_TEXT@)
  set(ORIGIN @ORIGIN@)
  set(PROGRAM @PROGRAM@)
  # The service worker keeps the same files; its version, a hash of them,
  # is the tool's to write once it has filled them.
  set(SW_FILES "[\"./\", \"index.html\", \"page.js\", \"page.css\", \"xterm.js\", \"xterm.css\", \"@PROGRAM@.js\", \"DejaVuSansMono.woff2\", \"icon.svg\", \"manifest.webmanifest\"]")
  set(SW_SITE ../)
  set(SW_VERSION @SW_VERSION@)
  set(parts program:@PROGRAM@.js:${work}/program.js)
  set(depends ${work}/program.js)
  foreach(name IN ITEMS index.html manifest.webmanifest sw.js)
    configure_file(${PROJECT_SOURCE_DIR}/console/web/${name}.in ${work}/${name} @ONLY)
    list(APPEND parts template:${name}:${work}/${name})
    list(APPEND depends ${work}/${name})
  endforeach()
  foreach(file IN LISTS web_files)
    get_filename_component(name ${file} NAME)
    list(APPEND parts file:${name}:${file})
    list(APPEND depends ${file})
  endforeach()
  list(APPEND parts file:DejaVuSansMono-LICENSE.txt:${WEB_FONT_LICENSE}
                    file:xterm-LICENSE.txt:${WEB_NODE_MODULES}/@xterm/xterm/LICENSE)
  add_custom_command(
    OUTPUT ${WEB_STUB}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/stubs
    COMMAND ${WEB_NODE} ${PROJECT_SOURCE_DIR}/console/web/webstub.mjs ${WEB_STUB} ${parts}
    DEPENDS ${depends} ${WEB_FONT_LICENSE} ${PROJECT_SOURCE_DIR}/console/web/webstub.mjs
    COMMENT "Making the web page stub, build/stubs/web.stub"
    VERBATIM)
  add_custom_target(web_stub ALL DEPENDS ${WEB_STUB})
endfunction()
add_web_stub()

# 1516 as 1,516.
function(thousands n out)
  string(REGEX REPLACE "([0-9])([0-9][0-9][0-9])$" "\\1,\\2" n ${n})
  string(REGEX REPLACE "([0-9])([0-9][0-9][0-9]),"  "\\1,\\2," n ${n})
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# The site's own page, build/web/index.html, once every edition is known:
# a line for each, with its word, record count and where its listing came
# from, that links to its page.  Whatever else build/web/ holds (a page of
# an edition taken out of listings/, what an older build left there) is
# removed, so that the folder is the site as it is published.
function(web_site)
  get_property(words GLOBAL PROPERTY WEB_EDITIONS)
  set(EDITIONS "")
  # make/: the edition maker (cmake/import.cmake).
  set(kept index.html icon.svg sw.js make LICENSE.txt)
  foreach(word IN LISTS words)
    string(TOLOWER ${word} program)
    get_property(records GLOBAL PROPERTY WEB_RECORDS_${word})
    get_property(origin GLOBAL PROPERTY WEB_ORIGIN_${word})
    string(APPEND EDITIONS "<li><a href=\"${program}/\">${word}</a>, ${records} records; "
                           "listing: ${origin}</li>\n")
    list(APPEND kept ${program})
  endforeach()
  list(JOIN words ", " WORDS)
  configure_file(${PROJECT_SOURCE_DIR}/console/web/site.html.in ${WEB_DIR}/index.html @ONLY)
  file(GLOB present RELATIVE ${WEB_DIR} ${WEB_DIR}/*)
  foreach(name IN LISTS present)
    if(NOT name IN_LIST kept AND NOT name MATCHES "^(index\\.html|sw\\.js)\\.(gz|br)$")
      file(REMOVE_RECURSE ${WEB_DIR}/${name})
    endif()
  endforeach()
  add_custom_command(
    OUTPUT ${WEB_DIR}/icon.svg
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/console/web/icon.svg ${WEB_DIR}
    DEPENDS ${PROJECT_SOURCE_DIR}/console/web/icon.svg
    VERBATIM)
  # The site page's own service worker, whose scope holds the editions' too.
  set(SW_FILES "[\"./\", \"index.html\", \"icon.svg\"]")
  set(SW_SITE ./)
  set(PROGRAM site)
  web_service_worker(${WEB_WORK}/site_sw.js ${WEB_DIR}/sw.js
                     ${WEB_DIR}/index.html ${WEB_DIR}/icon.svg)
  set(compressed ${PROJECT_BINARY_DIR}/webfont/site.compressed)
  add_custom_command(
    OUTPUT ${WEB_DIR}/LICENSE.txt ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${WEB_DIR}/LICENSE.txt
    COMMAND ${WEB_COMPRESS} ${WEB_DIR} ${compressed}
    DEPENDS ${WEB_DIR}/index.html ${WEB_DIR}/icon.svg ${WEB_DIR}/sw.js
            ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/console/web/compress.mjs
    COMMENT "Making the site's page, build/web/index.html"
    VERBATIM)
  add_custom_target(web_site DEPENDS ${compressed})
  add_dependencies(web web_site)
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL web_site)

# The pages' tests, in headless Chromium and, where it is installed, Firefox
# (one browser of each for all of them): each session's screen against the
# POSIX program's on a pseudo-terminal, which ptyscreen records.  The
# screenshot one takes is doc/web-kolt.png's source.
find_program(CHROMIUM NAMES chromium chromium-browser)
find_program(NODE NAMES node nodejs)
find_program(FIREFOX NAMES firefox-esr firefox)
if(BUILD_TESTING AND NOT (CHROMIUM AND NODE AND FIREFOX) AND DEFINED ENV{CI})
  message(FATAL_ERROR "CI tests the web pages in chromium and firefox-esr driven by node: "
                      "install them (./dev packages)")
endif()
if(BUILD_TESTING AND NODE)
  add_test(NAME Web.WasmInlinedWhole
    COMMAND ${NODE} --test ${PROJECT_SOURCE_DIR}/console/web/wasm_inline_test.mjs)
  set_tests_properties(Web.WasmInlinedWhole PROPERTIES TIMEOUT 60)
endif()
if(BUILD_TESTING AND CHROMIUM AND NODE)
  enable_testing()  # also done later for the others; this file comes first
  add_executable(ptyscreen testing/ptyscreen.cc)
  target_link_libraries(ptyscreen util)
  add_test(NAME Web.BrowserSessions
    COMMAND ${NODE} --test ${PROJECT_SOURCE_DIR}/console/web/web_test.mjs
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/console/web)
  set_tests_properties(Web.BrowserSessions PROPERTIES TIMEOUT 600
    ENVIRONMENT "FIREFOX=$<$<BOOL:${FIREFOX}>:${FIREFOX}>;WEB_DIR=${WEB_DIR};KOLT_PROGRAM=${PROJECT_BINARY_DIR}/bin/kolt;PTYSCREEN=$<TARGET_FILE:ptyscreen>;CHROMIUM=${CHROMIUM};SCREENSHOT=${PROJECT_BINARY_DIR}/web-kolt.png")
endif()

# add_web_peer(WORD): the plain JavaScript page bench/web_bench.mjs times
# WORD's page against, build/bench/web/<word>/: the same page with the
# program replaced by bench/plainlookup.js over the edition's records as
# web_plain writes them (target web_peer_WORD).  WORD's page is built
# before it, for the files they share.
function(add_web_peer word)
  cmake_parse_arguments(PARSE_ARGV 1 arg "TEST" "" "")
  edition_names(${word} ${arg_TEST})
  string(TOLOWER ${word} program)
  set(dir ${PROJECT_BINARY_DIR}/bench/web/${program})
  if(arg_TEST)
    set(page ${programs_dir}/web/${program})
  else()
    set(page ${WEB_DIR}/${program})
  endif()
  add_executable(${prefix}web_plain_${word} bench/web_plain.cc)
  target_compile_definitions(${prefix}web_plain_${word} PRIVATE EDITION=edition_${word})
  target_link_libraries(${prefix}web_plain_${word} portable ${listing})
  set(records ${dir}/records.js)
  set(js ${dir}/plainlookup.js)
  set(copies ${page}/manifest.webmanifest)
  foreach(file IN LISTS web_files)
    get_filename_component(name ${file} NAME)
    list(APPEND copies ${page}/${name})
  endforeach()
  add_custom_command(
    OUTPUT ${js} ${dir}/index.html ${dir}/sw.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${prefix}web_plain_${word} ${records}
    COMMAND ${CMAKE_COMMAND} -E cat ${records} ${PROJECT_SOURCE_DIR}/bench/plainlookup.js > ${js}
    COMMAND ${CMAKE_COMMAND} -E rm ${records}
    COMMAND ${CMAKE_COMMAND} -E copy ${copies} ${dir}
    COMMAND sed s/${program}\\.js/plainlookup.js/g ${page}/index.html > ${dir}/index.html
    COMMAND sed s/${program}\\.js/plainlookup.js/g ${page}/sw.js > ${dir}/sw.js
    DEPENDS ${prefix}web_plain_${word} ${PROJECT_SOURCE_DIR}/bench/plainlookup.js
            ${prefix}web_${word} ${copies} ${page}/index.html ${page}/sw.js
    COMMENT "Making the plain JavaScript page of ${word} for the benchmark"
    VERBATIM)
  add_custom_target(${prefix}web_peer_${word} ALL DEPENDS ${js})
endfunction()
