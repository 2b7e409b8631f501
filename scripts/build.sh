#!/usr/bin/env bash
# build.sh <build-dir> [cmake options...] [-- targets...]: configures and
# builds (all targets, or the ones named after --).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/flags.sh"
dir=$1; shift
opts=()
targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = -- ]; then shift; targets=("$@"); break; fi
  opts+=("$1"); shift
done
# The compiler cache serves every checkout: paths below the root are hashed
# as relative ones. Precompiled headers are cached only with these allowances.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
cmake -S "$root" -B "$dir" -G Ninja "${opts[@]}" >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$dir" -j "$quorla_jobs" --target "${targets[@]}"
else
  cmake --build "$dir" -j "$quorla_jobs"
fi
