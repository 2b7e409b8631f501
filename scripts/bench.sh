#!/usr/bin/env bash
# bench.sh [benchmark options...]: builds the benchmarks in Release and runs
# each of them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/bench"
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Release \
  -DQUORLA_TESTS=OFF -DQUORLA_FUZZ=OFF -DQUORLA_BENCH=ON
find "$dir" -type f -name '*_bench' -perm -u+x | sort | while IFS= read -r exe; do
  echo "=== $(basename "$exe")"
  "$exe" "$@"
done
