# Warnings for our own code only; third-party headers come in as SYSTEM includes.
# They stop the build only with PELMORA_WERROR, as the test command builds.
function(pelmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${PELMORA_WERROR}>:-Werror>)
endfunction()

# Every ctest entry has a time limit, so a runaway search fails instead of
# holding the run for ever: this one unless the entry needs more. It leaves
# most entries of the sanitizer build (about a minute at most there on two cores)
# room on a busy two-core machine.
set(PELMORA_TEST_TIMEOUT 300)
# For the programs whose cases search for minutes in the sanitizer build on
# two cores (the solver against its reference took 169 s there).
set(PELMORA_SLOW_TEST_TIMEOUT 600)

# A GoogleTest program registered with ctest, one ctest entry per test case;
# PROPERTIES go to every one of them (a TIMEOUT there replaces the default);
# FILTER (a GoogleTest filter) picks the cases registered. THREADS (GoogleTest
# patterns, ':' between them) names the cases that run threads of their own:
# they also carry the label `threads`, the tests the ThreadSanitizer build runs.
function(pelmora_gtest name)
  cmake_parse_arguments(ARG "" "FILTER;THREADS" "SOURCES;LIBS;LABELS;PROPERTIES" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  pelmora_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  set(properties TIMEOUT ${PELMORA_TEST_TIMEOUT} ${ARG_PROPERTIES})
  if(NOT ARG_THREADS)
    set(filter)
    if(ARG_FILTER)
      set(filter TEST_FILTER ${ARG_FILTER})
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 ${filter} PROPERTIES LABELS "${ARG_LABELS}" ${properties})
    return()
  endif()
  # Two registrations split the cases FILTER keeps, which it can then only
  # name as cases left out ("-PATTERNS").
  if(ARG_FILTER AND NOT ARG_FILTER MATCHES "^-")
    message(FATAL_ERROR "pelmora_gtest(${name}): with THREADS, FILTER may only leave cases out (-PATTERNS)")
  endif()
  set(others "-${ARG_THREADS}")
  if(ARG_FILTER)
    set(others "${ARG_FILTER}:${ARG_THREADS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${others}"
                       PROPERTIES LABELS "${ARG_LABELS}" ${properties})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_THREADS}${ARG_FILTER}"
                       TEST_LIST ${name}_THREADS PROPERTIES ${properties})
  # Read when ctest reads the cases found, after them: the module's PROPERTIES
  # would split a list of labels into properties of their own.
  set(labels ${CMAKE_CURRENT_BINARY_DIR}/${name}_thread_labels.cmake)
  file(WRITE ${labels} "if(${name}_THREADS)\n"
       "  set_tests_properties(\${${name}_THREADS} PROPERTIES LABELS \"${ARG_LABELS};threads\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels})
endfunction()
