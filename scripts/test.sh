#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer (scripts/build-test.sh) and runs every test,
# the store's on the embedded file and on a private PostgreSQL cluster
# (scripts/pg-test-cluster.sh) alike.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
bash "$root/scripts/build-test.sh"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
source "$root/scripts/flags.sh"
cd "$root/build/test"
# QUORLA_FUZZ_REPLAY=0 leaves the replay of the fuzz corpora to a short fuzz
# run that follows (scripts/fuzz.sh: libFuzzer runs every seed before it
# mutates), as CI does.
only=()
if [ "${QUORLA_FUZZ_REPLAY:-1}" = 0 ]; then only=(-LE '^fuzz$'); fi
# Two tests more than jobs: a third of a test's time is spent waiting (on
# loopback meters, timers, the GUI loop), which another test can use.
bash "$root/scripts/pg-test-cluster.sh" run ctest --output-on-failure -j "$(( quorla_jobs + 2 ))" "${only[@]}"
