# Configures a small library whose tests name THREADS suites, under
# ThreadSanitizer and without it: under it only the sources of those suites
# and the helpers beside them are compiled, and the shards run only those
# suites; without it everything is; a name that no source defines stops
# the configure.
#   cmake -DHELPERS=<QuorlaTargets.cmake> -DWORK=<scratch dir>
#         -DCXX=<compiler> -DGENERATOR=<generator> -P ThreadsSuitesTest.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/TestTree.cmake")

function(write_sources tree)
  file(WRITE "${tree}/low/tests/ChosenTest.cpp" "#include <gtest/gtest.h>\nint helped();\nTEST(Chosen, Runs) { EXPECT_EQ(helped(), 1); }\nTEST(Beside, Runs) {}\n")
  file(WRITE "${tree}/low/tests/ParamTest.cpp" "#include <gtest/gtest.h>\nclass Picked : public testing::TestWithParam<int> {};\nTEST_P(Picked, Runs) {}\nINSTANTIATE_TEST_SUITE_P(Two, Picked, testing::Values(1, 2));\n")
  file(WRITE "${tree}/low/tests/OtherTest.cpp" "#include <gtest/gtest.h>\nTEST(Other, Runs) {}\n")
  file(WRITE "${tree}/low/tests/Helper.cpp" "int helped() { return 1; }\n")
endfunction()

# <case> <QUORLA_TSAN> <sources compiled> <the shards' filter>
set(cases
  "under ThreadSanitizer" ON "ChosenTest,Helper,ParamTest" "GTEST_FILTER=Chosen.*:*/Chosen.*:Picked.*:*/Picked.*"
  "without it" OFF "ChosenTest,Helper,OtherTest,ParamTest" "")
while(cases)
  list(POP_FRONT cases name tsan expected filter)
  quorla_start_test_tree(threads "set(QUORLA_TSAN ${tsan})" "set(QUORLA_TEST_SHARDS 2)" "enable_testing()")
  file(WRITE "${tree}/low/CMakeLists.txt" "quorla_library(NAME low)\nquorla_tests(LIBS low THREADS Chosen Picked)\n")
  write_sources("${tree}")
  quorla_configure_test_tree("${tree}" "${build}")
  file(STRINGS "${build}/build.ninja" objects REGEX "^build [^:]*low_tests\\.dir/[^:]*\\.cpp\\.o:")
  set(got "")
  foreach(object IN LISTS objects)
    if(object MATCHES "/([A-Za-z]+)\\.cpp\\.o:")
      list(APPEND got "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(SORT got)
  list(JOIN got "," got)
  quorla_case_result("${name}: the sources compiled" "${got}" "${expected}")
  execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" -N -V -R "^low_tests_1$" WORKING_DIRECTORY "${build}"
    OUTPUT_VARIABLE listed ERROR_VARIABLE listed)
  set(shown "")
  if(listed MATCHES "(GTEST_FILTER=[^\n]*)")
    set(shown "${CMAKE_MATCH_1}")
  endif()
  quorla_case_result("${name}: what the shards run" "${shown}" "${filter}")
  if(tsan)
    # The helper beside the chosen suites is there to link.
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    quorla_case_result("${name}: the tests build" "${rc}" "0")
  endif()
endwhile()

quorla_start_test_tree(threads "set(QUORLA_TEST_SHARDS 2)")
file(WRITE "${tree}/low/CMakeLists.txt" "quorla_library(NAME low)\nquorla_tests(LIBS low THREADS Chosen Chosn)\n")
write_sources("${tree}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${tree}" -B "${build}" -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${CXX}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(said "")
if(out MATCHES "THREADS names Chosn, which no test source defines")
  set(said "named")
endif()
quorla_case_result("a name no source defines" "${rc}:${said}" "1:named")
quorla_end_cases()
