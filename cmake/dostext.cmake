# cmake -DSOURCE=... -DOUTPUT=... -DENCODING=... -P dostext.cmake
# Writes the UTF-8 text SOURCE to OUTPUT as DOS and Windows read text: every
# line end CR LF, the characters in ENCODING (CP437 for the DOS screen).
# A character ENCODING has no code for stops the build.
file(READ ${SOURCE} text)
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT}.crlf "${text}")
execute_process(
  COMMAND iconv -f UTF-8 -t ${ENCODING} ${OUTPUT}.crlf
  OUTPUT_FILE ${OUTPUT}
  RESULT_VARIABLE result
  ERROR_VARIABLE error)
file(REMOVE ${OUTPUT}.crlf)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${SOURCE} cannot be written in ${ENCODING}: ${error}")
endif()
