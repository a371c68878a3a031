#!/usr/bin/env bash
# Lists the runtime-library code (the C library, the C++ library, the
# compiler's support code and start-up objects) that dialogue runs of the
# bundled example cases execute, into cmake/dialogue_library_text.txt. The
# build places that code beside the program's own rooms at the front of the
# static executable's text (cmake/dialogue_text.ld.in), so that a dialogue
# run maps a few dense pages of code instead of touching pages all over the
# libraries. Run it again after a change of compiler or C library; a stale
# list costs memory, never correctness (a line that matches nothing is
# ignored, code missing from it stays where the linker puts it).
#
# Traces native runs instruction by instruction (bench/trace_text.c, x86-64
# Linux), some 40 s a run; needs a GNU linker (the link map that tells
# which input section holds each instruction).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-dialogue-text"
list="$root/cmake/dialogue_library_text.txt"

cmake -S "$root" -B "$build" -DZAV_TESTS=OFF -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-Map=$build/zav.map" >/dev/null
rm -f "$build/zav"
cmake --build "$build" --target zav -j2 >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cc -O2 -o "$scratch/trace_text" "$root/bench/trace_text.c"
# Each example twice, a new report and then one rewritten over it; two
# traces at a time.
for case_file in "$root"/examples/*.ZAV; do
  name=$(basename "$case_file" .ZAV)
  mkdir -p "$scratch/$name"
  cp "$case_file" "$scratch/$name/"
  printf '%s\n\n' "$name" >"$scratch/$name/answers"
done
trace_case() {  # name
  (cd "$scratch/$1" && "$scratch/trace_text" "$build/zav" answers >new.trace &&
    "$scratch/trace_text" "$build/zav" answers >rewritten.trace)
}
export -f trace_case
export scratch build
for case_file in "$root"/examples/*.ZAV; do basename "$case_file" .ZAV; done |
  xargs -P 2 -I{} bash -c 'trace_case {}'
# Hexadecimal addresses in numeric order: shorter ones first.
cat "$scratch"/*/*.trace | awk '{ print length($0), $0 }' | sort -u -k1,1n -k2,2 | cut -d' ' -f2 >"$scratch/executed"

{
  echo "# Runtime-library text that dialogue runs of examples/*.ZAV execute, in link"
  echo "# order: ARCHIVE MEMBER SECTION, or OBJECT - SECTION; MEMBER and SECTION may
# be patterns. Made by"
  echo "# bench/dialogue_text.sh with $(c++ --version | head -1) and $(ldd --version | head -1)."
  # The map's input sections of the text output sections, then the executed
  # addresses, both in address order: one walk pairs them.
  awk '
    BEGIN { at = 1 }
    function value(hex,   i, n) {
      n = 0
      hex = tolower(hex)
      sub(/^0x/, "", hex)
      for (i = 1; i <= length(hex); i++) n = n * 16 + index("0123456789abcdef", substr(hex, i, 1)) - 1
      return n
    }
    function add(name, start, size, file) {
      if (size == 0 || file ~ /libzav_|CMakeFiles\//) return
      count++
      section[count] = name; first[count] = start; past[count] = start + size; origin[count] = file
    }
    FNR == NR {
      if ($0 ~ /^\./) in_text = ($1 ~ /^\.text/)
      if (!in_text) next
      if ($0 ~ /^ \.text[^ ]*$/) { pending = $1; next }
      if (pending != "" && NF == 3 && $1 ~ /^0x/ && $2 ~ /^0x/) { add(pending, value($1), value($2), $3); pending = ""; next }
      pending = ""
      if ($0 ~ /^ \.text/ && NF == 4 && $2 ~ /^0x/ && $3 ~ /^0x/) add($1, value($2), value($3), $4)
      next
    }
    {
      address = value($1)
      while (at <= count && address >= past[at]) at++
      if (at > count || address < first[at] || listed[at]) next
      listed[at] = 1
      file = origin[at]
      if (match(file, /\([^()]*\)$/)) {
        member = substr(file, RSTART + 1, RLENGTH - 2)
        archive = substr(file, 1, RSTART - 1)
      } else {
        member = "-"
        archive = file
      }
      sub(/.*\//, "", archive)
      # A string function with variants for several instruction sets: the
      # C library picks one per processor when the program starts, so the
      # processor that runs the program may pick another than this one did.
      # All of them are listed.
      if (member ~ /^[a-z0-9_]+-(sse|ssse|avx|evex)/) {
        sub(/-.*/, "-*.o", member)
        if ((archive, member) in family) next
        family[archive, member] = 1
        print archive, member, ".text*"
        next
      }
      print archive, member, section[at]
    }
  ' "$build/zav.map" "$scratch/executed"
} >"$list"
echo "$(grep -vc '^#' "$list") input sections listed in $list"
