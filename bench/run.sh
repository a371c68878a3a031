#!/usr/bin/env bash
# Builds the benchmarks in build-bench/ and runs them:
#   1. the whole runs of examples/OCHO.ZAV and of the conformance case
#      ex-losses-400 against minimal reference programs that leave the same
#      traces (wall time, instructions, instructions before main, and
#      peak memory as the kilobytes resident when the run exits, a figure
#      with no target);
#   2. the growth of a loss-aware iteration that never converges, with
#      MAXITE 1,000 and 100,000 (time and instructions per iteration);
#   3. the F and E output editors against snprintf;
#   4. each operation of the extended type against the hardware long double;
#   5. one record of each of the report's statement shapes against snprintf
#      with the equivalent C format (instructions per record, wall time);
#   6. sweeps and load curves (instructions per row).
# Needs valgrind for the instruction counts; strace, when present, checks
# that the reference makes the same reads, writes and commits.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
bench="$build/bench"
whole_run_rounds=${WHOLE_RUN_ROUNDS:-201}
editing_values=${EDITING_VALUES:-200000}

cmake -S "$root" -B "$build" -DZAV_BENCH=ON -DZAV_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 >"$build/bench-build.log" 2>&1 || {
  cat "$build/bench-build.log"
  exit 1
}

scratch=$(mktemp -d "$bench/scratch.XXXXXX")
memory_scratch=""
cleanup() {
  rm -rf "$scratch"
  if [ -n "$memory_scratch" ]; then rm -rf "$memory_scratch"; fi
}
trap cleanup EXIT

echo "Machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Compiler: $(c++ --version | head -1)"

# Total instructions of a run, and those spent inside main.
instructions() {  # dir program input [callgrind options...]
  local dir=$1 program=$2 input=$3
  shift 3
  (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" "$program" <"$input" \
    2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
}
instructions_in_main() {
  instructions "$@" --collect-atstart=no --toggle-collect=main
}
# The kilobytes a run keeps resident, the most of three runs, counted
# exactly from its page tables as it exits.
resident() {  # dir input program
  local most=0 kb
  for _ in 1 2 3; do
    kb=$("$bench/resident_at_exit" "$1" "$2" "$3")
    if [ "$kb" -gt "$most" ]; then most=$kb; fi
  done
  echo "$most"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v r="$1" -v limit="$2" 'BEGIN { print (r <= limit ? "met" : "MISSED") }'; }

# The read, write, commit and cut calls of a run, per descriptor in order.
system_calls() {  # dir program input
  (cd "$1" && strace -o "$scratch/calls.txt" -e trace=read,write,fdatasync,ftruncate "$2" <"$3" >/dev/null 2>&1)
  grep -v 'ELF' "$scratch/calls.txt" |
    sed -nE 's/^(read|write)\(([0-9]+), .*\) += ([0-9]+)$/\2 \1 \3/p; s/^fdatasync\(([0-9]+)\).*/\1 fdatasync/p; s/^ftruncate\(([0-9]+), ([0-9]+)\).*/\1 ftruncate \2/p' |
    sort -s -n -k1,1
}

# One whole run of a case against its minimal reference: the same reads,
# writes and commits, wall time, instructions, peak memory.
whole_run() {  # title name case_file expected_report reference reference_dynamic
  local title=$1 name=$2 case_file=$3 expected_report=$4
  local dir="$scratch/$name"
  echo
  echo "== $title =="
  mkdir -p "$dir"
  cp "$case_file" "$dir/"
  printf '%s\n\n' "$name" >"$dir/answers"
  local programs=("$build/zav" "$5" "$6" "$bench/zav_dynamic")
  local labels=("program (static, as built)" "minimal reference, static" "minimal reference, dynamic"
    "program linked dynamically")

  if command -v strace >/dev/null; then
    for state in "new report" "older report"; do
      if [ "$state" = "new report" ]; then rm -f "$dir/$name.SAL"; fi
      ours=$(system_calls "$dir" "$build/zav" "$dir/answers")
      if [ "$state" = "new report" ]; then rm -f "$dir/$name.SAL"; fi
      reference=$(system_calls "$dir" "$5" "$dir/answers")
      if [ "$ours" = "$reference" ]; then same=yes; else same=NO; fi
      echo "Reference makes the same reads, writes, commits and cuts ($state): $same"
    done
  fi
  cmp -s "$dir/$name.SAL" "$expected_report" || {
    echo "the report differs from $expected_report" >&2
    exit 1
  }

  local -A wall_disk wall_memory rss total in_main
  while read -r program median _ _; do
    wall_disk[$program]=$median
  done < <("$bench/run_timer" "$whole_run_rounds" "$dir" "$dir/answers" "${programs[@]}")
  for program in "${programs[@]}"; do
    rss[$program]=$(resident "$dir" "$dir/answers" "$program")
  done
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    [ -n "$memory_scratch" ] || memory_scratch=$(mktemp -d /dev/shm/zav-bench.XXXXXX)
    mkdir -p "$memory_scratch/$name"
    cp "$dir/$name.ZAV" "$dir/answers" "$memory_scratch/$name/"
    while read -r program median _ _; do
      wall_memory[$program]=$median
    done < <("$bench/run_timer" "$whole_run_rounds" "$memory_scratch/$name" "$memory_scratch/$name/answers" \
      "${programs[@]}")
  fi

  for program in "${programs[@]}"; do
    total[$program]=$(instructions "$dir" "$program" "$dir/answers")
    in_main[$program]=$(instructions_in_main "$dir" "$program" "$dir/answers")
  done

  local reference=$5
  echo "Wall time: median of $whole_run_rounds runs (fork to exit), disk and memory file system;"
  echo "ratios against the static minimal reference."
  printf '%-28s %9s %6s %9s %6s %11s %6s %11s %9s %6s\n' "" "disk ms" "x" "memory ms" "x" \
    "instr." "x" "before main" "res. KB" "x"
  for i in "${!programs[@]}"; do
    p=${programs[$i]}
    memory=${wall_memory[$p]:-0}
    printf '%-28s %9.3f %6s %9.3f %6s %11d %6s %11d %9d %6s\n' "${labels[$i]}" \
      "${wall_disk[$p]}" "$(ratio "${wall_disk[$p]}" "${wall_disk[$reference]}")" \
      "$memory" "$(ratio "$memory" "${wall_memory[$reference]:-1}")" \
      "${total[$p]}" "$(ratio "${total[$p]}" "${total[$reference]}")" \
      "$((total[$p] - in_main[$p]))" "${rss[$p]}" "$(ratio "${rss[$p]}" "${rss[$reference]}")"
  done
  zav="$build/zav"
  echo "Targets for the program as built: wall <= 1.1x $(verdict "$(ratio "${wall_disk[$zav]}" "${wall_disk[$reference]}")" 1.1)," \
    "instructions <= 6x $(verdict "$(ratio "${total[$zav]}" "${total[$reference]}")" 6)"
  echo "Where the program spends its instructions inside main (self cost, static build):"
  (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file="$scratch/profile" --collect-atstart=no \
    --toggle-collect=main "$build/zav" <answers >/dev/null 2>&1)
  callgrind_annotate "$scratch/profile" 2>/dev/null | sed -n '/file:function/,$p' | sed -n '3,12p' |
    sed -E 's/ \[[^]]*\]$//; s/\?\?\?://' | cut -c1-110
}

whole_run "1. Whole run of OCHO (8 plants with losses)" OCHO "$root/examples/OCHO.ZAV" \
  "$root/examples/expected/OCHO.SAL" "$bench/minimal_report_ocho" "$bench/minimal_report_ocho_dynamic"
losses="$root/tests/conformance/ex-losses-400"
whole_run "1b. Whole run of ex-losses-400 (2 plants with losses)" EJEMPLO "$losses/input/EJEMPLO.ZAV" \
  "$losses/expected/files/EJEMPLO.SAL" "$bench/minimal_report_losses" "$bench/minimal_report_losses_dynamic"

echo
echo "== 2. Growth: a loss-aware iteration that never converges =="
# One plant whose demand is exactly the most it can deliver through its
# losses: with B11 = 0.0005 1/MW the delivered power PG - B11*PG^2 peaks at
# 1/(4*B11) = 500 MW, reached only as LAMBDA grows without bound. The
# balance tends to zero but never reaches it, so with TOLE = 0 every
# iteration up to MAXITE runs. (A case with a solution stops early: once
# LAMBDA reaches the resolution of its 4 bytes, two equal LAMBDAs make the
# secant step 0/0 and the balance that is not a number ends the loop.)
# The lossless dispatch is exact: LAMBDA = 2*A*PD + B = 500, PG = PD.
write_growth_case() {  # file maxite
  {
    echo "CRECIMIENTO: UNA PLANTA, DEMANDA IGUAL AL MAXIMO ENTREGABLE"
    echo "EL BALANCE TIENDE A CERO SIN ALCANZARLO"
    printf '%8d%8d%8d%8s%8s\n' 1 1 "$2" 0.0000 500.0
    echo "NUM.PGMIN PGMAX  COEF A  COEF B  COEF C"
    printf '%4d%6s%6s%8s%8s%8s\n' 1 1.00 999.99 0.5000 0.0000 100.0000
    echo "COEFICIENTES DE PERDIDAS B(I,J) EN 1/MW"
    printf '%10s\n' 0.000500
  } >"$1"
}
growth="$scratch/growth"
mkdir -p "$growth"
growth_dirs=("$growth")
if [ -n "$memory_scratch" ]; then
  mkdir -p "$memory_scratch/growth"
  growth_dirs+=("$memory_scratch/growth")
fi
declare -A growth_wall growth_rss growth_instructions
for maxite in 2 1000 10000 100000; do
  name="CRECE$maxite"
  write_growth_case "$growth/$name.ZAV" "$maxite"
  printf '%s\n\n' "$name" >"$growth/$name.answers"
  (cd "$growth" && "$build/zav" <"$name.answers" >/dev/null)
  iterations=$(grep -c '^ ITERACION ' "$growth/$name.SAL" || true)
  if [ "$iterations" -ne $((maxite - 1)) ] || ! tail -1 "$growth/$name.SAL" | grep -q 'SIN CONVERGENCIA'; then
    echo "MAXITE $maxite: $iterations iterations, expected $((maxite - 1)) without convergence" >&2
    exit 1
  fi
  if [ "$maxite" -le 10000 ]; then
    growth_instructions[$maxite]=$(instructions "$growth" "$build/zav" "$growth/$name.answers")
  fi
  [ "$maxite" -ne 10000 ] || continue
  rounds=$([ "$maxite" -ge 100000 ] && echo 3 || echo 51)
  for dir in "${growth_dirs[@]}"; do
    [ "$dir" = "$growth" ] || cp "$growth/$name.ZAV" "$growth/$name.answers" "$dir/"
    read -r _ wall _ _ < <("$bench/run_timer" "$rounds" "$dir" "$dir/$name.answers" "$build/zav")
    growth_wall[$dir,$maxite]=$wall
  done
  growth_rss[$maxite]=$("$bench/resident_at_exit" "$growth" "$growth/$name.answers" "$build/zav")
  rm -f "$memory_scratch/growth/$name.SAL"
done
report_size=$(stat -c %s "$growth/CRECE100000.SAL")
echo "Every case iterates to MAXITE - 1 without converging; the MAXITE 100000 report holds $report_size bytes."
echo "Wall time: median (3 runs for MAXITE 100000, 51 otherwise); per iteration beyond the MAXITE 2 run."
printf '%-8s %11s %10s %9s %10s %9s %9s\n' MAXITE iterations "disk ms" "us/iter" "memory ms" "us/iter" "res. KB"
per_iteration() {  # dir maxite
  awk -v t="${growth_wall[$1,$2]:-0}" -v t0="${growth_wall[$1,2]:-0}" -v n=$(($2 - 2)) \
    'BEGIN { if (n > 0) printf "%.2f", (t - t0) * 1000 / n; else print "-" }'
}
memory_growth=${growth_dirs[1]:-none}
for maxite in 2 1000 100000; do
  printf '%-8d %11d %10.2f %9s %10.2f %9s %9d\n' "$maxite" $((maxite - 1)) \
    "${growth_wall[$growth,$maxite]}" "$(per_iteration "$growth" "$maxite")" \
    "${growth_wall[$memory_growth,$maxite]:-0}" "$(per_iteration "$memory_growth" "$maxite")" \
    "${growth_rss[$maxite]}"
done
for maxite in 1000 10000; do
  echo "Instructions per iteration up to MAXITE $maxite: $(((growth_instructions[$maxite] - growth_instructions[2]) / (maxite - 2)))"
done

echo
echo "== 3. Output editors: F and E fields of random doubles, engine against snprintf =="
"$bench/editing_bench" "$editing_values"

echo
echo "== 4. The extended type against the hardware long double, per operation =="
"$bench/extended_bench"

echo
echo "== 5. One record of the report's statement shapes, engine against snprintf =="
"$bench/record_bench" check 1000
# Instructions of one record: the difference of two runs of different
# lengths, divided by the difference of their record counts.
per_record() {  # mode shape
  local short long
  short=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bench/record_bench" "$1" "$2" 1000 2>&1 |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
  long=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bench/record_bench" "$1" "$2" 3000 2>&1 |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
  echo $(((long - short) / 2000))
}
shape_names=("text only" "text with I and F" "text with E" "repeated group")
printf '%-20s %12s %12s %7s\n' "shape" "engine instr." "snprintf" "x"
for shape in "${!shape_names[@]}"; do
  engine=$(per_record engine "$shape")
  c=$(per_record snprintf "$shape")
  printf '%-20s %12d %12d %7s  (target <= 0.5x: %s)\n' "${shape_names[$shape]}" "$engine" "$c" \
    "$(ratio "$engine" "$c")" "$(verdict "$(ratio "$engine" "$c")" 0.5)"
done
"$bench/record_bench" time 200000

echo
echo "== 6. Sweeps and load curves: instructions per row =="
# The case is read once and each demand dispatched with nothing written but
# its CSV row: the difference of a 2,001-row and a 1-row sweep, per row.
# EJEMPLO (2 plants, MW) from 300 to 500 MW; OCHO (8 plants, per unit)
# from 18 to 20.
cp "$root/examples/EJEMPLO.ZAV" "$root/examples/OCHO.ZAV" "$scratch/"
per_row() {  # case from to step
  local one many
  one=$(cd "$scratch" && valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    "$build/zav" --pd "$2:$2:$4" "$1" 2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
  many=$(cd "$scratch" && valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    "$build/zav" --pd "$2:$3:$4" "$1" 2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
  echo $(((many - one) / 2000))
}
ejemplo=$(per_row EJEMPLO 300 500 0.1)
ocho=$(per_row OCHO 18 20 0.001)
echo "EJEMPLO: $ejemplo instructions per row (target <= 20000: $(verdict "$ejemplo" 20000))"
echo "OCHO:    $ocho instructions per row"
# A year of hourly demands, in CPU seconds.
awk 'BEGIN { for (h = 0; h < 8760; ++h) printf "%.1f\n", 300 + 200 * (h % 24) / 23 }' >"$scratch/year.txt"
start=$(date +%s.%N)
(cd "$scratch" && "$build/zav" --pd-file year.txt EJEMPLO >/dev/null)
echo "8,760 hourly demands of EJEMPLO: $(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.3f", e - s }') s"
