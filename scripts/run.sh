#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The window needs a display; find out before minutes of building.
have_display() {
  case "${QT_QPA_PLATFORM:-}" in
    offscreen*|minimal*|vnc*|linuxfb*|eglfs*) return 0 ;;
  esac
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    [ -S "${WAYLAND_DISPLAY}" ] || [ -S "${XDG_RUNTIME_DIR:-/nonexistent}/${WAYLAND_DISPLAY}" ] && return 0
  fi
  [ -n "${DISPLAY:-}" ] || return 1
  # A local display ":N" answers on its socket; a remote one is trusted.
  case "$DISPLAY" in
    :*) local n=${DISPLAY#:}; n=${n%%.*}; [ -S "/tmp/.X11-unix/X$n" ] ;;
    *) return 0 ;;
  esac
}
# The database options answer on the terminal and open no window.
needs_window=1
for a in "$@"; do
  case "$a" in --database|--database=*|--database-password|--force) needs_window=0 ;; esac
done
if [ "$needs_window" = 1 ] && ! have_display; then
  if [ -n "${DISPLAY:-}" ]; then why="DISPLAY=$DISPLAY does not answer"; else why="DISPLAY is not set"; fi
  cat >&2 <<EOF
No display to open the program's window on ($why).
Start it from a desktop session, or with a virtual display:
  xvfb-run -a bash scripts/run.sh        (xvfb-run is in Debian's package xvfb)
or without any window, to see that it starts:
  QT_QPA_PLATFORM=offscreen bash scripts/run.sh
EOF
  exit 2
fi

bash "$root/scripts/deps.sh"
bash "$root/scripts/build-program.sh"
exec "$root/build/release/app/quorla" "$@"
