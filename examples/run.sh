#!/usr/bin/env bash
# Builds the program and runs it on every case of examples/, answering its
# prompt with the case's name. Each report is written to build/examples/
# and compared with examples/expected/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --target zav -j2 >/dev/null
out="$root/build/examples"
mkdir -p "$out"
status=0
for data in "$root"/examples/*.ZAV; do
  name=$(basename "$data" .ZAV)
  cp "$data" "$out/"
  rm -f "$out/$name.SAL"
  # The answer to the prompt, then an empty line for the closing key wait.
  (cd "$out" && printf '%s\n\n' "$name" | "$root/build/zav" >"$name.console")
  if cmp -s "$out/$name.SAL" "$root/examples/expected/$name.SAL"; then
    echo "$name: report written to build/examples/$name.SAL (as expected)"
  else
    echo "$name: report build/examples/$name.SAL differs from examples/expected/$name.SAL"
    status=1
  fi
done
exit $status
