# Helpers that give every folder the same shape: a static library from the
# folder's sources, tests/ as one GoogleTest executable, bench/ as one
# benchmark executable, fuzz/ as one target per source file. Each target they
# make gets the build's unity batching and sanitizer flags.
#
# The layering is enforced here, at the end of the configure: every source
# under a library's folder (its tests, fuzz and bench sources too, where the
# build makes them) may include project headers only from that library and
# from the libraries it declares (transitively), and only with quotes.

set(QUORLA_ROOT "${CMAKE_SOURCE_DIR}")
# Test programs run too briefly to repay any optimisation of their compile;
# -O0 halves it.
set(QUORLA_TEST_CODE_OPT "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O0>")
set_property(GLOBAL PROPERTY QUORLA_LIBRARIES "")
# The core every library may stand on. The wire stack (comm_*, dlms_*)
# stands on it alone: it declares nothing else but its own libraries.
set(QUORLA_CORE_LIBRARIES base platform)

# Sources of one folder, in a fixed order so that unity batches are stable.
function(_quorla_sources out dir)
  file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  list(SORT srcs)
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# The build-wide settings of one target of ours. KIND is library, tests,
# fuzz or bench.
function(_quorla_target_setup target kind)
  if(QUORLA_UNITY OR QUORLA_PCH)
    # Batches and precompiled headers are chosen once every source is known.
    set_property(GLOBAL APPEND PROPERTY QUORLA_BATCHED_TARGETS "${target}")
    set_property(GLOBAL PROPERTY QUORLA_KIND_${target} "${kind}")
  endif()
  if(kind STREQUAL "tests")
    if(QUORLA_TEST_COMPILE_OPTIONS)
      target_compile_options(${target} PRIVATE ${QUORLA_TEST_COMPILE_OPTIONS})
    else()
      target_compile_options(${target} PRIVATE ${QUORLA_TEST_CODE_OPT})
    endif()
  endif()
  if(kind STREQUAL "library" AND target IN_LIST QUORLA_QUICK_LIBRARIES)
    target_compile_options(${target} PRIVATE ${QUORLA_QUICK_LIBRARY_OPTIONS})
  endif()
  if(QUORLA_LIBFUZZER AND kind STREQUAL "fuzz")
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# Coverage feedback for the fuzzers in the libraries they run (and the
# targets themselves) only: it costs compile time, and test code gains
# nothing from it.
function(_quorla_fuzz_coverage)
  get_property(libs GLOBAL PROPERTY QUORLA_LIBRARIES)
  get_property(todo GLOBAL PROPERTY QUORLA_FUZZ_TARGETS)
  set(seen "")
  while(todo)
    list(POP_FRONT todo t)
    get_target_property(deps ${t} LINK_LIBRARIES)
    foreach(d IN LISTS deps)
      if(d IN_LIST libs AND NOT d IN_LIST seen)
        list(APPEND seen ${d})
        list(APPEND todo ${d})
        target_compile_options(${d} PRIVATE -fsanitize=fuzzer-no-link)
      endif()
    endforeach()
  endwhile()
  # A precompiled header serves only a compile with the same instrumentation.
  foreach(l IN LISTS libs)
    get_target_property(from ${l} PRECOMPILE_HEADERS_REUSE_FROM)
    if(from IN_LIST seen AND NOT l IN_LIST seen)
      target_compile_options(${l} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  endforeach()
endfunction()

# The libraries that the tests, fuzz or bench programs of the current
# folder link: their sources may include those too (test harnesses sit
# above the library they test).
function(_quorla_note_test_libs)
  file(RELATIVE_PATH rel "${QUORLA_ROOT}" "${CMAKE_CURRENT_SOURCE_DIR}/x")
  _quorla_owner(lib "${rel}")
  if(lib)
    set_property(GLOBAL APPEND PROPERTY QUORLA_TESTLIBS_${lib} ${ARGN})
  endif()
endfunction()

# The sub-folders (rooms) of the library that the current folder holds,
# as absolute paths; none outside a library.
function(_quorla_rooms out)
  file(RELATIVE_PATH rel "${QUORLA_ROOT}" "${CMAKE_CURRENT_SOURCE_DIR}/x")
  _quorla_owner(lib "${rel}")
  set(rooms "")
  if(lib)
    get_property(libdir GLOBAL PROPERTY QUORLA_DIR_${lib})
    get_property(subdirs GLOBAL PROPERTY QUORLA_SUBDIRS_${lib})
    foreach(sub IN LISTS subdirs)
      list(APPEND rooms "${QUORLA_ROOT}/${libdir}/${sub}")
    endforeach()
  endif()
  set(${out} "${rooms}" PARENT_SCOPE)
endfunction()

# Links a program of ours to libraries. ui_qt implements what ui declares
# and the libraries above ui call, so it stands on a link line only in one
# group with ui: a linker that reads each archive once finds them there.
function(_quorla_link_libs target)
  set(libs ${ARGN})
  list(TRANSFORM libs REPLACE "^ui_qt$" "$<LINK_GROUP:RESCAN,ui,ui_qt>")
  target_link_libraries(${target} PRIVATE ${libs})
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
    _quorla_write_changed("${stub}" "")
    set(srcs "${stub}")
  endif()
  add_library(${Q_NAME} STATIC ${srcs})
  target_include_directories(${Q_NAME} PUBLIC "${QUORLA_ROOT}")
  target_link_libraries(${Q_NAME} PUBLIC ${Q_DEPS} ${Q_EXTERNAL})
  _quorla_target_setup(${Q_NAME} library)

  if(Q_NAME MATCHES "^(comm|dlms)_")
    foreach(dep IN LISTS Q_DEPS)
      if(NOT dep IN_LIST QUORLA_CORE_LIBRARIES AND NOT dep MATCHES "^(comm|dlms)_")
        message(FATAL_ERROR "Layering: ${Q_NAME} declares '${dep}'; the wire stack stands on ${QUORLA_CORE_LIBRARIES} and itself alone")
      endif()
    endforeach()
  endif()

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
  set_property(GLOBAL PROPERTY QUORLA_SUBDIRS_${Q_NAME} "${Q_SUBDIRS}")
  get_property(libs GLOBAL PROPERTY QUORLA_LIBRARIES)
  if(NOT libs)
    # Once every folder is known, so that a folder added later is seen too.
    cmake_language(DEFER DIRECTORY "${QUORLA_ROOT}" CALL _quorla_check_layering)
    if(QUORLA_INCLUDE_CHECK AND QUORLA_TESTS)
      cmake_language(DEFER DIRECTORY "${QUORLA_ROOT}" CALL _quorla_include_check_units)
    endif()
    cmake_language(DEFER DIRECTORY "${QUORLA_ROOT}" CALL _quorla_batch_targets)
    if(QUORLA_LIBFUZZER)
      cmake_language(DEFER DIRECTORY "${QUORLA_ROOT}" CALL _quorla_fuzz_coverage)
    endif()
  endif()
  set_property(GLOBAL APPEND PROPERTY QUORLA_LIBRARIES "${Q_NAME}")
endfunction()

# Writes a generated source only when its text changes, so that a
# reconfigure does not make its objects out of date.
function(_quorla_write_changed file text)
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${text}")
endfunction()

# The units of the include check (scripts/include-check.sh, the test
# include_check): every source of the libraries, the tests, the fuzz
# targets, the benchmarks and the programs a user builds, and every header
# of the libraries and the tests, each to be compiled on its own as its
# target compiles it, so that a unit that leans on what another unit of its
# unity batch (or its precompiled header, or a header on what its includers)
# include before it fails. A header that a source of its target includes
# first is checked by that source's compile, so only the others are units of
# their own; the parts of a class body, which refuse to stand alone, are left
# to their class's header. Read before the batches replace the sources.
# One line a unit: target, "source" or "header", the unit, and for a source
# the header of its target that it includes first.
function(_quorla_include_check_units)
  get_property(libs GLOBAL PROPERTY QUORLA_LIBRARIES)
  get_property(tests GLOBAL PROPERTY QUORLA_TEST_TARGETS)
  get_property(fuzzers GLOBAL PROPERTY QUORLA_FUZZ_TARGETS)
  get_property(benches GLOBAL PROPERTY QUORLA_BENCH_TARGETS)
  set(targets ${libs} ${tests} ${fuzzers} ${benches})
  set(with_headers ${libs} ${tests})
  foreach(p IN ITEMS quorla quorla_strtab quorla_profile quorla_modelcat quorla_ddcatalogue quorla-test-meter)
    if(TARGET ${p})
      list(APPEND targets ${p})
    endif()
  endforeach()
  set(text "")
  foreach(t IN LISTS targets)
    get_target_property(all ${t} SOURCES)
    get_target_property(tdir ${t} SOURCE_DIR)
    set(sources "")
    set(headers "")
    foreach(f IN LISTS all)
      cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY "${tdir}" NORMALIZE)
      # A source of several programs is checked once, with the first one's flags.
      if(DEFINED "_unit_${f}")
        continue()
      elseif(f MATCHES "\\.(cpp|cc)$")
        list(APPEND sources "${f}")
      elseif(f MATCHES "\\.h$" AND t IN_LIST with_headers)
        list(APPEND headers "${f}")
      else()
        continue()
      endif()
      set("_unit_${f}" TRUE)
    endforeach()
    set(first "")
    foreach(src IN LISTS sources)
      set(lead "")
      file(STRINGS "${src}" inc REGEX "^[ \t]*#[ \t]*include" LIMIT_COUNT 1)
      if(inc MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        get_filename_component(srcdir "${src}" DIRECTORY)
        _quorla_resolve_include(header "${srcdir}" "${CMAKE_MATCH_1}")
        if(header IN_LIST headers)
          set(lead "${header}")
          list(APPEND first "${header}")
        endif()
      endif()
      string(APPEND text "${t}\tsource\t${src}\t${lead}\n")
    endforeach()
    foreach(h IN LISTS headers)
      file(STRINGS "${h}" part REGEX "^[ \t]*#[ \t]*error")
      if(NOT h IN_LIST first AND NOT part)
        string(APPEND text "${t}\theader\t${h}\t\n")
      endif()
    endforeach()
  endforeach()
  _quorla_write_changed("${CMAKE_BINARY_DIR}/include_check/units.txt" "${text}")
  add_test(NAME include_check COMMAND bash "${QUORLA_ROOT}/scripts/include-check.sh" "${CMAKE_BINARY_DIR}")
  # Its compiles run in parallel by themselves; ctest starts it first. Some
  # two thousand compiles take what the machine needs: the time-out only
  # guards against a hang.
  set_tests_properties(include_check PROPERTIES LABELS "include_check" TIMEOUT 5400 PROCESSORS 2 COST 100000)
endfunction()

# The library whose folder holds <path> (relative to the root): the one with
# the longest folder that is a prefix, or "" outside every library.
# Once every library is known the answer is kept per folder: the checks
# at the end ask it for every include line.
function(_quorla_owner out path)
  get_filename_component(dir "${path}" DIRECTORY)
  get_property(final GLOBAL PROPERTY QUORLA_LIBRARIES_FINAL)
  if(final)
    get_property(known GLOBAL PROPERTY QUORLA_OWNER_OF_${dir} SET)
    if(known)
      get_property(owner GLOBAL PROPERTY QUORLA_OWNER_OF_${dir})
      set(${out} "${owner}" PARENT_SCOPE)
      return()
    endif()
  endif()
  get_property(libs GLOBAL PROPERTY QUORLA_LIBRARIES)
  set(owner "")
  set(ownerlen 0)
  foreach(lib IN LISTS libs)
    get_property(d GLOBAL PROPERTY QUORLA_DIR_${lib})
    string(LENGTH "${d}/" dl)
    string(SUBSTRING "${dir}/" 0 ${dl} head)
    if(head STREQUAL "${d}/" AND dl GREATER ownerlen)
      set(owner "${lib}")
      set(ownerlen ${dl})
    endif()
  endforeach()
  if(final)
    set_property(GLOBAL PROPERTY QUORLA_OWNER_OF_${dir} "${owner}")
  endif()
  set(${out} "${owner}" PARENT_SCOPE)
endfunction()

# The file a quoted include names: looked up beside the including file
# first, then at the root ("" when neither has it).
function(_quorla_resolve_include out dir name)
  foreach(base IN ITEMS "${dir}" "${QUORLA_ROOT}")
    cmake_path(APPEND base "${name}" OUTPUT_VARIABLE cand)
    cmake_path(NORMAL_PATH cand)
    if(EXISTS "${cand}" AND NOT IS_DIRECTORY "${cand}")
      set(${out} "${cand}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

function(_quorla_check_layering)
  set_property(GLOBAL PROPERTY QUORLA_LIBRARIES_FINAL TRUE)
  get_property(libs GLOBAL PROPERTY QUORLA_LIBRARIES)
  set(problems "")
  foreach(lib IN LISTS libs)
    get_property(dir GLOBAL PROPERTY QUORLA_DIR_${lib})
    get_property(allowed GLOBAL PROPERTY QUORLA_ALLOWED_${lib})
    set(testallowed ${allowed})
    get_property(testlibs GLOBAL PROPERTY QUORLA_TESTLIBS_${lib})
    foreach(t IN LISTS testlibs)
      get_property(more GLOBAL PROPERTY QUORLA_ALLOWED_${t})
      list(APPEND testallowed ${more})
    endforeach()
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
      set(fallowed ${allowed})
      if(f MATCHES "^${dir}/(.+/)?(tests|fuzz|bench)/")
        # A build without them registers none of the libraries they use.
        if((CMAKE_MATCH_2 STREQUAL "tests" AND NOT QUORLA_TESTS)
           OR (CMAKE_MATCH_2 STREQUAL "fuzz" AND NOT QUORLA_FUZZ)
           OR (CMAKE_MATCH_2 STREQUAL "bench" AND NOT QUORLA_BENCH))
          continue()
        endif()
        set(fallowed ${testallowed})
      endif()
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
        _quorla_resolve_include(target "${QUORLA_ROOT}/${fdir}" "${inc}")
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
        elseif(NOT owner IN_LIST fallowed)
          string(APPEND problems "\n  ${f}: includes \"${inc}\" of '${owner}', which '${lib}' does not declare")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(problems)
    message(FATAL_ERROR "Layering: a folder may include only its own headers and those of the libraries it declares, lower in the stack.${problems}")
  endif()
endfunction()

# Names a source declares at file level (unindented), which clash when two
# sources share a unity batch: file-static and anonymous-namespace
# variables, functions, types, aliases (namespace aliases too) and macros. Unindented declarations
# with external linkage are taken too; that only costs batching room.
# _quorla_local_names(<out> <file> [<includes> <listvar>]): with <includes>,
# also the headers of the list <listvar> that the file names in its quoted
# includes, as their indices in the list: looked up beside the file first,
# then at the root (the one include folder of ours).
function(_quorla_local_names out file)
  file(STRINGS "${file}" lines REGEX "^[A-Za-z_#]")
  get_filename_component(dir "${file}" DIRECTORY)
  set(names "")
  set(found "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^#")
      if(line MATCHES "^#[ \t]*define[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
        list(APPEND names "${CMAKE_MATCH_1}")
      elseif(ARGC GREATER 2 AND line MATCHES "^#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(inc "${CMAKE_MATCH_1}")
        foreach(base IN ITEMS "${dir}" "${QUORLA_ROOT}")
          set(cand "${base}/${inc}")
          if(inc MATCHES "(^|/)\\.\\.?/")
            cmake_path(NORMAL_PATH cand)
          endif()
          list(FIND ${ARGV3} "${cand}" i)
          if(i GREATER_EQUAL 0)
            list(APPEND found ${i})
            break()
          endif()
        endforeach()
      endif()
    elseif(line MATCHES "^namespace[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*=")
      list(APPEND names "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^namespace[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
      # Many files open the same namespace; only a header's counts, against
      # a source's own name of that spelling.
      list(APPEND names "namespace ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(namespace|template|extern|return|friend|using[ \t]+namespace[ \t])")
    elseif(line MATCHES "^using[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*=")
      list(APPEND names "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(struct|class|union|enum)[ \t]+((class|struct)[ \t]+)?([A-Za-z_][A-Za-z0-9_]*)([^;]*$|[^;]*{.*;[ \t]*$)")
      list(APPEND names "${CMAKE_MATCH_4}")
    elseif(line MATCHES "^[A-Za-z_][^(=;{]*[^A-Za-z0-9_:](operator[ \t]*[^ \tA-Za-z0-9_(][^(]*)\\(")
      # A free operator counts by its symbol alone: the rule cannot tell the
      # types apart, and two files' helpers for one type clash in a batch.
      string(REGEX REPLACE "[ \t]" "" op "${CMAKE_MATCH_1}")
      list(APPEND names "${op}")
    elseif(line MATCHES "^[A-Za-z_][^(=;{]*[^A-Za-z0-9_:]([A-Za-z_][A-Za-z0-9_]*)[ \t]*[[(=;{]")
      list(APPEND names "${CMAKE_MATCH_1}")
      # More names of one declaration: "a = 1, b = 2".
      string(REGEX MATCHALL ",[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*=" more "${line}")
      foreach(m IN LISTS more)
        string(REGEX REPLACE "^,[ \t]*([A-Za-z_][A-Za-z0-9_]*).*$" "\\1" m "${m}")
        list(APPEND names "${m}")
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
  if(ARGC GREATER 2)
    set(${ARGV2} "${found}" PARENT_SCOPE)
  endif()
endfunction()

# Sets <var> to TRUE when an item of the list <a> is one of the list <b>.
macro(_quorla_meets var a b)
  foreach(_item IN LISTS ${a})
    if(_item IN_LIST ${b})
      set(${var} TRUE)
      break()
    endif()
  endforeach()
endmacro()

# _quorla_unity_groups(<out> <size> SOURCES src... HEADERS header...): the
# sources in batches of at most <size>, each batch its members joined by
# "|". A source joins the first batch with room unless a file-level name of
# it is one of a member, or it declares a name (or a namespace of that
# spelling) that a header declares which a member reaches through its
# includes and it does not, or the same the other way round: there the
# header's name would meet the source's own.
function(_quorla_unity_groups out size)
  cmake_parse_arguments(Q "" "" "SOURCES;HEADERS" ${ARGN})
  set(headers ${Q_HEADERS})
  list(REMOVE_DUPLICATES headers)
  # Per header: who declares each name (_dh_<name>), what it includes (_hi_).
  set(nh 0)
  foreach(h IN LISTS headers)
    _quorla_local_names(names "${h}" _hi_${nh} headers)
    foreach(n IN LISTS names)
      list(APPEND "_dh_${n}" ${nh})
    endforeach()
    math(EXPR nh "${nh} + 1")
  endforeach()
  # Per header, every header it reaches, itself too (_hc_). A closure
  # found before is taken whole.
  set(i 0)
  while(i LESS nh)
    set(seen ${i})
    set(todo ${_hi_${i}})
    while(NOT "${todo}" STREQUAL "")
      list(POP_FRONT todo j)
      if(j IN_LIST seen)
        continue()
      endif()
      if(DEFINED _hc_${j})
        list(APPEND seen ${_hc_${j}})
      else()
        list(APPEND seen ${j})
        list(APPEND todo ${_hi_${j}})
      endif()
    endwhile()
    list(REMOVE_DUPLICATES seen)
    set(_hc_${i} ${seen})
    math(EXPR i "${i} + 1")
  endwhile()
  set(ngroups 0)
  foreach(src IN LISTS Q_SOURCES)
    _quorla_local_names(names "${src}" direct headers)
    list(FILTER names EXCLUDE REGEX "^namespace ")
    set(reach "")
    foreach(j IN LISTS direct)
      list(APPEND reach ${_hc_${j}})
    endforeach()
    list(REMOVE_DUPLICATES reach)
    # The headers whose names this source must not meet.
    set(foreign "")
    foreach(n IN LISTS names)
      foreach(j IN LISTS "_dh_${n}" "_dh_namespace ${n}")
        if(NOT j IN_LIST reach)
          list(APPEND foreign ${j})
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES foreign)
    set(chosen "")
    set(g 0)
    while(g LESS ngroups)
      math(EXPR g "${g} + 1")
      if(_n_${g} GREATER_EQUAL size)
        continue()
      endif()
      set(clash FALSE)
      _quorla_meets(clash names _names_${g})
      if(NOT clash)
        _quorla_meets(clash foreign _reach_${g})
      endif()
      if(NOT clash)
        _quorla_meets(clash _foreign_${g} reach)
      endif()
      if(NOT clash)
        set(chosen ${g})
        break()
      endif()
    endwhile()
    if(NOT chosen)
      math(EXPR ngroups "${ngroups} + 1")
      set(chosen ${ngroups})
      set(_n_${chosen} 0)
    endif()
    math(EXPR _n_${chosen} "${_n_${chosen}} + 1")
    list(APPEND _names_${chosen} ${names})
    list(APPEND _reach_${chosen} ${reach})
    list(REMOVE_DUPLICATES _reach_${chosen})
    list(APPEND _foreign_${chosen} ${foreign})
    list(APPEND _members_${chosen} "${src}")
  endforeach()
  set(groups "")
  foreach(g RANGE 1 ${ngroups})
    string(JOIN "|" members ${_members_${g}})
    list(APPEND groups "${members}")
  endforeach()
  set(${out} "${groups}" PARENT_SCOPE)
endfunction()

# For every target of ours: unity batches of sources that declare no common
# file-level name (QUORLA_UNITY), and for test programs a precompiled header
# of the standard and library headers that many of its sources include
# (QUORLA_PCH).
function(_quorla_batch_targets)
  get_property(targets GLOBAL PROPERTY QUORLA_BATCHED_TARGETS)
  foreach(t IN LISTS targets)
    get_property(kind GLOBAL PROPERTY QUORLA_KIND_${t})
    get_target_property(srcs ${t} SOURCES)
    list(FILTER srcs INCLUDE REGEX "\\.(cpp|cc)$")
    list(LENGTH srcs nsrc)
    set(units ${nsrc})
    if(QUORLA_UNITY AND nsrc GREATER 1)
      set(batch ${QUORLA_UNITY_BATCH})
      if(kind STREQUAL "tests")
        set(batch ${QUORLA_UNITY_TEST_BATCH})
      endif()
      # A file-level name that a header of the folder declares too is taken
      # for the header's in a batch whose sources reach that header.
      get_target_property(headers ${t} SOURCES)
      list(FILTER headers INCLUDE REGEX "\\.h$")
      # A test program's sources meet the headers of the library they test
      # too: a file-level helper of one test must not share a batch with a
      # test that includes a header declaring that name.
      if(kind STREQUAL "tests")
        get_target_property(tdir ${t} SOURCE_DIR)
        file(RELATIVE_PATH rel "${QUORLA_ROOT}" "${tdir}/x")
        _quorla_owner(lib "${rel}")
        if(lib)
          get_target_property(lh ${lib} SOURCES)
          list(FILTER lh INCLUDE REGEX "\\.h$")
          list(APPEND headers ${lh})
        endif()
      endif()
      _quorla_unity_groups(groups ${batch} SOURCES ${srcs} HEADERS ${headers})
      # The batch files name their sources from the root, not by absolute
      # path, so that the compiler cache serves another checkout too.
      get_target_property(bindir ${t} BINARY_DIR)
      get_target_property(all ${t} SOURCES)
      list(REMOVE_ITEM all ${srcs})
      set(ngroups 0)
      foreach(group IN LISTS groups)
        math(EXPR ngroups "${ngroups} + 1")
        string(REPLACE "|" ";" members "${group}")
        set(text "/* unity batch of ${t} */\n")
        foreach(m IN LISTS members)
          file(RELATIVE_PATH rel "${QUORLA_ROOT}" "${m}")
          string(APPEND text "#include \"${rel}\"\n")
        endforeach()
        set(unit "${bindir}/quorla_unity/${t}_${ngroups}.cpp")
        _quorla_write_changed("${unit}" "${text}")
        list(APPEND all "${unit}")
      endforeach()
      set_property(TARGET ${t} PROPERTY SOURCES ${all})
      set(units ${ngroups})
    endif()
    # Test programs and libraries. A precompiled header ties an object to
    # the path of the tree, so a library's objects miss the cache of another
    # checkout; but a cold build, as on a new machine, spends a tenth less
    # on the libraries. The fuzz targets are one source each.
    if(QUORLA_PCH AND units GREATER 2 AND (kind STREQUAL "tests" OR kind STREQUAL "library"))
      _quorla_common_headers(headers ${t} ${kind} ${srcs})
      if(headers)
        target_precompile_headers(${t} PRIVATE ${headers})
        # The header list reaches the compiler through -Xclang -include,
        # which the compiler cache does not hash: a digest of it on the
        # command line keeps a cached header of another list from serving.
        string(MD5 digest "${headers}")
        target_compile_definitions(${t} PRIVATE QUORLA_PCH_SET=${digest})
      endif()
    endif()
  endforeach()
endfunction()

# Standard headers and headers of the libraries below that at least a third
# of the sources include: worth parsing once for the target.
function(_quorla_common_headers out target kind)
  set(srcs ${ARGN})
  list(LENGTH srcs nsrc)
  list(GET srcs 0 first)
  file(RELATIVE_PATH rel "${QUORLA_ROOT}" "${first}")
  _quorla_owner(lib "${rel}")
  if(NOT lib)
    return()
  endif()
  get_property(allowed GLOBAL PROPERTY QUORLA_ALLOWED_${lib})
  set(seen "")
  foreach(src IN LISTS srcs)
    file(STRINGS "${src}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    set(mine "")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([a-z_]+)>")
        list(APPEND mine "<${CMAKE_MATCH_1}>")
      elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"" AND EXISTS "${QUORLA_ROOT}/${CMAKE_MATCH_1}")
        set(inc "${CMAKE_MATCH_1}")
        _quorla_owner(owner "${inc}")
        if(owner AND owner IN_LIST allowed AND NOT inc MATCHES "/(tests|fuzz|bench)/"
           AND NOT (kind STREQUAL "library" AND owner STREQUAL lib))
          list(APPEND mine "${QUORLA_ROOT}/${inc}")
        endif()
      endif()
    endforeach()
    list(REMOVE_DUPLICATES mine)
    list(APPEND seen ${mine})
  endforeach()
  # Counted in one pass over the sorted list (a count per header over the
  # whole list was most of a configure), picked in the order first seen.
  math(EXPR need "(${nsrc} + 2) / 3")
  set(sorted ${seen})
  list(SORT sorted)
  set(common "")
  set(prev "")
  set(count 0)
  foreach(x IN LISTS sorted)
    if(x STREQUAL prev)
      math(EXPR count "${count} + 1")
      continue()
    endif()
    if(count GREATER_EQUAL need AND count GREATER 1)
      list(APPEND common "${prev}")
    endif()
    set(prev "${x}")
    set(count 1)
  endforeach()
  if(count GREATER_EQUAL need AND count GREATER 1)
    list(APPEND common "${prev}")
  endif()
  set(picked "")
  set(candidates ${seen})
  list(REMOVE_DUPLICATES candidates)
  foreach(h IN LISTS candidates)
    if(h IN_LIST common)
      list(APPEND picked "${h}")
    endif()
  endforeach()
  set(${out} "${picked}" PARENT_SCOPE)
endfunction()

# The header that a file's text begins with, followed through the project's
# own headers: the system header reached first ("<name>"), or "" when a
# file begins with anything but an include (comments, blank lines, "#pragma
# once" and an include guard aside).
function(_quorla_leading_header out file)
  get_property(known GLOBAL PROPERTY QUORLA_LEAD_${file} SET)
  if(known)
    get_property(lead GLOBAL PROPERTY QUORLA_LEAD_${file})
    set(${out} "${lead}" PARENT_SCOPE)
    return()
  endif()
  set(lead "")
  file(READ "${file}" text LIMIT 16384)
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " text "${text}")
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  string(REGEX REPLACE "^[ \t\r\n]*#[ \t]*pragma[ \t]+once" "" text "${text}")
  string(REGEX REPLACE "^[ \t\r\n]*#[ \t]*ifndef[ \t]+([A-Za-z0-9_]+)[ \t\r]*\n[ \t]*#[ \t]*define[ \t]+([A-Za-z0-9_]+)" "" text "${text}")
  if(text MATCHES "^[ \t\r\n]*#[ \t]*include[ \t]*<([^>]+)>")
    set(lead "<${CMAKE_MATCH_1}>")
  elseif(text MATCHES "^[ \t\r\n]*#[ \t]*include[ \t]*\"([^\"]+)\"")
    get_filename_component(dir "${file}" DIRECTORY)
    _quorla_resolve_include(header "${dir}" "${CMAKE_MATCH_1}")
    if(header)
      _quorla_leading_header(lead "${header}")
    endif()
  endif()
  set_property(GLOBAL PROPERTY QUORLA_LEAD_${file} "${lead}")
  set(${out} "${lead}" PARENT_SCOPE)
endfunction()

# quorla_tests(LIBS lib... [LABEL label] [DIR dir] [GUI] [SHARDS n]
# [ALONE suite...]) — builds tests/ of the current folder. GUI: the tests of
# windows, with the GUI test main (offscreen, fixed look, modal-dialog guard)
# and reference pictures in tests/reference/. SHARDS: n times the usual
# ctest tests for the program. ALONE: test suites (a parameterised one by its
# name without the instantiation's) that each run as a ctest test of their
# own, outside the shards. THREADS: the only suites (named as for ALONE)
# that a ThreadSanitizer build runs, in the shards.
function(quorla_tests)
  if(NOT QUORLA_TESTS)
    return()
  endif()
  cmake_parse_arguments(Q "GUI" "LABEL;DIR;SHARDS" "LIBS;ALONE;THREADS" ${ARGN})
  if(NOT Q_DIR)
    set(Q_DIR "${CMAKE_CURRENT_SOURCE_DIR}/tests")
  endif()
  if(NOT Q_LABEL)
    get_filename_component(Q_LABEL "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  endif()
  _quorla_sources(srcs "${Q_DIR}")
  # The tests of a library's sub-folders live beside their code and build
  # into the library's one test program.
  _quorla_rooms(rooms)
  foreach(room IN LISTS rooms)
    _quorla_sources(more "${room}/tests")
    list(APPEND srcs ${more})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  set(exe "${Q_LABEL}_tests")
  # A suite renamed away would leave the ThreadSanitizer run without it.
  foreach(suite IN LISTS Q_THREADS)
    set(found FALSE)
    foreach(src IN LISTS srcs)
      file(STRINGS "${src}" hit REGEX "^TEST(_[FP])?\\(${suite},")
      if(hit)
        set(found TRUE)
        break()
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "${exe}: THREADS names ${suite}, which no test source defines")
    endif()
  endforeach()
  add_executable(${exe} ${srcs})
  set_property(GLOBAL APPEND PROPERTY QUORLA_TEST_TARGETS ${exe})
  if(Q_GUI)
    _quorla_link_libs(${exe} ${Q_LIBS} ui_testing_main ui_testing ui_qt GTest::gmock GTest::gtest)
    _quorla_note_test_libs(${Q_LIBS} ui_testing)
    target_compile_definitions(${exe} PRIVATE
      QUORLA_REFERENCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/reference"
      QUORLA_ARTIFACT_DIR="${CMAKE_CURRENT_BINARY_DIR}/artifacts")
    set(env "QT_QPA_PLATFORM=offscreen")
  else()
    _quorla_link_libs(${exe} ${Q_LIBS} GTest::gmock GTest::gtest_main)
    _quorla_note_test_libs(${Q_LIBS})
    set(env "")
  endif()
  # Settings and data folders of the program's own: no test reads the
  # user's settings or makes their folders.
  set(folders "${CMAKE_CURRENT_BINARY_DIR}/${exe}-folders")
  list(APPEND env "XDG_CONFIG_HOME=${folders}/config" "XDG_DATA_HOME=${folders}/data")
  _quorla_target_setup(${exe} tests)
  # GCC 12 takes string copies inlined into test bodies for out-of-bounds
  # writes (a known false positive at -O2); the libraries keep the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${exe} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
  # The test framework's header is the bulk of every test file's compile.
  # Batched builds precompile it with the rest of the batches' headers. One
  # file at a time, it is precompiled only for the sources whose text begins
  # with it: for them the compile is the same as without it, so it can hide
  # no include that a source lacks.
  if(QUORLA_PCH OR QUORLA_UNITY)
    target_precompile_headers(${exe} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  else()
    target_precompile_headers(${exe} PRIVATE <gtest/gtest.h>)
    foreach(src IN LISTS srcs)
      if(src MATCHES "\\.(cpp|cc)$")
        _quorla_leading_header(lead "${src}")
        if(NOT lead STREQUAL "<gtest/gtest.h>")
          set_source_files_properties("${src}" PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
      endif()
    endforeach()
  endif()
  target_compile_definitions(${exe} PRIVATE
    QUORLA_TESTDATA_DIR="${QUORLA_ROOT}/testdata"
    QUORLA_SOURCE_DIR="${QUORLA_ROOT}")
  _quorla_next_test_cost(cost)
  if(QUORLA_TEST_SHARDS GREATER 0)
    # A few processes per program: starting one per test case costs more
    # than the cases themselves under the sanitizers. SHARDS times as many
    # for a program of long cases, so that none runs near its timeout.
    if(NOT Q_SHARDS)
      set(Q_SHARDS 1)
    endif()
    math(EXPR shards "${QUORLA_TEST_SHARDS} * ${Q_SHARDS}")
    set(only "")
    if(QUORLA_TSAN AND Q_THREADS)
      foreach(suite IN LISTS Q_THREADS)
        list(APPEND only "${suite}.*" "*/${suite}.*")
      endforeach()
      list(JOIN only ":" only)
      set(Q_ALONE "")
    endif()
    # A suite that alone needs most of a shard's time runs beside the
    # shards, started before them.
    set(apart "")
    foreach(suite IN LISTS Q_ALONE)
      set(filter "${suite}.*:*/${suite}.*")
      add_test(NAME ${exe}_${suite} COMMAND ${exe} "--gtest_filter=${filter}")
      set_tests_properties(${exe}_${suite} PROPERTIES LABELS "${Q_LABEL}" TIMEOUT 300 COST ${cost}.5
        ENVIRONMENT "${env}")
      list(APPEND apart "${filter}")
    endforeach()
    if(apart)
      list(JOIN apart ":" apart)
      set(apart "GTEST_FILTER=-${apart};")
    elseif(only)
      set(apart "GTEST_FILTER=${only};")
    endif()
    foreach(i RANGE 1 ${shards})
      math(EXPR index "${i} - 1")
      add_test(NAME ${exe}_${i} COMMAND ${exe})
      set_tests_properties(${exe}_${i} PROPERTIES LABELS "${Q_LABEL}" TIMEOUT 300 COST ${cost}
        ENVIRONMENT "${apart}GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index};${env}")
    endforeach()
  else()
    include(GoogleTest)
    gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS "${Q_LABEL}" TIMEOUT 300 COST ${cost} ENVIRONMENT "${env}")
  endif()
  # The runs again are for pictures and screens, not threads.
  if(Q_GUI AND NOT (QUORLA_TSAN AND Q_THREADS))
    _quorla_gui_tests_again(${exe} "${Q_LABEL}" "${env}" ${cost} ${srcs})
  endif()
endfunction()

# The tests of the sources that call what the pattern matches, as a
# --gtest_filter (empty for none). A call outside every test body (in a
# helper) takes every suite of its file.
function(_quorla_tests_calling out pattern)
  set(tests "")
  foreach(src IN LISTS ARGN)
    file(STRINGS "${src}" calls REGEX "${pattern}")
    if(NOT calls)
      continue()
    endif()
    file(STRINGS "${src}" lines REGEX "^TEST(_[FP])?\\(|^}|${pattern}")
    set(current "")
    set(mine "")
    set(suites "")
    set(helper FALSE)
    foreach(line IN LISTS lines)
      if(line MATCHES "^TEST(_[FP])?\\(([A-Za-z0-9_]+), *([A-Za-z0-9_]+)")
        if(CMAKE_MATCH_1 STREQUAL "_P")
          set(current "*${CMAKE_MATCH_2}.${CMAKE_MATCH_3}/*")
          list(APPEND suites "*${CMAKE_MATCH_2}.*")
        else()
          set(current "${CMAKE_MATCH_2}.${CMAKE_MATCH_3}")
          list(APPEND suites "${CMAKE_MATCH_2}.*")
        endif()
      elseif(line MATCHES "^}")
        set(current "")
      elseif(current)
        list(APPEND mine "${current}")
      else()
        set(helper TRUE)
      endif()
    endforeach()
    if(helper)
      list(APPEND tests ${suites})
    else()
      list(APPEND tests ${mine})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES tests)
  list(JOIN tests ":" filter)
  set(${out} "${filter}" PARENT_SCOPE)
endfunction()

# The tests of a GUI test program that call what the pattern matches run
# once more as the test NAME, in the environment given (the program's own
# after it).
function(_quorla_tests_again exe name pattern label env cost environment srcs)
  _quorla_tests_calling(filter "${pattern}" ${srcs})
  if(NOT filter)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${exe} "--gtest_filter=${filter}")
  set_tests_properties(${name} PROPERTIES LABELS "${label}" TIMEOUT 300 COST ${cost}
    ENVIRONMENT "${environment};${env}")
endfunction()

# The tests that compare pictures run once more with a font configuration
# that knows no font of the machine: a picture that needs one fails there.
# The tests that look at where a box or a window stands on its screen run
# once more on each screen of cmake/screens/ (the offscreen platform's own
# is 800 x 800): a box that fits one screen and not another fails there.
function(_quorla_gui_tests_again exe label env cost)
  _quorla_tests_again(${exe} ${exe}_pictures_own_fonts "expectMatchesReference" "${label}" "${env}" ${cost}
    "FONTCONFIG_FILE=${QUORLA_ROOT}/cmake/no-machine-fonts.conf" "${ARGN}")
  set(own "${env}")
  list(FILTER own EXCLUDE REGEX "^QT_QPA_PLATFORM=")
  file(GLOB screens "${QUORLA_ROOT}/cmake/screens/*.json")
  foreach(screen IN LISTS screens)
    get_filename_component(name "${screen}" NAME_WE)
    _quorla_tests_again(${exe} ${exe}_screen_${name} "shownMessageBox|shownOnScreen" "${label}" "${own}" ${cost}
      "QT_QPA_PLATFORM=offscreen:configfile=${screen}" "${ARGN}")
  endforeach()
endfunction()

# The ctest cost of the next test program or benchmark run. Until a run has
# left its times, ctest starts the tests of the higher layers (added later,
# and the longest: windows, documents, sessions) first, so that no long
# program starts last and runs alone.
function(_quorla_next_test_cost out)
  get_property(cost GLOBAL PROPERTY QUORLA_TEST_COST)
  math(EXPR cost "0${cost} + 1")
  set_property(GLOBAL PROPERTY QUORLA_TEST_COST ${cost})
  set(${out} ${cost} PARENT_SCOPE)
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
  set_property(GLOBAL APPEND PROPERTY QUORLA_BENCH_TARGETS ${Q_NAME}_bench)
  _quorla_link_libs(${Q_NAME}_bench ${Q_LIBS} benchmark::benchmark_main)
  _quorla_note_test_libs(${Q_LIBS})
  _quorla_target_setup(${Q_NAME}_bench bench)
  if(QUORLA_TESTS)
    # A short run that shows it runs; scripts/bench.sh builds it to measure.
    add_test(NAME ${Q_NAME}_bench_runs COMMAND ${Q_NAME}_bench --benchmark_min_time=0.001)
    # A benchmark of the windows against the meter that ran last could run
    # alone for minutes.
    _quorla_next_test_cost(cost)
    # What the toolkit keeps to the end is no leak of ours. A benchmark that
    # stops with an error still exits with 0: its words fail the run.
    set_tests_properties(${Q_NAME}_bench_runs PROPERTIES LABELS "bench" TIMEOUT 600 COST ${cost}
      FAIL_REGULAR_EXPRESSION "ERROR OCCURRED"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUORLA_BENCH_SMOKE=1;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${Q_NAME}_bench-folders/config;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/${Q_NAME}_bench-folders/data")
  endif()
endfunction()

# quorla_fuzz(LIBS lib...) — each fuzz/*.cpp defines LLVMFuzzerTestOneInput.
# With QUORLA_LIBFUZZER (clang) the targets are real libFuzzer binaries;
# otherwise a replay driver makes them plain programs. Either way a test
# runs each over its seed corpus, fuzz/corpus/<target>/ beside its source.
# The fuzz/ of a library's sub-folders is read too, as their tests/ are.
function(quorla_fuzz)
  if(NOT QUORLA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(Q "" "LABEL" "LIBS" ${ARGN})
  _quorla_rooms(rooms)
  set(srcs "")
  foreach(d IN ITEMS "${CMAKE_CURRENT_SOURCE_DIR}" ${rooms})
    file(GLOB more CONFIGURE_DEPENDS "${d}/fuzz/*.cpp")
    list(SORT more)
    list(APPEND srcs ${more})
  endforeach()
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
    _quorla_link_libs(${exe} ${Q_LIBS})
    _quorla_note_test_libs(${Q_LIBS})
    _quorla_target_setup(${exe} fuzz)
    set_property(GLOBAL APPEND PROPERTY QUORLA_FUZZ_TARGETS "${exe}")
    if(QUORLA_TESTS)
      get_filename_component(fuzzdir "${src}" DIRECTORY)
      set(corpus "${fuzzdir}/corpus/${t}")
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

# The build rules above, each tried on a small tree of its own.
if(QUORLA_TESTS)
  foreach(check IN ITEMS layering_check=LayeringCheckTest framework_header_check=FrameworkHeaderTest
                         unity_batch_check=UnityBatchTest reconfigure_check=ReconfigureTest
                         include_check_check=IncludeCheckTest)
    string(REPLACE "=" ";" check "${check}")
    list(GET check 0 name)
    list(GET check 1 script)
    add_test(NAME ${name}
      COMMAND "${CMAKE_COMMAND}" "-DHELPERS=${CMAKE_CURRENT_LIST_FILE}"
              "-DWORK=${CMAKE_BINARY_DIR}/${name}" "-DCXX=${CMAKE_CXX_COMPILER}"
              "-DGENERATOR=${CMAKE_GENERATOR}"
              -P "${CMAKE_CURRENT_LIST_DIR}/tests/${script}.cmake")
    set_tests_properties(${name} PROPERTIES LABELS "cmake" TIMEOUT 300)
  endforeach()
endif()
