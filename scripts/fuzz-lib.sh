# Sourced by the fuzz scripts: where the fuzz targets of the test build are
# and where each one's corpus lies in the tree.

# fuzz_exes dir: the fuzz target binaries below dir, one a line, sorted.
fuzz_exes() {
  find "$1" -type f -name 'fuzz_*' -perm -u+x | sort
}

# fuzz_corpus_of root exe: the tree's corpus folder of the target (empty
# when it has none).
fuzz_corpus_of() {
  local root=$1 target
  target=$(basename "$2")
  target=${target#fuzz_}
  find "$root" -path "$root/build" -prune -o -type d -path "*/fuzz/corpus/$target" -print | head -n 1
}
