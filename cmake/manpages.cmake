# Manual pages: every installed program has one.  manpage(SOURCE NAME OUT)
# makes build/man/NAME.1 from SOURCE (doc/NAME.1 or doc/NAME.1.in, its
# @VARIABLES@ filled in from the caller's scope, @PROJECT_VERSION@ and
# @PACKAGE_VERSION@ among them), and build/package/man/NAME.1.gz, as Debian
# wants a page: gzip -9 with no time stamp.  OUT is the compressed page.
function(manpage source name out)
  set(page ${PROJECT_BINARY_DIR}/man/${name}.1)
  configure_file(${source} ${page} @ONLY)
  set(gz ${PROJECT_BINARY_DIR}/package/man/${name}.1.gz)
  add_custom_command(
    OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/package/man
    # Removed first: an older build made some pages links to another's.
    COMMAND ${CMAKE_COMMAND} -E rm -f ${gz}
    COMMAND gzip -9n -c ${page} > ${gz}
    DEPENDS ${page}
    COMMENT "Compressing the man page of ${name}"
    VERBATIM)
  add_custom_target(manpage_${name} ALL DEPENDS ${gz})
  set(${out} ${gz} PARENT_SCOPE)
endfunction()

# install_tool(TARGET) installs a host tool beside the editions' programs,
# with its page, doc/TARGET.1 or doc/TARGET.1.in; a tool without one stops
# the configure step, as an installed program may not go without.
function(install_tool target)
  set(source ${PROJECT_SOURCE_DIR}/doc/${target}.1)
  if(NOT EXISTS ${source})
    set(source ${source}.in)
  endif()
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${target} is installed without its manual page: "
                        "write doc/${target}.1 (or doc/${target}.1.in)")
  endif()
  install(TARGETS ${target} DESTINATION bin)
  manpage(${source} ${target} page)
  install(FILES ${page} DESTINATION share/man/man1)
endfunction()
