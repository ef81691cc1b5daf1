#pragma once
// Breaks a text into display lines: at CR LF (or a lone CR or LF) and, when
// wrapping, after the last blank that fits the width.
#include <string>
#include <string_view>
#include <vector>

namespace tk {

struct TextLine {
  int start = 0;   // offset of the line's first byte
  int length = 0;  // bytes shown, without the line break
};

// Always at least one line (an empty text has one empty line).
std::vector<TextLine> layoutText(std::string_view text, int width, bool wrap);

// The index of the line that holds the caret offset (a caret at a wrap point
// belongs to the following line).
int lineOfOffset(const std::vector<TextLine>& lines, int offset);

// The lines as one text for a label or a text box, apart by CR LF.
std::string joinLines(const std::vector<std::string>& lines);

}  // namespace tk
