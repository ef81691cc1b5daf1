#pragma once
// How the statistics' pages write their figures: whole numbers with grouped digits, decimals,
// p-values, shares and counted nouns, every figure through the program's number formatting.
#include <string>
#include <string_view>
#include <vector>

#include "core/draw_numbers.h"

namespace numira::figures {

std::string Whole(long value);  // "7,400"
std::string Whole(long value, int width);
std::string Fixed(double value, const char* pattern, int width);
std::string Decimal(double value);  // "0.00"
// "1 draw", "2 draws".
std::string Counted(long value, std::string_view one, std::string_view many);
std::string PValue(double p);       // "0.2971", "below 0.0001"
std::string Percent(double share);  // "24.2%", "under 0.1%", "over 99.9%"
// How far a task has come, from 0 to 1, in whole percents rounded down: "37%".
std::string Progress(double progress);
std::string PadTo(std::string text, size_t width);
std::string Trimmed(std::string_view text);
// "6 numbers from 1 to 49".
std::string Shape(const LotteryShape& shape);
// The text's lines at most width characters long, first before the first line and later before
// every other, none with blanks at its end.
std::vector<std::string> Wrapped(const std::string& text, size_t width, const std::string& first,
                                 const std::string& later);

}  // namespace numira::figures
