/*
 * Checks the generator's value sequence from its start state and how a time of day in hundredths
 * of a second enters that state, comparing floats as text with seven decimals.
 */
#include "core/random_generator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace numira {
namespace {

std::string SevenDecimals(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7f", static_cast<double>(value));
  return text;
}

constexpr int32_t kTwelveThirtyFour = ((12 * 60 + 34) * 60 + 56) * 100 + 78;  // 12:34:56.78

TEST(RandomGenerator, SequenceFromTheStartState) {
  RandomGenerator generator;
  EXPECT_EQ(SevenDecimals(generator.next()), "0.7055475");
  EXPECT_EQ(SevenDecimals(generator.next()), "0.5334240");
  EXPECT_EQ(SevenDecimals(generator.next()), "0.5795186");
}

TEST(RandomGenerator, ReseedFromTheClock) {
  RandomGenerator generator;
  generator.reseed(kTwelveThirtyFour);
  EXPECT_EQ(generator.state(), 0xB7F800u);
  EXPECT_EQ(SevenDecimals(generator.next()), "0.4832575");
}

TEST(RandomGenerator, ReseedKeepsTheLowEightBits) {
  RandomGenerator generator;
  generator.setState(0x1234AB);
  generator.reseed(kTwelveThirtyFour);
  // The same time gave 0xB7F800 above, so the clock replaces bits 8 to 23 completely and nothing
  // of 0x1234 survives.
  EXPECT_EQ(generator.state(), 0xB7F8ABu);
}

}  // namespace
}  // namespace numira
