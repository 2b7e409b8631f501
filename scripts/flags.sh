# Sourced by the build scripts. quorla_release_build: the program as it is
# built to be used (scripts/run.sh, scripts/user-build.sh): clang at -O2, lld
# where it is installed. quorla_program_build: that, in unity batches and
# without tests, benchmarks or fuzz targets, as scripts/build-program.sh
# builds the program that scripts/run.sh starts. quorla_fast_build: what makes the sanitizer builds
# quick to compile (clang; unity batches and precompiled headers; light
# debug info; -O1 for the libraries, -O0 for the test code and for the
# libraries of windows and dialogs, whose compile costs far more than their
# code's share of the tests' run (the data, files and wire below them stay
# at -O1); lld where it is installed; each test program in a few
# processes).
quorla_fast_build=(
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
  -DQUORLA_UNITY=ON -DQUORLA_PCH=ON -DQUORLA_TEST_COMPILE_OPTIONS=-O0 -DQUORLA_TEST_SHARDS=4
  -DQUORLA_UNITY_TEST_BATCH=32
  "-DQUORLA_QUICK_LIBRARIES=views;viewmodelcat;ui;ui_qt;ui_testing;shell;session_dialogs;options;printing;paramdialogs;dbbrowser" -DQUORLA_QUICK_LIBRARY_OPTIONS=-O0
)
quorla_release_build=(
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
)
# The sanitizer builds link some hundred programs of 50 MB and more each:
# their line tables compressed take a third less disk.
quorla_link=(-Wl,--compress-debug-sections=zlib)
if command -v ld.lld >/dev/null; then
  quorla_link=(-fuse-ld=lld "${quorla_link[@]}")
  quorla_release_build+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
fi
quorla_fast_build+=(-DCMAKE_EXE_LINKER_FLAGS="${quorla_link[*]}")
quorla_program_build=("${quorla_release_build[@]}"
  -DQUORLA_UNITY=ON -DQUORLA_TESTS=OFF -DQUORLA_BENCH=OFF -DQUORLA_FUZZ=OFF)
# How many compiles, tests and fuzzers run at once.
quorla_jobs=${QUORLA_JOBS:-$(nproc)}
