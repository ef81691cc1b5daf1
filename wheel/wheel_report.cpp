/*
 * Turns a set of tickets into a report, and the report into text. MakeReport does the calculating
 * once, by way of the proof and bound functions, and stores the results; SummaryLines and
 * TicketsCsv then only read the report, so they expect one that MakeReport has filled. ParsePrice
 * works at the other end: it turns typed text into the kind of cents that MakeReport stores and
 * SummaryLines multiplies by the number of tickets. Prices stay whole cents throughout, so the
 * cost needs no rounding.
 */
#include "wheel/wheel_report.h"

#include <cmath>
#include <cstdio>

#include "wheel/wheel_bounds.h"

namespace numira::wheel {

WheelReport MakeReport(const WheelRequest& request, int highest,
                       std::vector<std::vector<int>> tickets, std::optional<int64_t> priceCents) {
  WheelReport r;
  r.request = request;
  r.highest = highest;
  // The tickets move in first because the proof and the table of wins read r.tickets; the
  // parameter is not to be used after this.
  r.tickets = std::move(tickets);
  r.proof = ProveWheel(request, r.tickets);
  r.wins = WinsTable(request, r.tickets);
  const int v = static_cast<int>(request.pool.size());
  r.chance = ConditionChance(highest, request.picks, v, request.drawn);
  r.schonheim = SchonheimBound(v, request.picks, request.guarantee);
  r.least = LeastTickets(v, request.picks, request.drawn, request.guarantee);
  r.priceCents = priceCents;
  return r;
}

namespace {

std::string Joined(const std::vector<int>& ticket, char between) {
  std::string out;
  for (const int n : ticket) {
    if (!out.empty()) out += between;
    out += std::to_string(n);
  }
  return out;
}

// Expects 0 cents or more, since the whole part is cast to unsigned. The extra zero keeps two
// decimals: 1205 splits into 12 and 5 and gives 12.05.
std::string Money(int64_t cents) {
  return Grouped(static_cast<uint64_t>(cents / 100)) + "." + (cents % 100 < 10 ? "0" : "") +
         std::to_string(cents % 100);
}

// A number wider than width stays whole; the test also keeps the unsigned subtraction from
// wrapping round.
std::string Padded(int n, size_t width) {
  std::string s = std::to_string(n);
  return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}

// The words of text in lines of at most width characters, each after one blank.
void Wrap(std::string_view text, size_t width, std::vector<std::string>& lines) {
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    // The 1 counts the blank that would join the word to the line. A word longer than width is not
    // split but gets a line to itself.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(" " + line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + std::string(word);
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(" " + line);
}

}  // namespace

std::string TicketText(const std::vector<int>& ticket) {
  return Joined(ticket, ' ');
}

std::string TicketCsv(const std::vector<int>& ticket) {
  return Joined(ticket, ',');
}

std::string TicketsCsv(const WheelReport& report) {
  std::string out;
  for (int i = 1; i <= report.request.picks; ++i) {
    out += (i > 1 ? ",n" : "n") + std::to_string(i);
  }
  out += '\n';
  for (const auto& ticket : report.tickets) out += TicketCsv(ticket) + '\n';
  return out;
}

std::vector<std::string> SummaryLines(const WheelReport& r) {
  const WheelRequest& q = r.request;
  std::vector<std::string> lines;
  lines.push_back(" Guarantee: " + GuaranteeText(q.guarantee, q.drawn) + ", pool of " +
                  std::to_string(q.pool.size()));
  if (r.proof.proved) {
    lines.push_back(" proved over all " + Grouped(r.proof.cases) + " cases");
  } else {
    lines.push_back(" NOT proved: misses " + TicketText(r.proof.missed));
  }
  lines.push_back(" Least best match, j drawn in pool:");
  std::string js = "   j";
  std::string best = " win";
  // Both labels are four characters long and each entry is padded to three, so every win stands
  // under its j.
  for (size_t j = 0; j < r.wins.size(); ++j) {
    js += Padded(static_cast<int>(j), 3);
    best += Padded(r.wins[j], 3);
  }
  lines.push_back(js);
  lines.push_back(best);
  char chance[64];
  std::snprintf(chance, sizeof chance, " Condition holds in %.3g%% of draws", r.chance * 100);
  lines.push_back(chance);
  // Keeps 1 / r.chance from dividing by zero. A chance of 0.02 gives 1 draw in 50.
  if (r.chance > 0) {
    lines.push_back(" (1 draw in " + Grouped(static_cast<uint64_t>(std::llround(1 / r.chance))) +
                    ")");
  }
  lines.push_back(" Tickets: " + Grouped(r.tickets.size()) + " (any wheel needs " +
                  Grouped(r.least) + ")");
  // MakeReport works this bound out without the count of drawn numbers, so the label repeats the
  // guarantee: a wheel of 4 if 5 shows 4 if 4 here.
  const std::string cover = GuaranteeText(q.guarantee, q.guarantee);
  lines.push_back(" Schoenheim bound, " + cover + ": " + Grouped(r.schonheim));
  if (r.priceCents) {
    lines.push_back(" Cost: " + Grouped(r.tickets.size()) + " x " + Money(*r.priceCents) + " = " +
                    Money(*r.priceCents * static_cast<int64_t>(r.tickets.size())));
  }
  // Wrap puts a blank before each line, so 37 makes the 38 characters the summary allows.
  Wrap(kWorthLine, 37, lines);
  return lines;
}

std::optional<int64_t> ParsePrice(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  int64_t whole = 0;
  int64_t cents = 0;
  // Negative until the point is seen, then the count of digits after it; a second point thus ends
  // in the refusal below.
  int decimals = -1;
  for (const char c : text) {
    if ((c == '.' || c == ',') && decimals < 0) {
      decimals = 0;
    } else if (c >= '0' && c <= '9') {
      if (decimals < 0) {
        whole = whole * 10 + (c - '0');
        // Tested after each digit, so whole cannot overflow however long the text is.
        if (whole > 1'000'000) return std::nullopt;
      } else if (++decimals <= 2) {
        cents = cents * 10 + (c - '0');
      } else {
        // A third decimal is refused, not rounded. So is 1,234, because its comma counts as the
        // point.
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
  // A single decimal means tenths: 2.5 leaves cents at 5, which becomes 50, and the result is 250.
  if (decimals == 1) cents *= 10;
  return whole * 100 + cents;
}

}  // namespace numira::wheel
