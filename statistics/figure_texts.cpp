/*
 * Turns counts, chances and shapes into display text: tk::formatNumber supplies the digits, and
 * the functions here add grouping, units, bounds and padding around them.
 */
#include "statistics/figure_texts.h"

#include <algorithm>
#include <cmath>

#include "core/shared_routines.h"
#include "toolkit/text/number_format.h"
#include "toolkit/text/text_layout.h"

namespace numira::figures {

// With a comma between groups of three digits: "7,400".
std::string Whole(long value) {
  const std::string digits = tk::formatNumber(static_cast<double>(value < 0 ? -value : value), "0");
  std::string out = value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits still to come are a multiple of 3: 7400 has 3 left at i = 1.
    // The test i > 0 keeps one from leading 740.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}
std::string Whole(long value, int width) {
  return RightJustify(Whole(value), width);
}
std::string Fixed(double value, const char* pattern, int width) {
  return RightJustify(tk::formatNumber(value, pattern), width);
}
std::string Decimal(double value) {
  return tk::formatNumber(value, "0.00");
}
// "1 draw", "2 draws".
std::string Counted(long value, std::string_view one, std::string_view many) {
  return Whole(value) + " " + std::string(value == 1 ? one : many);
}
std::string PValue(double p) {
  // A p-value of 0.00004 would otherwise print as 0.0000 and read as impossible.
  return p < 0.0001 ? "below 0.0001" : tk::formatNumber(p, "0.0000");
}
std::string Percent(double share) {
  // Exactly 0 and 1 skip both bounds and print as 0.0% and 100.0%, whereas 0.9996 would round to
  // 100.0% and look certain.
  if (share > 0.0 && share < 0.001) return "under 0.1%";
  if (share < 1.0 && share > 0.999) return "over 99.9%";
  return tk::formatNumber(share * 100.0, "0.0") + "%";
}
std::string Progress(double progress) {
  // Rounded down, so 0.999 shows 99% and 100% waits until progress reaches 1.
  return tk::formatNumber(std::floor(std::clamp(progress, 0.0, 1.0) * 100.0), "0") + "%";
}
std::string PadTo(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}
std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // Without this return, substr would get npos as its start and throw.
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}
// "6 numbers from 1 to 49".
std::string Shape(const LotteryShape& shape) {
  return Counted(shape.picks, "number", "numbers") + " from 1 to " + Whole(shape.highest);
}
std::vector<std::string> Wrapped(const std::string& text, size_t width, const std::string& first,
                                 const std::string& later) {
  // A lead of its own on the first line is laid out with the text; an even lead stands apart.
  const bool even = first == later;
  const std::string whole = even ? text : first + text;
  // The width includes the lead: 60 with a later of 4 characters leaves 56 for the text.
  const int room = static_cast<int>(width) - static_cast<int>(later.size());
  std::vector<std::string> lines;
  for (const tk::TextLine& l : tk::layoutText(whole, room, true)) {
    std::string line = whole.substr(static_cast<size_t>(l.start), static_cast<size_t>(l.length));
    // On a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    // With an uneven lead the first line already begins with first, as whole does, so adding it
    // again would double it.
    lines.push_back(lines.empty() ? (even ? first + line : line) : later + Trimmed(line));
  }
  return lines;
}

}  // namespace numira::figures
