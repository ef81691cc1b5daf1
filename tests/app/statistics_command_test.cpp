/*
 * Runs the stats command on small draw files and compares its exit status, its printed pages and
 * its error text with what is expected. Each test writes its input below work/ in the test tree,
 * calls run, then reads out and err, which hold the text of the latest run. The CSV histories come
 * from a deterministic generator, so draw counts and averages can be written down as literals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_run.h"

namespace numira {
namespace {

class StatisticsCommandTest : public test::CommandRunTest {
 protected:
  // A run that yields no exit status becomes -1, a value no test expects, so it fails the
  // comparison instead of passing as 0.
  int run(const std::vector<std::string>& args) {
    return runCommand("stats", args).exitStatus.value_or(-1);
  }
  bool Prints(const std::string& text) { return out.str().find(text) != std::string::npos; }
  // Form feeds part the pages, so three of them mean 4 pages; output without one, even an empty
  // one, counts as 1.
  long Pages() {
    const std::string text = out.str();
    return std::count(text.begin(), text.end(), '\f') + 1;
  }
};

// A CSV history of four draws a month from 1 January 2000: count draws of 6 numbers, the first
// fromOld of them from 1 to 49 and the rest from 1 to 59 (a change of the game's rules), by a fixed
// generator.
std::string WeeklyCsv(int count, int fromOld) {
  std::string csv = "date,n1,n2,n3,n4,n5,n6\n";
  uint32_t seed = 2000;
  // Draw i falls on day 1, 8, 15 or 22 of its month: i = 53 gives year 2000 + 53 / 48 = 2001,
  // month 1 + 13 % 12 = 2 and day 1 + 7 * 1 = 8, so 2001-02-08.
  for (int i = 0; i < count; ++i) {
    const int highest = i < fromOld ? 49 : 59;
    std::vector<int> pool(static_cast<size_t>(highest));
    for (int n = 0; n < highest; ++n) pool[static_cast<size_t>(n)] = n + 1;
    // Shuffles just the first six places: place j swaps with one from j to highest - 1, so no
    // number can come twice in a draw. The shift drops the low bits of seed, which repeat in short
    // cycles in a generator that wraps at 32 bits.
    for (int j = 0; j < 6; ++j) {
      seed = seed * 1664525u + 1013904223u;
      const auto at = static_cast<size_t>(j) + (seed >> 8) % static_cast<uint32_t>(highest - j);
      std::swap(pool[static_cast<size_t>(j)], pool[at]);
    }
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", 2000 + i / 48, 1 + i / 4 % 12,
                  1 + 7 * (i % 4));
    csv += date;
    for (int j = 0; j < 6; ++j) csv += "," + std::to_string(pool[static_cast<size_t>(j)]);
    csv += "\n";
  }
  return csv;
}

TEST_F(StatisticsCommandTest, PrintsADatabasesPagesAsThePrintoutDoes) {
  std::string sample;
  {
    // Opened in binary mode so that the copy keeps the CR LF line ends on platforms that would
    // translate them.
    FILE* f = std::fopen(NUMIRA_SOURCE_DIR "/data/SAMPLE.LOT", "rb");
    ASSERT_NE(f, nullptr);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) sample.append(buffer, n);
    std::fclose(f);
  }
  tree.write("work/SAMPLE.LOT", sample);
  ASSERT_EQ(run({"SAMPLE.LOT"}), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  const std::string top =
      "    Statistics against chance                    Printed 12-22-2026, page 1 of 4\n"
      "    File: SAMPLE.LOT\n\n"
      "    Fairness of the counts\n    ______________________\n\n"
      " Sample 6/49 (made-up draws)\n"
      " 200 draws of 6 numbers from 1 to 49, 01-07-1995 to 10-31-1998\n";
  EXPECT_EQ(out.str().substr(0, top.size()), top);
  EXPECT_EQ(Pages(), 4);
  EXPECT_TRUE(Prints(" Verdict: No sign of bias: at least one history in 2 looks like this"));
  EXPECT_TRUE(Prints("    All numbers\n"));
  EXPECT_TRUE(Prints("    Patterns\n"));
  // The audit with its simulated tests done: no figure "so far".
  EXPECT_TRUE(Prints("    Audit\n"));
  EXPECT_TRUE(Prints(" Verdict: No sign of bias over 14 tests (Holm, 5% level)"));
  EXPECT_FALSE(Prints("simulating"));
  EXPECT_FALSE(Prints("Entry checker"));
  EXPECT_EQ(out.str().find(" \n"), std::string::npos);
}

TEST_F(StatisticsCommandTest, ReadsEveryDrawOfACsvBeyondWhatADatabaseHolds) {
  // More draws than the 1000 an import into a database keeps, so the missing "kept the latest"
  // below shows that stats drops none.
  tree.write("work/long.csv", WeeklyCsv(1500, 1500));
  ASSERT_EQ(run({"long.csv"}), 0) << err.str();
  EXPECT_TRUE(Prints(" 1,500 draws of 6 numbers from 1 to 49, 01-01-2000 to ")) << out.str();
  EXPECT_TRUE(Prints("    File: long.csv\n"));
  EXPECT_TRUE(Prints("   A fair draw gives each number 183.67 draws on average (1,500 x 6 / 49)."));
  // What the import read goes to stderr, the pages alone to stdout.
  EXPECT_NE(err.str().find("1,500 rows read: 1,500 draws"), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find("kept the latest"), std::string::npos) << err.str();
}

TEST_F(StatisticsCommandTest, ShowsEachGameEraOnItsOwnOrTheOneAsked) {
  tree.write("work/change.csv", WeeklyCsv(700, 400));
  ASSERT_EQ(run({"change.csv"}), 0) << err.str();
  EXPECT_TRUE(Prints("    Fairness of the counts (game era 1 of 2)\n"));
  EXPECT_TRUE(Prints(" 400 draws of 6 numbers from 1 to 49, 01-01-2000 to "));
  EXPECT_TRUE(Prints("    Fairness of the counts (game era 2 of 2)\n"));
  EXPECT_TRUE(Prints(" 300 draws of 6 numbers from 1 to 59, "));
  EXPECT_NE(err.str().find("2 game eras: 1 to 49 from 01-01-2000 (400 draws), 1 to 59 from "),
            std::string::npos)
      << err.str();
  // Copied because the next run replaces the text in out.
  const std::string both = out.str();

  ASSERT_EQ(run({"change.csv", "--era", "2"}), 0) << err.str();
  EXPECT_FALSE(Prints("1 to 49"));
  EXPECT_TRUE(Prints(" 300 draws of 6 numbers from 1 to 59, "));
  // Starts past the page head, whose page count can differ between the two runs, and wants the
  // next 1000 characters unchanged in the full output. A missing heading makes substr throw, which
  // fails the test too.
  EXPECT_NE(both.find(out.str().substr(out.str().find("\n    Fairness"), 1000)), std::string::npos);

  EXPECT_EQ(run({"change.csv", "--era", "3"}), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(
      err.str().find("numira: change.csv: --era 3: the file holds 2 game eras (--era 1 to 2)"),
      std::string::npos)
      << err.str();
}

TEST_F(StatisticsCommandTest, FailsWithWhatIsWrongAndWhere) {
  tree.write("work/bad.csv", "date,n1,n2,n3\n2024-01-01,1,1,2\n2024-01-08,3,3,4\n");
  tree.write("work/bad.lot", "1,6,49,\"short\"\r\n");
  tree.write("work/one.lot", "1,2,9,\"one\"\r\n\"\",\"01-01-2000\",1,2,0,0,0,0,0,0,0,0\r\n");
  tree.write("work/empty.lot", "0,6,49,\"empty\"\r\n");
  // Status 1 stands for a file that cannot be used, status 2 for a wrong command line. notes.txt
  // and one.csv are not written above, so their cases also show that the arguments are checked
  // before the file is opened.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* error;
  } cases[] = {
      {{"missing.csv"}, 1, "numira: missing.csv: "},
      {{"bad.csv"}, 1, "numira: bad.csv: "},
      {{"bad.lot"}, 1, "numira: bad.lot: wrong format: not a .LOT database the program can load"},
      {{"one.lot", "--era", "2"}, 1, "numira: one.lot: --era 2: the file holds one game era"},
      {{"empty.lot"}, 1, "numira: empty.lot: holds no draws"},
      {{}, 2, "numira: FILE is required"},
      {{"notes.txt"}, 2, "numira: notes.txt: FILE must be a .LOT database or a .csv draw history"},
      {{"one.lot", "--picks", "6"}, 2, "numira: --picks is for a .csv only"},
      {{"one.csv", "--era", "0"}, 2, "numira: --era: Value 0 not in range 1 to 1000"},
  };
  for (const auto& c : cases) {
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(run(c.args), c.status) << what;
    EXPECT_EQ(out.str(), "") << what;
    EXPECT_EQ(err.str().substr(0, std::string(c.error).size()), c.error) << what << err.str();
    if (c.status == 2) EXPECT_NE(err.str().find("usage: numira stats FILE"), std::string::npos);
  }
  // --help names the command and its option.
  std::vector<const char*> help = {"numira", "--help"};
  out.str("");
  RunCommandLine(2, help.data(), platform, out, err);
  EXPECT_NE(out.str().find("numira stats FILE.LOT|FILE.csv [--era N] [options]"),
            std::string::npos);
  EXPECT_NE(out.str().find("--era N"), std::string::npos);
  // A skipped line is named with its number, and the pages still print.
  tree.write("work/skip.csv", WeeklyCsv(60, 60) + "2030-01-01,1,2,3,4,5,99\n");
  ASSERT_EQ(run({"skip.csv"}), 0) << err.str();
  EXPECT_NE(err.str().find("line 62: "), std::string::npos) << err.str();
}

}  // namespace
}  // namespace numira
