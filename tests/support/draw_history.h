#pragma once
// Made-up draw histories for the CSV tests: distinct numbers from a fixed seed, one draw a week.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/text/dates.h"

namespace numira::test {

struct HistoryDraw {
  int32_t date = 0;
  std::vector<int> numbers;  // in the order drawn
};

// count weekly draws from 1 January 2000 of picks different numbers from 1 to highest; the
// draws from index change on use changedHighest instead.
inline std::vector<HistoryDraw> MakeHistory(int count, int picks, int highest, int change = -1,
                                            int changedHighest = 0) {
  std::vector<HistoryDraw> draws;
  uint32_t state = 12345;
  for (int i = 0; i < count; ++i) {
    const int top = change >= 0 && i >= change ? changedHighest : highest;
    HistoryDraw draw;
    draw.date = tk::daySerial(2000, 1, 1) + 7 * i;
    while (static_cast<int>(draw.numbers.size()) < picks) {
      state = state * 1103515245u + 12345u;
      const int n = static_cast<int>((state >> 16) % static_cast<uint32_t>(top)) + 1;
      if (std::find(draw.numbers.begin(), draw.numbers.end(), n) == draw.numbers.end()) {
        draw.numbers.push_back(n);
      }
    }
    draws.push_back(draw);
  }
  return draws;
}

// "date,n1,...": the draws as CSV lines with ISO dates, oldest first.
inline std::string HistoryCsv(const std::vector<HistoryDraw>& draws, bool header = true) {
  std::string out;
  if (header && !draws.empty()) {
    out += "date";
    for (size_t i = 1; i <= draws.front().numbers.size(); ++i) out += ",n" + std::to_string(i);
    out += "\n";
  }
  for (const HistoryDraw& d : draws) {
    out += tk::formatDate(d.date, "YYYY-MM-DD");
    for (const int n : d.numbers) out += "," + std::to_string(n);
    out += "\n";
  }
  return out;
}

}  // namespace numira::test
