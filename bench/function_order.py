#!/usr/bin/env python3
"""Writes app/function_order.txt: the functions the program runs to its first
frame and for a typed character, in the order they first run, which the linker
places together at the start of the program's code (app/CMakeLists.txt).

Code laid out as the program runs it is mapped by fewer page faults (each maps
the pages around it too, so scattered start-up code made most of the program
resident) and is reached through fewer pages for every key. The list is made
from a run under `valgrind --tool=callgrind` in an 80 x 25 pseudo-terminal,
as bench/terminal.py runs the program: the start to the first frame, then the
text boxes of the editor, My Tickets and Wheels with characters typed, and the
Import form's typed faster than its pause before reading the file again (with
that reading as well, the editor's peak memory grew by a tenth). The
functions that run for every typed character come first (the first key's
one-off work, such as making a control string, would spread them over more
pages), then those that run for some keys, then the start's, then those run on
the way to each form whose text box bench/terminal.py measures and in it (the
file dialog, the CSV reading and the Import form among them), so that each form
maps its code in few pages. A function missing from the list (code changed
since) is only placed elsewhere; run this again after larger changes.

Usage: bench/function_order.py [path/to/numira] [--out FILE]
(a build with -ffunction-sections, as app/CMakeLists.txt makes it)
"""
import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile
import time

import terminal

# Callgrind names the code that calls main "(below main)": the entry point, the C library's
# start and the start-up files' initialiser, placed with the start's functions by their names.
BELOW_MAIN = ["_start", "__libc_start_main", "__libc_start_call_main", "frame_dummy",
              "register_tm_clones"]
FUNCTION = re.compile(r"^(c?fn)=\((\d+)\)(?: (.*))?$")


def functions_run(profile):
    """The mangled names of the functions that ran (instructions counted), in the order
    callgrind lists them, and how many times each was called."""
    names, order, seen, calls = {}, [], set(), {}
    current = callee = None
    inclusive = False  # the line after calls= is the call's cost, not the caller's own
    with open(profile) as f:
        for line in f:
            m = FUNCTION.match(line.rstrip("\n"))
            if m:
                kind, ident, name = m.groups()
                if name:
                    names[ident] = name.split("'")[0]  # without callgrind's recursion marks
                if kind == "fn":
                    current = names.get(ident)
                else:
                    callee = names.get(ident)
                continue
            if line.startswith("calls="):
                calls[callee] = calls.get(callee, 0) + int(line[6:].split()[0])
                inclusive = True
                continue
            fields = line.split()
            # A cost line: a position, then the instructions counted there.
            if (not inclusive and current and current not in seen and len(fields) >= 2
                    and line[0] in "0123456789+-*" and fields[1] != "0"):
                seen.add(current)
                order += BELOW_MAIN if current == "(below main)" else [current]
            inclusive = False
    return order, calls


def split_by_key(order, calls, keys):
    """The functions run for every typed character (called once a key or more, or
    running all along, as the event loop), and those run for some of them only."""
    every = [n for n in order if calls.get(n, 0) >= keys or n not in calls]
    return every, [n for n in order if n not in set(every)]


def profile(numira, cwd, keys, whole=False, settle=0.5):
    """Runs the program under callgrind; returns the profile of the start (keys None)
    or of the characters typed after keys (with whole, of everything from the start),
    each character sent once the screen was settled for settle seconds."""
    out = os.path.join(cwd, "callgrind.out")
    for f in glob.glob(out + "*"):
        os.remove(f)
    grind = ["valgrind", "--tool=callgrind", "--demangle=no", "--callgrind-out-file=" + out, numira]
    s, _, _ = terminal.open_text_box(grind, cwd, keys, settle=0.5, first_timeout=30.0)
    s.settle = settle
    try:
        time.sleep(0.5)
        if keys:
            if not whole:
                subprocess.run(["callgrind_control", "-z", str(s.pid)], check=True,
                               capture_output=True)
            s.type_characters(first_timeout=5.0)
        subprocess.run(["callgrind_control", "-d", str(s.pid)], check=True, capture_output=True)
    finally:
        s.close()
    return sorted(glob.glob(out + ".*"))[0]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("numira", nargs="?", default=os.path.join(here, "..", "build", "bin", "numira"))
    parser.add_argument("--out", default=os.path.join(here, "..", "app", "function_order.txt"))
    args = parser.parse_args()
    numira = os.path.abspath(args.numira)
    with tempfile.TemporaryDirectory(prefix="numira-order-") as cwd:
        with open(os.path.join(cwd, "import.csv"), "w") as f:
            f.write(terminal.IMPORT_CSV)
        # The toolkit's code the boxes share runs for each.
        every, some = [], []
        for box in ("editor", "tickets", "wheels"):
            ran, calls = functions_run(profile(numira, cwd, terminal.NUMIRA_BOXES[box]))
            box_every, box_some = split_by_key(ran, calls, len(terminal.TYPED))
            every += box_every
            some += box_some
        # The Import form's box: only what each key runs, typed faster than the form's pause
        # before it reads the options again (that reading stays with the form's own path).
        ran, calls = functions_run(profile(numira, cwd, terminal.NUMIRA_BOXES["import"],
                                           settle=0.1))
        every += split_by_key(ran, calls, len(terminal.TYPED))[0]
        typed = list(dict.fromkeys(every + some))
        start = functions_run(profile(numira, cwd, None))[0]
        opened = []
        for keys in terminal.NUMIRA_BOXES.values():
            opened += functions_run(profile(numira, cwd, keys, whole=True))[0]
    order = list(dict.fromkeys(typed + start + opened))
    with open(args.out, "w") as f:
        f.write("".join(name + "\n" for name in order))
    print(f"{args.out}: {len(order)} functions ({len(typed)} for typed characters, "
          f"{len(set(every))} for every one)")


if __name__ == "__main__":
    sys.exit(main())
