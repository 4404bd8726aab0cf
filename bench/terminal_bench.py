#!/usr/bin/env python3
"""Trimwell as a new user meets it, measured from outside in an 80 x 25 pty, side by side
with dialog, wc -l and the floor programs in the same run (rounds interleaved, medians).

    bench/terminal_bench.py PROGRAM DATA_DIR [--rounds N] [--records N]

The floor programs (bench/floor/, tiny static C programs built here with cc): floor_keys
writes Trimwell's exact first frame and answers each key with three bytes; floor_parse reads
a data file, splits its fields to the heap and converts its numbers. A key's answer is timed
from the key sent to the answer's last byte; a load is the window opened on files of
--records records less the same window on small files, beside floor_parse on the file less
floor_parse on an empty one.

Times are from the parent's clock: a program's start is the spawn, its first frame is the
last byte it sends before it goes quiet waiting for a key, its exit is the moment the
process has ended. Bytes are all that the program writes for the step. A floor is the
cheapest update for the cells that changed (see vt.floor_bytes)."""

import argparse
import subprocess
import os
import select
import shutil
import statistics
import struct
import sys
import tempfile
import time
import fcntl
import termios

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vt  # noqa: E402

COLS, ROWS = 80, 25
QUIET = 0.12  # seconds without output that mean "waiting for a key"
ENV = {
    "PATH": "/usr/bin:/bin",
    "TERM": "xterm-256color",
    "LANG": "C.UTF-8",
    "LC_ALL": "C.UTF-8",
}


class Run:
    """One program in its own pty."""

    def __init__(self, argv, cwd, env=None):
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        os.set_blocking(self.master, False)
        self.screen = vt.Screen(COLS, ROWS)
        self.out = bytearray()
        full_env = dict(ENV, HOME=cwd, **(env or {}))
        old = os.getcwd()
        os.chdir(cwd)
        try:
            self.start = time.perf_counter()
            self.pid = os.posix_spawn(
                argv[0], argv, full_env, setsid=True,
                file_actions=[(os.POSIX_SPAWN_DUP2, slave, 0), (os.POSIX_SPAWN_DUP2, slave, 1),
                              (os.POSIX_SPAWN_DUP2, slave, 2), (os.POSIX_SPAWN_CLOSE, slave)])
        finally:
            os.chdir(old)
        os.close(slave)
        self.pidfd = os.pidfd_open(self.pid)
        self.status = None

    def _read(self):
        """Reads what is waiting; the time it arrived is kept in self.arrived, before the
        model of the terminal takes it in (that costs Python time, not the program's)."""
        try:
            data = os.read(self.master, 65536)
        except (BlockingIOError, OSError):
            return b""
        self.arrived = time.perf_counter()
        self.out += data
        self.screen.feed(data)
        return data

    def settle(self, first_timeout=10.0, quiet=None):
        """Reads until the program has been quiet for QUIET seconds; returns the time of the
        last byte and the bytes read."""
        quiet = QUIET if quiet is None else quiet
        got = bytearray()
        last = None
        deadline = time.perf_counter() + first_timeout
        while True:
            now = time.perf_counter()
            wait = (last + quiet - now) if last is not None else (deadline - now)
            if wait <= 0:
                break
            ready, _, _ = select.select([self.master, self.pidfd], [], [], wait)
            if self.master in ready:
                data = self._read()
                if data:
                    got += data
                    last = self.arrived
                    continue
            if self.pidfd in ready:
                while self._read():
                    pass
                break
        return last, bytes(got)

    def send(self, data):
        os.write(self.master, data)
        return time.perf_counter()

    def step(self, keys, quiet=None):
        """Sends keys and reads the answer; returns (seconds to its last byte, bytes, floor)."""
        before = self.screen.snapshot()
        pen = self.screen.pen.key()
        cursor = (self.screen.y, self.screen.x)
        sent = self.send(keys)
        last, got = self.settle(first_timeout=10.0, quiet=quiet)
        floor = vt.floor_bytes(before, self.screen.snapshot(), pen, cursor)
        return ((last - sent) if last else float("nan")), got, floor

    def exit_after(self, keys):
        """Sends keys and waits for the process to end; returns the seconds taken."""
        sent = self.send(keys)
        while True:
            ready, _, _ = select.select([self.master, self.pidfd], [], [], 10.0)
            if not ready:
                raise RuntimeError("program did not exit")
            if self.pidfd in ready:
                ended = time.perf_counter()
                break
            self._read()
        self.close()
        return ended - sent

    def memory(self, field):
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1]) * 1024
        return 0

    def close(self):
        if self.status is None:
            try:
                os.kill(self.pid, 9)
            except ProcessLookupError:
                pass
            _, self.status = os.waitpid(self.pid, 0)
            os.close(self.pidfd)
            os.close(self.master)

    def expect(self, text):
        if text not in self.screen.text():
            raise RuntimeError("expected %r on the screen:\n%s" % (text, self.screen.text()))


def make_document(path, lines=1000000):
    words = ("calories the a weight of meal protein and daily walk vegetable fat grams water "
             "to goal slowly eat breakfast is exercise fibre sleep less").split()
    seed = 12345
    out = []
    for _ in range(lines):
        seed = (seed * 1103515245 + 12345) & 0xFFFFFFFF
        length = 14 + (seed >> 16) % 61
        w, line = seed, []
        size = 0
        while size < length:
            w = (w * 1103515245 + 12345) & 0xFFFFFFFF
            word = words[(w >> 16) % len(words)]
            line.append(word)
            size += len(word) + 1
        out.append(" ".join(line)[:length])
    with open(path, "wb") as f:
        f.write(("\r\n".join(out) + "\r\n").encode("ascii"))


def make_records(folder, records):
    """The three data files that windows load whole, with `records` records each, in the
    forms the readers take (as bench/bench_files.cpp writes them)."""
    months = "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec".split()
    with open(os.path.join(folder, "Convert.dta"), "wb") as f:
        f.write("".join('1,Unit %d,2.54%d,"Other, unit %d",%s\r\n' % (
            i, i % 100, i, "32" if i % 7 == 0 else "0") for i in range(records)).encode())
    with open(os.path.join(folder, "Calcalc.Dta"), "wb") as f:
        f.write("".join("Food item number %d,%d,%d,.%d,%d.5\r\n" % (
            i, 40 + i % 700, 30 + i % 300, i % 10, i % 40) for i in range(records)).encode())
    with open(os.path.join(folder, "Loss.Dta"), "wb") as f:
        f.write("".join('%s.%d \r\n"%s %d, %d"\r\n' % (
            "-" if i % 3 == 0 else " ", 25 + i % 75, months[i % 12], 1 + i % 28, 1990 + i % 40)
            for i in range(records)).encode())


# How each file is loaded: the keys that open its window (and load it), and a text that
# shows the window is there.
LOADS = [
    ("convert", "Convert.dta", [b"\x1bs", b"\x1b[A", b"\r"], "Convert (Click"),
    ("loss", "Loss.Dta", [b"\x1bs", b"\x1b[B", b"\x1b[B", b"\x1b[B", b"\r", b"\x1bf", b"l"],
     "LOSS.DTA"),
    ("calcalc", "Calcalc.Dta", [b"\x1bs", b"\x1b[B", b"\r"], "NEW Meal"),
]
KEY_QUIET = 0.04  # a key's answer is one write: a shorter wait for the quiet after it
PRESSES = 12      # presses of each key measured in a round


def build_floors(folder):
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "floor")
    out = {}
    for name in ("floor_keys", "floor_parse"):
        out[name] = os.path.join(folder, name)
        subprocess.run(["cc", "-O2", "-static", "-o", out[name],
                        os.path.join(here, name + ".c")], check=True)
    return out


def answers(run, keys, measured, floor, floor_key, count=PRESSES):
    """Presses keys (a list, in turn) count times; the answer times of the ones in
    measured, each paired with a press of floor_key to the floor program, so that both meet
    the machine as it is at that moment: returns both lists. Which of a pair goes first
    changes from pair to pair."""
    times, floor_times = [], []
    for i in range(count * len(keys)):
        k = keys[i % len(keys)]
        pair = i % len(keys) in measured
        floor_first = pair and len(times) % 2 == 1
        if floor_first:
            floor_times.append(floor.step(floor_key, quiet=KEY_QUIET)[0])
        # A lone Esc waits out the escape delay: its answer comes late.
        t, _, _ = run.step(k, quiet=None if k == b"\x1b" else KEY_QUIET)
        if pair:
            times.append(t)
            if not floor_first:
                floor_times.append(floor.step(floor_key, quiet=KEY_QUIET)[0])
    return times, floor_times


def beside_floor(argv, cwd, floors, frame, r):
    """Starts argv and a floor program beside it, the floor first in even rounds and second
    in odd ones: a process keeps for its life the speed of the place it was given, and the
    second of two started was the slower (the floor program against a copy of itself put in
    Trimwell's place answered 1.5x-1.6x slower there with the floor always started first,
    0.9x with the order taken in turn). Returns (run, floor), both settled."""
    def program():
        run = Run(argv, cwd)
        run.settle()
        return run

    def floor():
        run = Run([floors["floor_keys"], frame], cwd)
        run.settle()
        return run
    if r % 2 == 0:
        f = floor()
        return program(), f
    run = program()
    return run, floor()


def to_total_box(run):
    """From the main window to the questionnaire's total box, reached with Tab."""
    run.step(b"\x1bs")
    run.step(b"\r")
    run.expect("Dieting Success")
    for _ in range(6):
        run.step(b"\t")


def to_viewer(run):
    """From the main window to the viewer's first document."""
    run.step(b"\x1bh")
    run.step(b"\r")
    run.expect("Information")


DIALOG_MENU = ["--menu", "Skill areas", "20", "60", "13"] + [
    x for i, name in enumerate([
        "Diet Evaluation Questions", "Meal Calorie/Fat Calculator", "Diet Food Shopper",
        "Calculate Avg. Wt. Loss", "Goal Projections", "Loss vs. Calories",
        "Principles of Dieting", "Reasons to Diet", "Heart Rate Calculator",
        "Diet: Home Alone", "Food Log Form", "Food List", "Converting Values"], 1)
    for x in (str(i), name)]


def one_round(program, work, bigwork, missing, document, dialog, r, floors, frame, loadwork):
    m = {"keys": {}}

    def keyed(name, times):
        m["keys"].setdefault(name, []).extend(times)
    order = [0, 1, 2] if r % 2 == 0 else [2, 1, 0]
    for which in order:
        if which == 0:
            # Start, first frame, memory, exit, and the floor's straight before or after
            # (in turn: the second of two starts in a row met the machine otherwise), so
            # that both meet the machine as it is at that moment (a round's moments apart, a
            # slow second of the host's fell on one of them alone). The first round's
            # Trimwell comes first: its first frame is the floor's.
            def trimwell_start():
                run = Run([program], work)
                last, first = run.settle()
                run.expect("The Trimwell")
                m["start"] = last - run.start
                m["first_bytes"] = len(first)
                if not os.path.exists(frame):
                    with open(frame, "wb") as f:
                        f.write(first)
                m["hwm"] = run.memory("VmHWM")
                run.step(b"\x1bx")  # Alt+X opens the Exit menu
                m["exit"] = run.exit_after(b"x")

            def floor_start():
                run = Run([floors["floor_keys"], frame], work)
                last, _ = run.settle()
                m["f_start"] = last - run.start
                m["f_hwm"] = run.memory("VmHWM")
                run.step(b"\x1bx")
                m["f_exit"] = run.exit_after(b"x")
            for step in ((trimwell_start, floor_start) if r % 2 == 0
                         else (floor_start, trimwell_start)):
                step()
        elif which == 1:
            run = Run([dialog, "--msgbox", "Trimwell is measured beside this message box.",
                       "8", "50"], work)
            last, _ = run.settle()
            run.expect("measured beside")
            m["d_start"] = last - run.start
            m["d_exit"] = run.exit_after(b"\r")
        else:
            run = Run([dialog] + DIALOG_MENU, work)
            last, _ = run.settle()
            run.expect("Food Log Form")
            m["dm_start"] = last - run.start
            m["dm_hwm"] = run.memory("VmHWM")
            _, got, floor = run.step(b"\x1bOB")  # keypad mode: the application cursor keys
            m["dm_move"], m["dm_move_floor"] = len(got), floor
            run.exit_after(b"\x1b")
            run.close()

    # Typing: the questionnaire's total box, reached with Tab; the second character is the
    # one measured (the first replaces the selected text).
    run = Run([program], work)
    run.settle()
    to_total_box(run)
    run.step(b"7")
    _, got, floor = run.step(b"5")
    m["type"], m["type_floor"] = len(got), floor
    # A list move of one row in the viewer.
    run.step(b"\x1bf")
    run.step(b"x")
    to_viewer(run)
    run.step(b"\x1b[B")
    _, got, floor = run.step(b"\x1b[B")
    m["move"], m["move_floor"] = len(got), floor
    run.close()

    # The floor program: the same first frame, and a few bytes for every key. Each Trimwell
    # measured has one beside it, and each measured key of Trimwell's is paired with one to
    # the floor, so that a moment of the machine's noise falls on both. The floor is also
    # measured against a copy of itself in Trimwell's place: what the method gives for two
    # equal programs.
    def paired(name, run, floor, keys, measured, floor_key):
        times, floor_times = answers(run, keys, measured, floor, floor_key)
        keyed(name, times)
        keyed("f_" + name, floor_times)

    twin, floor = beside_floor([floors["floor_keys"], frame], work, floors, frame, r)
    paired("twin", twin, floor, [b"5"], [0], b"5")
    twin.close()
    floor.close()

    # Keys in Trimwell: a digit typed (and taken back), a list move, a menu opened (and
    # closed with Esc), Ctrl+W between three windows; the viewer's one-line scroll.
    run, floor = beside_floor([program], work, floors, frame, r)
    to_total_box(run)
    paired("type", run, floor, [b"5", b"\x7f"], [0], b"5")
    run.step(b"\x17")
    paired("menu", run, floor, [b"\x1bs", b"\x1b"], [0], b"\x1bs")
    for k in (b"\x1bs", b"\x1b[A", b"\r"):
        run.step(k)
    run.expect("Convert (Click")
    paired("switch", run, floor, [b"\x17"], [0], b"\x17")
    run.close()
    floor.close()
    run, floor = beside_floor([program], work, floors, frame, r)
    to_viewer(run)
    run.step(b"\x1b[B")
    run.step(b"\x1b[B")  # off the first line, so that Up always moves
    paired("move", run, floor, [b"\x1b[B", b"\x1b[A"], [0, 1], b"\x1b[B")
    floor.close()
    scrolls = []
    for i in range(40):
        _, got, _ = run.step(b"\x1b[B", quiet=KEY_QUIET)
        if i >= 25:  # the bar has reached the last row: each Down scrolls a line
            scrolls.append(len(got))
    m["scroll"] = statistics.median(scrolls)
    run.close()

    # Loading 100,000 records: each window opened on the large files, less the same window
    # on the shipped ones, beside the floor reader on the file less the floor on no file.
    for key, name, keys, text in LOADS:
        for folder, which in ((work, "small"), (loadwork, "big")):
            run = Run([program], folder)
            run.settle()
            for k in keys[:-1]:
                run.step(k)
            hwm0 = run.memory("VmHWM")
            seconds, _, _ = run.step(keys[-1])
            run.expect(text)
            m["%s_%s" % (key, which)] = seconds
            m["%s_%s_growth" % (key, which)] = run.memory("VmHWM") - hwm0
            run.close()
        for path, which in ((os.path.join(loadwork, name), "big"), ("/dev/null", "none")):
            run = Run([floors["floor_parse"], path], work)
            m["fp_%s_%s" % (key, which)] = run.exit_after(b"")

    # The large document: opened from the Help menu in place of its first document.
    run = Run([program], bigwork)
    run.settle()
    run.step(b"\x1bh")
    rss0 = run.memory("VmRSS")
    hwm0 = run.memory("VmHWM")
    # `wc -l` on the same file just before and just after, for the same reason as the floor's
    # start: the faster of the two is the peer's time.
    wc = Run(["/usr/bin/wc", "-l", document], work).exit_after(b"")
    seconds, _, _ = run.step(b"\r")
    run.expect("Information")
    m["doc_open"] = seconds
    m["wc"] = min(wc, Run(["/usr/bin/wc", "-l", document], work).exit_after(b""))
    m["doc_growth"] = run.memory("VmHWM") - hwm0
    run.step(b"\x1bf")
    run.step(b"q")
    m["doc_kept"] = max(0, run.memory("VmRSS") - rss0)
    run.step(b"\x1bx")
    m["doc_exit"] = run.exit_after(b"x")

    # The first failure of a run: a document that cannot be read, reported in a message box
    # (the program's first exception), beside a document that opens.
    for key, folder, name in (("fail", missing, "Cannot read"), ("open", work, "Information")):
        run = Run([program], folder)
        run.settle()
        run.step(b"\x1bh")
        m[key], _, _ = run.step(b"\r")
        run.expect(name)
        run.close()
    return m


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("data")
    ap.add_argument("--rounds", type=int, default=15)
    ap.add_argument("--records", type=int, default=100000)
    args = ap.parse_args()
    program = os.path.abspath(args.program)
    dialog = shutil.which("dialog")
    if not dialog:
        sys.exit("dialog is not installed (bench/terminal-bench installs it)")

    tmp = tempfile.mkdtemp(prefix="trimwell-tbench.")
    try:
        work = os.path.join(tmp, "work")
        bigwork = os.path.join(tmp, "big")
        shutil.copytree(args.data, work)
        shutil.copytree(args.data, bigwork)
        floors = build_floors(tmp)
        frame = os.path.join(tmp, "first-frame")
        loadwork = os.path.join(tmp, "loads")
        shutil.copytree(args.data, loadwork)
        make_records(loadwork, args.records)
        small = os.path.join(tmp, "small")
        os.mkdir(small)
        make_records(small, 10)
        shutil.copy(os.path.join(small, "Loss.Dta"), os.path.join(work, "Loss.Dta"))
        missing = os.path.join(tmp, "missing")
        shutil.copytree(args.data, missing)
        os.remove(os.path.join(missing, "Dietall.Doc"))
        os.mkdir(os.path.join(missing, "Dietall.Doc"))  # a folder in its place: it fails to read
        document = os.path.join(bigwork, "Dietall.Doc")
        make_document(document)
        size = os.path.getsize(document)
        with open(document, "rb") as f:  # the page cache holds it for every round
            while f.read(1 << 20):
                pass
        rounds = [one_round(program, work, bigwork, missing, document, dialog, r, floors, frame,
                            loadwork)
                  for r in range(args.rounds)]
        sizes = {name: os.path.getsize(os.path.join(loadwork, name)) for _, name, _, _ in LOADS}
    finally:
        shutil.rmtree(tmp, ignore_errors=True)

    if os.environ.get("TBENCH_DEBUG"):
        for x in rounds:
            print(x)

    def med(key):
        return statistics.median(x[key] for x in rounds)

    def ratio(a, b):
        return statistics.median(x[a] / x[b] for x in rounds)

    ms = lambda s: "%.2f ms" % (s * 1000)  # noqa: E731
    us = lambda s: "%.0f us" % (s * 1e6)  # noqa: E731
    mb = lambda b: "%.1f MB" % (b / 1e6)  # noqa: E731
    lines = 1000000
    records = args.records

    def keys(name):  # a key that had no answer at all is left out (it would show as nan)
        return sorted(t for x in rounds for t in x["keys"][name] if t == t)

    def pct(values, q):
        return values[min(len(values) - 1, int(q * len(values)))]

    def key_row(label, name):
        t, f = keys(name), keys("f_" + name)
        return (label, "p50 %s, p99 %s" % (us(pct(t, 0.5)), us(pct(t, 0.99))),
                "floor p50 %s, p99 %s" % (us(pct(f, 0.5)), us(pct(f, 0.99))),
                "%.2fx / p99 %.2fx" % (pct(t, 0.5) / pct(f, 0.5), pct(t, 0.99) / pct(f, 0.99)),
                "at most 1.3x, p99 at most 2x")

    def load(key):
        return [x["%s_big" % key] - x["%s_small" % key] for x in rounds]

    def floor_load(key):
        return [x["fp_%s_big" % key] - x["fp_%s_none" % key] for x in rounds]

    rows = [
        ("start to the main window's first complete frame", ms(med("start")),
         "floor %s, `dialog --msgbox` %s" % (ms(med("f_start")), ms(med("d_start"))),
         "%.2fx floor, %.2fx dialog" % (ratio("start", "f_start"), ratio("start", "d_start")),
         "at most 1.3x the floor"),
        ("exit after Alt+X, X", ms(med("exit")),
         "floor %s, dialog after Enter %s" % (ms(med("f_exit")), ms(med("d_exit"))),
         "%.2fx floor, %.2fx dialog" % (ratio("exit", "f_exit"), ratio("exit", "d_exit")),
         "at most 1.2x the floor"),
        ("peak memory (VmHWM)", mb(med("hwm")),
         "floor %s, `dialog --menu` %s" % (mb(med("f_hwm")), mb(med("dm_hwm"))),
         "%.2fx floor, %.2fx dialog" % (ratio("hwm", "f_hwm"), ratio("hwm", "dm_hwm")),
         "at most 2.0x the floor"),
        ("first frame bytes", "%d B" % med("first_bytes"), "", "", "at most 1,400 B"),
        ("one typed character", "%d B (floor %d B)" % (med("type"), med("type_floor")), "",
         "%.2fx floor" % ratio("type", "type_floor"), "at most 8 B"),
        ("a list move of one row", "%d B (floor %d B)" % (med("move"), med("move_floor")),
         "`dialog --menu` %d B (floor %d B)" % (med("dm_move"), med("dm_move_floor")),
         "%.2fx / %.2fx floor" % (ratio("move", "move_floor"), ratio("dm_move", "dm_move_floor")),
         "at most its floor"),
        key_row("a key's answer: typing a digit", "type"),
        key_row("a key's answer: a list move", "move"),
        key_row("a key's answer: opening a menu (Alt+S)", "menu"),
        key_row("a key's answer: Ctrl+W between three windows", "switch"),
        key_row("the floor program against a copy of itself in Trimwell's place", "twin")[:4]
        + ("about 1.0x: the method's own error",),
        ("the viewer's one-line scroll", "%d B" % med("scroll"), "", "", "at most 300 B"),
    ]
    for key, name, _, _ in LOADS:
        t, f = load(key), floor_load(key)
        ratios = [a / b for a, b in zip(t, f) if b > 0]
        growth = statistics.median(x["%s_big_growth" % key] for x in rounds)
        rows.append(("loading %d records: %s" % (records, name), ms(statistics.median(t)),
                     "C parse floor %s" % ms(statistics.median(f)),
                     "%.2fx" % statistics.median(ratios) if ratios else "", "at most 2.0x"))
        rows.append(("  memory growth of that load", "%s (%.0f B/record beyond the file)" % (
            mb(growth), (growth - sizes[name]) / records), "file %s" % mb(sizes[name]), "",
            "at most the file + 64 B/record"))
    rows += [
        ("open a 1,000,000-line document (%.0f MB), first page" % (size / 1e6),
         ms(med("doc_open")), "`wc -l` %s" % ms(med("wc")), "%.2fx (worst round %.2fx)" % (
             ratio("doc_open", "wc"), max(x["doc_open"] / x["wc"] for x in rounds)),
         "at most 1.5x in every run"),
        ("  memory growth while open", "%s (%.0f B/line beyond the file)" % (
            mb(med("doc_growth")), (med("doc_growth") - size) / lines), "file %s" % mb(size),
         "", "at most file + 16 B/line"),
        ("  memory kept after the viewer closes", mb(med("doc_kept")), "", "", "at most 10 MB"),
        ("  exit after that", ms(med("doc_exit")), "", "", ""),
        ("the first failure: an unreadable document's message box", ms(med("fail")),
         "a small document opening %s" % ms(med("open")), "%.2fx" % ratio("fail", "open"), ""),
    ]
    print("%d rounds, medians (key answers: p50 and p99 of %d presses a round), %d cores" % (
        len(rounds), PRESSES, os.cpu_count()))
    print()
    print("| figure | Trimwell | peer | ratio | goal |")
    print("|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()
