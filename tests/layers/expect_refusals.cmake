# Runs a layer check on a broken tree and fails unless the check fails too,
# naming exactly the refusals listed in EXPECTED (one a line, "#" comments).
#   cmake -DEXPECTED=<file> -DCOMMAND=<program|arg|...> -P expect_refusals.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" command "${COMMAND}")
execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed a tree it must refuse:\n${out}${err}")
endif()
string(REGEX MATCHALL "[^\n]* may not [^:\n]*" refused "${out}${err}")
file(STRINGS ${EXPECTED} expected REGEX "^[^#]")
list(SORT refused)
list(SORT expected)
if(NOT refused STREQUAL expected)
  list(JOIN refused "\n  " refused)
  list(JOIN expected "\n  " expected)
  message(FATAL_ERROR "refused:\n  ${refused}\nexpected:\n  ${expected}\noutput:\n${out}${err}")
endif()
