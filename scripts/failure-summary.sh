#!/usr/bin/env bash
# failure-summary.sh LOG: the few lines of a long test log that say what
# failed (each assertion's failure and what follows it, the failed cases,
# the sanitizers' first report lines, the fuzzers' faults), so the end of a
# CI run says it even when the log above it is cut.
set -euo pipefail
awk '
  /This plugin does not support/ { next }
  /: Failure$|ERROR: [A-Za-z]+Sanitizer|WARNING: ThreadSanitizer|runtime error:|^==[0-9]+== ?ERROR|deadly signal|^--- .*: FAILED/ { left = 14 }
  left > 0 { print; left--; shown++; next }
  /^\[  FAILED  \]|\*\*\*(Failed|Timeout|Exception)|Test timeout|^=== .*FAILED/ { print; shown++ }
  shown > 400 { print "[... cut: see the log above]"; exit }
' "$1"
