# helpers.sh: what the command-line tests share; sourced once $home is set.
fail() {
  echo "FAILED: $*"
  cat "$home/out" 2>/dev/null
  exit 1
}
# Waits up to a minute for the condition.
within_a_minute() {
  local i
  for i in $(seq 600); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
