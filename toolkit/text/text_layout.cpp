#include "toolkit/text/text_layout.h"

#include <algorithm>

namespace tk {

namespace {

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
    const int next = brk > 0 ? brk + 1 : s + width;
    out.push_back(TextLine{s, std::min(next - s, width)});
    s = next;
  }
  out.push_back(TextLine{s, end - s});
}

// The offset of the first c at or after from, or the text's size when none.
int findFrom(std::string_view text, char c, int from) {
  const size_t at = text.find(c, static_cast<size_t>(from));
  return at == std::string_view::npos ? static_cast<int>(text.size()) : static_cast<int>(at);
}

}  // namespace

std::vector<TextLine> layoutText(std::string_view text, int width, bool wrap) {
  std::vector<TextLine> lines;
  const int n = static_cast<int>(text.size());
  const bool wrapping = wrap && width > 0;
  // The next CR and the next LF are each looked up once per line at most, so
  // long texts are scanned at the speed of a memory search.
  int nextCr = -1;
  int nextLf = -1;
  int start = 0;
  for (;;) {
    if (nextCr < start) nextCr = findFrom(text, '\r', start);
    if (nextLf < start) nextLf = findFrom(text, '\n', start);
    const int end = std::min(nextCr, nextLf);
    if (wrapping) {
      wrapParagraph(text, start, end, width, lines);
    } else {
      lines.push_back(TextLine{start, end - start});
    }
    if (end >= n) break;
    start = end + 1;
    if (text[end] == '\r' && start < n && text[start] == '\n') ++start;
  }
  return lines;
}

int lineOfOffset(const std::vector<TextLine>& lines, int offset) {
  auto it = std::upper_bound(lines.begin(), lines.end(), offset,
                             [](int off, const TextLine& l) { return off < l.start; });
  if (it == lines.begin()) return 0;
  return static_cast<int>(it - lines.begin()) - 1;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

}  // namespace tk
