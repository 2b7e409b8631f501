#!/usr/bin/env bash
# fuzz.sh [seconds-for-the-data-decoder] [seconds-for-the-others]: builds
# every fuzz target as a libFuzzer binary (clang, address and undefined
# sanitizers) and runs each for a short while from its seed corpus. New
# inputs go to a scratch folder; the seeds in the tree stay as they are.
# A fixed seed and run count make a run repeatable: what passes here passes
# in CI; the time is only a cap.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
long=${1:-60}
short=${2:-5}
dir="$root/build/fuzz"
CC=clang CXX=clang++ bash "$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORLA_LIBFUZZER=ON -DQUORLA_SANITIZE=ON -DQUORLA_TESTS=OFF -DQUORLA_BENCH=OFF
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
while IFS= read -r exe; do
  name=$(basename "$exe")
  target=${name#fuzz_}
  corpus=$(find "$root" -path "$root/build" -prune -o -type d -path "*/fuzz/corpus/$target" -print | head -n 1)
  secs=$short
  runs=20000
  if [ "$target" = data_decoder ]; then secs=$long; runs=400000; fi
  mkdir -p "$scratch/$target"
  echo "--- $name (${runs} runs, at most ${secs} s)"
  if ! "$exe" -seed=1 -runs="$runs" -max_total_time="$secs" -rss_limit_mb=2048 \
        -artifact_prefix="$scratch/" -print_final_stats=0 \
        "$scratch/$target" ${corpus:+"$corpus"} > "$scratch/$target.log" 2>&1; then
    tail -n 40 "$scratch/$target.log"
    status=1
  fi
done < <(find "$dir" -type f -name 'fuzz_*' -perm -u+x | sort)
exit $status
