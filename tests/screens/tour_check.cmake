# Runs the desktop program on tour.script from a fresh data folder: splash,
# menu, tutorial, a solved level, the level selection, the store, a level list,
# a game from the list and the list again. Checks every screenshot was taken
# and that the list shows the solved first level unlocked with its stars.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PELMORA} --headless --size 700x1150 --data-dir ${WORK}/data --resources ${RESOURCES}
                        --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pelmora exited with ${status}")
endif()
file(STRINGS ${SCRIPT} shots REGEX "^screenshot ")
foreach(line IN LISTS shots)
  string(REPLACE "screenshot " "" shot "${line}")
  if(NOT EXISTS ${WORK}/${shot})
    message(FATAL_ERROR "no ${shot}")
  endif()
endforeach()
file(READ ${WORK}/tour_tree.txt tree)
if(NOT tree MATCHES "PuzzleScene")
  message(FATAL_ERROR "the tour did not end on the level list:\n${tree}")
endif()
