# Configures a small test program one file at a time and reads the compile
# commands: the test framework's precompiled header serves exactly the
# sources whose text begins with the framework's header, so that it hides no
# include that a source lacks.
#   cmake -DHELPERS=<QuorlaTargets.cmake> -DWORK=<scratch dir>
#         -DCXX=<compiler> -DGENERATOR=<generator> -P FrameworkHeaderTest.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/TestTree.cmake")

quorla_start_test_tree(framework "set(CMAKE_EXPORT_COMPILE_COMMANDS ON)")
file(WRITE "${tree}/low/Low.h" "#pragma once\nint Low();\n")
file(WRITE "${tree}/low/Low.cpp" "#include \"low/Low.h\"\nint Low() { return 1; }\n")
file(WRITE "${tree}/low/tests/Support.h" "#pragma once\n// The kit.\n#include <gtest/gtest.h>\n")
file(WRITE "${tree}/low/tests/Guarded.h" "#ifndef LOW_GUARDED_H\n#define LOW_GUARDED_H\n#include \"low/tests/Support.h\"\n#endif\n")
file(WRITE "${tree}/low/tests/Plain.h" "#pragma once\n#include <vector>\n#include <gtest/gtest.h>\n")

# <source name> <text> <whether the precompiled header serves it>
set(cases
  "First" "#include <gtest/gtest.h>\n" ON
  "AfterComments" "// Why.\n/* More\n   lines. */\n\n#include <gtest/gtest.h>\n" ON
  "ThroughSupport" "#include \"low/tests/Support.h\"\n" ON
  "ThroughGuard" "#include \"Guarded.h\"\n" ON
  "StandardFirst" "#include <vector>\n#include <gtest/gtest.h>\n" OFF
  "SupportNotFirst" "#include \"low/tests/Plain.h\"\n" OFF
  "OwnHeaderFirst" "#include \"low/Low.h\"\n#include <gtest/gtest.h>\n" OFF
  "CommentedOut" "/* #include <gtest/gtest.h> */\n#include <vector>\n" OFF
  "MacroFirst" "#define LOW_TRACE 1\n#include <gtest/gtest.h>\n" OFF)
quorla_write_test_cases("${tree}/low/tests" want ${cases})
quorla_configure_test_tree("${tree}" "${build}")
file(READ "${build}/compile_commands.json" commands)
string(JSON n LENGTH "${commands}")
math(EXPR last "${n} - 1")
foreach(entry IN LISTS want)
  string(REGEX MATCH "^([^=]+)=(.*)$" _ "${entry}")
  set(name "${CMAKE_MATCH_1}")
  set(expected "${CMAKE_MATCH_2}")
  set(found "")
  foreach(i RANGE ${last})
    string(JSON file GET "${commands}" ${i} file)
    if(file MATCHES "/${name}Test\\.cpp$")
      string(JSON command GET "${commands}" ${i} command)
      if(command MATCHES "cmake_pch")
        set(found ON)
      else()
        set(found OFF)
      endif()
    endif()
  endforeach()
  quorla_case_result("${name} (precompiled header)" "${found}" "${expected}")
endforeach()
quorla_end_cases()
