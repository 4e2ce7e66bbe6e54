# The packages `./dev package` writes into build/packages/ with CPack:
#
#   tickerlookup_<version>_<arch>.deb   what `cmake --install` installs: every
#       edition's program in bin and its man page gzipped (cmake/manpages.cmake),
#       every installed tool's likewise, the DOS and Windows
#       programs under share/tickerlookup/, and copyright, changelog and
#       the user's README.md (doc/package-readme.md) under share/doc/tickerlookup/
#   tickerlookup-<version>-dos.zip      the DOS programs, README.TXT and
#       LICENSE.TXT, every name 8.3, the text in code page 437 with CR LF
#       line ends
#   tickerlookup-<version>-windows.zip  the .exe programs, README.TXT and
#       LICENSE.TXT with CR LF line ends
#   tickerlookup-web-<version>.zip      the web site as build/web/ has it:
#       the page naming the editions, LICENSE.txt, and each edition's page, a folder
#       <word>/ (see cmake/web.cmake)
#
# Only the editions of listings/ (EDITIONS) are packaged.

set(PACKAGE_DIR ${PROJECT_BINARY_DIR}/package)

# The packages' version: the project's, and where an edition was imported,
# the date of the newest listing among them (1.1.0+20270104), so that a
# package of a newer listing installs over one of an older and over the
# plain one.  A listing's date is the one its download gave ("dated"), else
# its file's time ("modified"); one read from standard input has neither.
set(PACKAGE_VERSION ${PROJECT_VERSION})
set(listing_date "")
set(dated_editions)
foreach(edition IN LISTS EDITIONS)
  edition_provenance(${PROJECT_SOURCE_DIR}/listings/${edition}.cc from)
  set(date "")
  if(from MATCHES "; dated ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])(;|$)")
    set(date "${CMAKE_MATCH_1}${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
  elseif(from MATCHES "; modified ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])T")
    set(date "${CMAKE_MATCH_1}${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
  endif()
  if(date)
    list(APPEND dated_editions ${edition})
    if(date STRGREATER listing_date)
      set(listing_date ${date})
    endif()
  endif()
endforeach()
if(listing_date)
  set(PACKAGE_VERSION ${PROJECT_VERSION}+${listing_date})
endif()

# What the packages' texts say of each edition: the number of its records
# and where they came from, as the parts of its source's "// Source: " line.
function(edition_facts edition records_out parts_out)
  set(source ${PROJECT_SOURCE_DIR}/listings/${edition}.cc)
  count_records(${source} records)
  edition_provenance(${source} from)
  if(from STREQUAL "")
    set(from "no Source line in listings/${edition}.cc")
  endif()
  string(REPLACE "; " ";" parts "${from}")
  set(${records_out} ${records} PARENT_SCOPE)
  set(${parts_out} "${parts}" PARENT_SCOPE)
endfunction()

# Every edition's program has its page, made from doc/edition.1.in with
# the program's name, its exchange and records, and a section EDITIONS:
# each packaged edition, its records and where they came from.  Debian
# wants man pages compressed with gzip -9 and no time stamp (-n).  The
# pages are in build/man/ as well, for `man -l` in the tree.
string(CONCAT editions_roff
  ".SH EDITIONS\nThe editions of this package, each with the number of its records and\n"
  "where its listing came from (for an imported one: the file, its size,\n"
  "SHA\\-256 and time, and the options of the import):")
foreach(edition IN LISTS EDITIONS)
  string(TOLOWER ${edition} program)
  edition_facts(${edition} records parts)
  list(JOIN parts "; " from)
  # Roff: a backslash is \e and a hyphen, in options above all, \-.
  string(REPLACE "\\" "\\e" from "${from}")
  string(REPLACE "-" "\\-" from "${from}")
  string(APPEND editions_roff "\n.TP\n.B ${program}\n${records} records; ${from}")
endforeach()
# The scripted session of an edition's page, taken from the edition's own
# records, so that it is true of every edition, an imported one as much as
# KOLT (whose is ZENITH): a word of a record's name that two or three
# records hold, the first found from the last record back among the first
# 50 words tried (the last records of a listing in ticker order have the
# least common words); else the whole name of the last record without an
# apostrophe, which the shell's quotes could not hold, or its ticker.  Sets
# query_out to the query, in capitals, and rows_out to the records that
# hold it, in the program's order (the source's).  A record has no
# semicolon (listings/record.h), so records make a CMake list as they are.
function(edition_example source query_out rows_out)
  file(STRINGS ${source} records REGEX "^[ \t]*\"[^\"]+\",?[ \t]*$")
  list(TRANSFORM records REPLACE "^[ \t]*\"([^\"]+)\".*$" "\\1")
  if(NOT records)
    set(${query_out} "" PARENT_SCOPE)
    set(${rows_out} "" PARENT_SCOPE)
    return()
  endif()
  # Joined with a character no record has, so that no word runs from one
  # record into the next.
  list(JOIN records "|" all)
  set(backwards ${records})
  list(REVERSE backwards)
  set(tried)
  set(query "")
  foreach(record IN LISTS backwards)
    string(SUBSTRING "${record}" 0 25 name)
    string(REGEX MATCHALL "[A-Z0-9]+" words "${name}")
    foreach(word IN LISTS words)
      string(LENGTH "${word}" length)
      if(length LESS 4 OR word IN_LIST tried)
        continue()
      endif()
      list(APPEND tried ${word})
      # How often the word comes, counted to four at most (a common word
      # comes thousands of times): at least as often as the records that
      # hold it.
      set(rest "${all}")
      set(count 0)
      while(count LESS 4)
        string(FIND "${rest}" "${word}" at)
        if(at LESS 0)
          break()
        endif()
        math(EXPR count "${count} + 1")
        math(EXPR at "${at} + ${length}")
        string(SUBSTRING "${rest}" ${at} -1 rest)
      endwhile()
      if(count GREATER_EQUAL 2 AND count LESS_EQUAL 3)
        set(held ${records})
        list(FILTER held INCLUDE REGEX "${word}")
        list(LENGTH held n)
        if(n GREATER_EQUAL 2)
          set(query ${word})
          break()
        endif()
      endif()
      list(LENGTH tried n)
      if(n EQUAL 50)
        break()
      endif()
    endforeach()
    list(LENGTH tried n)
    if(NOT query STREQUAL "" OR n EQUAL 50)
      break()
    endif()
  endforeach()
  if(query STREQUAL "")
    foreach(record IN LISTS backwards)
      if(NOT record MATCHES "'")
        string(SUBSTRING "${record}" 0 25 query)
        string(REGEX REPLACE " +$" "" query "${query}")
        break()
      endif()
    endforeach()
  endif()
  if(query STREQUAL "")
    list(GET records -1 record)
    string(SUBSTRING "${record}" 25 5 query)
    string(STRIP "${query}" query)
  endif()
  # The query as a regular expression: of a record's characters, the full
  # stop and brackets are its own.
  string(REGEX REPLACE "([.()])" "\\\\\\1" pattern "${query}")
  set(held ${records})
  list(FILTER held INCLUDE REGEX "${pattern}")
  set(${query_out} "${query}" PARENT_SCOPE)
  set(${rows_out} "${held}" PARENT_SCOPE)
endfunction()

foreach(edition IN LISTS EDITIONS)
  string(TOLOWER ${edition} PROGRAM)
  set(PAGE_TITLE ${edition})
  # The page's scripted session: its query in lower case (case does not
  # matter), a blank after each row for the next and the empty line that
  # ends the program; and the rows it lists, a record each as the table
  # shows it, the name and the ticker apart.  Roff: a line may not begin
  # with a full stop or an apostrophe (\& before each), a hyphen is \-.
  edition_example(${PROJECT_SOURCE_DIR}/listings/${edition}.cc example_query example_rows)
  string(TOLOWER "${example_query}" EXAMPLE_QUERY)
  string(REPLACE "-" "\\-" EXAMPLE_QUERY "${EXAMPLE_QUERY}")
  set(EXAMPLE_KEYS "")
  set(EXAMPLE_ROWS "")
  foreach(row IN LISTS example_rows)
    string(APPEND EXAMPLE_KEYS " ")
    string(SUBSTRING "${row}" 0 25 name)
    string(SUBSTRING "${row}" 25 5 ticker)
    string(REGEX REPLACE "[ ]+$" "" shown "${name} ${ticker}")
    string(REPLACE "-" "\\-" shown "${shown}")
    if(EXAMPLE_ROWS)
      string(APPEND EXAMPLE_ROWS "\n")
    endif()
    string(APPEND EXAMPLE_ROWS "\\&${shown}")
  endforeach()
  set(WORD ${edition})
  count_records(${PROJECT_SOURCE_DIR}/listings/${edition}.cc RECORDS)
  set(EDITIONS_SECTION "${editions_roff}")
  # The other editions' pages and listing-edition's, where the import is
  # built (IMPORT, an option of cmake/import.cmake, which comes later: ON
  # unless given), a comma between two, then the paragraph on the rest.
  set(pages)
  foreach(other IN LISTS EDITIONS)
    if(NOT other STREQUAL edition)
      string(TOLOWER ${other} other)
      list(APPEND pages ".BR ${other} (1)")
    endif()
  endforeach()
  if(IMPORT OR NOT DEFINED IMPORT)
    list(APPEND pages ".BR listing\\-edition (1)")
  endif()
  list(JOIN pages ",\n" SEE_ALSO)
  if(SEE_ALSO)
    string(APPEND SEE_ALSO "\n.PP")
  endif()
  manpage(${PROJECT_SOURCE_DIR}/doc/edition.1.in ${PROGRAM} page)
  install(FILES ${page} DESTINATION share/man/man1)
endforeach()

# A Debian package's changelog is compressed the same way.  A package of
# imported editions has a version of its own, and its changelog an entry
# for it on top of doc/changelog's, dated as its newest listing.
set(CPACK_PACKAGE_CONTACT "Quillmarden <quillmarden@users.noreply.invalid>"
    CACHE STRING "Who the packages name as their maintainer")
file(READ ${PROJECT_SOURCE_DIR}/doc/changelog changelog_text)
if(listing_date)
  string(SUBSTRING ${listing_date} 0 4 y)
  string(SUBSTRING ${listing_date} 4 2 m)
  string(SUBSTRING ${listing_date} 6 2 d)
  # The day of the week, as the entry's date gives it (Zeller's rule).
  # 1${m} - 100: a month or day of 08 is not read as octal.
  math(EXPR mm "1${m} - 100")
  math(EXPR dd "1${d} - 100")
  math(EXPR yy "${y}")
  if(mm LESS 3)
    math(EXPR mm "${mm} + 12")
    math(EXPR yy "${yy} - 1")
  endif()
  math(EXPR weekday "(${dd} + (13 * (${mm} + 1)) / 5 + ${yy} + ${yy} / 4 - ${yy} / 100 + ${yy} / 400 + 6) % 7")
  set(days Sun Mon Tue Wed Thu Fri Sat)
  list(GET days ${weekday} dayname)
  math(EXPR month "1${m} - 101")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET months ${month} monthname)
  list(JOIN dated_editions ", " dated_text)
  list(LENGTH dated_editions dated_count)
  if(dated_count EQUAL 1)
    set(entry "The imported edition ${dated_text}, its listing of ${y}-${m}-${d}.")
  else()
    set(entry "The imported editions ${dated_text}, the newest listing of ${y}-${m}-${d}.")
  endif()
  string(CONCAT changelog_text
    "tickerlookup (${PACKAGE_VERSION}) unstable; urgency=medium\n\n"
    "  * ${entry}\n\n"
    " -- ${CPACK_PACKAGE_CONTACT}  ${dayname}, ${d} ${monthname} ${y} 00:00:00 +0000\n\n"
    "${changelog_text}")
endif()
set(changelog_source ${PACKAGE_DIR}/changelog)
set(old_changelog "")
if(EXISTS ${changelog_source})
  file(READ ${changelog_source} old_changelog)
endif()
if(NOT old_changelog STREQUAL changelog_text)
  file(WRITE ${changelog_source} "${changelog_text}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/doc/changelog)
set(changelog ${PACKAGE_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND gzip -9n -c ${changelog_source} > ${changelog}
  DEPENDS ${changelog_source}
  COMMENT "Compressing the changelog"
  VERBATIM)
# The README, which the man page points at: a text for someone who has the
# installed programs, not the source tree (whose README.md is for its reader).
install(FILES doc/copyright ${changelog} DESTINATION share/doc/tickerlookup)
install(FILES doc/package-readme.md DESTINATION share/doc/tickerlookup RENAME README.md)

# The archives' README.TXT: the program names filled in, one a line, or
# each with its edition's records and where they came from, a part a line;
# then CR LF line ends, and for DOS the code page 437 its screen shows.
function(archive_readme template encoding out programs)
  list(JOIN programs "\n  " PROGRAMS)
  set(LISTINGS "")
  foreach(name IN LISTS programs)
    get_filename_component(stem ${name} NAME_WE)
    string(TOUPPER ${stem} edition)
    edition_facts(${edition} records parts)
    list(JOIN parts "\n    " from)
    string(APPEND LISTINGS "  ${name}: ${records} companies\n    ${from}\n")
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/doc/${template} ${out}.in @ONLY)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${out}.in -DOUTPUT=${out}
            -DENCODING=${encoding} -P ${PROJECT_SOURCE_DIR}/cmake/dostext.cmake
    DEPENDS ${out}.in ${PROJECT_SOURCE_DIR}/cmake/dostext.cmake
    COMMENT "Writing ${out}"
    VERBATIM)
endfunction()

# The programs of the listings' editions among those a port's build made;
# a port names each after its edition's word, in either case.
function(edition_programs out)
  set(programs)
  foreach(path IN LISTS ARGN)
    get_filename_component(stem ${path} NAME_WE)
    string(TOUPPER ${stem} edition)
    if(edition IN_LIST EDITIONS)
      list(APPEND programs ${path})
    endif()
  endforeach()
  set(${out} ${programs} PARENT_SCOPE)
endfunction()

# The archives are components of their own, left out of `cmake --install`
# and of the Debian package, with their files at the top of the archive.
# port_archive(COMPONENT README ENCODING PROGRAMS...) puts a port's edition
# programs and a README.TXT listing them into one, if the port built any,
# and leaves those programs in COMPONENT_programs.
function(port_archive component readme encoding)
  edition_programs(programs ${ARGN})
  set(${component}_programs ${programs} PARENT_SCOPE)
  if(NOT programs)
    return()
  endif()
  set(names)
  foreach(path IN LISTS programs)
    get_filename_component(name ${path} NAME)
    list(APPEND names ${name})
  endforeach()
  set(text ${PACKAGE_DIR}/${component}/README.TXT)
  archive_readme(${readme} ${encoding} ${text} "${names}")
  # The licence, as that system reads text.
  set(licence ${PACKAGE_DIR}/${component}/LICENSE.TXT)
  add_custom_command(
    OUTPUT ${licence}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/LICENSE -DOUTPUT=${licence}
            -DENCODING=${encoding} -P ${PROJECT_SOURCE_DIR}/cmake/dostext.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/cmake/dostext.cmake
    COMMENT "Writing ${licence}"
    VERBATIM)
  install(FILES ${programs} ${text} ${licence}
          DESTINATION . COMPONENT ${component} EXCLUDE_FROM_ALL)
  set(archive_files ${archive_files} ${text} ${licence} PARENT_SCOPE)
endfunction()

set(archive_files ${changelog})
port_archive(dos dos-readme.txt CP437 ${DOS_PROGRAMS})
# listing-edition.exe (cmake/import.cmake) and the stubs it fills, in the
# folder stubs beside it, where the import is built (IMPORT, an option of
# cmake/import.cmake, which comes later: ON unless given).
set(WINDOWS_EDITION_TOOL)
set(WINDOWS_TOOL_README)
if(WINDOWS AND (IMPORT OR NOT DEFINED IMPORT))
  set(WINDOWS_EDITION_TOOL ${PROJECT_BINARY_DIR}/windows-tool/listing-edition.exe)
  set(WINDOWS_TOOL_README "listing-edition.exe makes the programs of today's edition from a listing
file on this machine (it downloads nothing), with the folder stubs beside it:

  C:\\tickerlookup>listing-edition WORD listing-file -o DIR

listing-edition --help names the formats it reads.

")
endif()
port_archive(windows windows-readme.txt UTF-8 ${WINDOWS_PROGRAMS})
if(WINDOWS_EDITION_TOOL AND windows_programs)
  get_property(stub_files GLOBAL PROPERTY STUB_FILES)
  install(FILES ${WINDOWS_EDITION_TOOL} DESTINATION . COMPONENT windows EXCLUDE_FROM_ALL)
  install(FILES ${stub_files} DESTINATION stubs COMPONENT windows EXCLUDE_FROM_ALL)
endif()
add_custom_target(package_files ALL DEPENDS ${archive_files})

# The web archive is the site as build/web/ holds it (cmake/web.cmake): its
# page naming the editions, and one folder per edition, each complete as it
# is.
get_property(WEB_PAGES GLOBAL PROPERTY WEB_PAGES)
edition_programs(web_pages ${WEB_PAGES})
if(web_pages)
  install(DIRECTORY ${WEB_DIR}/ DESTINATION . COMPONENT web EXCLUDE_FROM_ALL)
endif()

set(CPACK_PACKAGE_NAME tickerlookup)
set(CPACK_PACKAGE_VENDOR Quillmarden)
set(CPACK_PACKAGE_VERSION ${PACKAGE_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "find a company's ticker symbol from a piece of its name")
set(CPACK_PACKAGE_DESCRIPTION
    "A console program that finds a company's ticker symbol from a piece of its
name, or the company from a piece of its ticker. Each program carries one
stock exchange's listing: kolt that of KOLT, bruv that of BRUV, and one more
for every edition built from an imported listing.
The programs for DOS and the Windows console are in /usr/share/tickerlookup.")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The archives, one per component; the Debian package takes no components
# and so holds everything `cmake --install` installs.  Without a port's
# programs there is no archive at all: with no component to package, CPack
# would archive the whole install instead.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL)
if(dos_programs)
  list(APPEND CPACK_COMPONENTS_ALL dos)
endif()
if(windows_programs)
  list(APPEND CPACK_COMPONENTS_ALL windows)
endif()
if(web_pages)
  list(APPEND CPACK_COMPONENTS_ALL web)
endif()
if(CPACK_COMPONENTS_ALL)
  list(APPEND CPACK_GENERATOR ZIP)
endif()
# No edition's program may take the name of one the system has already.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/packagecheck.cmake)
set(CPACK_TICKERLOOKUP_EDITIONS ${EDITIONS})
set(CPACK_TICKERLOOKUP_CLASH ${PROJECT_SOURCE_DIR}/cmake/program-clash)
set(CPACK_TICKERLOOKUP_PROGRAMS_DIR ${PROJECT_BINARY_DIR}/bin)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_ARCHIVE_DOS_FILE_NAME ${CPACK_PACKAGE_NAME}-${PACKAGE_VERSION}-dos)
set(CPACK_ARCHIVE_WINDOWS_FILE_NAME ${CPACK_PACKAGE_NAME}-${PACKAGE_VERSION}-windows)
set(CPACK_ARCHIVE_WEB_FILE_NAME ${CPACK_PACKAGE_NAME}-web-${PACKAGE_VERSION})
include(CPack)

# The tests make the packages afresh into a folder of their own, then list
# and unpack them.
find_program(DPKG dpkg)
if(BUILD_TESTING AND DPKG AND NOT SANITIZE)
  execute_process(COMMAND ${DPKG} --print-architecture
                  OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(test_packages ${PROJECT_BINARY_DIR}/test-packages)
  add_test(NAME Package.CPackMakesThePackages
    COMMAND ${CMAKE_CPACK_COMMAND} --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake
            -B ${test_packages})
  set_tests_properties(Package.CPackMakesThePackages PROPERTIES
    FIXTURES_SETUP packages)

  set(posix_programs)
  foreach(edition IN LISTS EDITIONS)
    string(TOLOWER ${edition} program)
    list(APPEND posix_programs ${PROJECT_BINARY_DIR}/bin/${program})
  endforeach()
  # Lists reach the test joined by colons, as PATH joins folders.
  function(joined out)
    list(JOIN ARGN ":" text)
    set(${out} "${text}" PARENT_SCOPE)
  endfunction()
  joined(editions_text ${EDITIONS})
  joined(posix_text ${posix_programs})
  joined(dos_text ${dos_programs})
  joined(windows_text ${windows_programs})
  joined(web_text ${web_pages})
  get_property(stub_files GLOBAL PROPERTY STUB_FILES)
  joined(stubs_text ${stub_files})
  get_property(dos_left_out GLOBAL PROPERTY DOS_LEFT_OUT)
  joined(left_out_text ${dos_left_out})

  add_executable(package_tests package_test.cc)
  target_link_libraries(package_tests testing GTest::gtest_main)
  target_compile_definitions(package_tests PRIVATE
    SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    DEB_FILE="${test_packages}/${CPACK_PACKAGE_NAME}_${PACKAGE_VERSION}_${arch}.deb"
    DOS_ARCHIVE="${test_packages}/${CPACK_ARCHIVE_DOS_FILE_NAME}.zip"
    WINDOWS_ARCHIVE="${test_packages}/${CPACK_ARCHIVE_WINDOWS_FILE_NAME}.zip"
    WEB_ARCHIVE="${test_packages}/${CPACK_ARCHIVE_WEB_FILE_NAME}.zip" WEB_PAGES="${web_text}"
    WEB_DIR="${WEB_DIR}"
    EDITIONS="${editions_text}" POSIX_PROGRAMS="${posix_text}"
    DOS_PROGRAMS="${dos_text}" WINDOWS_PROGRAMS="${windows_text}"
    DOS_LEFT_OUT="${left_out_text}" STUB_FILES="${stubs_text}"
    EDITION_TOOL=$<BOOL:$<TARGET_EXISTS:listing-edition>>
    WINDOWS_EDITION_TOOL="${WINDOWS_EDITION_TOOL}"
    TESTDATA="${PROJECT_SOURCE_DIR}/import/testdata")
  gtest_discover_tests(package_tests PROPERTIES FIXTURES_REQUIRED packages)
endif()
