/*
 * Filters typed keys, pads text, ranks the drawn numbers, detects the date order and closes a
 * print job. The routines do not call each other. Ranking takes its request to sort from
 * state.navigationMode and clears it, so the request holds for one call.
 */
#include "core/shared_routines.h"

#include <algorithm>
#include <utility>

#include "toolkit/forms/application.h"

namespace numira {

int16_t KeyFilter(int16_t& keyCode, tk::Application& app) {
  const bool passes = keyCode == 8 || keyCode == 127 || (keyCode >= '0' && keyCode <= '9');
  if (!passes) {
    keyCode = 0;
    app.beep();
  }
  return keyCode;
}

std::string RightJustify(std::string_view text, int width) {
  // A negative width would become a huge size_t below.
  if (width <= 0) return {};
  const auto w = static_cast<size_t>(width);
  if (text.size() >= w) return std::string(text.substr(0, w));
  std::string out(w - text.size(), ' ');
  out.append(text);
  return out;
}

void RankNumbers(LotteryDatabase& database, AppState& state) {
  RankTable& rank = database.rankedNumbers;
  rank.fill(RankRow{});
  // A loaded file is not bound to 60; the tables have rows up to 60 only.
  const int highest = std::clamp<int>(database.highestNumber, 0, kMaxNumber);
  for (int i = 1; i <= highest; ++i) {
    rank[i].number = static_cast<int16_t>(i);
    rank[i].count = database.numberCounts[i].count;
  }
  if (state.navigationMode == 1) {
    // Gapped insertion sort; callers rely on the exact order it gives equal counts.
    for (int gap = highest / 2; gap > 0; gap /= 2) {
      for (int i = gap; i <= highest - 1; ++i) {
        // The strict > leaves equal counts unswapped, yet a wide gap can still reorder them:
        // counts 2, 2, 1, 3 swap rows 1 and 3 at gap 2, giving numbers 3, 2, 1, 4.
        for (int j = i - gap + 1; j >= 1 && rank[j].count > rank[j + gap].count; j -= gap) {
          std::swap(rank[j], rank[j + gap]);
        }
      }
    }
  }
  state.navigationMode = 0;
}

void DetectDateSetup(AppState& state, tk::Application& app) {
  state.dateFormat = "";
  // 20 cannot be a month, which tells the orders apart; when no probe parses, dateFormat stays
  // empty.
  if (app.parseDate("12/20/1996")) {
    state.dateFormat = "MM-DD-YYYY";
  } else if (app.parseDate("20/12/1996")) {
    state.dateFormat = "DD-MM-YYYY";
  } else if (app.parseDate("1996/12/20")) {
    state.dateFormat = "YYYY-MM-DD";
  } else {
    app.msgBox("Cannot work with Date setup. Read How to Use.", tk::kOkOnly, "Help");
  }
}

void EndPrintout(tk::Application& app) {
  app.printer().newPage();
  app.printer().endDoc();
}

void ShowPrinterNotReady(tk::Application& app) {
  app.msgBox("Printer not ready", tk::kOkOnly, "Help");
}

}  // namespace numira
