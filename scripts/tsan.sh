#!/usr/bin/env bash
# tsan.sh: builds the tests of the libraries that run threads (and only
# those targets) under ThreadSanitizer and runs them: the DLMS values (a
# decoded value read and freed on several threads), the protocol layers'
# and the DLMS client's threads, the sessions and their dialogs, the
# documents and the device documents (the session worker with the link
# layers' threads beside the GUI thread, our simulated meter on loopback),
# the shell (the trace window, the update check), the test meter (its
# line's thread beside its clients), the windows' library (its worker and
# timers), all of each; and of the whole program's roads the ones that
# app/start/CMakeLists.txt names (THREADS). The GUI ones run offscreen. Any
# report fails the run; scripts/tsan.supp holds suppressions for proven
# false positives inside the GUI toolkit only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/tsan"
labels=(platform base dlms_types comm_layer comm_physical comm_link dlms_client sessions session_dialogs documents shell devicedocs program_start testmeter ui)
targets=()
for l in "${labels[@]}"; do targets+=("${l}_tests"); done
source "$root/scripts/flags.sh"
bash "$root/scripts/build.sh" "$dir" "${quorla_fast_build[@]}" \
  -DQUORLA_TSAN=ON -DQUORLA_BENCH=OFF -DQUORLA_FUZZ=OFF \
  -- "${targets[@]}"
export TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 history_size=4 suppressions=$root/scripts/tsan.supp ${TSAN_OPTIONS:-}"
echo "test programs: ${targets[*]}"
cd "$dir"
regex="^($(IFS='|'; echo "${labels[*]}"))\$"
# As scripts/test.sh: two more than jobs, for the tests' waits.
ctest --output-on-failure -j "$(( quorla_jobs + 2 ))" -L "$regex"
