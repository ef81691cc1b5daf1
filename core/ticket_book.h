#pragma once
// The tickets a player holds, and the prize table of the lottery they are played in: what the
// tickets file beside a database keeps.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace numira {

// The most numbers one ticket line may hold: a system entry of e numbers stands for all its
// k-subsets, and C(20, 10) lines are still quick to count.
inline constexpr int kMaxTicketNumbers = 20;
// The most draws one ticket may be bought for in advance.
inline constexpr int kMaxTicketDraws = 1000;
// The largest denominator of a share (1/12 of a group, ...).
inline constexpr int kMaxShareDenominator = 10000;

struct Ticket {
  std::string label;             // as the forms hold texts (PC characters); may be empty
  std::vector<int16_t> numbers;  // different, ascending
  int32_t firstDate = 0;         // day number of the first draw it is for
  int16_t draws = 1;             // how many draws from firstDate on it runs
  int16_t shareNumerator = 1;    // the player's share of it, a fraction of at most 1
  int16_t shareDenominator = 1;
  bool operator==(const Ticket&) const = default;
};

// One prize tier: a match count, perhaps with the bonus number, and its prize; a tier without a
// fixed amount is shared among its winners (pari-mutuel) and "varies".
struct PrizeTier {
  int16_t matches = 0;
  bool bonus = false;
  std::optional<int64_t> cents;  // nullopt: varies
  bool operator==(const PrizeTier&) const = default;
};

struct PrizeTable {
  int64_t priceCents = 0;        // the price of one line for one draw
  std::vector<PrizeTier> tiers;  // highest tier first
  bool operator==(const PrizeTable&) const = default;
};

struct TicketBook {
  std::vector<Ticket> tickets;
  PrizeTable prizes;
  // Changes not yet in the tickets file (no file to write to, or writing it failed).
  bool unsaved = false;
  // What the tickets file beside the database holds, as last read or written: the tickets and
  // the prize table that belong to that file. Those in memory beyond them were never written.
  std::vector<Ticket> fileTickets;
  PrizeTable filePrizes;
  // The tickets file beside the database could not be read: it is kept, and replaced only after
  // the player agreed. Its path and what was wrong, "" when the file was read.
  std::string damagedPath;
  std::string damage;
};

}  // namespace numira
