# The GUI toolkit and the tests of windows. The toolkit is found here, at
# the top, so that its targets are seen by every folder that links ui_qt.
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport Test)

# quorla_gui_tests(LIBS lib... [LABEL label]): quorla_tests(GUI ...).
function(quorla_gui_tests)
  quorla_tests(GUI ${ARGN})
endfunction()
