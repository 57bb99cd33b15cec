# Registers a test executable's tests with ctest, one entry per suite: every process loads the
# shared library, which under the sanitizers alone costs about a second, so a process per test
# spent more time starting than testing. A test named in tests/test-costs.txt (a slow one) keeps
# an entry of its own, so that it runs beside the rest of its suite.
#
# Included by tests/CMakeLists.txt to register a target; ctest runs the same file as a script
# before testing, which lists the executable's tests and writes the entries.

if(NOT CMAKE_SCRIPT_MODE_FILE AND NOT FLEET_SUITES_EXE)
  function(fleet_discover_suites target)
    set(tests_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
    set(costs "${CMAKE_CURRENT_SOURCE_DIR}/test-costs.txt")
    set(exe "$<TARGET_FILE:${target}>")
    file(GENERATE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake" CONTENT
"if(NOT EXISTS [==[${exe}]==])
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
  return()
endif()
if(NOT EXISTS [==[${tests_file}]==] OR NOT [==[${tests_file}]==] IS_NEWER_THAN [==[${exe}]==]
   OR NOT [==[${tests_file}]==] IS_NEWER_THAN [==[${costs}]==])
  set(FLEET_SUITES_EXE [==[${exe}]==])
  set(FLEET_SUITES_OUT [==[${tests_file}]==])
  set(FLEET_SUITES_COSTS [==[${costs}]==])
  set(FLEET_SUITES_DIR [==[${CMAKE_BINARY_DIR}]==])
  include([==[${CMAKE_CURRENT_FUNCTION_LIST_FILE}]==])
endif()
include([==[${tests_file}]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  endfunction()
  return()
endif()

cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${FLEET_SUITES_EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${FLEET_SUITES_DIR}" OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FLEET_SUITES_EXE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# The slow tests: the first word of each line of the cost record that names a test, not a suite.
set(slow "")
file(STRINGS "${FLEET_SUITES_COSTS}" cost_lines)
foreach(line IN LISTS cost_lines)
  string(REGEX MATCH "^[^ ]+\\.[^ ]+" name "${line}")
  if(name)
    list(APPEND slow "${name}")
  endif()
endforeach()

set(script "")
macro(fleet_add_entry name filter skip_on_output)
  string(APPEND script "add_test([==[${name}]==] [==[${FLEET_SUITES_EXE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${FLEET_SUITES_DIR}]==]\n"
    "  ENVIRONMENT [==[SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy]==]")
  # A single test that skips itself shows as skipped; in a suite's run the others still count.
  if(${skip_on_output})
    string(APPEND script " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
  endif()
  string(APPEND script ")\n")
endmacro()

macro(fleet_flush_suite)
  if(suite)
    foreach(test IN LISTS suite_slow)
      fleet_add_entry("${test}" "${test}" TRUE)
    endforeach()
    if(suite_rest)
      if(suite_slow)
        string(REPLACE ";" ":" excluded "${suite_slow}")
        fleet_add_entry("${suite}" "${suite}.*:-${excluded}" FALSE)
      else()
        fleet_add_entry("${suite}" "${suite}.*" FALSE)
      endif()
    endif()
  endif()
endmacro()

# The listing: "Suite." lines, each followed by its tests indented by two spaces; parameterised
# ones carry a "# TypeParam" or "# GetParam()" note, dropped here with whatever it holds.
string(REGEX REPLACE " *#[^\n]*" "" listing "${listing}")
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" listing "${listing}")
set(suite "")
foreach(line IN LISTS listing)
  if(line MATCHES "^([^ ].*)\\.$")
    fleet_flush_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(suite_slow "")
    set(suite_rest FALSE)
  elseif(suite AND line MATCHES "^  ([^ ]+)$")
    set(test "${suite}.${CMAKE_MATCH_1}")
    if(test IN_LIST slow)
      list(APPEND suite_slow "${test}")
    else()
      set(suite_rest TRUE)
    endif()
  endif()
endforeach()
fleet_flush_suite()
file(WRITE "${FLEET_SUITES_OUT}" "${script}")
