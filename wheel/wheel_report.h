#pragma once
// What a wheel is worth, in numbers and in words: its proof, the table of wins, the chance that
// its condition holds, the bound beside its size, and its cost. Shared by the form, its
// printout and the command line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wheel/wheel_proof.h"
#include "wheel/wheel_request.h"

namespace numira::wheel {

struct WheelReport {
  WheelRequest request;
  int highest = 49;
  std::vector<std::vector<int>> tickets;
  WheelProof proof;
  std::vector<int> wins;  // WinsTable
  double chance = 0;      // that a draw holds m or more pool numbers
  uint64_t schonheim = 0;
  uint64_t least = 0;  // the fewest tickets any such wheel needs
  std::optional<int64_t> priceCents;
};

// Proves the tickets and works out the rest.
WheelReport MakeReport(const WheelRequest& request, int highest,
                       std::vector<std::vector<int>> tickets, std::optional<int64_t> priceCents);

// "1 2 3 4 5 6": a ticket's numbers apart by one blank.
std::string TicketText(const std::vector<int>& ticket);
// "1,2,3,4,5,6"
std::string TicketCsv(const std::vector<int>& ticket);
// The tickets as CSV with the header n1,...,nk.
std::string TicketsCsv(const WheelReport& report);

// The summary, in lines of at most 38 characters.
std::vector<std::string> SummaryLines(const WheelReport& report);

// A ticket price typed as "2", "2.5" or "2.50" (a comma works as the point), in cents;
// nothing when it is no price.
std::optional<int64_t> ParsePrice(std::string_view text);

inline constexpr const char* kWorthLine =
    "A wheel changes neither the chance nor the expected return of each ticket: it only arranges "
    "which draws the tickets share.";

}  // namespace numira::wheel
