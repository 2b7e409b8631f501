#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
source "$root/scripts/flags.sh"
bash "$root/scripts/build.sh" "$root/build/release" "${quorla_release_build[@]}" \
  -DQUORLA_TESTS=OFF -DQUORLA_BENCH=OFF -DQUORLA_FUZZ=OFF
exec "$root/build/release/app/quorla" "$@"
