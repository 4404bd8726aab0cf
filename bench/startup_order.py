#!/usr/bin/env python3
"""Writes app/startup.order, the functions that the program runs from its start to the main
window's first frame and on its way out (Alt+X, X), for the linker to place together.

    bench/startup_order.py [PROGRAM]   (default build/default/trimwell, built first)

The kernel maps a program's code 64 kB at a time around each page fault, so code that the
start runs spread over the whole text costs the whole text in memory and a fault for each
64 kB of it; placed together it is a few hundred kB. The functions come from callgrind
(the program in an 80 x 25 pty, as the terminal benchmark runs it), and from the binary:
the resolvers of the C library's processor-dependent functions, which run before main, the
AVX-512 variants of the functions that callgrind saw in their AVX2 variants (its simulated
processor has no AVX-512), and the few functions that find the vDSO. A name that no longer exists is passed over by
the linker, so a stale list costs only locality: rerun this when the start-up has changed."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
from terminal_bench import Run  # noqa: E402

OUT = os.path.join(ROOT, "app", "startup.order")
# The C library's variants of one function are named __name_variant.
VARIANT = re.compile(r"^(__\w+?)_(sse2|ssse3|sse4_1|sse4_2|sse42|avx|avx2|evex|evex512|avx512"
                     r"|erms|unaligned|aligned)(_|$)")
# What the C library does before main only where there is a vDSO, which valgrind does not
# give the program: it finds the vDSO's functions by name.
VDSO_SETUP = ["_dl_new_object", "_dl_add_to_namespace_list", "_dl_setup_hash",
              "_dl_lookup_symbol_x", "do_lookup_x", "check_match", "_dl_name_match_p"]


def profile(program, folder):
    """Callgrind's function names: up to the first frame, then to the end."""
    work = os.path.join(folder, "work")
    shutil.copytree(os.path.join(ROOT, "data"), work)
    out = os.path.join(folder, "callgrind.out")
    run = Run([shutil.which("valgrind") or "valgrind", "--tool=callgrind", "--demangle=no", "--callgrind-out-file=" + out,
               program], work)
    run.settle(first_timeout=60, quiet=2.0)
    run.expect("The Trimwell")
    subprocess.run(["callgrind_control", "--dump=first-frame", str(run.pid)], check=True,
                   stdout=subprocess.DEVNULL)
    time.sleep(1)
    run.step(b"\x1bx", quiet=1.0)
    run.exit_after(b"x")
    names = []
    # The dump taken at the first frame is "callgrind.out.1", the rest "callgrind.out": the
    # start's functions come first, then those of the way out, each part sorted so that the
    # list changes only where the code has.
    for path in (out + ".1", out):
        part = set()
        with open(path) as f:
            for line in f:
                m = re.match(r"^c?fn=\(\d+\) (.+)$", line.rstrip("\n"))
                if m:
                    name = m.group(1).split("'")[0]
                    if not name.startswith(("0x", "(")):
                        part.add(name)
        names += sorted(part)
    return names


def symbols(program):
    """The binary's functions: (address, name), by address."""
    nm = subprocess.run(["nm", "-n", program], capture_output=True, text=True, check=True)
    out = []
    for line in nm.stdout.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in "tTWwi":
            out.append((int(parts[0], 16), parts[2]))
    return out


def resolvers(program, functions):
    """The functions that hold the resolvers of the binary's IRELATIVE relocations."""
    relocs = subprocess.run(["readelf", "-rW", program], capture_output=True, text=True,
                            check=True).stdout
    found = []
    for line in relocs.splitlines():
        if "IRELATIVE" in line:
            target = int(line.split()[-1], 16)
            best = None
            for address, name in functions:
                if address > target:
                    break
                best = name
            if best:
                found.append(best)
    return found


def main():
    if len(sys.argv) > 1:
        program = os.path.abspath(sys.argv[1])
    else:
        subprocess.run(["cmake", "--preset", "default", "-S", ROOT], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", "--preset", "default", "--target", "trimwell"],
                       cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
        program = os.path.join(ROOT, "build", "default", "trimwell")
    folder = tempfile.mkdtemp(prefix="trimwell-order.")
    try:
        names = profile(program, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    functions = symbols(program)
    names += sorted(set(resolvers(program, functions))) + VDSO_SETUP
    # The variants for processors with AVX-512, beside the AVX2 ones callgrind sees; older
    # processors pay a fault or two for theirs.
    families = {m.group(1) for m in map(VARIANT.match, names) if m}
    names += sorted(name for _, name in functions
                    if (m := VARIANT.match(name)) and m.group(1) in families and
                    m.group(2) in ("evex", "evex512", "avx512") and not name.endswith("_rtm"))
    seen, order = set(), []
    for name in names:
        if name not in seen:
            seen.add(name)
            order.append(name)
    with open(OUT, "w") as f:
        f.write("\n".join(order) + "\n")
    print("%s: %d names" % (os.path.relpath(OUT, ROOT), len(order)))


if __name__ == "__main__":
    main()
