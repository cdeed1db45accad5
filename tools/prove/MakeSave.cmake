# Plays SCRIPTS (a |-separated list, each a restart of the game on the same save folder) in the
# headless game GAME and copies the save they leave to OUT: a start for the prover part-way
# through the game.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/save)
string(REPLACE "|" ";" scripts "${SCRIPTS}")
foreach(s ${scripts})
  execute_process(COMMAND ${GAME} --headless --save-dir ${WORK}/save --script ${s}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "script ${s} failed with status ${rc}\n${out}${err}")
  endif()
endforeach()
file(COPY_FILE ${WORK}/save/save.dat ${OUT})
