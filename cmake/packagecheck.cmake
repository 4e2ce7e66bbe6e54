# Run by CPack before it makes the packages (CPACK_PRE_BUILD_SCRIPTS): an
# edition whose program would take the name of a program the system has
# already (cmake/program-clash) stops the packaging with the reason, as
# `./dev edition` refuses such a word.
foreach(edition IN LISTS CPACK_TICKERLOOKUP_EDITIONS)
  execute_process(
    COMMAND ${CPACK_TICKERLOOKUP_CLASH} ${edition} ${CPACK_TICKERLOOKUP_PROGRAMS_DIR}
    OUTPUT_VARIABLE clash OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "listings/${edition}.cc is not packaged: ${clash}")
  endif()
endforeach()
