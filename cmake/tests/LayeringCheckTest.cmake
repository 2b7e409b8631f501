# Configures a small tree of four libraries with the project's helpers, once
# clean and once for each kind of forbidden include, and expects the
# configure to stop with the layering message naming the file. The tests,
# fuzz and bench sources are read only in a build that makes them: a build
# without them registers none of the libraries they may use.
#   cmake -DHELPERS=<QuorlaTargets.cmake> -DWORK=<scratch dir>
#         -DCXX=<compiler> -DGENERATOR=<generator> -P LayeringCheckTest.cmake
cmake_minimum_required(VERSION 3.25)

set(tree "${WORK}/tree")
set(build "${WORK}/build")
set(failures 0)
# The build options of the tree (QUORLA_TESTS, QUORLA_BENCH, QUORLA_FUZZ).
set(options ON ON ON)

# low <- high <- high/inner; side stands beside low; the wire-stack library
# comm_wire stands on base (plus what the case adds in wire_extra).
function(write_clean_tree)
  file(REMOVE_RECURSE "${tree}")
  list(GET options 0 tests)
  list(GET options 1 bench)
  list(GET options 2 fuzz)
  file(WRITE "${tree}/CMakeLists.txt" "
cmake_minimum_required(VERSION 3.25)
project(layering LANGUAGES CXX)
set(QUORLA_TESTS ${tests})
set(QUORLA_BENCH ${bench})
set(QUORLA_FUZZ ${fuzz})
include(\"${HELPERS}\")
add_subdirectory(low)
add_subdirectory(base)
add_subdirectory(wire)
add_subdirectory(side)
add_subdirectory(high)
add_subdirectory(high/inner)
")
  file(WRITE "${tree}/low/CMakeLists.txt" "quorla_library(NAME low)\n")
  file(WRITE "${tree}/base/CMakeLists.txt" "quorla_library(NAME base)\n")
  file(WRITE "${tree}/wire/CMakeLists.txt" "quorla_library(NAME comm_wire DEPS base \${wire_extra})\n")
  file(WRITE "${tree}/side/CMakeLists.txt" "quorla_library(NAME side)\n")
  file(WRITE "${tree}/high/CMakeLists.txt" "quorla_library(NAME high DEPS low)\n")
  file(WRITE "${tree}/high/inner/CMakeLists.txt" "quorla_library(NAME high_inner DEPS high)\n")
  foreach(f IN ITEMS low/Low side/Side high/High high/inner/Inner)
    get_filename_component(n "${f}" NAME)
    file(WRITE "${tree}/${f}.h" "#pragma once\nint ${n}();\n")
  endforeach()
  file(WRITE "${tree}/side/Side.cpp" "#include \"side/Side.h\"\nint Side() { return 2; }\n")
  file(WRITE "${tree}/Loose.h" "#pragma once\n")
  file(WRITE "${tree}/low/Low.cpp" "#include \"low/Low.h\"\n#include <vector>\nint Low() { return 1; }\n")
  file(WRITE "${tree}/low/tests/LowSupport.h" "#pragma once\n#include \"low/Low.h\"\n")
  file(WRITE "${tree}/low/tests/LowTest.cpp" "#include \"LowSupport.h\"\n#include <gtest/gtest.h>\n")
  file(WRITE "${tree}/low/fuzz/low.cpp" "#include \"low/Low.h\"\n")
  file(WRITE "${tree}/low/bench/LowBench.cpp" "#include \"low/Low.h\"\n")
  file(WRITE "${tree}/high/High.cpp" "#include \"high/High.h\"\n#include \"low/Low.h\"\nint High() { return Low(); }\n")
  # Test support of a lower library is a downward include.
  file(WRITE "${tree}/high/tests/HighTest.cpp" "#include \"high/High.h\"\n#include \"low/tests/LowSupport.h\"\n")
  file(WRITE "${tree}/high/inner/Inner.cpp" "#include \"high/inner/Inner.h\"\n#include \"high/High.h\"\n#include \"low/Low.h\"\nint Inner() { return High(); }\n")
endfunction()

# expect(<name> <file> <line to prepend or "">  <regex or PASS>)
function(expect name file line want)
  write_clean_tree()
  if(file)
    set(old "")
    if(EXISTS "${tree}/${file}")
      file(READ "${tree}/${file}" old)
    endif()
    file(WRITE "${tree}/${file}" "${line}\n${old}")
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${tree}" -B "${build}" -G "${GENERATOR}"
            "-DCMAKE_CXX_COMPILER=${CXX}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(ok TRUE)
  if(want STREQUAL "PASS")
    if(NOT rc EQUAL 0)
      set(ok FALSE)
    endif()
  elseif(rc EQUAL 0 OR NOT out MATCHES "Layering" OR NOT out MATCHES "${want}")
    set(ok FALSE)
  endif()
  if(ok)
    message(STATUS "ok   ${name}")
  else()
    message(STATUS "FAIL ${name} (exit ${rc}):\n${out}")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
  endif()
endfunction()

expect("clean tree configures" "" "" PASS)
expect("upward include in a library source"
  low/Low.cpp "#include \"high/High.h\"" "low/Low.cpp: includes \"high/High.h\" of 'high'")
expect("upward include in a header"
  low/Low.h "#include \"high/High.h\"" "low/Low.h: includes \"high/High.h\"")
expect("upward include in a test source"
  low/tests/LowTest.cpp "#include \"high/High.h\"" "low/tests/LowTest.cpp: includes \"high/High.h\"")
expect("upward include in a fuzz source"
  low/fuzz/low.cpp "#include \"high/High.h\"" "low/fuzz/low.cpp: includes")
expect("upward include in a bench source"
  low/bench/LowBench.cpp "#include \"high/High.h\"" "low/bench/LowBench.cpp: includes")
expect("relative path upward"
  low/tests/LowTest.cpp "#include \"../../high/High.h\"" "low/tests/LowTest.cpp: includes \"../../high/High.h\" of 'high'")
expect("a library beside it, not declared"
  high/High.cpp "#include \"side/Side.h\"" "high/High.cpp: includes \"side/Side.h\" of 'side'")
expect("a library in a subfolder above it"
  high/High.cpp "#include \"high/inner/Inner.h\"" "high/High.cpp: includes \"high/inner/Inner.h\" of 'high_inner'")
expect("angle brackets for a project header"
  high/High.cpp "#include <low/Low.h>" "high/High.cpp: #include <low/Low.h> of a project header")
expect("__has_include of a header above"
  low/Low.cpp "#if __has_include(\"high/High.h\")\n#endif" "low/Low.cpp: includes \"high/High.h\"")
expect("a header outside every library"
  low/Low.cpp "#include \"Loose.h\"" "which is in no library")
expect("a wire-stack library declaring a library off the core"
  wire/CMakeLists.txt "set(wire_extra low)" "comm_wire declares 'low'")

set(options OFF OFF OFF)
expect("tests, fuzz and bench off: the clean tree configures" "" "" PASS)
expect("tests off: a test source is not read"
  low/tests/LowTest.cpp "#include \"high/High.h\"" PASS)
expect("fuzz off: a fuzz source is not read"
  low/fuzz/low.cpp "#include \"high/High.h\"" PASS)
expect("bench off: a bench source is not read"
  low/bench/LowBench.cpp "#include \"high/High.h\"" PASS)
expect("tests off: a library source is still read"
  low/Low.cpp "#include \"high/High.h\"" "low/Low.cpp: includes \"high/High.h\" of 'high'")
set(options OFF ON OFF)
expect("tests off, bench on: a bench source is read"
  low/bench/LowBench.cpp "#include \"high/High.h\"" "low/bench/LowBench.cpp: includes")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} layering case(s) failed")
endif()
