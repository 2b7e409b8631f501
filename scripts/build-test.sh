#!/usr/bin/env bash
# build-test.sh [targets...]: the one build that serves the tests, the
# sanitizers and the fuzzers: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, the libraries instrumented for libFuzzer and
# the fuzz targets real libFuzzer binaries. Line tables only, which the
# sanitizers' reports need; the libraries at -O1 (the fuzzers' speed) but
# those of windows and dialogs, and the test code, at -O0 (half the
# compile). The fuzz harnesses stay at -O1: at -O0 the library code they
# instantiate makes a corpus's replay take half as long again.
# QUORLA_INCLUDE_CHECK=ON adds the test include_check (every source and
# header compiled on its own), which costs as much processor time as a
# third of the rest of the tests together.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/flags.sh"
# Not position-independent: a fifth smaller, and AddressSanitizer needs no PIE.
bash "$root/scripts/build.sh" "$root/build/test" "${quorla_fast_build[@]}" \
  -DCMAKE_EXE_LINKER_FLAGS="${quorla_link[*]} -no-pie" -DQUORLA_SANITIZE=ON -DQUORLA_LIBFUZZER=ON -DQUORLA_BENCH=ON -DQUORLA_INCLUDE_CHECK="${QUORLA_INCLUDE_CHECK:-OFF}" \
  -- "$@"
