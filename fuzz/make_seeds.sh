#!/usr/bin/env bash
# Writes the seed corpora under fuzz/seeds/<target>/ from the program's own
# format texts (src/dispatch/, its report/ above all) and from the example cases (examples/
# and tests/conformance/*/input/). Each seed is named after its kind and a
# hash of its bytes, so running this again adds nothing twice.
set -euo pipefail
export LC_ALL=C

fuzz_dir=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$fuzz_dir")
seeds=$fuzz_dir/seeds
mkdir -p "$seeds/fuzz_format" "$seeds/fuzz_numeric_input" "$seeds/fuzz_whole_run" "$seeds/fuzz_command_line"

case_files=("$root"/examples/*.ZAV "$root"/tests/conformance/*/input/*.ZAV)
program_sources=("$root"/src/dispatch/*.cpp "$root"/src/dispatch/*.h
                 "$root"/src/dispatch/report/*.cpp "$root"/src/dispatch/report/*.h)

# seed TARGET KIND: stores standard input as one seed.
seed() {
  local target=$1 kind=$2 tmp
  tmp=$(mktemp)
  cat >"$tmp"
  local hash
  hash=$(md5sum "$tmp" | cut -c1-10)
  mv "$tmp" "$seeds/$target/$kind-$hash"
}

byte() { printf "\\x$(printf '%02x' "$1")"; }

# ---- format target: control byte, format, LF, items, LF, records ----
paste -d '\n' <(awk -f "$fuzz_dir/format_texts.awk" "${program_sources[@]}") \
              <(awk -f "$fuzz_dir/format_texts.awk" "${program_sources[@]}" |
                awk -f "$fuzz_dir/format_items.awk") |
while IFS= read -r format && IFS= read -r items; do
  { byte 0; printf '%s\n%s\n' "$format" "$items"; } | seed fuzz_format write
done

read_seed() {  # CONTROL FORMAT ITEMS, records on standard input
  { byte "$1"; printf '%s\n%s\n' "$2" "$3"; cat; } | seed fuzz_format read
}
for file in "${case_files[@]}"; do
  sed -n '1,2p' "$file" | read_seed 5 '(A80)' 'b80;'
  sed -n '3p' "$file" | read_seed 1 '(3I8, 2F8.4)' 'i0;i0;i0;d0;d0;'
  sed -n '5,8p' "$file" | read_seed 13 '(I4,2F6.2,3F8.4)' 'i0;d0;d0;d0;d0;d0;'
  tail -n 4 "$file" | read_seed 13 '(8F10.6)' 'd0;d0;d0;d0;d0;d0;d0;d0;'
done
printf 'S\n' | read_seed 17 '(A1)' 'b1;'
printf '       3       0      50\n1,2,3,100.0,0.5\n' | read_seed 5 '(3I8, 2F8.4)' 'i0;i0;i0;d0;d0;'
printf '12345678,9\n' | read_seed 1 '(3I8)' 'i0;i0;i0;'
printf '1 2 3\n4 5 6\n' | read_seed 1 '(I2,2(I3))' 'i0;i0;i0;i0;i0;'

# ---- numeric target: d, then the field ----
numeric() { { byte "$1"; printf '%s' "$2"; } | seed fuzz_numeric_input field; }
for file in "${case_files[@]}"; do
  general=$(sed -n '3p' "$file" | tr -d '\r')
  plant=$(sed -n '5p' "$file" | tr -d '\r')
  loss=$(tail -n 1 "$file" | tr -d '\r')
  numeric 0 "$(cut -c1-8 <<<"$general")"
  numeric 4 "$(cut -c25-32 <<<"$general")"
  numeric 4 "$(cut -c33-40 <<<"$general")"
  numeric 2 "$(cut -c5-10 <<<"$plant")"
  numeric 4 "$(cut -c17-24 <<<"$plant")"
  numeric 6 "$(cut -c1-10 <<<"$loss")"
done
while IFS='|' read -r d field; do
  numeric "$d" "$field"
done <<'EOF'
4|     1.5
4|      15
4|1 5
4|15E2
4|1.5D1
4|-.5
4|.
4|-
0|+
0|+  
0|1.0
0|2147483647
0|2147483648
0|-2147483648
0|1 2
6|1e999
6|1e-999
6|INF
6|-Infinity
6|NaN
6|nan(1)
6|INFX
6|in f
4|1.5E
4|1.5E+
4|1.5+
4|1.5E+ 
4|E5
4|-0
4|-.0
244|1E99999
6|	1
EOF

# ---- whole-run target: flags, answer, LF, case data file ----
run_seed() {  # FLAGS ANSWER FILE
  { byte "$1"; printf '%s\n' "$2"; cat "$3"; } | seed fuzz_whole_run run
}
for file in "${case_files[@]}"; do
  run_seed 0 "$(basename "$file" .ZAV)" "$file"
done
ejemplo=$root/examples/EJEMPLO.ZAV
run_seed 2 EJEMPLO "$ejemplo"     # the console input ends before the key line
run_seed 4 EJEMPLO "$ejemplo"     # console lines end in CR LF
run_seed 8 EJEMPLO "$ejemplo"     # an older, longer report is there
run_seed 1 CASO "$ejemplo"        # typed answer that names the data file
run_seed 1 NOEXISTE "$ejemplo"    # typed answer naming a missing file
run_seed 1 CASO.ZAV "$ejemplo"    # the extension is added once more
run_seed 1 "   " "$ejemplo"       # all-blank answer
run_seed 1 AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA "$ejemplo"  # 31 characters

# ---- command-line target: arguments, LF, then a whole-run plan (flags,
# answer, LF, case data file); the answer is the load curve of "@curve",
# its lines separated by ';' (or by '|' for "@table") ----
command_seed() {  # ARGUMENTS ANSWER FILE
  { printf '%s\n' "$1"; byte 1; printf '%s\n' "$2"; cat "$3"; } | seed fuzz_command_line command
}
for file in "$root"/examples/*.ZAV; do
  command_seed "" CASO "$file"
  command_seed "--json" CASO "$file"
done
limite=$root/examples/LIMITE.ZAV
command_seed "--pd 300" CASO "$ejemplo"
command_seed "--json --pd=450.5" CASO "$ejemplo"
command_seed "--pd 200:650:50" CASO "$limite"
command_seed "--json --pd 1.2e1:1.4e1:0.5e0" CASO "$root/examples/OCHO.ZAV"
command_seed "--pd 0.1:0.3:0.1" CASO "$ejemplo"
command_seed "--pd 1D2:3.5D2:1D2" CASO "$ejemplo"
command_seed "--pd -" CASO "$ejemplo"
command_seed "--pd 1e294:1e294:0.000000000000001" CASO "$ejemplo"
command_seed "--pd-file @curve" "# day;300;;400.5;450" "$ejemplo"
command_seed "--json --pd-file @curve" "hour,PD;1,300;2,350" "$limite"
command_seed "--pd-file @curve" "300;abc" "$ejemplo"
command_seed "--pd 1.5+2" CASO "$ejemplo"
command_seed "--pd 1.5+2:2+2:25" CASO "$ejemplo"
command_seed "--pd-file @table" $'\xef\xbb\xbfhora;PD|1;300,5|2;350' "$ejemplo"
command_seed "--json --pd-file @curve" "hour,PD,PD;1,300,400" "$limite"
command_seed "--bogus" CASO "$ejemplo"
command_seed "--help" CASO "$ejemplo"
command_seed "CASO NOHAY" CASO "$ejemplo"
command_seed "@blocked CASO" CASO "$ejemplo"
command_seed "--json @blocked NOHAY CASO" CASO "$limite"
