#!/usr/bin/env python3
"""Writes SAMPLE.LOT next to this script: 200 made-up weekly 6/49 draws in the .LOT format."""

import datetime
import pathlib
import random

SEED = 1995
DRAWS = 200
PICKS = 6
HIGHEST = 49
TITLE = "Sample 6/49 (made-up draws)"
FIRST_DRAW = datetime.date(1995, 1, 7)


def main():
    rng = random.Random(SEED)
    lines = [f'{DRAWS},{PICKS},{HIGHEST},"{TITLE}"']
    for week in range(DRAWS):
        date = FIRST_DRAW + datetime.timedelta(days=7 * week)
        numbers = sorted(rng.sample(range(1, HIGHEST + 1), PICKS)) + [0] * (10 - PICKS)
        fields = ['""', f'"{date:%m-%d-%Y}"'] + [str(n) for n in numbers]
        lines.append(",".join(fields))
    out = pathlib.Path(__file__).resolve().parent / "SAMPLE.LOT"
    out.write_bytes("".join(line + "\r\n" for line in lines).encode("ascii"))


if __name__ == "__main__":
    main()
