#pragma once
// Single-line boxes of PC box-drawing characters.
#include <cstdint>

#include "toolkit/screen/screen.h"

namespace tk {

inline constexpr uint8_t kBoxHorizontal = 0xC4;
inline constexpr uint8_t kBoxVertical = 0xB3;
inline constexpr uint8_t kBoxTopLeft = 0xDA;
inline constexpr uint8_t kBoxTopRight = 0xBF;
inline constexpr uint8_t kBoxBottomLeft = 0xC0;
inline constexpr uint8_t kBoxBottomRight = 0xD9;

// Draws the outline of r; the cells inside are left alone.
void drawBox(Screen& screen, const Rect& r, uint8_t fg, uint8_t bg);

// A vertical scroll bar in one column: arrows at both ends, a track and a
// thumb placed by first/visible/total (lines).
void drawScrollBar(Screen& screen, int row, int col, int height, int first, int visible, int total,
                   uint8_t fg, uint8_t bg);

}  // namespace tk
