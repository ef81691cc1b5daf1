#!/usr/bin/env python3
"""Writes the named seed sessions of the form-input fuzzer into corpus/form_input/.

The byte codes are those of form_input_decoder.h: the first byte is the start-up setting,
printable ASCII types itself, and the helpers below stand for the other keys and the mouse.
"""
import os

ENTER, TAB, ESC, BACKSPACE, DELETE = b"\r", b"\t", b"\x1b", b"\x08", b"\x7f"
UP, DOWN, LEFT, RIGHT, HOME, END = b"\x01", b"\x02", b"\x03", b"\x04", b"\x05", b"\x06"
PGUP, PGDN, BACKTAB, F1, RESIZE = b"\x07", b"\x0b", b"\x0c", b"\x0e", b"\x17"

# Setting bits: date order 0-2, start database << 2, printer off, no document, last day
# of the calendar as today, printer failing part way.
SAMPLE, ONE_OF_TEN, ALMOST_FULL = 1 << 2, 2 << 2, 3 << 2
DMY, YMD = 1, 2
PRINTER_OFF, NO_DOCUMENT, LAST_TODAY, PRINTER_FAILS = 0x10, 0x20, 0x40, 0x80


def alt(letter):
    return b"\x0f" + letter.encode()


def alt_key(index):  # 0 Down, 1 Up (see kAltKeys)
    return b"\x10" + bytes([index])


def code_point(cp):
    return b"\x11" + cp.to_bytes(4, "little")


def ctrl(letter):
    return b"\x12" + bytes([ord(letter) & 0x1F])


def coord(value, size):
    return bytes([value + 2]) if -2 <= value < size + 2 else b"\xff"


def click(row, col):
    return b"\x13" + coord(row, 25) + coord(col, 80)


def double_click(row, col):
    return b"\x14" + coord(row, 25) + coord(col, 80)


def wheel(row, col, up):
    return (b"\x15" if up else b"\x16") + coord(row, 25) + coord(col, 80)


def fkey(n):
    return b"\x18" + bytes([n - 1])


def session(setting, *parts):
    return bytes([setting]) + b"".join(parts)


DRAW = b"01-07-2027" + ENTER + b"1\r2\r3\r4\r5\r6\r"

SEEDS = {
    # Each form from the main menu and back; the graph needs records.
    "open_each_form": session(SAMPLE, alt("d"), alt("x"), alt("v"), alt("x"), alt("s"), ENTER,
                              ESC, alt("u"), ESC, alt("x")),
    "graph_needs_records": session(0, alt("s"), ENTER, ENTER),
    # A new database typed in the editor: title, shape, a draw, Add Record, the help panel.
    "editor_new_draw": session(0, alt("v"), b"My Lotto", TAB, b"6", TAB, b"49", TAB, DRAW,
                               ENTER, alt("h"), ESC, alt("x"), alt("x"), b"n"),
    "editor_bad_entries": session(0, alt("v"), TAB, b"99", TAB, b"0", TAB, b"31-31-2000",
                                  ENTER, ENTER, b"7\r", b"77\r", ENTER, alt("a"), ENTER),
    "editor_correct_and_delete": session(SAMPLE, alt("v"), alt("c"), b"10-31-1998\r\r",
                                         BACKSPACE, BACKSPACE, b"5\r", alt("a"), alt("d"), b"y", alt("x")),
    "editor_thousandth_draw": session(ALMOST_FULL, alt("v"), DRAW, ENTER, DRAW, ENTER, ENTER),
    "editor_last_day": session(LAST_TODAY | YMD, alt("v"), TAB, TAB, TAB, ENTER,
                               b"1\r2\r3\r4\r5\r6\r", ENTER, b"1\r2\r3\r4\r5\r6\r", ENTER),
    "editor_mouse": session(SAMPLE | DMY, alt("v"), wheel(10, 30, False), wheel(10, 30, True),
                            click(9, 20), double_click(9, 20), click(23, 70), ENTER,
                            click(18, 10), click(30, 100), click(-1, -1)),
    # The picker: a block of the ranked numbers, Calculate, the printout, Clear All.
    "picker_calculate": session(SAMPLE, alt("d"), click(4, 47), alt("c"), alt("p"), ENTER,
                                alt("a"), TAB, b"10", TAB, b"60", TAB, b"6", TAB, alt("c")),
    "picker_printer_off": session(SAMPLE | PRINTER_OFF, alt("d"), alt("c"), alt("p"), ENTER,
                                  alt("h"), ESC, alt("x"), alt("p"), ENTER),
    # The viewer: a jump from the contents, paging, back, a word search answered twice.
    "viewer_jump_and_search": session(0, alt("u"), DOWN, DOWN, ENTER, PGDN, PGDN, END, ESC,
                                      double_click(5, 20), ESC, alt("w"), b"graph", ENTER,
                                      ENTER, b"y", b"n", alt("p"), b"y"),
    "viewer_no_document": session(NO_DOCUMENT | PRINTER_FAILS, alt("u"), ENTER, ENTER, ESC),
    # The file dialog: cancelled, then the sample loaded by name, then saved under a new one.
    "load_dialog_cancel": session(0, alt("l"), alt("c")),
    "load_sample_by_name": session(0, alt("l"), b"sample.lot", alt("o"), alt("x")),
    "load_through_lists": session(0, alt("l"), TAB, DOWN, ENTER, TAB, double_click(14, 45),
                                  DOWN, DOWN, ENTER, click(8, 22), alt("o"), alt("x"), alt("p"),
                                  ENTER),
    "load_damaged_file": session(0, alt("l"), b"BAD.LOT", alt("o"), ENTER),
    "save_new_name": session(SAMPLE, alt("s"), alt("s"), ENTER, b"NEW.LOT", alt("o"), alt("l"),
                             b"NEW.LOT", alt("o")),
    "drive_list": session(SAMPLE, alt("l"), TAB, TAB, TAB, TAB, alt_key(0), DOWN, ENTER, ENTER,
                          fkey(4), ESC, alt("c")),
    # Odd keys everywhere: characters outside the PC set, control characters, a resize.
    "odd_keys": session(0, code_point(0x1F600), code_point(0xFFFFFFFF), ctrl("a"), alt("v"),
                        code_point(0xE9), b"\xe9", ctrl("z"), RESIZE, F1, fkey(12), BACKTAB,
                        HOME, END, DELETE, b"\x19", alt("x")),
}

if __name__ == "__main__":
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "form_input")
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
