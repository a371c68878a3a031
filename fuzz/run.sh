#!/usr/bin/env bash
# Builds the four fuzz targets in build-fuzz/ and runs each in turn for the
# given number of seconds (default 60). Each target starts from its seeds
# and from what earlier runs kept:
#   fuzz/out/corpus/<target>/   the growing corpus
#   fuzz/out/crashes/<target>/  inputs that crashed, leaked or hung
#   fuzz/out/logs/<target>.log  the fuzzer's output
# With "replay" in place of the seconds, each target only runs its seeds
# and the regression inputs of fuzz/regressions/<target>/ once, as CI does.
# ZAV_WERROR=ON in the environment makes warnings errors, as CI asks.
# The exit status is 0 only when no target found anything.
set -uo pipefail

seconds=${1:-60}
replay=false
if [ "$seconds" = replay ]; then replay=true; fi
fuzz_dir=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$fuzz_dir")
build=$root/build-fuzz
out=$fuzz_dir/out
targets=(fuzz_format fuzz_numeric_input fuzz_whole_run fuzz_command_line)

# The program's statements need the source location of their call, which
# clang has from version 15: the newest clang installed is taken.
compiler=$(compgen -c clang++- | grep -E '^clang\+\+-[0-9]+$' | sort -t- -k2 -n | tail -1)
compiler=${compiler:-clang++}
CC=${compiler/++/} CXX=$compiler cmake -S "$root" -B "$build" -DZAV_FUZZ=ON -DZAV_TESTS=OFF \
  -DZAV_WERROR="${ZAV_WERROR:-OFF}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
make -C "$build" -j2 "${targets[@]}" >/dev/null || exit 1

found=0
for target in "${targets[@]}"; do
  corpus=$out/corpus/$target
  crashes=$out/crashes/$target
  mkdir -p "$corpus" "$crashes" "$out/logs"
  if $replay; then
    echo "== $target: seeds and regressions"
    inputs=("$fuzz_dir/seeds/$target")
    [ -d "$fuzz_dir/regressions/$target" ] && inputs+=("$fuzz_dir/regressions/$target")
    "$build/fuzz/$target" "${inputs[@]}" -runs=0 -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$crashes/" >"$out/logs/$target.log" 2>&1
  else
    echo "== $target: ${seconds}s"
    "$build/fuzz/$target" "$corpus" "$fuzz_dir/seeds/$target" \
      -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$crashes/" -print_final_stats=1 \
      >"$out/logs/$target.log" 2>&1
  fi
  status=$?
  grep -E '^#[0-9]+[[:space:]]+(DONE|INITED)|^stat::number_of_executed_units|^stat::peak_rss_mb' \
    "$out/logs/$target.log"
  if [ "$status" -ne 0 ]; then
    found=1
    echo "   FOUND (status $status): see $out/logs/$target.log and $crashes/"
  fi
done
exit "$found"
