#!/usr/bin/env bash
# fuzz-long.sh [-j jobs] seconds [target...]: fuzzes each target of the test
# build (all when none is named; fuzz_X or X) for the given time from a
# random seed, over its corpus in the tree; the targets whose every input
# reads a whole description or database get a multiple of it (below). What the run finds is minimised
# into that corpus (libFuzzer -merge=1: only inputs that add coverage, none
# above 64 KiB); a crash, leak or hang is kept in build/fuzz-findings/<target>/
# with the seed that found it. At most jobs targets at a time (3). Builds
# nothing: run scripts/build-test.sh first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/fuzz-lib.sh"
jobs=3
if [ "${1:-}" = -j ]; then jobs=$2; shift 2; fi
if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: $0 [-j jobs] seconds [target...]" >&2
  exit 2
fi
export base_secs=$1 root
shift
dir="$root/build/test"
findings="$root/build/fuzz-findings"
export findings
mapfile -t all < <(fuzz_exes "$dir")
exes=()
if [ $# -eq 0 ]; then
  exes=("${all[@]}")
else
  for t in "$@"; do
    t=fuzz_${t#fuzz_}
    found=
    for e in "${all[@]}"; do [ "$(basename "$e")" = "$t" ] && found=$e; done
    if [ -z "$found" ]; then echo "no fuzz target $t in $dir" >&2; exit 2; fi
    exes+=("$found")
  done
fi
if [ ${#exes[@]} -eq 0 ]; then echo "no fuzz target found in $dir" >&2; exit 1; fi

# Inputs a second run at a fraction of the others' here: each builds the
# catalogue meter's description, or opens and checks a database file.
slow_factor() {
  case $1 in
    exchange_file) echo 5 ;;
    database_file | description_file) echo 3 ;;
    *) echo 1 ;;
  esac
}

long_one() {
  local exe=$1 name target corpus seed work before after found secs
  name=$(basename "$exe")
  target=${name#fuzz_}
  secs=$(( base_secs * $(slow_factor "$target") ))
  corpus=$(fuzz_corpus_of "$root" "$exe")
  if [ -z "$corpus" ]; then echo "--- $name: no corpus folder in the tree"; return 1; fi
  seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
  work=$(mktemp -d)
  mkdir -p "$work/new" "$work/findings"
  before=$(ls "$corpus" | wc -l)
  found=0
  "$exe" -seed="$seed" -max_total_time="$secs" -timeout=25 -rss_limit_mb=2048 \
    -artifact_prefix="$work/findings/" -print_final_stats=1 \
    "$work/new" "$corpus" > "$work/run.log" 2>&1 || found=1
  # Only what adds coverage goes in, and never a large file.
  find "$work/new" -type f -size +64k -delete
  "$exe" -merge=1 -timeout=25 -rss_limit_mb=2048 "$corpus" "$work/new" > "$work/merge.log" 2>&1 || true
  find "$corpus" -type f -newer "$work/run.log" -size +64k -delete
  after=$(ls "$corpus" | wc -l)
  if [ "$found" = 1 ] || [ -n "$(ls "$work/findings")" ]; then
    mkdir -p "$findings/$target"
    cp "$work/findings/"* "$findings/$target/" 2>/dev/null || true
    cp "$work/run.log" "$findings/$target/run-$seed.log"
    echo "--- $name: FOUND something (seed $seed), corpus $before -> $after; see $findings/$target"
    grep -m1 -E "ERROR: |SUMMARY: |ALARM: " "$work/run.log" || true
  else
    echo "--- $name: $secs s (seed $seed), corpus $before -> $after"
  fi
  rm -rf "$work"
}
export -f long_one slow_factor fuzz_corpus_of
printf '%s\n' "${exes[@]}" | xargs -P "$jobs" -I{} bash -c 'long_one "$1"' _ {}
