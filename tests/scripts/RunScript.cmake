# Runs one scenario script through the game with a fresh save folder; a companion
# NAME.after.mws runs next on the same save folder (what survives a restart).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/save ${WORK}/shots)
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(stem ${SCRIPT} NAME_WE)
set(scripts ${SCRIPT})
if(EXISTS ${dir}/${stem}.after.mws)
  list(APPEND scripts ${dir}/${stem}.after.mws)
endif()
foreach(s ${scripts})
  execute_process(COMMAND ${GAME} --headless --save-dir ${WORK}/save --screenshot-dir ${WORK}/shots --script ${s}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "script ${s} failed with status ${rc}")
  endif()
endforeach()
