#!/usr/bin/env python3
"""Adds to a kept corpus the fewest fuzzer finds that cover the most code, up to a cap.

    pick_corpus.py FUZZER CORPUS_DIR CAP FOUND_DIR...

The files already in CORPUS_DIR stay. The finds are first merged by libFuzzer on edges only;
then each candidate's edges are measured on its own, and the one adding the most edges not yet
covered is added, again and again, until CORPUS_DIR holds CAP files or nothing adds an edge.
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

EDGES_ONLY = ["-use_cmp=0", "-use_counters=0"]


def merge(fuzzer, out_dir, in_dirs):
    subprocess.run([fuzzer, "-merge=1", *EDGES_ONLY, out_dir, *in_dirs], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def edges(fuzzer, path):
    """The PC indexes one input covers, from the control file of a merge of it alone."""
    with tempfile.TemporaryDirectory() as tmp:
        given, out, control = (os.path.join(tmp, n) for n in ("in", "out", "control"))
        os.mkdir(given)
        os.mkdir(out)
        shutil.copy(path, given)
        subprocess.run([fuzzer, "-merge=1", *EDGES_ONLY, f"-merge_control_file={control}", out,
                        given], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not os.path.exists(control):
            return set()
        with open(control) as f:
            return {pc for line in f if line.startswith("COV ") for pc in line.split()[2:]}


def main():
    fuzzer, corpus, cap, found = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
    with tempfile.TemporaryDirectory() as merged:
        merge(fuzzer, merged, found)
        kept = [os.path.join(corpus, n) for n in sorted(os.listdir(corpus))]
        candidates = [os.path.join(merged, n) for n in sorted(os.listdir(merged))
                      if not os.path.exists(os.path.join(corpus, n))]
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
            cover = dict(zip(kept + candidates, pool.map(lambda p: edges(fuzzer, p),
                                                         kept + candidates)))
        have = set().union(*(cover[p] for p in kept))
        added = []
        while len(kept) + len(added) < cap:
            rest = [p for p in candidates if p not in added]
            best = max(rest, key=lambda p: (len(cover[p] - have), -len(cover[p])), default=None)
            if best is None or not cover[best] - have:
                break
            have |= cover[best]
            added.append(best)
            shutil.copy(best, corpus)
        total = set().union(*cover.values())
        print(f"{len(kept)} kept, {len(added)} added, {len(have)} of {len(total)} edges")


if __name__ == "__main__":
    main()
