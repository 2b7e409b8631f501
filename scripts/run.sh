#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release \
  -DQUORLA_TESTS=OFF -DQUORLA_BENCH=OFF -DQUORLA_FUZZ=OFF
exec "$root/build/release/app/quorla" "$@"
