# Compiles the Java harness with one variant of the activity class and runs it
# in a JVM with JNI checking on. Variables: JAVAC, JAVA, SOURCE_DIR, WORK_DIR,
# LIBRARY_DIR, VARIANT, and for "full" and "bare" SETTINGS (the properties
# file of expected build settings), for "phone" SCRIPT and RESOURCES.
set(classes ${WORK_DIR}/${VARIANT})
file(REMOVE_RECURSE ${classes})
file(MAKE_DIRECTORY ${classes})
if(VARIANT STREQUAL "phone")
  # The phone's start: its own activity and harness, with the call log and the checks.
  file(GLOB sources ${SOURCE_DIR}/java/phone/com/verolith/pelmora/*.java)
  list(APPEND sources ${SOURCE_DIR}/java/common/com/verolith/pelmora/CallLog.java
                      ${SOURCE_DIR}/java/common/com/verolith/pelmora/Checks.java)
  set(run ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LC_ALL=C
          ${JAVA} -Xcheck:jni -Djava.library.path=${LIBRARY_DIR} -cp ${classes}
          com.verolith.pelmora.PhoneStart ${SCRIPT} ${classes}/data ${RESOURCES})
else()
  file(GLOB sources ${SOURCE_DIR}/java/common/com/verolith/pelmora/*.java)
  list(APPEND sources ${SOURCE_DIR}/java/${VARIANT}/com/verolith/pelmora/MainActivity.java)
  set(run ${JAVA} -Xcheck:jni -Djava.library.path=${LIBRARY_DIR} -Dpelmora.settings=${SETTINGS}
          -cp ${classes} com.verolith.pelmora.Harness ${VARIANT})
endif()
execute_process(COMMAND ${JAVAC} -Xlint:all -Werror -d ${classes} ${sources} RESULT_VARIABLE compiled)
if(NOT compiled EQUAL 0)
  message(FATAL_ERROR "javac failed (${compiled})")
endif()
execute_process(COMMAND ${run} WORKING_DIRECTORY ${classes} RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the ${VARIANT} harness failed (${ran})")
endif()
