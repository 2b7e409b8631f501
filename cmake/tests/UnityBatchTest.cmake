# Configures a small library and its tests in unity batches and reads the
# batches: sources share one unless a file-level name of one would meet the
# same name of another, or of a header of the library that another reaches
# through its includes and it does not.
#   cmake -DHELPERS=<QuorlaTargets.cmake> -DWORK=<scratch dir>
#         -DCXX=<compiler> -DGENERATOR=<generator> -P UnityBatchTest.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/TestTree.cmake")

quorla_start_test_tree(batches "set(QUORLA_UNITY ON)" "set(QUORLA_UNITY_BATCH 16)" "set(QUORLA_UNITY_TEST_BATCH 16)")
file(WRITE "${tree}/low/Refusal.h" "#pragma once\nstruct Refusal {\n    int code;\n};\nRefusal describe(int code);\n")
file(WRITE "${tree}/low/Refusal.cpp" "#include \"low/Refusal.h\"\nRefusal describe(int code) { return {code}; }\n")
file(WRITE "${tree}/low/Other.cpp" "int other() { return 2; }\n")
file(WRITE "${tree}/low/Texts.h" "#pragma once\nnamespace texts {\nconst char* get(int id);\n}\n")
file(WRITE "${tree}/low/Wrapper.h" "#pragma once\n#include \"low/Refusal.h\"\nstruct Wrapper {\n    Refusal inner;\n};\n")
file(WRITE "${tree}/low/Store.h" "#pragma once\nnamespace store {\nint size();\n}\nnamespace fs = store;\n")

# <test source> <text, "$" for ";"> <whether it shares its batch, - unasked>
# (which pairs share a batch is checked below)
set(cases
  # A namespace taken in is no name of the file's own.
  "UsingA" "#include <gtest/gtest.h>\nusing namespace testing$\nTEST(UsingA, Runs) {}\n" ON
  "UsingB" "#include <gtest/gtest.h>\nusing namespace testing$\nTEST(UsingB, Runs) {}\n" ON
  # The library's own header declares the name, included by a neighbour.
  "Includes" "#include <gtest/gtest.h>\n#include \"low/Refusal.h\"\nTEST(Includes, Runs) { describe(1)$ }\n" ON
  "OneLineFixture" "#include <gtest/gtest.h>\nnamespace {\nclass Refusal : public testing::Test {}$\n}\nTEST_F(Refusal, Runs) {}\n" ON
  "Helper" "#include <gtest/gtest.h>\nnamespace {\nint describe(int) { return 0$ }\n}\nTEST(Helper, Runs) { describe(1)$ }\n" ON
  # ... and one that reaches it only through another header.
  "ViaWrapper" "#include <gtest/gtest.h>\n#include \"low/Wrapper.h\"\nTEST(ViaWrapper, Runs) { Wrapper w{}$ (void)w$ }\n" ON
  # A helper named as a namespace of the library's headers.
  "UsesTexts" "#include <gtest/gtest.h>\n#include \"low/Texts.h\"\nTEST(UsesTexts, Runs) {}\n" ON
  "NamedAsNamespace" "#include <gtest/gtest.h>\nnamespace {\nint texts(int) { return 0$ }\n}\nTEST(NamedAsNamespace, Runs) { texts(1)$ }\n" ON
  # Both print a text of their own.
  "PrintA" "#include <gtest/gtest.h>\n#include <ostream>\nnamespace {\nstd::ostream& operator<<(std::ostream& out, const std::string& s) { return out.write(s.data(), 1)$ }\n}\nTEST(PrintA, Runs) {}\n" -
  "PrintB" "#include <gtest/gtest.h>\n#include <ostream>\nnamespace {\nstd::ostream& operator<< (std::ostream& out, const std::string& s) { return out.write(s.data(), 2)$ }\n}\nTEST(PrintB, Runs) {}\n" -
  # The same alias twice, spaced apart or not, is one declaration; another
  # alias of that name, or another name of that spelling, is not.
  "FsA" "#include <gtest/gtest.h>\n#include <filesystem>\nnamespace fs = std::filesystem$\nTEST(FsA, Runs) {}\n" -
  "FsB" "#include <gtest/gtest.h>\n#include <filesystem>\nnamespace fs = std :: filesystem$  // the standard one\nTEST(FsB, Runs) {}\n" -
  "ClockA" "#include <gtest/gtest.h>\n#include <chrono>\nusing Clock = std::chrono::steady_clock$\nTEST(ClockA, Runs) {}\n" -
  "ClockB" "#include <gtest/gtest.h>\n#include <chrono>\nusing Clock =  std::chrono::steady_clock $\nTEST(ClockB, Runs) {}\n" -
  "OtherClock" "#include <gtest/gtest.h>\n#include <chrono>\nusing Clock = std::chrono::system_clock$\nTEST(OtherClock, Runs) {}\n" -
  "ClockVariable" "#include <gtest/gtest.h>\nnamespace {\nint Clock = 0$\n}\nTEST(ClockVariable, Runs) { (void)Clock$ }\n" -
  # An enum declares its enumerators; one without a name not its type.
  "EnumA" "#include <gtest/gtest.h>\nnamespace {\nenum : int {\n    kOpen = 1, // first\n    kClose,\n}$\n}\nTEST(EnumA, Runs) { (void)kClose$ }\n" -
  "EnumB" "#include <gtest/gtest.h>\nnamespace {\nenum : int { kSave = 3, kQuit = 4 }$\n}\nTEST(EnumB, Runs) { (void)kSave$ }\n" -
  "NamedEnum" "#include <gtest/gtest.h>\nnamespace {\nenum Kind : int {\n    kFirstKind = 9,\n}$\n}\nTEST(NamedEnum, Runs) { (void)kFirstKind$ }\n" -
  "VariableKind" "#include <gtest/gtest.h>\nnamespace {\nconstexpr int kFirstKind = 7$\n}\nTEST(VariableKind, Runs) { (void)kFirstKind$ }\n" -
  "VariableClose" "#include <gtest/gtest.h>\nnamespace {\nconstexpr int kClose = 7$\n}\nTEST(VariableClose, Runs) { (void)kClose$ }\n" -
  "VariableSave" "#include <gtest/gtest.h>\nnamespace {\nconstexpr int kSave = 7$\n}\nTEST(VariableSave, Runs) { (void)kSave$ }\n" -
  # ... and so against an alias of a header.
  "UsesStore" "#include <gtest/gtest.h>\n#include \"low/Store.h\"\nTEST(UsesStore, Runs) { fs::size()$ }\n" -
  "SameAsStore" "#include <gtest/gtest.h>\nnamespace store {\n}\nnamespace fs = store$\nTEST(SameAsStore, Runs) {}\n" -)
quorla_write_test_cases("${tree}/low/tests" want ${cases})
quorla_configure_test_tree("${tree}" "${build}")
file(GLOB units "${build}/low/quorla_unity/low_tests_*.cpp")
foreach(entry IN LISTS want)
  string(REGEX MATCH "^([^=]+)=(.*)$" _ "${entry}")
  set(name "${CMAKE_MATCH_1}")
  set(expected "${CMAKE_MATCH_2}")
  set(got "")
  foreach(unit IN LISTS units)
    file(STRINGS "${unit}" members REGEX "#include")
    if(members MATCHES "/${name}Test\\.cpp")
      list(LENGTH members count)
      if(count GREATER 1)
        set(got ON)
      else()
        set(got OFF)
      endif()
    endif()
  endforeach()
  if(NOT expected STREQUAL "-")
    quorla_case_result("${name} (shares a batch)" "${got}" "${expected}")
  endif()
endforeach()
# <one> <other> <whether they share a batch>.
set(pairs
  PrintA PrintB OFF
  OneLineFixture Includes OFF  OneLineFixture ViaWrapper OFF
  Helper Includes OFF  Helper ViaWrapper OFF
  NamedAsNamespace UsesTexts OFF
  FsA FsB ON  ClockA ClockB ON  SameAsStore UsesStore ON
  ClockA OtherClock OFF  ClockB OtherClock OFF
  ClockA ClockVariable OFF  OtherClock ClockVariable OFF
  FsA SameAsStore OFF  FsA UsesStore OFF  FsB UsesStore OFF
  EnumA EnumB ON  EnumA VariableClose OFF  EnumB VariableSave OFF  NamedEnum VariableKind OFF)
while(pairs)
  list(POP_FRONT pairs one other expected)
  set(got OFF)
  foreach(unit IN LISTS units)
    file(READ "${unit}" text)
    if(text MATCHES "/${one}Test\\.cpp" AND text MATCHES "/${other}Test\\.cpp")
      set(got ON)
    endif()
  endforeach()
  quorla_case_result("${one} and ${other} (one batch)" "${got}" "${expected}")
endwhile()
quorla_end_cases()
