#!/usr/bin/env bash
# build-program.sh: builds the program that scripts/run.sh starts, with its
# data files, into build/release (scripts/flags.sh: quorla_program_build).
# Unity batches keep a first build on a small machine within minutes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/flags.sh"
bash "$root/scripts/build.sh" "$root/build/release" "${quorla_program_build[@]}" -- quorla
