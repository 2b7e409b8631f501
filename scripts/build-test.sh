#!/usr/bin/env bash
# build-test.sh [targets...]: the one build that serves the tests, the
# sanitizers and the fuzzers: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, the libraries instrumented for libFuzzer and
# the fuzz targets real libFuzzer binaries. Light optimisation and line
# tables only: the sanitizers need no more, and the compile is half as long.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" "$root/build/test" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DQUORLA_SANITIZE=ON -DQUORLA_LIBFUZZER=ON -DQUORLA_UNITY=ON -DQUORLA_PCH=ON -DQUORLA_BENCH=OFF \
  -- "$@"
