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
# by itself, so they hide no include that a unit lacks. What a unit includes
# for certain is read from the sources (an #include outside any #if, of a
# project header in turn, or of a standard header with all that the
# compiler finds it includes), which can only miss an include, never add one.
#
# Runs the compiles in parallel (QUORLA_JOBS, or one per core) through ninja,
# which also skips the units that did not change since they last passed.
# They yield the processor to the tests beside them (nice): a test's wait
# for a meter or a window comes first, the compiles take what is left.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
self="$root/scripts/include-check.sh"

# The standard headers of the precompiled tiers, each holding the one
# before: what nine in ten, two in three and one in two of the units
# include all of; and with them the test framework's header, which nearly
# every test includes.
tier1=(string vector string_view unordered_map functional array)
tier2=("${tier1[@]}" stdexcept ostream memory)
tier3=("${tier2[@]}" limits mutex atomic)
tier4=("${tier3[@]}" gtest/gtest.h)

# The dependency list of a -M file, one path a line, sorted, without the
# target.
deps_of() {
  tr ' \\' '\n\n' < "$1" | sed -e '/^$/d' -e '/:$/d' | sort -u
}

case "${1:-}" in
--pch)
  # --pch <flags file> <dir>: the precompiled tiers for one set of flags, and
  # the files each of them includes (<dir>/std<n>.files).
  flags=$(<"$2"); dir=$3
  mkdir -p "$dir"
  for n in 1 2 3 4; do
    declare -n list="tier$n"
    printf '#include <%s>\n' "${list[@]}" > "$dir/std$n.h"
    eval "$flags -x c++-header -M -MF '$dir/std$n.d' '$dir/std$n.h'"
    deps_of "$dir/std$n.d" | grep -vxF "$dir/std$n.h" > "$dir/std$n.files"
    # Templates instantiated once here, not again in every unit.
    eval "$flags -fpch-instantiate-templates -x c++-header '$dir/std$n.h' -o '$dir/std$n.pch'"
  done
  touch "$dir/stamp"
  exit 0
  ;;
--names)
  # --names <flags file> <dir> <names>: every file that each of the header
  # names includes (<dir>/names.map: "name<TAB>file" lines).
  flags=$(<"$2"); dir=$3; names=$4
  mkdir -p "$dir"
  # One compiler run for all names; a name it cannot find maps to nothing.
  rm -rf "$dir/names"; mkdir -p "$dir/names"
  i=0
  while IFS= read -r name; do
    i=$((i + 1))
    printf '#include <%s>\n' "$name" > "$dir/names/$i.h"
  done < "$names"
  : > "$dir/names.map"
  if [ "$i" -gt 0 ]; then
    { eval "$flags -x c++-header -M $(seq -f "'$dir/names/%g.h'" 1 "$i" | tr '\n' ' ')" 2>/dev/null || true; } |
      awk -v names="$names" -v dir="$dir/names/" '
        BEGIN { while ((getline n < names) > 0) name[++k] = n }
        { gsub(/\\$/, "") }
        /^[^ ]*\.o:/ { cur = $1; sub(/\.o:$/, "", cur); cur = name[cur]; $1 = "" }
        { for (j = 1; j <= NF; j++) if ($j != "" && index($j, dir) != 1) print cur "\t" $j }' > "$dir/names.map"
  fi
  touch "$dir/stamp"
  exit 0
  ;;
--unit)
  # --unit <flags file> <tier dir> <kind> <unit> <tier> <stamp>
  flags=$(<"$2"); tiers=$3; kind=$4; unit=$5; tier=$6; out=$7
  mkdir -p "$(dirname "$out")"
  as=""
  [ "$kind" = header ] && as="-x c++ -Wno-pragma-once-outside-header"
  pch=""
  [ "$tier" != none ] && pch="-include-pch '$tiers/$tier.pch'"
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
rm -f "$work/pch-sources"

# Each target's compile command without its object and source, in the
# folder it runs in: "cd <dir> && <compiler and flags>".
awk -v dir="$work/flags" '
  function unjson(s) {
    gsub(/\\\\/, "\001", s); gsub(/\\"/, "\"", s); gsub(/\001/, "\\", s); return s
  }
  /^ *"directory": / { d = $0; sub(/^ *"directory": "/, "", d); sub(/",?$/, "", d); d = unjson(d) }
  /^ *"command": / {
    c = $0; sub(/^ *"command": "/, "", c); sub(/",?$/, "", c); c = unjson(c)
    # The precompiled header of a target would hide what its units lack:
    # its own compile is left out, and its use taken from the flags.
    if (c ~ /cmake_pch\.hxx\.cxx$/) next
    pch = gsub(/ -Xclang -include-pch -Xclang [^ ]+| -Xclang -include -Xclang [^ ]+| -Winvalid-pch/, "", c)
    if (match(c, / -o [^ ]*CMakeFiles\/[^\/]+\.dir\/[^ ]* -c [^ ]+$/)) {
      tail = substr(c, RSTART); c = substr(c, 1, RSTART - 1)
      if (pch) print substr(tail, match(tail, / -c /) + 4) > (dir "/../pch-sources")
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
# one source, and the first of each unity batch, before which nothing comes;
# not where a precompiled header came first.
src_root=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
declare -A alone=() pch_sources=()
if [ -f "$work/pch-sources" ]; then
  while IFS= read -r f; do pch_sources["$f"]=1; done < "$work/pch-sources"
fi
while IFS= read -r f; do
  if [ -n "${pch_sources[$f]:-}" ]; then
    continue
  elif [[ "$f" == */quorla_unity/* ]]; then
    first=$(sed -n 's/^#include "\(.*\)"$/\1/p' "$f" | head -n 1)
    [ -n "$first" ] && alone["$src_root/$first"]=1
  else
    alone["$f"]=1
  fi
done < <(sed -n 's/^ *"file": "\(.*\)",*$/\1/p' "$build/compile_commands.json")

# What each unit includes for certain (for a source: its first header):
# "<file><TAB><header names>" lines.
awk -F'\t' '{ print ($4 != "" ? $4 : $3) }' "$units" |
  awk -v root="$src_root" '
    function exists(p,   line, r) {
      if (p in ex) return ex[p]
      r = (getline line < p) >= 0
      close(p)
      return ex[p] = r
    }
    function scan(f,   line, depth, inc, cand, d) {
      scanned[f] = 1
      std[f] = ""; kids[f] = ""
      d = f; sub(/\/[^\/]*$/, "", d)
      while ((getline line < f) > 0) {
        if (line !~ /^[ \t]*#/) continue
        if (line ~ /^[ \t]*#[ \t]*if/) { depth++; continue }
        if (line ~ /^[ \t]*#[ \t]*endif/) { depth--; continue }
        if (depth != 0) continue
        if (match(line, /^[ \t]*#[ \t]*include[ \t]*<[^>]+>/)) {
          inc = substr(line, RSTART, RLENGTH); sub(/^[^<]*</, "", inc); sub(/>$/, "", inc)
          std[f] = std[f] " " inc
        } else if (match(line, /^[ \t]*#[ \t]*include[ \t]*"[^"]+"/)) {
          inc = substr(line, RSTART, RLENGTH); sub(/^[^"]*"/, "", inc); sub(/"$/, "", inc)
          if (inc ~ /(^|\/)\.\.?\//) continue
          cand = d "/" inc
          if (!exists(cand)) { cand = root "/" inc; if (!exists(cand)) continue }
          kids[f] = kids[f] " " cand
        }
      }
      close(f)
    }
    # A file on an include cycle contributes what was read so far: less,
    # never more.
    function reach(f,   out, n, i, parts) {
      if (f in done) return done[f]
      if (f in busy) return ""
      busy[f] = 1
      if (!(f in scanned)) scan(f)
      out = std[f]
      n = split(kids[f], parts, " ")
      for (i = 1; i <= n; i++) out = out " " reach(parts[i])
      delete busy[f]
      return done[f] = out
    }
    { print $0 "\t" reach($0) }' > "$work/reach.txt"

# The tiers of each set of flags, then one ninja edge a unit with the
# highest tier whose every file it includes for certain.
#
# Most targets' flags differ only where the standard headers cannot tell:
# the include paths, the project's and the toolkits' own macros, a token
# given twice. So the header names are mapped once for each state the
# preprocessor starts from (the macros the compiler defines with those
# flags, but the project's own, and the include paths), and the tiers are
# precompiled once for each set of flags without the include paths and the
# project's and toolkits' macros (the test framework's own count: its
# header is precompiled too); of the optimisation level and of PIC or
# PIE only the last counts, as for the compiler. A set that the compiler
# finds does not fit a unit's flags fails that unit's compile, never passes
# it.
declare -A pchdir=() namesdir=()
# pch_flags <flags file>: the flags the tiers are precompiled with.
pch_flags() {
  awk -v dir="$build" '
    {
      n = split($0, t, " ")
      for (i = 1; i <= n && t[i] != "&&"; i++) ;
      out = ""; opt = ""; pic = ""
      for (i++; i <= n; i++) {
        tok = t[i]
        if (tok == "-isystem") { i++; continue }
        if (tok ~ /^-I/ || tok ~ /^-D(QUORLA_|QT_)/) continue
        if (tok ~ /^-O/) { opt = tok; continue }
        if (tok ~ /^-f(no-)?(PIC|PIE|pic|pie)$/) { pic = tok; continue }
        if (tok in seen) continue
        seen[tok] = 1
        out = out " " tok
      }
      print "cd \047" dir "\047 &&" out (opt != "" ? " " opt : "") (pic != "" ? " " pic : "")
    }' "$1"
}
# preprocessor_state <flags file>: what the names' mapping depends on.
preprocessor_state() {
  local flags
  flags=$(<"$1")
  eval "$flags -x c++ -dM -E /dev/null" | grep -vE '^#define (QUORLA_|QT_TESTCASE_)' | LC_ALL=C sort
  tr ' ' '\n' < "$1" | awk '/^-(I|isystem|iquote|idirafter|include|nostd)/ { print; if ($0 ~ /^-(isystem|iquote|idirafter|include)$/) want = 1; next } want { print; want = 0 }'
}
tier_edges() {
  echo "rule pch"
  echo "  command = bash $self --pch \$in \$dir"
  echo "  description = standard headers precompiled for \$in"
  echo "rule names"
  echo "  command = bash $self --names \$in \$dir \$dir.names"
  echo "  description = header names mapped for \$in"
  local d
  local -A all=()
  for d in "${pchdir[@]}"; do all[$d]=pch; done
  for d in "${namesdir[@]}"; do all[$d]=names; done
  for d in "${!all[@]}"; do
    if [ "${all[$d]}" = names ]; then
      echo "build $d/stamp: names $d.cmd | $d.names"
    else
      # The tiers' lists are in this script.
      echo "build $d/stamp: pch $d.cmd | $self"
    fi
    echo "  dir = $d"
  done
  echo "build tiers: phony $(printf '%s/stamp ' "${!all[@]}")"
}
mkdir -p "$work/tiers"
while IFS=$'\t' read -r target kind unit lead; do
  f="$work/flags/$target.cmd"
  if [ ! -f "$f" ]; then
    echo "include-check: no compile command for $target" >&2
    exit 2
  fi
  [ -z "${pchdir[$f]:-}" ] || continue
  text=$(pch_flags "$f")
  d="$work/tiers/pch-$(md5sum <<< "$text" | cut -c1-16)"
  # Unchanged text keeps its time, so that ninja makes nothing again.
  [ -f "$d.cmd" ] && [ "$(<"$d.cmd")" = "$text" ] || printf '%s\n' "$text" > "$d.cmd"
  pchdir[$f]=$d
  d="$work/tiers/names-$(preprocessor_state "$f" | md5sum | cut -c1-16)"
  [ -f "$d.cmd" ] || cp "$f" "$d.cmd"
  namesdir[$f]=$d
done < "$units"
for f in "${!pchdir[@]}"; do printf '%s\t%s\t%s\n' "$f" "${pchdir[$f]}" "${namesdir[$f]}"; done > "$work/tierdirs.txt"
# Each state maps only the header names that its own units reach: the
# toolkit's headers, the most costly to map, only where they can be found.
for d in "${namesdir[@]}"; do : > "$d.names.new"; done
paste "$units" <(cut -f2 "$work/reach.txt") | awk -F'\t' -v flags="$work/flags/" '
  FNR == NR { namesof[$1] = $3; next }
  {
    d = namesof[flags $1 ".cmd"]
    n = split($5, names, " ")
    for (i = 1; i <= n; i++) if (!((d, names[i]) in seen)) { seen[d, names[i]] = 1; print names[i] > (d ".names.new") }
  }' "$work/tierdirs.txt" -
for d in "${namesdir[@]}"; do
  [ -f "$d.names.new" ] || continue
  LC_ALL=C sort -o "$d.names.new" "$d.names.new"
  if cmp -s "$d.names.new" "$d.names"; then rm "$d.names.new"; else mv "$d.names.new" "$d.names"; fi
done
tier_edges > "$work/build.ninja.new"
mv "$work/build.ninja.new" "$work/build.ninja"
nice -n 10 ninja -C "$work" -j "$quorla_jobs" --quiet tiers

paste "$units" <(cut -f2 "$work/reach.txt") | awk -F'\t' -v flags="$work/flags/" '
  function load(pch, names,   line, t, k) {
    if (!(names in mapped)) {
      mapped[names] = 1
      while ((getline line < (names "/names.map")) > 0) {
        split(line, p, "\t"); files[names, p[1]] = files[names, p[1]] "\n" p[2]
      }
      close(names "/names.map")
    }
    if (!(pch in tiers)) {
      tiers[pch] = 1
      for (t = 1; t <= 4; t++) {
        k = 0
        while ((getline line < (pch "/std" t ".files")) > 0) tf[pch, t, ++k] = line
        close(pch "/std" t ".files")
        tn[pch, t] = k
      }
    }
  }
  FNR == NR { pchof[$1] = $2; namesof[$1] = $3; next }
  {
    dir = pchof[flags $1 ".cmd"]; nd = namesof[flags $1 ".cmd"]
    load(dir, nd)
    delete have
    n = split($5, names, " ")
    for (i = 1; i <= n; i++) {
      m = split(files[nd, names[i]], fl, "\n")
      for (j = 1; j <= m; j++) have[fl[j]] = 1
    }
    best = "none"
    for (t = 4; t >= 1; t--) {
      ok = tn[dir, t] > 0
      for (k = 1; ok && k <= tn[dir, t]; k++) if (!(tf[dir, t, k] in have)) { ok = 0; break }
      if (ok) { best = "std" t; break }
    }
    print dir "\t" $2 "\t" $3 "\t" $1 "\t" best
  }' "$work/tierdirs.txt" - > "$work/tiered.txt"

{
  tier_edges
  echo "rule unit"
  echo "  command = bash $self --unit \$flags \$tiers \$kind \$in \$tier \$out"
  echo "  depfile = \$out.d"
  echo "  deps = gcc"
  echo "  description = on its own: \$in"
  skipped=0
  while IFS=$'\t' read -r dir kind unit target tier; do
    if [ "$kind" = source ] && [ -n "${alone[$unit]:-}" ]; then
      skipped=$((skipped + 1))
      continue
    fi
    rel=${unit#"$root"/}
    echo "build $work/done/$rel.ok: unit $unit | $dir/stamp"
    echo "  flags = $work/flags/$target.cmd"
    echo "  tiers = $dir"
    echo "  kind = $kind"
    echo "  tier = $tier"
  done < "$work/tiered.txt"
  echo "$skipped" > "$work/skipped"
} > "$work/build.ninja.new"
mv "$work/build.ninja.new" "$work/build.ninja"
echo "include check: $(( $(wc -l < "$units") - $(< "$work/skipped") )) units on their own, $quorla_jobs at a time ($(< "$work/skipped") sources the build compiles on their own already)"
nice -n 10 ninja -C "$work" -j "$quorla_jobs" -k 0 --quiet 2>&1 || {
  echo "include check FAILED: the units above do not compile on their own (each file includes what it uses)"
  exit 1
}
echo "include check: every unit compiles on its own"
