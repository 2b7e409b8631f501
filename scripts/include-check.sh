#!/usr/bin/env bash
# include-check.sh <build-dir>: compiles every unit that the build lists
# (<build-dir>/include_check/units.txt, written when it is configured with
# QUORLA_INCLUDE_CHECK: the sources of the libraries, the benchmarks and the
# programs, and the library headers that no source includes first) on its
# own, with the flags its target is compiled with (compile_commands.json),
# parsed only. So a source that leans on an include of another source of its
# unity batch fails here, as does a header that leans on its includers.
#
# Parsing the standard headers is half of it. They are read from a
# precompiled header only where the unit (for a source: the header of its
# own that it includes first) includes every file of that precompiled header
# by itself, so they hide no include that a unit lacks.
#
# Runs the compiles in parallel (QUORLA_JOBS, or one per core) through ninja,
# which also skips the units that did not change since they last passed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
self="$root/scripts/include-check.sh"

# The standard headers of the precompiled tiers, each holding the one
# before: what nine in ten, two in three and one in two of the units
# include all of.
tier1=(string vector string_view unordered_map functional array)
tier2=("${tier1[@]}" stdexcept ostream memory)
tier3=("${tier2[@]}" limits mutex atomic)

# The dependency list of a -M file, one path a line, sorted, without the
# target.
deps_of() {
  tr ' \\' '\n\n' < "$1" | sed -e '/^$/d' -e '/:$/d' | sort -u
}

case "${1:-}" in
--tiers)
  # --tiers <flags file> <dir>: the precompiled tiers for one set of flags.
  flags=$(<"$2"); dir=$3
  mkdir -p "$dir"
  for n in 1 2 3; do
    declare -n list="tier$n"
    printf '#include <%s>\n' "${list[@]}" > "$dir/std$n.h"
    eval "$flags -x c++-header -M -MF '$dir/std$n.d' '$dir/std$n.h'"
    deps_of "$dir/std$n.d" | grep -vxF "$dir/std$n.h" > "$dir/std$n.files"
    eval "$flags -x c++-header '$dir/std$n.h' -o '$dir/std$n.pch'"
  done
  touch "$dir/stamp"
  exit 0
  ;;
--unit)
  # --unit <flags file> <tier dir> <kind> <unit> <first header> <stamp>
  flags=$(<"$2"); tiers=$3; kind=$4; unit=$5; lead=$6; out=$7
  mkdir -p "$(dirname "$out")"
  as=""
  [ "$kind" = header ] && as="-x c++ -Wno-pragma-once-outside-header"
  ref=$unit; refas=$as
  if [ -n "$lead" ]; then ref=$lead; refas="-x c++ -Wno-pragma-once-outside-header"; fi
  eval "$flags $refas -M -MF '$out.ref' '$ref'"
  deps_of "$out.ref" > "$out.files"
  pch="" tier=none
  for n in 3 2 1; do
    if [ -z "$(comm -23 "$tiers/std$n.files" "$out.files")" ]; then
      pch="-include-pch '$tiers/std$n.pch'" tier=std$n
      break
    fi
  done
  rm -f "$out.ref" "$out.files"
  eval "$flags $as -fsyntax-only -MD -MT '$out' -MF '$out.d' $pch '$unit'"
  # The stamp says which precompiled header served.
  echo "$tier" > "$out"
  exit 0
  ;;
esac

build=$(cd "${1:?usage: include-check.sh <build-dir>}" && pwd)
work="$build/include_check"
units="$work/units.txt"
if [ ! -f "$units" ] || [ ! -f "$build/compile_commands.json" ]; then
  echo "$build was not configured with QUORLA_INCLUDE_CHECK=ON" >&2
  exit 2
fi
source "$root/scripts/flags.sh"
mkdir -p "$work/flags"

# Each target's compile command without its object and source, in the
# folder it runs in: "cd <dir> && <compiler and flags>".
awk -v dir="$work/flags" '
  function unjson(s) {
    gsub(/\\\\/, "\001", s); gsub(/\\"/, "\"", s); gsub(/\001/, "\\", s); return s
  }
  /^ *"directory": / { d = $0; sub(/^ *"directory": "/, "", d); sub(/",?$/, "", d); d = unjson(d) }
  /^ *"command": / {
    c = $0; sub(/^ *"command": "/, "", c); sub(/",?$/, "", c); c = unjson(c)
    if (match(c, / -o [^ ]*CMakeFiles\/[^\/]+\.dir\/[^ ]* -c [^ ]+$/)) {
      tail = substr(c, RSTART); c = substr(c, 1, RSTART - 1)
      match(tail, /CMakeFiles\/[^\/]+\.dir\//)
      t = substr(tail, RSTART + 11, RLENGTH - 16)
      if (!(t in seen)) {
        seen[t] = 1
        print "cd \047" d "\047 && " c > (dir "/" t ".cmd")
        close(dir "/" t ".cmd")
      }
    }
  }' "$build/compile_commands.json"

# The sources the build compiles on their own already: those of a target of
# one source, and the first of each unity batch, before which nothing comes.
src_root=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
declare -A alone=()
while IFS= read -r f; do
  if [[ "$f" == */quorla_unity/* ]]; then
    first=$(sed -n 's/^#include "\(.*\)"$/\1/p' "$f" | head -n 1)
    [ -n "$first" ] && alone["$src_root/$first"]=1
  else
    alone["$f"]=1
  fi
done < <(sed -n 's/^ *"file": "\(.*\)",*$/\1/p' "$build/compile_commands.json")

# One ninja edge a unit, after the tiers of its flags.
{
  echo "rule tiers"
  echo "  command = bash $self --tiers \$in \$dir"
  echo "  description = standard headers precompiled for \$in"
  echo "rule unit"
  echo "  command = bash $self --unit \$flags \$tiers \$kind \$in '\$lead' \$out"
  echo "  depfile = \$out.d"
  echo "  deps = gcc"
  echo "  description = on its own: \$in"
  declare -A tierdir=()
  skipped=0
  while IFS=$'\t' read -r target kind unit lead; do
    f="$work/flags/$target.cmd"
    if [ ! -f "$f" ]; then
      echo "include-check: no compile command for $target" >&2
      exit 2
    fi
    if [ -z "${tierdir[$f]:-}" ]; then
      tierdir[$f]="$work/tiers/$(md5sum < "$f" | cut -c1-16)"
      if [ -z "${tierdir[${tierdir[$f]}]:-}" ]; then
        tierdir[${tierdir[$f]}]=1
        echo "build ${tierdir[$f]}/stamp: tiers $f"
        echo "  dir = ${tierdir[$f]}"
      fi
    fi
    if [ "$kind" = source ] && [ -n "${alone[$unit]:-}" ]; then
      skipped=$((skipped + 1))
      continue
    fi
    rel=${unit#"$root"/}
    echo "build $work/done/$rel.ok: unit $unit | ${tierdir[$f]}/stamp"
    echo "  flags = $f"
    echo "  tiers = ${tierdir[$f]}"
    echo "  kind = $kind"
    echo "  lead = $lead"
  done < "$units"
  echo "$skipped" > "$work/skipped"
} > "$work/build.ninja.new"
mv "$work/build.ninja.new" "$work/build.ninja"
echo "include check: $(( $(wc -l < "$units") - $(< "$work/skipped") )) units on their own, $quorla_jobs at a time ($(< "$work/skipped") sources the build compiles on their own already)"
ninja -C "$work" -j "$quorla_jobs" -k 0 --quiet 2>&1 || {
  echo "include check FAILED: the units above do not compile on their own (each file includes what it uses)"
  exit 1
}
echo "include check: every unit compiles on its own"
