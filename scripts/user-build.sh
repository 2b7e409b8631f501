#!/usr/bin/env bash
# user-build.sh: what a user builds. First the program exactly as
# scripts/run.sh builds it (scripts/build-program.sh), started once as a
# user starts it (app/tests/startup.sh: the start, the shut-down, and a
# start without a data file that names the file). Then the libraries and
# the benchmarks one file at a time, with the program's compiler but
# unoptimised, which takes a third less time (no sanitizers, no unity
# batches, no precompiled header: every source has to include what it
# uses, and every library header is compiled on its own too; the program's
# own build has compiled the code at -O2), and each benchmark given a short
# run to see that it runs (scripts/bench.sh builds them to be measured).
# The test programs are built and run by the sanitizer stages.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
source "$root/scripts/flags.sh"
bash "$root/scripts/build-program.sh"
bash "$root/app/tests/startup.sh" "$root/build/release/app/quorla"
dir="$root/build/user"
bash "$root/scripts/build.sh" "$dir" "${quorla_release_build[@]}" \
  -DQUORLA_TESTS=ON -DQUORLA_BENCH=ON -DQUORLA_FUZZ=OFF -DQUORLA_UNITY=OFF -DQUORLA_PCH=OFF \
  -DQUORLA_HEADER_CHECK=ON -DCMAKE_C_FLAGS_RELEASE="-O0 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O0 -DNDEBUG" \
  -- quorla_user quorla_header_check
status=0
mapfile -t benches < <(find "$dir" -type f -name '*_bench' -perm -u+x | sort)
if [ ${#benches[@]} -eq 0 ]; then
  echo "no benchmark found in $dir"
  exit 1
fi
for exe in "${benches[@]}"; do
  if QT_QPA_PLATFORM=offscreen "$exe" --benchmark_min_time=0.001 > "$dir/$(basename "$exe").smoke.txt" 2>&1; then
    echo "--- $(basename "$exe"): ran"
  else
    echo "--- $(basename "$exe"): FAILED"
    tail -n 40 "$dir/$(basename "$exe").smoke.txt"
    status=1
  fi
done
exit $status
