# Runs the desktop program headless on a --script file from a fresh folder,
# then checks that every screenshot the script takes was written and that the
# dump it ends with matches each expected pattern.
#   -DPELMORA=program -DRESOURCES=dir -DSCRIPT=file -DWORK=dir
#   -DOPTIONS="--level;0" -DDUMP=file -DEXPECT="pattern;pattern"
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PELMORA} --headless --size 700x1150 --data-dir ${WORK}/data --resources ${RESOURCES}
                        ${OPTIONS} --script ${SCRIPT}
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
file(READ ${WORK}/${DUMP} tree)
foreach(pattern IN LISTS EXPECT)
  if(NOT tree MATCHES "${pattern}")
    message(FATAL_ERROR "the dump does not match ${pattern}:\n${tree}")
  endif()
endforeach()
