#!/usr/bin/env bash
# user-build.sh: the program exactly as scripts/run.sh builds it
# (scripts/build-program.sh), started once as a user starts it
# (app/tests/startup.sh: the start, the shut-down, and a start without a
# data file that names the file). That the benchmarks run, the test build
# checks (the tests *_bench_runs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
bash "$root/scripts/build-program.sh"
bash "$root/app/tests/startup.sh" "$root/build/release/app/quorla"
