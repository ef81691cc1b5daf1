/*
 * Checks the conversions between numbers and text, and the rounding to 16 bits, with tables of
 * inputs and expected results. The loops add the input to the failure message, since the line
 * alone would not tell which row failed. The two roundings differ and must stay apart:
 * formatNumber takes a half away from zero (2.5 gives 3), while roundToInt16 takes it to the even
 * neighbour (2.5 gives 2).
 */
#include "toolkit/text/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <vector>

#include "toolkit/text/errors.h"

namespace tk {
namespace {

struct FormatCase {
  double value;
  const char* pattern;
  const char* expected;
};

void expectFormats(const std::vector<FormatCase>& cases) {
  for (const FormatCase& c : cases) {
    EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected)
        << "value " << c.value << " pattern '" << c.pattern << "'";
  }
}

TEST(FormatNumber, IntegerPatterns) {
  // A # shows a digit only where the number has one, so 0 gives an empty text, and too few of them
  // never cut the number: 1234 with ## stays whole. A value that rounds to zero loses its minus
  // sign.
  expectFormats({
      {0, "#", ""},
      {0, "###", ""},
      {7, "#", "7"},
      {42, "###", "42"},
      {1234, "##", "1234"},
      {2.5, "#", "3"},
      {3.5, "#", "4"},
      {2.4999, "#", "2"},
      {0.5, "#", "1"},
      {0.4, "#", ""},
      {-2.5, "#", "-3"},
      {-7, "##", "-7"},
      {-0.4, "#", ""},
      {-0.0, "#", ""},
      {9.5, "#", "10"},
      {99.5, "##", "100"},
      {1e15, "#", "1000000000000000"},
  });
}

TEST(FormatNumber, DecimalPattern) {
  // The point stays even with no digit beside it. Halves are judged on the decimal digits, not the
  // stored binary value: 2.675 is held as slightly less than that, yet gives 2.68.
  expectFormats({
      {12.5, "##.##", "12.5"},
      {12, "##.##", "12."},
      {12.25, "##.##", "12.25"},
      {12.333, "##.##", "12.33"},
      {0.5, "##.##", ".5"},
      {0, "##.##", "."},
      {12.345, "##.##", "12.35"},
      {2.675, "##.##", "2.68"},
      {0.125, "##.##", ".13"},
      {9.995, "##.##", "10."},
      {99.999, "##.##", "100."},
      {0.001, "##.##", "."},
      {-12.5, "##.##", "-12.5"},
      {-0.001, "##.##", "."},
      {-0.006, "##.##", "-.01"},
      {1234.5, "##.##", "1234.5"},
      {0.1 + 0.2, "##.##", ".3"},
      {1.10, "##.##", "1.1"},
  });
}

TEST(FormatNumber, ZeroPlaceholdersAlwaysShowTheirDigit) {
  // Each 0 sets a least number of digits, and a # after it adds one only if needed: with 0.0#, 3
  // gives 3.0 and 0.25 gives 0.25.
  expectFormats({
      {0, "0", "0"},
      {7, "00", "07"},
      {123, "00", "123"},
      {0, "0.00", "0.00"},
      {0.0186, "0.00", "0.02"},
      {0.004, "0.00", "0.00"},
      {-0.004, "0.00", "0.00"},
      {-1.235, "0.00", "-1.24"},
      {12.5, "0.00", "12.50"},
      {9.996, "0.00", "10.00"},
      {0.05, "0.0000", "0.0500"},
      {1e-5, "0.0000", "0.0000"},
      {0.2, "0.0#", "0.2"},
      {0.25, "0.0#", "0.25"},
      {3, "0.0#", "3.0"},
      {0.25, "#.0", ".3"},
      {983.333, "0.0", "983.3"},
      {1234.5, "0", "1235"},
      {-3, "0", "-3"},
  });
}

TEST(FormatNumber, IgnoresTheLocaleDecimalPoint) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because a later setlocale call may overwrite the text the pointer refers to.
  const std::string saved = previous ? previous : "C";
  // A failed setlocale changes nothing, so the skip has nothing to restore.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  EXPECT_EQ(formatNumber(12.5, "##.##"), "12.5");
  EXPECT_EQ(numericValue("12.5"), 12.5);
  // The locale belongs to the whole process and would carry over into later tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumericValue, ReadsLikeVal) {
  struct Case {
    const char* text;
    double expected;
  };
  // Blanks are skipped even between digits, so 3 . 2 5 reads as 3.25. Reading stops at the first
  // character that cannot continue the number: a second point, a later sign or an exponent letter,
  // so 1e5 gives 1.
  const std::vector<Case> cases = {
      {"", 0},     {"abc", 0},       {"  ", 0},         {"7", 7},     {"  7", 7},
      {"1 2", 12}, {" 1 2 3 ", 123}, {"12abc", 12},     {"-3", -3},   {"+4", 4},
      {"- 5", -5}, {"12.5", 12.5},   {".5", 0.5},       {"5.", 5},    {"1.2.3", 1.2},
      {"-", 0},    {".", 0},         {"--5", 0},        {"5-3", 5},   {"1e5", 1},
      {"007", 7},  {"\t9", 9},       {"3 . 2 5", 3.25}, {"0.1", 0.1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numericValue(c.text), c.expected) << "text '" << c.text << "'";
  }
}

TEST(NumericValue, TooManyDigitsForADouble) {
  const std::string huge(400, '9');
  EXPECT_EQ(numericValue(huge), std::numeric_limits<double>::infinity());
  EXPECT_EQ(numericValue("-" + huge), -std::numeric_limits<double>::infinity());
  // This is 1e-401, below the smallest double, so it becomes zero; too large a number becomes an
  // infinity instead of an error.
  EXPECT_EQ(numericValue("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(RoundToInt16, RoundsHalvesToEven) {
  struct Case {
    double value;
    int expected;
  };
  const std::vector<Case> cases = {
      {0, 0},           {0.5, 0},         {1.5, 2},           {2.5, 2},
      {3.5, 4},         {-0.5, 0},        {-1.5, -2},         {-2.5, -2},
      {2.4999, 2},      {2.5001, 3},      {-2.6, -3},         {32767, 32767},
      {32767.4, 32767}, {-32768, -32768}, {-32768.5, -32768}, {-32767.5, -32768},
      {32766.5, 32766},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(roundToInt16(c.value), c.expected) << "value " << c.value;
  }
}

TEST(RoundToInt16, OutOfRangeThrowsOverflow) {
  // The range is tested on the rounded value: 32767.5 goes to the even 32768 and overflows, while
  // -32768.5 in the table above goes to -32768 and fits. NaN needs its own care, since it compares
  // false with both limits.
  const std::vector<double> values = {32767.5,
                                      32768,
                                      -32768.6,
                                      -32769,
                                      1e10,
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      std::nan("")};
  for (const double v : values) {
    try {
      roundToInt16(v);
      ADD_FAILURE() << "no overflow for " << v;
    } catch (const Error& e) {
      EXPECT_EQ(e.code(), ErrorCode::Overflow) << "value " << v;
    }
  }
}

TEST(SignedNumberText, BlankOrMinusThenDigits) {
  struct Case {
    long value;
    const char* expected;
  };
  // Zero takes the blank, like a positive number. The smallest long has no positive counterpart in
  // its type, so its digits cannot come from simply negating it. The last two texts are those of a
  // 64-bit long.
  const std::vector<Case> cases = {
      {12, " 12"},
      {-3, "-3"},
      {0, " 0"},
      {std::numeric_limits<long>::max(), " 9223372036854775807"},
      {std::numeric_limits<long>::min(), "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(signedNumberText(c.value), c.expected) << "value " << c.value;
  }
}

}  // namespace
}  // namespace tk
