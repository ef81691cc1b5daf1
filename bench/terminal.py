#!/usr/bin/env python3
"""Runs full-screen programs in an 80 x 25 pseudo-terminal and measures them.

For Numira and, when installed, `whiptail --inputbox` and `dialog --inputbox`
(the same way, in the same run): the time from start to the first complete
frame (output settled), the bytes of that frame, then, with 20 characters
typed one at a time into a text box (Numira: the editor's title box), the
bytes sent and the CPU time used (user and system, from the scheduler's
account) per typed character, and the peak resident memory. Prints each
figure beside the peers' and the ratios.

--syscalls counts the system calls per typed character: `strace -c` attached
to each program over the same 20 characters. --callgrind counts the
user-space instructions per typed character: each program under
`valgrind --tool=callgrind`, its counters zeroed before the first character
(`callgrind_control -z`) and dumped after the last (`callgrind_control -d`).

The floor of the pty path is measured in the same run: bench/raw_echo.c, a
program that only puts the terminal in raw mode and echoes each byte, built
here with the C compiler; each figure is also given as a ratio to it.

--box NAME measures Numira's typing in another form's text box as well (the
keys that reach it are in NUMIRA_BOXES); the editor's title box is the default.

Usage: bench/terminal.py [path/to/numira] [--runs N] [--box NAME]... [--syscalls] [--callgrind]
"""
import argparse
import fcntl
import glob
import os
import pty
import random
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLS = 25, 80
SETTLE = 0.15  # seconds without output that count as "the frame is complete"
TYPED = "abcdefghijklmnopqrst"
PEERS = [("whiptail", ["whiptail", "--inputbox", "Title", "10", "40"]),
         ("dialog", ["dialog", "--inputbox", "Title", "10", "40"])]
# Numira's text boxes measured: the keys from the main menu to each box.
# Each is a list of key groups, sent one after another with the screen settled between them.
NUMIRA_BOXES = {
    "editor": ["\x1bv"],  # Alt+V opens the editor; its title box has the focus
    "wheels": ["\x1bw"],  # Alt+W: the pool box
    "tickets": ["\x1bm"],  # Alt+M: the label box (no tickets yet)
    # Alt+L, the CSV's name and Alt+O open the Import form on OK; Shift+Tab twice: the title box.
    "import": ["\x1bl", "import.csv", "\x1bo", "\x1b[Z", "\x1b[Z"],
}
# The draw history the Import form opens on.
IMPORT_CSV = "date,n1,n2,n3,n4,n5,n6\n" + "".join(
    f"2024-{1 + i // 28:02d}-{1 + i % 28:02d},{','.join(str(1 + (i * 7 + j * 8) % 49) for j in range(6))}\n"
    for i in range(40))


def build_floor(folder):
    """Builds bench/raw_echo.c into folder; returns its path, or None without a C compiler."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "raw_echo.c")
    compiler = shutil.which("cc") or shutil.which("gcc")
    if not compiler:
        return None
    binary = os.path.join(folder, "raw_echo")
    subprocess.run([compiler, "-O2", "-o", binary, source], check=True)
    return binary


class Session:
    """The command in a new pseudo-terminal. Start-up counts from the moment the
    child calls exec, which it reports through a pipe, so the cost of forking
    this Python process is not charged to the program measured."""

    def __init__(self, argv, cwd, settle=SETTLE):
        path = shutil.which(argv[0]) or argv[0]
        # The home folder is the run's own: nothing the user's home holds (a recovery file
        # would put a question before the first frame) changes what is measured, and nothing
        # is left there.
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8", HOME=cwd)
        clock_r, clock_w = os.pipe()
        pid, fd = pty.fork()
        if pid == 0:
            os.close(clock_r)
            os.chdir(cwd)
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
            os.write(clock_w, struct.pack("d", time.monotonic()))
            os.execve(path, argv, env)
        os.close(clock_w)
        self.pid, self.fd, self.settle = pid, fd, settle
        self.start = struct.unpack("d", os.read(clock_r, 8))[0]
        os.close(clock_r)

    def read_until_settled(self, first_timeout=5.0):
        """Reads until no output came for a while; returns (bytes, time of last byte)."""
        data = bytearray()
        last = None
        deadline = time.monotonic() + first_timeout
        while True:
            wait = self.settle if data else max(0.0, deadline - time.monotonic())
            ready, _, _ = select.select([self.fd], [], [], wait)
            if not ready:
                break
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            data += chunk
            last = time.monotonic()
        return bytes(data), last

    def send(self, text):
        os.write(self.fd, text.encode())

    def type_characters(self, first_timeout=1.0):
        """Types TYPED one character at a time; returns the bytes sent back."""
        sent = 0
        for ch in TYPED:
            self.send(ch)
            out, _ = self.read_until_settled(first_timeout)
            sent += len(out)
        return sent

    def status(self, field):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        return 0

    def cpu_ns(self):
        """The CPU time the process has used (user and system), in nanoseconds."""
        with open(f"/proc/{self.pid}/schedstat") as f:
            return int(f.read().split()[0])

    def close(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            done, _ = os.waitpid(self.pid, os.WNOHANG)
            if done:
                break
            try:
                os.read(self.fd, 65536)
            except OSError:
                pass
            time.sleep(0.01)
        else:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        os.close(self.fd)


def open_text_box(argv, cwd, before_typing, settle=SETTLE, first_timeout=5.0):
    """Starts the program and brings it to the text box; returns (session, first frame, start-up)."""
    s = Session(argv, cwd, settle)
    frame, last = s.read_until_settled(first_timeout)
    startup = (last - s.start) if last else float("nan")
    for keys in before_typing or []:
        s.send(keys)
        s.read_until_settled(first_timeout)
    return s, frame, startup


def measure(argv, cwd, before_typing=None):
    s, frame, startup = open_text_box(argv, cwd, before_typing)
    try:
        cpu = s.cpu_ns()
        typed = s.type_characters()
        cpu = s.cpu_ns() - cpu
        rss = s.status("VmHWM")
    finally:
        s.close()
    return {"startup_ms": startup * 1000, "frame_bytes": len(frame),
            "bytes_per_char": typed / len(TYPED), "cpu_us_per_char": cpu / 1000 / len(TYPED),
            "peak_rss_kib": rss}


def count_syscalls(argv, cwd, before_typing=None):
    """System calls per typed character, by name, from `strace -c` attached to the program."""
    s, _, _ = open_text_box(argv, cwd, before_typing)
    log = os.path.join(cwd, "strace.txt")
    try:
        tracer = subprocess.Popen(["strace", "-c", "-q", "-p", str(s.pid), "-o", log],
                                  stderr=subprocess.DEVNULL)
        time.sleep(0.5)  # attached
        s.type_characters()
        tracer.send_signal(signal.SIGINT)
        tracer.wait()
    finally:
        s.close()
    calls = {}
    with open(log) as f:
        for line in f:
            fields = line.split()
            if len(fields) >= 5 and fields[0][0].isdigit() and fields[-1] != "total":
                calls[fields[-1]] = int(fields[3])
    return {name: n / len(TYPED) for name, n in calls.items()}


def count_instructions(argv, cwd, before_typing=None):
    """User-space instructions per typed character, counted by callgrind."""
    out = os.path.join(cwd, "callgrind.out")
    for f in glob.glob(out + "*"):
        os.remove(f)
    grind = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + \
            [shutil.which(argv[0]) or argv[0]] + argv[1:]
    s, _, _ = open_text_box(grind, cwd, before_typing, settle=0.5, first_timeout=30.0)
    try:
        time.sleep(0.5)
        subprocess.run(["callgrind_control", "-z", str(s.pid)], check=True, capture_output=True)
        s.type_characters(first_timeout=5.0)
        subprocess.run(["callgrind_control", "-d", str(s.pid)], check=True, capture_output=True)
    finally:
        s.close()
    dumps = sorted(glob.glob(out + ".*"))
    with open(dumps[0]) as f:
        for line in f:
            if line.startswith("summary:"):
                return int(line.split()[1]) / len(TYPED)
    return float("nan")


def median(values):
    values = sorted(values)
    n = len(values)
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


def run(programs, cwd, runs):
    """The median of each figure over the runs. The programs take turns, so that
    the machine's load changes weigh on all of them alike, in a new order each
    turn: a program started right after itself (Numira's boxes are one program)
    finds its code still in the processor's caches, and a fixed order would give
    that to the same ones every turn."""
    samples = {name: [] for name, _, _ in programs}
    shuffle = random.Random(1)
    for _ in range(runs):
        for name, argv, before in shuffle.sample(programs, len(programs)):
            samples[name].append(measure(argv, cwd, before))
    return {name: {k: median([s[k] for s in runs]) for k in runs[0]}
            for name, runs in samples.items()}


def shown(v):
    return f"{v:10.2f}" if abs(v) < 10 else f"{v:10.1f}"


def print_table(rows, results):
    """Each program's figures, then the ratios of each of Numira's boxes to each peer."""
    names = list(results)
    ours = [n for n in names if n == "numira" or n.startswith("n:")]
    peers = [n for n in names if n not in ours]
    ratios = [(o, p) for o in ours for p in peers]
    print(f"{'figure':36}" + "".join(f"{n:>10}" for n in names) +
          "".join(f"{('' if len(ours) == 1 else o[-4:]) + '/' + p[:5]:>10}" for o, p in ratios) +
          "  target")
    for key, label, target in rows:
        line = f"{label:36}"
        for n in names:
            v = results[n].get(key)
            line += shown(v) if v is not None else f"{'-':>10}"
        for o, p in ratios:
            mine, v = results[o].get(key), results[p].get(key)
            line += f"{mine / v:10.2f}" if v and mine is not None else f"{'-':>10}"
        print(line + "  " + target)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("numira", nargs="?", default=os.path.join(here, "..", "build", "bin", "numira"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--box", action="append", choices=sorted(NUMIRA_BOXES),
                        help="a Numira text box to type into (default: editor)")
    parser.add_argument("--syscalls", action="store_true",
                        help="also count system calls per typed character (strace)")
    parser.add_argument("--callgrind", action="store_true",
                        help="also count instructions per typed character (valgrind)")
    args = parser.parse_args()

    boxes = args.box or ["editor"]
    numira = [os.path.abspath(args.numira)]
    programs = [("numira" if box == "editor" else "n:" + box, numira, NUMIRA_BOXES[box])
                for box in boxes]
    programs += [(name, argv, None) for name, argv in PEERS if shutil.which(argv[0])]
    cwd = tempfile.mkdtemp(prefix="numira-term-")
    with open(os.path.join(cwd, "import.csv"), "w") as f:
        f.write(IMPORT_CSV)
    try:
        floor = build_floor(cwd)
        if floor:
            programs.append(("floor", [floor], None))
        results = run(programs, cwd, args.runs)
        for name, argv, before in programs:
            if args.syscalls:
                calls = count_syscalls(argv, cwd, before)
                results[name]["syscalls_per_char"] = sum(calls.values())
                results[name]["syscall_names"] = calls
            if args.callgrind:
                results[name]["instructions_per_char"] = count_instructions(argv, cwd, before)
    finally:
        shutil.rmtree(cwd, ignore_errors=True)

    rows = [("startup_ms", "start-up to first frame (ms)", "<= 0.7x dialog"),
            ("frame_bytes", "bytes of the first frame", ""),
            ("bytes_per_char", "bytes per typed character", "<= 1x whiptail"),
            ("cpu_us_per_char", "CPU per typed character (us)", "<= 1.25x floor"),
            ("peak_rss_kib", "peak RSS (KiB)", "<= 1x dialog")]
    if args.syscalls:
        rows.append(("syscalls_per_char", "system calls per typed character", "<= 3"))
    if args.callgrind:
        rows.append(("instructions_per_char", "instructions per typed character", "<= 15000"))
    print_table(rows, results)
    if args.syscalls:
        for name, r in results.items():
            calls = ", ".join(f"{k} {v:g}" for k, v in sorted(r["syscall_names"].items()))
            print(f"  {name} system calls per typed character: {calls}")
    missing = [argv[0] for _, argv in PEERS if not shutil.which(argv[0])]
    if missing:
        print("not installed, so not compared: " + ", ".join(missing))


if __name__ == "__main__":
    sys.exit(main())
