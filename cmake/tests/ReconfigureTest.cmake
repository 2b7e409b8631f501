# Builds a small tree, configures it again and builds once more: the second
# build has nothing to compile, so a source the configure step writes is
# written only when its text changes.
#   cmake -DHELPERS=<QuorlaTargets.cmake> -DWORK=<scratch dir>
#         -DCXX=<compiler> -DGENERATOR=<generator> -P ReconfigureTest.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/TestTree.cmake")

# "low" has no source of its own yet (the configure step writes a stub), and
# its tests go in unity batches (written by the configure step too).
quorla_start_test_tree(reconfigure "set(QUORLA_UNITY ON)")
file(WRITE "${tree}/low/tests/RunsTest.cpp" "#include <gtest/gtest.h>\nTEST(Runs, Once) {}\n")
quorla_configure_test_tree("${tree}" "${build}")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "build failed:\n${out}")
endif()
quorla_configure_test_tree("${tree}" "${build}")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REGEX MATCHALL "Building CXX object [^\n]*" rebuilt "${out}")
list(JOIN rebuilt "; " rebuilt)
quorla_case_result("second build after a configure" "${rc}:${rebuilt}" "0:")
quorla_end_cases()
