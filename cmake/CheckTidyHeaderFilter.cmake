# Checks that .clang-tidy's HeaderFilterRegex matches the absolute paths clang-tidy sees: a probe
# whose two headers carry the same finding must be reported in the one inside a layer folder and
# not in the one outside them. Run as: cmake -DTIDY=<clang-tidy> -DSRC=<source root> -P CheckTidyHeaderFilter.cmake
set(probe ${SRC}/tests/tidy)
execute_process(COMMAND ${TIDY} --quiet ${probe}/Probe.cpp -- -std=c++20 -I${probe}
  OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(text "${out}${err}")
set(problems "")
# header | reported?
foreach(row "core/LayerProbe.h|TRUE" "other/OutsideProbe.h|FALSE" "Probe.cpp|FALSE")
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 header)
  list(GET row 1 expected)
  string(FIND "${text}" "${probe}/${header}:" at)
  if(at GREATER -1)
    set(reported TRUE)
  else()
    set(reported FALSE)
  endif()
  if(NOT reported STREQUAL expected)
    list(APPEND problems "${header}: reported ${reported}, expected ${expected}")
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n  " list)
  message(FATAL_ERROR "clang-tidy's header filter is wrong:\n  ${list}\nclang-tidy said:\n${text}")
endif()
