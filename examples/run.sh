#!/usr/bin/env bash
# Builds the program, showing the build's progress, and runs it on every
# case of examples/, answering its prompt with the case's name. Each report
# is written to build/examples/ and compared with examples/expected/.
#
# With ZAV naming a program already built, that program runs and nothing is
# built; ZAV_EXAMPLES_OUT then names the directory for the reports.
# ZAV_EMULATOR names a command (with its arguments, separated by blanks)
# that starts the program, for a program built for another system.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${ZAV:+$(realpath "$ZAV")}
out=${ZAV_EXAMPLES_OUT:-$root/build/examples}
read -r -a emulator <<<"${ZAV_EMULATOR:-}"
if [ -z "$program" ]; then
  # The build's own progress lines show that it is under way.
  echo "Building zav in build/ (a first build compiles every source: a minute or more)..."
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build" --target zav -j2
  program="$root/build/zav"
fi
mkdir -p "$out"
shown=${out#"$root"/}
echo "Running ${program#"$root"/} on each case of examples/, reports in $shown/:"
status=0
for data in "$root"/examples/*.ZAV; do
  name=$(basename "$data" .ZAV)
  cp "$data" "$out/"
  rm -f "$out/$name.SAL"
  # The answer to the prompt, then an empty line for the closing key wait.
  run_status=0
  (cd "$out" && printf '%s\n\n' "$name" | "${emulator[@]}" "$program" >"$name.console") || run_status=$?
  if [ "$run_status" -ne 0 ]; then
    echo "$name: the program ended with status $run_status"
    status=1
  elif cmp -s "$out/$name.SAL" "$root/examples/expected/$name.SAL"; then
    echo "$name: report written to $shown/$name.SAL (as expected)"
  else
    echo "$name: report $shown/$name.SAL differs from examples/expected/$name.SAL"
    status=1
  fi
done
exit $status
