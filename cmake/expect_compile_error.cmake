# cmake -DCOMPILER=... -DSOURCE=... -DINCLUDE=... -DEXPECT="re1;re2" -P expect_compile_error.cmake
# Passes when compiling SOURCE fails and the compiler's messages match every
# regular expression in EXPECT.
execute_process(
  COMMAND ${COMPILER} -std=c++17 -fsyntax-only -I${INCLUDE} ${SOURCE}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "${SOURCE} compiled, but should have failed")
endif()
foreach(expected IN LISTS EXPECT)
  if(NOT output MATCHES "${expected}")
    message(FATAL_ERROR "The compiler did not say \"${expected}\":\n${output}")
  endif()
endforeach()
message(STATUS "The compile failed as it should:\n${output}")
