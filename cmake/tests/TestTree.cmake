# Helpers of the build checks that configure a small tree of their own.

# quorla_write_test_cases(<dir> <out> [<name> <text> <expected>]...): writes
# <dir>/<name>Test.cpp of each case ("$" in a text stands for ";", which a
# list cannot hold) and sets <out> to the list of "<name>=<expected>".
function(quorla_write_test_cases dir out)
  set(cases ${ARGN})
  set(want "")
  while(cases)
    list(POP_FRONT cases name text expected)
    string(REPLACE "$" ";" text "${text}")
    file(WRITE "${dir}/${name}Test.cpp" "${text}")
    list(APPEND want "${name}=${expected}")
  endwhile()
  set(${out} "${want}" PARENT_SCOPE)
endfunction()

# quorla_configure_test_tree(<tree> <build>): configures it with the
# generator and compiler the check was given; a failure ends the check.
function(quorla_configure_test_tree tree build)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${tree}" -B "${build}" -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${CXX}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configure failed:\n${out}")
  endif()
endfunction()

# quorla_start_test_tree(<project> [<setting line>]...): a clean tree under
# WORK (tree and build set for the caller) whose top folder sets the lines
# given and adds the folder "low", a library with its tests.
macro(quorla_start_test_tree project)
  set(tree "${WORK}/tree")
  set(build "${WORK}/build")
  file(REMOVE_RECURSE "${tree}" "${build}")
  string(JOIN "\n" _settings ${ARGN})
  file(WRITE "${tree}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.25)
project(${project} LANGUAGES CXX)
set(QUORLA_TESTS ON)
set(QUORLA_BENCH OFF)
set(QUORLA_FUZZ OFF)
${_settings}
find_package(GTest REQUIRED)
include(\"${HELPERS}\")
add_subdirectory(low)
")
  file(WRITE "${tree}/low/CMakeLists.txt" "quorla_library(NAME low)\nquorla_tests(LIBS low)\n")
endmacro()

# quorla_case_result(<name> <got> <expected>): reports one case;
# quorla_end_cases() ends the check with an error if any case failed.
function(quorla_case_result name got expected)
  if(got STREQUAL expected)
    message(STATUS "ok   ${name}: ${expected}")
  else()
    message(STATUS "FAIL ${name}: '${got}', expected ${expected}")
    set_property(GLOBAL APPEND PROPERTY QUORLA_FAILED_CASES "${name}")
  endif()
endfunction()
function(quorla_end_cases)
  get_property(failed GLOBAL PROPERTY QUORLA_FAILED_CASES)
  if(failed)
    list(LENGTH failed n)
    message(FATAL_ERROR "${n} case(s) failed: ${failed}")
  endif()
endfunction()
