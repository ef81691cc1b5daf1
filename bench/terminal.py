#!/usr/bin/env python3
"""Runs full-screen programs in an 80 x 25 pseudo-terminal and measures them.

For Numira and, when installed, `dialog --inputbox` (the same way, in the same
run): the time from start to the first complete frame (output settled), the
bytes of that frame, the bytes sent per typed character when 20 characters are
typed one at a time into a text box (Numira: the editor's title box), and the
peak resident memory. Prints each Numira figure with its ratio to dialog's.

Usage: bench/terminal.py [path/to/numira] [--runs N]
"""
import argparse
import fcntl
import os
import pty
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import time

ROWS, COLS = 25, 80
SETTLE = 0.15  # seconds without output that count as "the frame is complete"


class Session:
    """The command in a new pseudo-terminal. Start-up counts from the moment the
    child calls exec, which it reports through a pipe, so the cost of forking
    this Python process is not charged to the program measured."""

    def __init__(self, argv, cwd):
        path = shutil.which(argv[0]) or argv[0]
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        clock_r, clock_w = os.pipe()
        pid, fd = pty.fork()
        if pid == 0:
            os.close(clock_r)
            os.chdir(cwd)
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
            os.write(clock_w, struct.pack("d", time.monotonic()))
            os.execve(path, argv, env)
        os.close(clock_w)
        self.pid, self.fd = pid, fd
        self.start = struct.unpack("d", os.read(clock_r, 8))[0]
        os.close(clock_r)

    def read_until_settled(self, first_timeout=5.0):
        """Reads until no output came for SETTLE seconds; returns (bytes, time of last byte)."""
        data = bytearray()
        last = None
        deadline = time.monotonic() + first_timeout
        while True:
            wait = SETTLE if data else max(0.0, deadline - time.monotonic())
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

    def peak_rss_kib(self):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def close(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        deadline = time.monotonic() + 2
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


def measure(argv, cwd, before_typing=None):
    s = Session(argv, cwd)
    try:
        frame, last = s.read_until_settled()
        startup = (last - s.start) if last else float("nan")
        if before_typing:
            s.send(before_typing)
            s.read_until_settled()
        typed = 0
        for ch in "abcdefghijklmnopqrst":
            s.send(ch)
            out, _ = s.read_until_settled(first_timeout=1.0)
            typed += len(out)
        rss = s.peak_rss_kib()
    finally:
        s.close()
    return {"startup_ms": startup * 1000, "frame_bytes": len(frame),
            "bytes_per_char": typed / 20, "peak_rss_kib": rss}


def median(values):
    values = sorted(values)
    n = len(values)
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


def run(argv, cwd, runs, before_typing=None):
    samples = [measure(argv, cwd, before_typing) for _ in range(runs)]
    return {k: median([s[k] for s in samples]) for k in samples[0]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("numira", nargs="?", default=os.path.join(here, "..", "build", "bin", "numira"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    cwd = tempfile.mkdtemp(prefix="numira-term-")
    try:
        # Alt+V opens the database editor, whose title box has the focus.
        numira = run([os.path.abspath(args.numira)], cwd, args.runs, before_typing="\x1bv")
        peer = None
        if shutil.which("dialog"):
            peer = run(["dialog", "--inputbox", "Title", "10", "40"], cwd, args.runs)
    finally:
        shutil.rmtree(cwd, ignore_errors=True)

    names = [("startup_ms", "start-up to first frame (ms)", "<= 0.5x"),
             ("frame_bytes", "bytes of the first frame", ""),
             ("bytes_per_char", "bytes per typed character", "<= 1x"),
             ("peak_rss_kib", "peak RSS (KiB)", "<= 1x")]
    print(f"{'figure':32} {'numira':>10} {'dialog':>10} {'ratio':>7}  target")
    for key, label, target in names:
        mine = numira[key]
        theirs = peer[key] if peer else None
        ratio = f"{mine / theirs:7.2f}" if theirs else "      -"
        shown = f"{theirs:10.1f}" if theirs is not None else f"{'-':>10}"
        print(f"{label:32} {mine:10.1f} {shown} {ratio}  {target}")
    if not peer:
        print("dialog is not installed: no ratios (apt-get install dialog)")


if __name__ == "__main__":
    sys.exit(main())
