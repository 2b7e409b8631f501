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
