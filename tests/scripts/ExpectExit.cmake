# Runs the game with ARGS (a ;-list) and checks its exit status is CODE and that its output
# contains TEXT.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                WORKING_DIRECTORY ${WORK})
if(NOT rc EQUAL CODE)
  message(FATAL_ERROR "expected exit status ${CODE}, got ${rc}\n${out}${err}")
endif()
string(FIND "${out}${err}" "${TEXT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "expected the output to contain \"${TEXT}\"\n${out}${err}")
endif()
