#!/usr/bin/env python3
"""Runs the README's command blocks in a fresh clone and compares their
output with the output the README shows.

    tools/readme_commands.py [--list] [--werror] CLONE_DIR

CLONE_DIR is made by cloning the committed state of this repository (it must
not exist). A block runs when the line before it (blank lines aside) is

    <!-- readme-run -->                  run from the clone's root
    <!-- readme-run dir=build/examples input=EJEMPLO\\n\\n -->

`dir` is where it runs; `input` is its standard input, with printf's
escapes; `env=NAME=PATH` sets a variable to a path in the clone (DESTDIR
for an install). A block whose lines start with `$ ` is a session: each such line is
a command and the lines up to the next one are its output, compared exactly
(a line `...` stands for any lines). Any other block is one script; a block
marked `<!-- readme-output -->` after it is its output, and
`<!-- readme-output tail -->` the end of it. The blocks run in the order of
the README, in bash with `set -e -o pipefail`, with the clone's `build/` (the
programs `zav` and `zav-check` the README builds there) first in PATH.
`--werror` configures the clone's build/ with ZAV_WERROR=ON before the
first block, as continuous integration asks; `--list` prints the blocks and
runs nothing.
"""
import argparse
import os
import re
import subprocess
import sys
import time

MARKER = re.compile(r"^<!-- readme-(run|output)((?: [a-z]+(?:=\S+)?)*) -->$")


def blocks_of(lines):
    """The README's code blocks (indented or fenced), with the marker before
    each: (marker kind, options, block lines, line number)."""
    found = []
    marker = None
    index = 0
    while index < len(lines):
        line = lines[index]
        match = MARKER.match(line.strip())
        if match:
            options = dict(
                option.split("=", 1) if "=" in option else (option, "")
                for option in match.group(2).split())
            marker = (match.group(1), options, index + 1)
            index += 1
            continue
        fence = re.match(r"^(\s*)(```+)", line)
        indented = line.startswith("    ") and (
            index == 0 or not lines[index - 1].strip() or MARKER.match(lines[index - 1].strip()))
        if fence or indented:
            start = index
            if fence:
                margin, ticks = len(fence.group(1)), fence.group(2)
                index += 1
                body = []
                while index < len(lines) and not lines[index].strip().startswith(ticks):
                    body.append(lines[index][margin:])
                    index += 1
                index += 1
            else:
                body = []
                while index < len(lines) and (lines[index].startswith("    ") or not lines[index].strip()):
                    body.append(lines[index][4:])
                    index += 1
                while body and not body[-1].strip():
                    body.pop()
            if marker:
                found.append((marker[0], marker[1], body, start + 1))
            marker = None
            continue
        if line.strip():
            marker = None
        index += 1
    return found


def matches(expected, actual):
    """Whether the actual lines match the expected ones, where a line `...`
    stands for any lines."""
    if not expected:
        return not actual
    if expected[0] == "...":
        return any(matches(expected[1:], actual[skip:]) for skip in range(len(actual) + 1))
    return bool(actual) and expected[0] == actual[0] and matches(expected[1:], actual[1:])


def lines_of(output):
    """The lines of an output, without their ends: LF, or CR LF (the
    program's records and CSV rows), which the README cannot show."""
    text = output.rstrip("\n")
    return [line.removesuffix("\r") for line in text.split("\n")] if text else []


def run(script, directory, stdin, environment):
    completed = subprocess.run(["bash", "-c", "set -e -o pipefail\n" + script], cwd=directory,
                               input=stdin, stdout=subprocess.PIPE, env=environment)
    return completed.returncode, completed.stdout.decode("utf-8", "replace")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--werror", action="store_true")
    parser.add_argument("clone")
    arguments = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(root, "README.md"), encoding="utf-8") as readme:
        blocks = blocks_of(readme.read().split("\n"))
    if arguments.list:
        for kind, options, body, number in blocks:
            print(f"README.md:{number}: {kind} {options}: {body[0] if body else ''}")
        return 0

    clone = os.path.abspath(arguments.clone)
    # The checkout may belong to another user than the one running CI.
    subprocess.run(["git", "-c", f"safe.directory={root}", "clone", "--quiet", root, clone],
                   check=True)
    environment = dict(os.environ)
    environment["PATH"] = os.path.join(clone, "build") + os.pathsep + environment["PATH"]
    if arguments.werror:
        subprocess.run(["cmake", "-S", clone, "-B", os.path.join(clone, "build"), "-DZAV_WERROR=ON"],
                       check=True, stdout=subprocess.DEVNULL)

    failures = 0
    last_output = None
    for kind, options, body, number in blocks:
        where = f"README.md:{number}"
        if kind == "output":
            expected = body
            actual = lines_of(last_output or "")
            if "tail" in options:
                actual = actual[-len(expected):]
            if not matches(expected, actual):
                failures += 1
                print(f"{where}: the output differs from the README's:\n" + "\n".join(actual))
            continue
        directory = os.path.join(clone, options.get("dir", ""))
        block_environment = dict(environment)
        if "env" in options:
            name, path = options["env"].split("=", 1)
            block_environment[name] = os.path.join(clone, path)
        stdin = subprocess.run(["printf", options["input"]], stdout=subprocess.PIPE,
                               check=True).stdout if "input" in options else b""
        if any(line.startswith("$ ") for line in body):
            sessions = []
            for line in body:
                if line.startswith("$ "):
                    sessions.append((line[2:], []))
                elif sessions:
                    sessions[-1][1].append(line)
        else:
            sessions = [("\n".join(body), None)]
        for command, expected in sessions:
            started = time.monotonic()
            status, output = run(command, directory, stdin, block_environment)
            print(f"{where}: {command.splitlines()[0]} ({time.monotonic() - started:.0f} s)", flush=True)
            last_output = output
            # A session's command may end with a status other than 0 when it
            # shows the output of a failure; a script must succeed.
            if expected is None and status != 0:
                failures += 1
                print(f"{where}: ended with status {status}:\n{output}")
            elif expected is not None and not matches(expected, lines_of(output)):
                failures += 1
                print(f"{where}: the output differs from the README's:\n{output}")
    print(f"{len(blocks)} blocks of the README, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
