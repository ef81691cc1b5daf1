/*
 * Swaps bits 0 and 2, so 14 becomes 11, then 3.
 */
#include "toolkit/screen/palette.h"

namespace tk {

int pcToAnsi(uint8_t pc) {
  const int c = pc & 15;
  return ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2) | (c & 8);
}

int pcToAnsi8(uint8_t pc) {
  return pcToAnsi(pc) & 7;
}

}  // namespace tk
