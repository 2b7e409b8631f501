#!/usr/bin/env bash
# user-build.sh: builds the program, its tests and its benchmarks as a user
# who builds them gets them (the compiler and options scripts/run.sh uses,
# no sanitizers, no unity batches, and no precompiled header but the test
# framework's for the test sources that begin with it, which changes
# nothing of what they compile: every file has to include what it uses, and
# every library header is compiled on its own too), then starts the program
# once (the start-up test) and gives each benchmark a short run to see that
# it runs. The test programs are run by the sanitizer stages.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/user"
bash "$root/scripts/deps.sh"
source "$root/scripts/flags.sh"
bash "$root/scripts/build.sh" "$dir" "${quorla_release_build[@]}" \
  -DQUORLA_TESTS=ON -DQUORLA_BENCH=ON -DQUORLA_FUZZ=OFF -DQUORLA_UNITY=OFF -DQUORLA_PCH=OFF \
  -DQUORLA_HEADER_CHECK=ON -DQUORLA_TEST_SHARDS=1 \
  -- all quorla_header_check
cd "$dir"
ctest --output-on-failure -L '^startup$'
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
