#pragma once
// How far the mouse scrolls a list or a text: a click on its scroll bar
// (drawn by drawScrollBar) or a turn of the wheel.
#include "toolkit/terminal/input_event.h"

namespace tk {

// How many lines a click on a vertical scroll bar scrolls (negative: up): one
// at an arrow, a page on the track, towards the half that was clicked.
int scrollBarStep(int clickRow, int barRow, int barHeight, int page);

// The lines a wheel turn scrolls: 3 up (negative) or down; 0 for other actions.
int wheelLines(MouseAction action);

}  // namespace tk
