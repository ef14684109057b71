# Runs the desktop program on play_level0.script and checks that the player
# arrived on the second level of the first pack with the first one solved.
execute_process(COMMAND ${PELMORA} --headless --size 700x1150 --data-dir ${DATA} --resources ${RESOURCES}
                        --level 0 --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pelmora exited with ${status}")
endif()
foreach(shot level0_solved.png level1.png)
  if(NOT EXISTS ${WORK}/${shot})
    message(FATAL_ERROR "no ${shot}")
  endif()
endforeach()
file(READ ${WORK}/level1.txt tree)
if(NOT tree MATCHES "\"Level 2\"")
  message(FATAL_ERROR "the game did not go on to the next level:\n${tree}")
endif()
if(NOT tree MATCHES "\"Moves: 0\"")
  message(FATAL_ERROR "the next level does not start with no moves:\n${tree}")
endif()
