# Compiles the Java harness with one variant of the activity class and runs it
# in a JVM with JNI checking on. Variables: JAVAC, JAVA, SOURCE_DIR, WORK_DIR,
# LIBRARY_DIR, VARIANT; for "full" and "bare" SETTINGS (the properties file of
# expected build settings), for "phone" SCRIPT, RELAUNCH_SCRIPT and RESOURCES; and in the
# sanitizer build SANITIZER_RUNTIME (the runtime the JVM preloads).
set(classes ${WORK_DIR}/${VARIANT})
file(REMOVE_RECURSE ${classes})
file(MAKE_DIRECTORY ${classes})
set(env "")
if(SANITIZER_RUNTIME)
  # LeakSanitizer stops on the JVM's thread-local blocks, so it reads no
  # thread-local roots here; the JVM's own allocations, never freed at exit,
  # are left out by the suppressions.
  list(APPEND env LD_PRELOAD=${SANITIZER_RUNTIME} "LSAN_OPTIONS=use_tls=0:suppressions=${SOURCE_DIR}/jvm_leaks.supp")
endif()
if(VARIANT STREQUAL "phone")
  # The phone's start: its own activity and harness, with the call log and the checks.
  file(GLOB sources ${SOURCE_DIR}/java/phone/com/verolith/pelmora/*.java)
  list(APPEND sources ${SOURCE_DIR}/java/common/com/verolith/pelmora/CallLog.java
                      ${SOURCE_DIR}/java/common/com/verolith/pelmora/Checks.java)
  list(APPEND env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LC_ALL=C)
  set(arguments com.verolith.pelmora.PhoneStart ${SCRIPT} ${classes}/data ${RESOURCES} ${RELAUNCH_SCRIPT})
else()
  file(GLOB sources ${SOURCE_DIR}/java/common/com/verolith/pelmora/*.java)
  list(APPEND sources ${SOURCE_DIR}/java/${VARIANT}/com/verolith/pelmora/MainActivity.java)
  set(arguments -Dpelmora.settings=${SETTINGS} com.verolith.pelmora.Harness ${VARIANT})
endif()
execute_process(COMMAND ${JAVAC} -Xlint:all -Werror -d ${classes} ${sources} RESULT_VARIABLE compiled)
if(NOT compiled EQUAL 0)
  message(FATAL_ERROR "javac failed (${compiled})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${JAVA} -Xcheck:jni -Djava.library.path=${LIBRARY_DIR}
                        -cp ${classes} ${arguments}
                WORKING_DIRECTORY ${classes} RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the ${VARIANT} harness failed (${ran})")
endif()
