/*
 * Finds the rows a change brought in by comparing text keys: DrawKeys is taken before the change,
 * NewRows compares it with the database afterwards, and TellDrawsArrived passes the rows on.
 */
#include "core/draw_news.h"

#include <algorithm>

namespace numira {

namespace {

// The numbers join in stored order, so the same picks in another order make a different key.
std::string KeyOf(const DrawRecord& record) {
  std::string key = record.drawDate;
  for (int p = 1; p <= kMaxPicks; ++p) {
    key += ',';
    key += std::to_string(record.numbers[static_cast<size_t>(p)]);
  }
  return key;
}

}  // namespace

std::vector<std::string> DrawKeys(const LotteryDatabase& database) {
  std::vector<std::string> keys;
  const int count = std::clamp<int>(database.recordCount, 0, kRecordRows - 1);
  keys.reserve(static_cast<size_t>(count));
  for (int r = 1; r <= count; ++r) keys.push_back(KeyOf(database.records[static_cast<size_t>(r)]));
  return keys;
}

std::vector<int> NewRows(std::vector<std::string> before, const LotteryDatabase& database) {
  std::sort(before.begin(), before.end());
  std::vector<bool> used(before.size(), false);
  std::vector<int> rows;
  const std::vector<std::string> now = DrawKeys(database);
  // The earliest rows take the old draws first, so the rows left over are the latest.
  for (size_t i = 0; i < now.size(); ++i) {
    auto at = std::lower_bound(before.begin(), before.end(), now[i]);
    // Sorting put equal keys side by side, and each old one is used up once: with A, A before and
    // A, A, A now, rows 1 and 2 take both and row 3 is new.
    while (at != before.end() && *at == now[i] && used[static_cast<size_t>(at - before.begin())]) {
      ++at;
    }
    if (at != before.end() && *at == now[i]) {
      used[static_cast<size_t>(at - before.begin())] = true;
    } else {
      rows.push_back(static_cast<int>(i) + 1);
    }
  }
  return rows;
}

void TellDrawsArrived(tk::Application& app, SharedState& shared, const std::vector<int>& rows) {
  if (!rows.empty() && shared.drawsArrived) shared.drawsArrived(app, rows);
}

}  // namespace numira
