#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
bash "$root/scripts/build-program.sh"
exec "$root/build/release/app/quorla" "$@"
