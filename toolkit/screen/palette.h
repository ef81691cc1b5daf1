#pragma once
// The PC palette (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
// 7 light grey, 8-15 their bright forms) is kept inside the program; these
// convert it once, when cells are sent to a terminal.
#include <cstdint>

namespace tk {

// The terminal (ANSI) colour number of a PC colour: red and blue swap places.
int pcToAnsi(uint8_t pc);
// On a terminal with only 8 colours a bright colour falls back to its dark twin.
int pcToAnsi8(uint8_t pc);

}  // namespace tk
