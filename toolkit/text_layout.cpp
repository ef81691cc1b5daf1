/*
 * Splits a text into display lines, stored as offsets and lengths into it, and finds the line of a
 * caret offset. layoutText cuts at line breaks and lets wrapParagraph divide each piece;
 * lineOfOffset relies on the ascending starts this yields.
 */
#include "toolkit/text_layout.h"

#include <algorithm>

namespace tk {

namespace {

// With width 5, "ab cd ef" gives the lines (0, 5) and (6, 2): the blank at 5 is skipped, not
// shown.
void wrapParagraph(std::string_view text, int start, int end, int width,
                   std::vector<TextLine>& out) {
  int s = start;
  while (end - s > width) {
    // Break after the last blank within width + 1 characters; the blank that
    // ends a full line hangs past the edge, as edit controls do.
    int brk = -1;
    for (int p = s + width; p > s; --p) {
      if (text[p] == ' ') {
        brk = p;
        break;
      }
    }
    // Without a blank to break at, the word is cut at the width, so each pass moves forward.
    const int next = brk > 0 ? brk + 1 : s + width;
    out.push_back(TextLine{s, std::min(next - s, width)});
    s = next;
  }
  out.push_back(TextLine{s, end - s});
}

}  // namespace

std::vector<TextLine> layoutText(std::string_view text, int width, bool wrap) {
  std::vector<TextLine> lines;
  const int n = static_cast<int>(text.size());
  const bool wrapping = wrap && width > 0;
  int start = 0;
  // Runs to n inclusive so that the text after the last break, even if empty, becomes a line.
  for (int i = 0; i <= n; ++i) {
    if (i < n && text[i] != '\r' && text[i] != '\n') continue;
    if (wrapping) {
      wrapParagraph(text, start, i, width, lines);
    } else {
      lines.push_back(TextLine{start, i - start});
    }
    if (i < n && text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return lines;
}

int lineOfOffset(const std::vector<TextLine>& lines, int offset) {
  auto it = std::upper_bound(lines.begin(), lines.end(), offset,
                             [](int off, const TextLine& l) { return off < l.start; });
  if (it == lines.begin()) return 0;
  return static_cast<int>(it - lines.begin()) - 1;
}

}  // namespace tk
