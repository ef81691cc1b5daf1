/*
 * Reads a typed pool and decides whether a wheel can be built for a request. ParsePool turns text
 * into ascending numbers, the form in which WheelRequest keeps its pool, and RequestProblem then
 * tests the whole request. Both report trouble as a sentence for the user, with an empty string
 * meaning that nothing is wrong. Grouped and GuaranteeText supply the wording that these messages
 * share with the report.
 */
#include "wheel/wheel_request.h"

#include <algorithm>
#include <charconv>

#include "wheel/subsets.h"
#include "wheel/wheel_bounds.h"

namespace numira::wheel {

std::string Grouped(uint64_t n) {
  std::string digits = std::to_string(n);
  // Works from the right, so an inserted comma never shifts the places still to come: 1234567 gets
  // one at 4, then one at 1. The index is signed because it may drop below zero.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<size_t>(at), ",");
  }
  return digits;
}

// The order of the tests matters: once the early ones pass, 1 <= guarantee <= drawn <= picks <=
// pool size holds, and the binomial and the bound further down are worked out only for such
// values. The first problem found is the one returned.
std::string RequestProblem(const WheelRequest& r, int highest) {
  const int v = static_cast<int>(r.pool.size());
  if (r.picks < 1 || r.picks > kMaxPicks) {
    return "tickets of " + std::to_string(r.picks) + " numbers: from 1 to 10 numbers";
  }
  if (r.guarantee < 1) return "the guarantee needs at least 1 number matched";
  if (r.guarantee > r.drawn) {
    return "the guarantee " + GuaranteeText(r.guarantee, r.drawn) + " asks more matches (" +
           std::to_string(r.guarantee) + ") than numbers drawn in the pool (" +
           std::to_string(r.drawn) + ")";
  }
  if (r.drawn > r.picks) {
    return "the guarantee " + GuaranteeText(r.guarantee, r.drawn) + " needs " +
           std::to_string(r.drawn) + " drawn numbers in the pool, but a draw has only " +
           std::to_string(r.picks);
  }
  for (size_t i = 0; i < r.pool.size(); ++i) {
    if (r.pool[i] < 1 || r.pool[i] > highest) {
      return "the pool's number " + std::to_string(r.pool[i]) + " is not from 1 to " +
             std::to_string(highest);
    }
    // The pool is kept ascending, so comparing neighbours is enough to find a repeated number.
    if (i > 0 && r.pool[i] <= r.pool[i - 1]) {
      return "the pool holds " + std::to_string(r.pool[i]) + " twice";
    }
  }
  if (v > kMaxPool) {
    return "a pool of " + std::to_string(v) + " numbers: at most " + std::to_string(kMaxPool);
  }
  if (v < r.picks) {
    return "a pool of " + std::to_string(v) + " numbers cannot fill tickets of " +
           std::to_string(r.picks);
  }
  // WheelSearch keeps several vectors with one entry per case and stores case ranks in 32 bits, so
  // this limit also holds down its memory.
  const uint64_t cases = kBinomial(v, r.drawn);
  if (cases > kMaxCases) {
    return "too large: " + Grouped(cases) + " ways to draw " + std::to_string(r.drawn) +
           " pool numbers to prove, at most " + Grouped(kMaxCases);
  }
  const uint64_t least = LeastTickets(v, r.picks, r.drawn, r.guarantee);
  if (least > kMaxTickets) {
    return "too large: any such wheel needs at least " + Grouped(least) + " tickets, at most " +
           Grouped(kMaxTickets);
  }
  return "";
}

ParsedPool ParsePool(std::string_view text, int highest) {
  ParsedPool out;
  std::vector<bool> seen(static_cast<size_t>(std::max(highest, 0)) + 1, false);
  size_t i = 0;
  // Drops the numbers, so a result with an error never carries a partial pool.
  auto fail = [&out](std::string message) {
    out.numbers.clear();
    out.error = std::move(message);
    return out;
  };
  auto readNumber = [&text, &i](int& value) {
    const size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == start) return false;
    // More than four digits are not converted, which rules out overflow; 100000 stands in and
    // fails the range test below as long as highest is smaller.
    if (i - start > 4) {
      value = 100000;
      return true;
    }
    std::from_chars(text.data() + start, text.data() + i, value);
    return true;
  };
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == ',') {
      ++i;
      continue;
    }
    const size_t start = i;
    int low = 0;
    if (!readNumber(low)) {
      return fail("'" + std::string(1, text[i]) + "' at column " + std::to_string(i + 1) +
                  " is not a number or a range such as 1-12");
    }
    int high = low;
    // The dash must touch both numbers: in 1 - 12 the blank ends the item 1, and the dash is then
    // refused as the start of the next.
    if (i < text.size() && text[i] == '-') {
      ++i;
      if (!readNumber(high)) {
        return fail("the range at column " + std::to_string(start + 1) + " has no last number");
      }
    }
    const std::string item(text.substr(start, i - start));
    // An item must end at a blank, a comma or the end of the text, so 12x and 1-5-9 are refused.
    if (i < text.size() && text[i] != ' ' && text[i] != ',') {
      return fail("'" + std::string(1, text[i]) + "' at column " + std::to_string(i + 1) +
                  " is not a number or a range such as 1-12");
    }
    if (high < low) return fail("the range " + item + " runs backwards");
    // Both ends are tested before the loop below uses the numbers between them as indexes into
    // seen.
    for (const int n : {low, high}) {
      if (n < 1 || n > highest) {
        return fail(std::to_string(n) + " in " + item + " is not from 1 to " +
                    std::to_string(highest));
      }
    }
    for (int n = low; n <= high; ++n) {
      if (seen[static_cast<size_t>(n)]) {
        return fail(std::to_string(n) + " is in the pool twice (" + item + ")");
      }
      seen[static_cast<size_t>(n)] = true;
    }
  }
  // Reading the marks in order sorts the pool whatever order was typed: 23 1-3 gives 1, 2, 3, 23.
  // Empty text gives an empty pool and no error here; RequestProblem turns it down as too small
  // for a ticket.
  for (int n = 1; n <= highest; ++n) {
    if (seen[static_cast<size_t>(n)]) out.numbers.push_back(n);
  }
  return out;
}

std::string GuaranteeText(int guarantee, int drawn) {
  return std::to_string(guarantee) + " if " + std::to_string(drawn);
}

}  // namespace numira::wheel
