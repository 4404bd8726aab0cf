#!/usr/bin/env python3
"""Instructions a key costs, counted with callgrind (which the machine's load does not move),
for the keys the terminal benchmark times: typing a digit, a list move, opening a menu (Alt+S,
closed with Esc), Ctrl+W between three windows.

    bench/key_instructions.py PROGRAM DATA_DIR [--presses N] [--profile DIR]

Each key is counted as the difference between two runs of the same steps, one with N more
presses than the other, divided by N: start-up and the steps to the key cancel out. Pairs
(a digit and Backspace, Alt+S and Esc, Down and Up) count as two presses. --profile keeps both
runs' callgrind files in DIR (callgrind.NAME, callgrind.NAME.few) for callgrind_annotate."""

import argparse
import os
import shutil
import signal
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import terminal_bench as tb  # noqa: E402

QUIET = 0.6  # under valgrind a key's answer takes far longer

# Each case: the steps that reach the key, the presses counted (in turn), and a text to expect.
CASES = [
    ("type", [b"\x1bs", b"\r"] + [b"\t"] * 6, [b"5", b"\x7f"], "Dieting Success"),
    ("move", [b"\x1bh", b"\r", b"\x1b[B", b"\x1b[B"], [b"\x1b[B", b"\x1b[A"], "Information"),
    ("menu", [b"\x1bs", b"\r", b"\x17"], [b"\x1bs", b"\x1b"], "Trimwell"),
    ("switch", [b"\x1bs", b"\r", b"\x17", b"\x1bs", b"\x1b[A", b"\r"], [b"\x17"],
     "Convert (Click"),
]


def count(program, work, steps, presses, n, expect, out):
    argv = [shutil.which("valgrind"), "--tool=callgrind", "--callgrind-out-file=" + out,
            program]
    run = tb.Run(argv, work)
    run.settle(first_timeout=60.0, quiet=2.0)
    for k in steps:
        run.step(k, quiet=QUIET)
    run.expect(expect)
    for i in range(n * len(presses)):
        run.step(presses[i % len(presses)], quiet=QUIET)
    os.kill(run.pid, signal.SIGTERM)  # ends the program as a closed terminal does
    _, run.status = os.waitpid(run.pid, 0)
    os.close(run.pidfd)
    os.close(run.master)
    with open(out) as f:
        for line in f:
            if line.startswith("summary:") or line.startswith("totals:"):
                return int(line.split()[1])
    raise RuntimeError("no totals in " + out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("data")
    ap.add_argument("--presses", type=int, default=10)
    ap.add_argument("--profile")
    ap.add_argument("cases", nargs="*")
    args = ap.parse_intermixed_args()
    program = os.path.abspath(args.program)
    tmp = tempfile.mkdtemp(prefix="trimwell-keyins.")
    try:
        work = os.path.join(tmp, "work")
        shutil.copytree(args.data, work)
        for name, steps, presses, expect in CASES:
            if args.cases and name not in args.cases:
                continue
            few_out = os.path.join(tmp, name + ".few")
            out = os.path.join(tmp, name + ".out")
            few = count(program, work, steps, presses, 1, expect, few_out)
            many = count(program, work, steps, presses, 1 + args.presses, expect, out)
            per = (many - few) / (args.presses * len(presses))
            print("%-7s %9.0f instructions a key" % (name, per), flush=True)
            if args.profile:
                os.makedirs(args.profile, exist_ok=True)
                shutil.copy(out, os.path.join(args.profile, "callgrind." + name))
                shutil.copy(few_out, os.path.join(args.profile, "callgrind." + name + ".few"))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
