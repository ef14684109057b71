# Compiles the Java harness with one variant of the activity class and runs it
# in a JVM with JNI checking on. Variables: JAVAC, JAVA, SOURCE_DIR, WORK_DIR,
# LIBRARY_DIR, VARIANT, SETTINGS (the properties file of expected build settings),
# and in the sanitizer build SANITIZER_RUNTIME (the runtime the JVM preloads).
set(classes ${WORK_DIR}/${VARIANT})
file(REMOVE_RECURSE ${classes})
file(MAKE_DIRECTORY ${classes})
file(GLOB common ${SOURCE_DIR}/java/common/com/verolith/pelmora/*.java)
execute_process(COMMAND ${JAVAC} -Xlint:all -Werror -d ${classes} ${common}
                        ${SOURCE_DIR}/java/${VARIANT}/com/verolith/pelmora/MainActivity.java
                RESULT_VARIABLE compiled)
if(NOT compiled EQUAL 0)
  message(FATAL_ERROR "javac failed (${compiled})")
endif()
set(java ${JAVA})
if(SANITIZER_RUNTIME)
  # LeakSanitizer stops on the JVM's thread-local blocks, so it reads no
  # thread-local roots here; the JVM's own allocations, never freed at exit,
  # are left out by the suppressions.
  set(java ${CMAKE_COMMAND} -E env LD_PRELOAD=${SANITIZER_RUNTIME}
           "LSAN_OPTIONS=use_tls=0:suppressions=${SOURCE_DIR}/jvm_leaks.supp" ${JAVA})
endif()
execute_process(COMMAND ${java} -Xcheck:jni -Djava.library.path=${LIBRARY_DIR} -Dpelmora.settings=${SETTINGS}
                        -cp ${classes} com.verolith.pelmora.Harness ${VARIANT}
                RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the ${VARIANT} harness failed (${ran})")
endif()
