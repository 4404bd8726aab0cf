#!/usr/bin/env python3
"""Trimwell as a new user meets it, measured from outside in an 80 x 25 pty, side by side
with dialog and wc -l in the same run (rounds interleaved, medians).

    bench/terminal_bench.py PROGRAM DATA_DIR [--rounds N]

Times are from the parent's clock: a program's start is the spawn, its first frame is the
last byte it sends before it goes quiet waiting for a key, its exit is the moment the
process has ended. Bytes are all that the program writes for the step. A floor is the
cheapest update for the cells that changed (see vt.floor_bytes)."""

import argparse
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
        try:
            data = os.read(self.master, 65536)
        except (BlockingIOError, OSError):
            return b""
        self.out += data
        self.screen.feed(data)
        return data

    def settle(self, first_timeout=10.0):
        """Reads until the program has been quiet for QUIET seconds; returns the time of the
        last byte and the bytes read."""
        got = bytearray()
        last = None
        deadline = time.perf_counter() + first_timeout
        while True:
            now = time.perf_counter()
            wait = (last + QUIET - now) if last is not None else (deadline - now)
            if wait <= 0:
                break
            ready, _, _ = select.select([self.master, self.pidfd], [], [], wait)
            if self.master in ready:
                data = self._read()
                if data:
                    got += data
                    last = time.perf_counter()
                    continue
            if self.pidfd in ready:
                while self._read():
                    pass
                break
        return last, bytes(got)

    def send(self, data):
        os.write(self.master, data)
        return time.perf_counter()

    def step(self, keys):
        """Sends keys and reads the answer; returns (seconds to its last byte, bytes, floor)."""
        before = self.screen.snapshot()
        pen = self.screen.pen.key()
        cursor = (self.screen.y, self.screen.x)
        sent = self.send(keys)
        last, got = self.settle(first_timeout=10.0)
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


DIALOG_MENU = ["--menu", "Skill areas", "20", "60", "13"] + [
    x for i, name in enumerate([
        "Diet Evaluation Questions", "Meal Calorie/Fat Calculator", "Diet Food Shopper",
        "Calculate Avg. Wt. Loss", "Goal Projections", "Loss vs. Calories",
        "Principles of Dieting", "Reasons to Diet", "Heart Rate Calculator",
        "Diet: Home Alone", "Food Log Form", "Food List", "Converting Values"], 1)
    for x in (str(i), name)]


def one_round(program, work, bigwork, missing, document, dialog, r):
    m = {}
    order = [0, 1, 2] if r % 2 == 0 else [2, 1, 0]
    for which in order:
        if which == 0:
            # Start, first frame, memory, exit.
            run = Run([program], work)
            last, first = run.settle()
            run.expect("The Trimwell")
            m["start"] = last - run.start
            m["first_bytes"] = len(first)
            m["hwm"] = run.memory("VmHWM")
            run.step(b"\x1bx")  # Alt+X opens the Exit menu
            m["exit"] = run.exit_after(b"x")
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
    run.step(b"\x1bs")
    run.step(b"\r")
    run.expect("Dieting Success")
    for _ in range(6):
        run.step(b"\t")
    run.step(b"7")
    _, got, floor = run.step(b"5")
    m["type"], m["type_floor"] = len(got), floor
    # A list move of one row in the viewer.
    run.step(b"\x1bf")
    run.step(b"x")
    run.step(b"\x1bh")
    run.step(b"\r")
    run.expect("Information")
    run.step(b"\x1b[B")
    _, got, floor = run.step(b"\x1b[B")
    m["move"], m["move_floor"] = len(got), floor
    run.close()

    # The large document: opened from the Help menu in place of its first document.
    run = Run([program], bigwork)
    run.settle()
    run.step(b"\x1bh")
    rss0 = run.memory("VmRSS")
    hwm0 = run.memory("VmHWM")
    seconds, _, _ = run.step(b"\r")
    run.expect("Information")
    m["doc_open"] = seconds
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

    run = Run(["/usr/bin/wc", "-l", document], work)
    m["wc"] = run.exit_after(b"")
    return m


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("data")
    ap.add_argument("--rounds", type=int, default=15)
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
        rounds = [one_round(program, work, bigwork, missing, document, dialog, r)
                  for r in range(args.rounds)]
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
    mb = lambda b: "%.1f MB" % (b / 1e6)  # noqa: E731
    lines = 1000000
    rows = [
        ("start to the main window's first complete frame", ms(med("start")),
         "`dialog --msgbox` %s" % ms(med("d_start")), "%.2fx" % ratio("start", "d_start"),
         "at most 0.8x"),
        ("exit after Alt+X, X", ms(med("exit")), "dialog after Enter %s" % ms(med("d_exit")),
         "%.2fx" % ratio("exit", "d_exit"), "at most 1.0x"),
        ("peak memory (VmHWM)", mb(med("hwm")), "`dialog --menu` %s" % mb(med("dm_hwm")),
         "%.2fx" % ratio("hwm", "dm_hwm"), "at most 1.0x"),
        ("first frame bytes", "%d B" % med("first_bytes"), "", "", "at most 1,400 B"),
        ("one typed character", "%d B (floor %d B)" % (med("type"), med("type_floor")), "",
         "%.2fx floor" % ratio("type", "type_floor"), "at most 8 B"),
        ("a list move of one row", "%d B (floor %d B)" % (med("move"), med("move_floor")),
         "`dialog --menu` %d B (floor %d B)" % (med("dm_move"), med("dm_move_floor")),
         "%.2fx / %.2fx floor" % (ratio("move", "move_floor"), ratio("dm_move", "dm_move_floor")),
         "at most its floor"),
        ("open a 1,000,000-line document (%.0f MB), first page" % (size / 1e6),
         ms(med("doc_open")), "`wc -l` %s" % ms(med("wc")), "%.2fx" % ratio("doc_open", "wc"),
         "at most 3x wc -l"),
        ("  memory growth while open", "%s (%.0f B/line beyond the file)" % (
            mb(med("doc_growth")), (med("doc_growth") - size) / lines), "file %s" % mb(size),
         "", "at most file + 16 B/line"),
        ("  memory kept after the viewer closes", mb(med("doc_kept")), "", "", "at most 10 MB"),
        ("  exit after that", ms(med("doc_exit")), "", "", ""),
        ("the first failure: an unreadable document's message box", ms(med("fail")),
         "a small document opening %s" % ms(med("open")), "%.2fx" % ratio("fail", "open"), ""),
    ]
    print("%d rounds, medians, %d cores" % (len(rounds), os.cpu_count()))
    print()
    print("| figure | Trimwell | peer | ratio | goal |")
    print("|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()
