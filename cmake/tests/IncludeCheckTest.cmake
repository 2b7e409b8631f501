# Builds a small library and its tests in unity batches, where a source
# that lacks an include compiles because a neighbour of its batch has it,
# and runs the include check (scripts/include-check.sh) over it: it passes
# the clean library, and fails each unit that lacks an include, a standard
# header that its precompiled headers hold, or the target's own precompiled
# header, among them, in the library and in its tests alike.
#   cmake -DHELPERS=<QuorlaTargets.cmake> -DWORK=<scratch dir>
#         -DCXX=<compiler> -DGENERATOR=<generator> -P IncludeCheckTest.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/TestTree.cmake")
set(check "${CMAKE_CURRENT_LIST_DIR}/../../scripts/include-check.sh")

quorla_start_test_tree(includes "set(CMAKE_EXPORT_COMPILE_COMMANDS ON)" "set(QUORLA_UNITY ON)" "set(QUORLA_UNITY_BATCH 16)"
                       "set(QUORLA_INCLUDE_CHECK ON)")
file(WRITE "${tree}/low/Names.h" "#pragma once\n#include <map>\n#include <string>\nstd::map<int, std::string> names();\n")
file(WRITE "${tree}/low/Names.cpp" "#include \"low/Names.h\"\nstd::map<int, std::string> names() { return {{1, \"one\"}}; }\n")
file(WRITE "${tree}/low/Count.h" "#pragma once\nint count();\n")
file(WRITE "${tree}/low/Count.cpp" "#include \"low/Count.h\"\n#include <vector>\nint count() { return static_cast<int>(std::vector<int>(3).size()); }\n")
file(WRITE "${tree}/low/tests/CountTest.cpp" "#include <gtest/gtest.h>\n#include \"low/Count.h\"\nTEST(Count, Three) { EXPECT_EQ(count(), 3); }\n")

function(run_check out)
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the unity build itself failed, so it shows nothing:\n${log}")
  endif()
  execute_process(COMMAND bash "${check}" "${build}" RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
  set(${out}_rc ${rc} PARENT_SCOPE)
  set(${out}_log "${log}" PARENT_SCOPE)
endfunction()

quorla_configure_test_tree("${tree}" "${build}")
run_check(clean)
if(clean_rc EQUAL 0)
  set(got passes)
else()
  set(got "fails:\n${clean_log}")
endif()
quorla_case_result("clean library" "${got}" passes)

# Each of these compiles in its batch, after Names.cpp, and fails alone.
file(WRITE "${tree}/low/Other.h" "#pragma once\n#include <string>\nstd::string other();\n")
file(WRITE "${tree}/low/Other.cpp" "#include \"low/Other.h\"\nstd::string other() { return names().at(1)$ }\n")
# A header that leans on its includers: no source includes it first.
file(WRITE "${tree}/low/Lean.h" "#pragma once\ninline std::map<int, int> lean() { return {}$ }\n")
file(WRITE "${tree}/low/UseLean.cpp" "#include \"low/Other.h\"\n#include \"low/Lean.h\"\nint leanSize() { return static_cast<int>(lean().size())$ }\n")
# <string> comes in, and with it much of what the precompiled headers
# hold; <unordered_map>, which they hold too, does not.
file(WRITE "${tree}/low/Table.h" "#pragma once\n#include <string>\nint tableSize();\n")
file(WRITE "${tree}/low/Table.cpp" "#include \"low/Table.h\"\n#include \"low/Names.h\"\nint tableSize() { return static_cast<int>(std::unordered_map<int, int>().size())$ }\n")
# The tests' batches have the framework's two headers precompiled: a test
# that uses the mocking one without including it builds, and so does a
# helper header of the tests that leans on its includer.
file(WRITE "${tree}/low/tests/NamesTest.cpp" "#include <gtest/gtest.h>\n#include \"low/Names.h\"\nTEST(Names, One) { EXPECT_THAT(names(), testing::SizeIs(1))$ }\n")
file(WRITE "${tree}/low/tests/Helper.h" "#pragma once\ninline int helper() { return count()$ }\n")
file(WRITE "${tree}/low/tests/HelperTest.cpp" "#include <gtest/gtest.h>\n#include \"low/Count.h\"\n#include \"low/tests/Helper.h\"\nTEST(Helper, Counts) { EXPECT_EQ(helper(), 3)$ }\n")
foreach(f Other.cpp Lean.h UseLean.cpp Table.cpp tests/NamesTest.cpp tests/Helper.h tests/HelperTest.cpp)
  file(READ "${tree}/low/${f}" text)
  string(REPLACE "$" ";" text "${text}")
  file(WRITE "${tree}/low/${f}" "${text}")
endforeach()
# Table.cpp names Names.h after its own header, so it meets <unordered_map>
# only through the batch: Count.cpp brings it in first.
file(WRITE "${tree}/low/Count.cpp" "#include \"low/Count.h\"\n#include <unordered_map>\n#include <vector>\nint count() { return static_cast<int>(std::vector<int>(3).size() + std::unordered_map<int, int>().size()); }\n")
# A precompiled header of the target's own hides <map> from the build,
# which compiles this source first in its batch: the check reads past it.
file(APPEND "${tree}/low/CMakeLists.txt" "target_precompile_headers(low PRIVATE <map>)\n")
file(WRITE "${tree}/low/APch.cpp" "#include \"low/Count.h\"\nint pchSize() { return static_cast<int>(std::map<int, int>().size()); }\n")
quorla_configure_test_tree("${tree}" "${build}")
run_check(lacking)
quorla_case_result("check with units that lack an include" "${lacking_rc}" 1)
foreach(unit Other.cpp Lean.h Table.cpp APch.cpp tests/NamesTest.cpp tests/Helper.h)
  if(lacking_log MATCHES "low/${unit}")
    set(got named)
  else()
    set(got "not named")
  endif()
  quorla_case_result("${unit}" "${got}" named)
endforeach()
if(lacking_log MATCHES "low/(Names|Count|tests/CountTest|tests/HelperTest)\\.cpp:[0-9]+:[0-9]+: error")
  set(got named)
else()
  set(got "not named")
endif()
quorla_case_result("the clean sources" "${got}" "not named")
quorla_end_cases()
