#include "statistics/figure_texts.h"

#include "core/shared_routines.h"
#include "toolkit/text/number_format.h"

namespace numira::figures {

// With a comma between groups of three digits: "7,400".
std::string Whole(long value) {
  const std::string digits = tk::formatNumber(static_cast<double>(value < 0 ? -value : value), "0");
  std::string out = value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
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
  return p < 0.0001 ? "below 0.0001" : tk::formatNumber(p, "0.0000");
}
std::string Percent(double share) {
  if (share > 0.0 && share < 0.001) return "under 0.1%";
  if (share < 1.0 && share > 0.999) return "over 99.9%";
  return tk::formatNumber(share * 100.0, "0.0") + "%";
}
std::string PadTo(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}
std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}
// "6 numbers from 1 to 49".
std::string Shape(const LotteryShape& shape) {
  return Counted(shape.picks, "number", "numbers") + " from 1 to " + Whole(shape.highest);
}
}  // namespace numira::figures
