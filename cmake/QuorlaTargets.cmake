# Helpers that give every folder the same shape: a static library from the
# folder's sources, tests/ as one GoogleTest executable, bench/ as one
# benchmark executable, fuzz/ as one target per source file. Each target they
# make gets the build's unity batching and sanitizer flags.
#
# The layering is enforced here, at the end of the configure: every source
# under a library's folder (its tests, fuzz and bench sources too) may include
# project headers only from that library and from the libraries it declares
# (transitively), and only with quotes.

set(QUORLA_ROOT "${CMAKE_SOURCE_DIR}")
set_property(GLOBAL PROPERTY QUORLA_LIBRARIES "")

# Sources of one folder, in a fixed order so that unity batches are stable.
function(_quorla_sources out dir)
  file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  list(SORT srcs)
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# The build-wide settings of one target of ours. KIND is library, tests,
# fuzz or bench.
function(_quorla_target_setup target kind)
  if(QUORLA_UNITY)
    set(batch ${QUORLA_UNITY_BATCH})
    if(kind STREQUAL "tests")
      set(batch ${QUORLA_UNITY_TEST_BATCH})
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
  # Coverage feedback for the fuzzers: the code under test and the targets;
  # test code gains nothing from it.
  if(QUORLA_LIBFUZZER AND (kind STREQUAL "library" OR kind STREQUAL "fuzz"))
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# quorla_library(NAME <name> [DIR <dir relative to root>] [SUBDIRS d...]
#                [DEPS lib...] [EXTERNAL target...])
function(quorla_library)
  cmake_parse_arguments(Q "" "NAME;DIR" "SUBDIRS;DEPS;EXTERNAL" ${ARGN})
  if(NOT Q_DIR)
    file(RELATIVE_PATH Q_DIR "${QUORLA_ROOT}" "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  set(srcdir "${QUORLA_ROOT}/${Q_DIR}")
  _quorla_sources(srcs "${srcdir}")
  foreach(sub IN LISTS Q_SUBDIRS)
    _quorla_sources(more "${srcdir}/${sub}")
    list(APPEND srcs ${more})
  endforeach()
  if(NOT srcs)
    # A folder whose first sources are still to come.
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${Q_NAME}_empty.cpp")
    file(WRITE "${stub}" "")
    set(srcs "${stub}")
  endif()
  add_library(${Q_NAME} STATIC ${srcs})
  target_include_directories(${Q_NAME} PUBLIC "${QUORLA_ROOT}")
  target_link_libraries(${Q_NAME} PUBLIC ${Q_DEPS} ${Q_EXTERNAL})
  _quorla_target_setup(${Q_NAME} library)

  # Libraries it may use: itself and every declared library, transitively.
  set(allowed "${Q_NAME}")
  foreach(dep IN LISTS Q_DEPS)
    get_property(known GLOBAL PROPERTY QUORLA_DIR_${dep} SET)
    if(NOT known)
      message(FATAL_ERROR "${Q_NAME}: depends on '${dep}', which is no library added before it (layering)")
    endif()
    get_property(depallowed GLOBAL PROPERTY QUORLA_ALLOWED_${dep})
    list(APPEND allowed ${depallowed})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY QUORLA_ALLOWED_${Q_NAME} "${allowed}")
  set_property(GLOBAL PROPERTY QUORLA_DIR_${Q_NAME} "${Q_DIR}")
  get_property(libs GLOBAL PROPERTY QUORLA_LIBRARIES)
  if(NOT libs)
    # Once every folder is known, so that a folder added later is seen too.
    cmake_language(DEFER DIRECTORY "${QUORLA_ROOT}" CALL _quorla_check_layering)
  endif()
  set_property(GLOBAL APPEND PROPERTY QUORLA_LIBRARIES "${Q_NAME}")
endfunction()

# The library whose folder holds <path> (relative to the root): the one with
# the longest folder that is a prefix, or "" outside every library.
function(_quorla_owner out path)
  get_property(libs GLOBAL PROPERTY QUORLA_LIBRARIES)
  set(owner "")
  set(ownerlen 0)
  foreach(lib IN LISTS libs)
    get_property(d GLOBAL PROPERTY QUORLA_DIR_${lib})
    string(LENGTH "${d}/" dl)
    string(SUBSTRING "${path}" 0 ${dl} head)
    if(head STREQUAL "${d}/" AND dl GREATER ownerlen)
      set(owner "${lib}")
      set(ownerlen ${dl})
    endif()
  endforeach()
  set(${out} "${owner}" PARENT_SCOPE)
endfunction()

function(_quorla_check_layering)
  get_property(libs GLOBAL PROPERTY QUORLA_LIBRARIES)
  set(problems "")
  foreach(lib IN LISTS libs)
    get_property(dir GLOBAL PROPERTY QUORLA_DIR_${lib})
    get_property(allowed GLOBAL PROPERTY QUORLA_ALLOWED_${lib})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${QUORLA_ROOT}"
      "${QUORLA_ROOT}/${dir}/*.cpp" "${QUORLA_ROOT}/${dir}/*.cc" "${QUORLA_ROOT}/${dir}/*.h"
      "${QUORLA_ROOT}/${dir}/*.hpp" "${QUORLA_ROOT}/${dir}/*.inc")
    list(SORT files)
    foreach(f IN LISTS files)
      _quorla_owner(fowner "${f}")
      if(NOT fowner STREQUAL lib)
        continue() # a library of its own in a subfolder
      endif()
      get_filename_component(fdir "${f}" DIRECTORY)
      file(STRINGS "${QUORLA_ROOT}/${f}" lines
        REGEX "^[ \t]*#[ \t]*(include|if|elif).*[\"<]")
      foreach(line IN LISTS lines)
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
          set(inc "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
          set(inc "${CMAKE_MATCH_1}")
          if(EXISTS "${QUORLA_ROOT}/${inc}")
            string(APPEND problems "\n  ${f}: #include <${inc}> of a project header: use quotes")
          endif()
        elseif(line MATCHES "__has_include[ \t]*\\([ \t]*[\"<]([^\">]+)[\">]")
          set(inc "${CMAKE_MATCH_1}")
        else()
          continue()
        endif()
        # Quoted names are looked up beside the file first, then at the root.
        set(target "")
        foreach(base IN ITEMS "${QUORLA_ROOT}/${fdir}" "${QUORLA_ROOT}")
          cmake_path(APPEND base "${inc}" OUTPUT_VARIABLE cand)
          cmake_path(NORMAL_PATH cand)
          if(EXISTS "${cand}" AND NOT IS_DIRECTORY "${cand}")
            set(target "${cand}")
            break()
          endif()
        endforeach()
        if(NOT target)
          continue() # not ours (system, third-party or generated)
        endif()
        cmake_path(IS_PREFIX QUORLA_ROOT "${target}" NORMALIZE inside)
        if(NOT inside)
          continue()
        endif()
        file(RELATIVE_PATH rel "${QUORLA_ROOT}" "${target}")
        _quorla_owner(owner "${rel}")
        if(NOT owner)
          string(APPEND problems "\n  ${f}: includes \"${inc}\", which is in no library")
        elseif(NOT owner IN_LIST allowed)
          string(APPEND problems "\n  ${f}: includes \"${inc}\" of '${owner}', which '${lib}' does not declare")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(problems)
    message(FATAL_ERROR "Layering: a folder may include only its own headers and those of the libraries it declares, lower in the stack.${problems}")
  endif()
endfunction()

# quorla_tests(LIBS lib... [LABEL label] [DIR dir]) — builds tests/ of the
# current folder.
function(quorla_tests)
  if(NOT QUORLA_TESTS)
    return()
  endif()
  cmake_parse_arguments(Q "" "LABEL;DIR" "LIBS" ${ARGN})
  if(NOT Q_DIR)
    set(Q_DIR "${CMAKE_CURRENT_SOURCE_DIR}/tests")
  endif()
  if(NOT Q_LABEL)
    get_filename_component(Q_LABEL "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  endif()
  _quorla_sources(srcs "${Q_DIR}")
  if(NOT srcs)
    return()
  endif()
  set(exe "${Q_LABEL}_tests")
  add_executable(${exe} ${srcs})
  target_link_libraries(${exe} PRIVATE ${Q_LIBS} GTest::gmock GTest::gtest_main)
  _quorla_target_setup(${exe} tests)
  # GCC 12 takes string copies inlined into test bodies for out-of-bounds
  # writes (a known false positive at -O2); the libraries keep the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${exe} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
  # The test framework's headers are the bulk of every test file's compile.
  target_precompile_headers(${exe} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  target_compile_definitions(${exe} PRIVATE
    QUORLA_TESTDATA_DIR="${QUORLA_ROOT}/../shared/testdata"
    QUORLA_SOURCE_DIR="${QUORLA_ROOT}")
  include(GoogleTest)
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${Q_LABEL}" TIMEOUT 300)
endfunction()

# quorla_bench(LIBS lib...) — builds bench/ of the current folder.
function(quorla_bench)
  if(NOT QUORLA_BENCH)
    return()
  endif()
  cmake_parse_arguments(Q "" "NAME" "LIBS" ${ARGN})
  _quorla_sources(srcs "${CMAKE_CURRENT_SOURCE_DIR}/bench")
  if(NOT srcs)
    return()
  endif()
  if(NOT Q_NAME)
    get_filename_component(Q_NAME "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  endif()
  add_executable(${Q_NAME}_bench ${srcs})
  target_link_libraries(${Q_NAME}_bench PRIVATE ${Q_LIBS} benchmark::benchmark_main)
  _quorla_target_setup(${Q_NAME}_bench bench)
endfunction()

# quorla_fuzz(LIBS lib...) — each fuzz/*.cpp defines LLVMFuzzerTestOneInput.
# With QUORLA_LIBFUZZER (clang) the targets are real libFuzzer binaries;
# otherwise a replay driver makes them plain programs. Either way a test
# runs each over its seed corpus, fuzz/corpus/<target>/.
function(quorla_fuzz)
  if(NOT QUORLA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(Q "" "LABEL" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp")
  set(label "${Q_LABEL}")
  if(NOT label)
    get_filename_component(label "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  endif()
  foreach(src IN LISTS srcs)
    get_filename_component(t "${src}" NAME_WE)
    set(exe "fuzz_${t}")
    add_executable(${exe} ${src})
    if(QUORLA_LIBFUZZER)
      target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
    else()
      if(NOT TARGET quorla_fuzz_replay)
        add_library(quorla_fuzz_replay OBJECT "${QUORLA_ROOT}/cmake/fuzz_replay_main.cpp")
      endif()
      target_link_libraries(${exe} PRIVATE quorla_fuzz_replay)
    endif()
    target_link_libraries(${exe} PRIVATE ${Q_LIBS})
    _quorla_target_setup(${exe} fuzz)
    set_property(GLOBAL APPEND PROPERTY QUORLA_FUZZ_TARGETS "${exe}")
    if(QUORLA_TESTS)
      set(corpus "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${t}")
      if(QUORLA_LIBFUZZER)
        # Runs every seed once, and the empty input, then stops.
        add_test(NAME ${exe} COMMAND ${exe} -runs=0 -rss_limit_mb=2048 "${corpus}")
      else()
        add_test(NAME ${exe} COMMAND ${exe} "${corpus}")
      endif()
      set_tests_properties(${exe} PROPERTIES LABELS "${label};fuzz" TIMEOUT 300)
    endif()
  endforeach()
endfunction()

# The check above, tried on a small tree of its own.
if(QUORLA_TESTS)
  add_test(NAME layering_check
    COMMAND "${CMAKE_COMMAND}" "-DHELPERS=${CMAKE_CURRENT_LIST_FILE}"
            "-DWORK=${CMAKE_BINARY_DIR}/layering_check" "-DCXX=${CMAKE_CXX_COMPILER}"
            "-DGENERATOR=${CMAKE_GENERATOR}"
            -P "${CMAKE_CURRENT_LIST_DIR}/tests/LayeringCheckTest.cmake")
  set_tests_properties(layering_check PROPERTIES LABELS "cmake" TIMEOUT 300)
endif()
