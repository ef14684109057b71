# Warnings for our own code only; third-party headers come in as SYSTEM includes.
# They stop the build only with PELMORA_WERROR, as the test command builds.
function(pelmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${PELMORA_WERROR}>:-Werror>)
endfunction()

# Every ctest entry has a time limit, so a runaway search fails instead of
# holding the run for ever: this one unless the entry needs more. It leaves
# the slowest entry of the sanitizer build room on a busy two-core machine.
set(PELMORA_TEST_TIMEOUT 300)

# A GoogleTest program registered with ctest, one ctest entry per test case;
# PROPERTIES go to every one of them (a TIMEOUT there replaces the default);
# FILTER (a GoogleTest filter) picks the cases registered.
function(pelmora_gtest name)
  cmake_parse_arguments(ARG "" "FILTER" "SOURCES;LIBS;LABELS;PROPERTIES" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  pelmora_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  set(filter)
  if(ARG_FILTER)
    set(filter TEST_FILTER ${ARG_FILTER})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 ${filter} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${PELMORA_TEST_TIMEOUT}
                       ${ARG_PROPERTIES})
endfunction()
