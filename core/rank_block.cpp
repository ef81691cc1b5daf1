#include "core/rank_block.h"

#include "toolkit/text/number_format.h"

namespace numira {
namespace {

// The upper cut is 0.66 as a 32-bit float (0.660000026...); the products are taken with that
// exact value, so 25 x K is 16.5000007 and rounds to 17.
constexpr float kUpperCut = 0.66f;

int16_t RoundHalfEven(double x) {
  return static_cast<int16_t>(tk::roundHalfEven(x));
}

}  // namespace

BlockRange RankBlock(SelectionMode mode, int highestPick) {
  const double h = highestPick;
  const double upper = static_cast<double>(kUpperCut) * h;  // exact in double
  const double third = h / 3.0;                             // never near a half
  switch (mode) {
    case SelectionMode::TopThird:
      return {RoundHalfEven(upper + 1.0), static_cast<int16_t>(highestPick)};
    case SelectionMode::MiddleThird:
      return {1, RoundHalfEven(third)};
    case SelectionMode::BottomThird:
      return {RoundHalfEven(third + 1.0), RoundHalfEven(upper)};
    case SelectionMode::None:
    case SelectionMode::CompleteRange:
      break;
  }
  return {1, 0};
}

}  // namespace numira
