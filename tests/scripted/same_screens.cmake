# Runs a script headless twice, each run from a fresh folder, and checks that
# every screenshot it takes holds the same bytes both times: FIRST and SECOND
# are the same program (a run repeats itself) or builds of one tree for two
# processors (they draw alike).
#   -DFIRST=program -DSECOND=program -DRESOURCES=dir -DSCRIPT=file -DWORK=dir [-DOPTIONS="--level;0"]
file(STRINGS ${SCRIPT} shots REGEX "^screenshot ")
if(NOT shots)
  message(FATAL_ERROR "${SCRIPT} takes no screenshot")
endif()
foreach(run FIRST SECOND)
  set(dir ${WORK}/${run})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${${run}} --headless --size 700x1150 --data-dir ${dir}/data --resources ${RESOURCES}
                          ${OPTIONS} --script ${SCRIPT}
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${${run}} exited with ${status}")
  endif()
endforeach()
set(different "")
foreach(line IN LISTS shots)
  string(REPLACE "screenshot " "" shot "${line}")
  foreach(run FIRST SECOND)
    if(NOT EXISTS ${WORK}/${run}/${shot})
      message(FATAL_ERROR "${${run}} wrote no ${shot}")
    endif()
    file(SHA256 ${WORK}/${run}/${shot} ${run}_digest)
  endforeach()
  if(NOT FIRST_digest STREQUAL SECOND_digest)
    list(APPEND different ${shot})
  endif()
endforeach()
if(different)
  list(JOIN different " " text)
  message(FATAL_ERROR "these screenshots differ between the two runs (in ${WORK}): ${text}")
endif()
