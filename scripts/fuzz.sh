#!/usr/bin/env bash
# fuzz.sh [seconds-for-the-data-decoder] [seconds-for-the-others]: runs every
# fuzz target of the test build (scripts/build-test.sh: libFuzzer binaries
# under AddressSanitizer and UndefinedBehaviorSanitizer) for a short while
# from its seed corpus, one target per job (QUORLA_JOBS, or one per core).
# New inputs go to a scratch folder; the seeds in the tree stay as they are. A fixed seed and run count
# make a run repeatable: what passes here passes in CI; the time is only a
# cap.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/fuzz-lib.sh"
export long=${1:-60} short=${2:-5} root
dir="$root/build/test"
# .ci/run has built it just before (QUORLA_TEST_BUILT=1).
if [ "${QUORLA_TEST_BUILT:-0}" != 1 ]; then bash "$root/scripts/build-test.sh"; fi
scratch=$(mktemp -d)
export scratch
trap 'rm -rf "$scratch"' EXIT
fuzz_one() {
  local exe=$1 name target corpus secs=$short runs=20000
  name=$(basename "$exe")
  target=${name#fuzz_}
  corpus=$(fuzz_corpus_of "$root" "$exe")
  if [ "$target" = data_decoder ]; then secs=$long; runs=400000; fi
  mkdir -p "$scratch/$target"
  # Most of a short run is the replay of the seeds, in which the entropic
  # schedule's bookkeeping takes a sixth and gains nothing.
  if "$exe" -seed=1 -runs="$runs" -max_total_time="$secs" -entropic=0 -rss_limit_mb=2048 \
       -artifact_prefix="$scratch/" -print_final_stats=0 \
       "$scratch/$target" ${corpus:+"$corpus"} > "$scratch/$target.log" 2>&1; then
    echo "--- $name: ${runs} runs or ${secs} s, no fault"
  else
    echo "--- $name: FAILED"
    tail -n 40 "$scratch/$target.log"
    return 1
  fi
}
export -f fuzz_one fuzz_corpus_of
mapfile -t exes < <(fuzz_exes "$dir")
if [ ${#exes[@]} -eq 0 ]; then
  echo "no fuzz target found in $dir"
  exit 1
fi
source "$root/scripts/flags.sh"
printf '%s\n' "${exes[@]}" | xargs -P "$quorla_jobs" -I{} bash -c 'fuzz_one "$1"' _ {}
