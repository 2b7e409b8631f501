# The GUI toolkit and the tests of windows. The toolkit is found here, at
# the top, so that its targets are seen by every folder that links ui_qt.
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport Test)

# quorla_gui_tests(LIBS lib... [LABEL label]) — tests/ of the current folder
# as one GoogleTest executable with the GUI test main (offscreen, fixed look,
# modal-dialog guard). Reference pictures live in tests/reference/.
function(quorla_gui_tests)
  if(NOT QUORLA_TESTS)
    return()
  endif()
  cmake_parse_arguments(Q "" "LABEL" "LIBS" ${ARGN})
  if(NOT Q_LABEL)
    get_filename_component(Q_LABEL "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h")
  if(NOT srcs)
    return()
  endif()
  set(exe "${Q_LABEL}_tests")
  add_executable(${exe} ${srcs})
  target_link_libraries(${exe} PRIVATE ${Q_LIBS} ui_testing GTest::gmock GTest::gtest)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${exe} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
  if(NOT QUORLA_LIBFUZZER)
    target_precompile_headers(${exe} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_compile_definitions(${exe} PRIVATE
    QUORLA_TESTDATA_DIR="${QUORLA_ROOT}/../shared/testdata"
    QUORLA_SOURCE_DIR="${QUORLA_ROOT}"
    QUORLA_REFERENCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/reference"
    QUORLA_ARTIFACT_DIR="${CMAKE_CURRENT_BINARY_DIR}/artifacts")
  include(GoogleTest)
  # One process per test, so a window left over never reaches the next one.
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${Q_LABEL}" TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
