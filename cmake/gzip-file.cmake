# Compresses INPUT into OUTPUT with gzip -9n: no name and no time stamp in the header, so
# the same input always gives the same bytes. Run with cmake -P -D GZIP=... -D INPUT=...
# -D OUTPUT=...
execute_process(
    COMMAND "${GZIP}" -9n -c "${INPUT}"
    OUTPUT_FILE "${OUTPUT}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip-file: gzip failed on ${INPUT}: ${status}")
endif()
