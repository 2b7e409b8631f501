#!/usr/bin/env bash
# tsan.sh: builds the tests of the libraries that run threads (and only
# those targets) under ThreadSanitizer and runs them: the threaded
# libraries' tests whole, and of the documents' tests the meter runs (the
# session worker with the link layers' threads beside the GUI thread, our
# simulated meter on loopback). Any report fails the run; scripts/tsan.supp
# holds suppressions for proven false positives outside our code only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/tsan"
labels=(platform base comm_layer comm_physical comm_link dlms_client)
targets=(documents_tests)
for l in "${labels[@]}"; do targets+=("${l}_tests"); done
# The documents' test suites that run meter runs (with or without a prefix
# of parameters, "Links/").
meter_runs=(
  MeterRunTest GuiThreadCheckTest MeterWriteTest AsynchStepsTest ServiceTreeRunTest
  CommunicationJobTest BlockRunTest GroupFieldParamTest GsmPinRunTest FactoryTest TreeCompareTest
)
source "$root/scripts/flags.sh"
bash "$root/scripts/build.sh" "$dir" "${quorla_fast_build[@]}" \
  -DQUORLA_TSAN=ON -DQUORLA_BENCH=OFF -DQUORLA_FUZZ=OFF \
  -- "${targets[@]}"
export TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 history_size=4 suppressions=$root/scripts/tsan.supp ${TSAN_OPTIONS:-}"
cd "$dir"
regex="^($(IFS='|'; echo "${labels[*]}"))\$"
status=0
ctest --output-on-failure -j "$(nproc)" -L "$regex" || status=1
patterns=()
for suite in "${meter_runs[@]}"; do patterns+=("$suite.*" "*/$suite.*"); done
filter=$(IFS=':'; echo "${patterns[*]}")
GTEST_FILTER="$filter" ctest --output-on-failure -j "$(nproc)" -L '^documents$' || status=1
exit $status
