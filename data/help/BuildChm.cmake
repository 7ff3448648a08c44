# Compiles the help project in WORK with CHMCMD and puts the result at OUT.
# chmcmd may exit with an error and still leave a (possibly empty) file: only a successful
# run with a non-empty result replaces OUT.
file(REMOVE ${WORK}/SFK-3.chm)
execute_process(COMMAND ${CHMCMD} --no-html-scan SFK-3.hhp
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(size 0)
if(EXISTS ${WORK}/SFK-3.chm)
  file(SIZE ${WORK}/SFK-3.chm size)
endif()
if(NOT rc EQUAL 0 OR size EQUAL 0)
  message(FATAL_ERROR "chmcmd failed (${rc}):\n${out}\n${err}")
endif()
file(COPY_FILE ${WORK}/SFK-3.chm ${OUT}.tmp)
file(RENAME ${OUT}.tmp ${OUT})
