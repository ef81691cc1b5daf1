/*
 * Checks the printed report of the draws as plain text, down to the column. A test fills the
 * database in memory, then prints through the menu's command and its question or calls the report
 * routine directly; an in-memory printer port keeps each finished job as one string. Helpers cut
 * that string at form feeds into pages and at newlines into lines. Counts in the distribution
 * table come from the stored numberCounts, not from the draws, so tests that look at them set them
 * separately.
 */
#include "core/print_database.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/lotomenu.h"
#include "core/shared_routines.h"
#include "support/harness.h"
#include "toolkit/platform/fake_platform.h"
#include "toolkit/platform/printer.h"
#include "toolkit/text/number_format.h"

namespace numira {
namespace {

const std::string kUnderline = "    " + std::string(67, '_');
const std::string kTableTitle = "               Distribution of winning numbers in database";
const std::string kTableRule = "               ___________________________________________";

std::vector<std::string> splitLines(const std::string& text) {
  // getline drops the newline and gives no extra entry after the last one, while empty lines
  // within the text are kept, so line counts match the paper.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The pages of a job (split at the form feeds), each as its lines. The job
// ends with a form feed, which leaves nothing after it.
std::vector<std::vector<std::string>> pages(const std::string& job) {
  std::vector<std::vector<std::string>> out;
  size_t from = 0;
  for (size_t ff; (ff = job.find('\f', from)) != std::string::npos; from = ff + 1) {
    out.push_back(splitLines(job.substr(from, ff - from)));
  }
  EXPECT_EQ(from, job.size()) << "the job must end with a form feed";
  return out;
}

std::string dateOf(int r) {
  char text[16];
  std::snprintf(text, sizeof text, "R%04d", r);
  return text;
}

// records draws dated R0001 ..., numbers 1 to picks, of a lottery titled "6/49".
void fillDatabase(LotteryDatabase& db, int records, int16_t picks, int16_t highest) {
  db.recordCount = static_cast<int16_t>(records);
  db.picksPerDraw = picks;
  db.highestNumber = highest;
  db.lotteryTitle = "6/49";
  for (int r = 1; r <= records; ++r) {
    db.records[r].drawDate = dateOf(r);
    for (int p = 1; p <= picks; ++p) db.records[r].numbers[p] = static_cast<int16_t>(p);
  }
}

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.add<Lotomenu>("Lotomenu");
    h.app.start("Lotomenu");
  }

  void fill(int records, int16_t picks = 6, int16_t highest = 49) {
    fillDatabase(h.db(), records, picks, highest);
  }

  // Presses "Print Current File" and answers the question Yes.
  std::string print() {
    // Exactly one job is expected in the port, so a test that has already printed a job puts in a
    // new port before calling this again.
    h.driver.alt('p');
    h.answer(tk::kAnswerYes);
    h.run();
    EXPECT_EQ(h.platform.printer.jobs().size(), 1u);
    return h.platform.printer.jobs().empty() ? std::string() : h.platform.printer.jobs().back();
  }

  test::Harness h;
};

TEST_F(ReportTest, ThreeDrawsLineByLine) {
  LotteryDatabase& db = h.db();
  db.recordCount = 3;
  db.picksPerDraw = 6;
  db.highestNumber = 12;
  db.lotteryTitle = "6/12";
  const std::vector<std::vector<int16_t>> draws = {
      {1, 2, 3, 4, 5, 12}, {2, 4, 6, 8, 10, 12}, {1, 3, 5, 7, 9, 12}};
  const char* dates[] = {"01-07-1995", "01-14-1995", "01-21-1995"};
  for (int r = 1; r <= 3; ++r) {
    db.records[r].drawDate = dates[r - 1];
    for (int p = 1; p <= 6; ++p) db.records[r].numbers[p] = draws[r - 1][p - 1];
  }
  // Entry 0 only pads, so that counts[n] belongs to number n. 12 is in all three draws and gives
  // 3; 11 is in none, and its 0 prints as an empty field.
  const int counts[] = {0, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 0, 3};
  for (int n = 1; n <= 12; ++n) db.numberCounts[n].count = static_cast<int16_t>(counts[n]);

  const std::string job = print();
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().text, "Continue with Printout.");
  EXPECT_EQ(h.lastMessage().title, "Printer");
  EXPECT_EQ(h.lastMessage().buttons, tk::kYesNo);

  // 24 lines: 5 of heading, 3 draws, 2 empty, the table's title and rule, and 12 of table. The
  // nine empty lines at the end are three unused blocks of the table, three lines each.
  const std::vector<std::string> expected = {
      "",
      "",
      "    Winning numbers in 6/12 Draw",
      kUnderline,
      "",
      "    01-07-1995       1    2    3    4    5   12",
      "    01-14-1995       2    4    6    8   10   12",
      "    01-21-1995       1    3    5    7    9   12",
      "",
      "",
      kTableTitle,
      kTableRule,
      "",
      "   1   2   3   4   5   6   7   8   9  10  11  12",
      "   2   2   2   2   2   1   1   1   1   1       3",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
  };
  std::string text;
  for (const std::string& line : expected) text += line + "\n";
  EXPECT_EQ(job, text + "\f");
}

TEST_F(ReportTest, PageBreakAfterEvery53Draws) {
  struct Case {
    int records;
    std::vector<int> drawsPerPage;  // the last page also holds the table
  };
  // A page breaks as soon as its 53rd draw is printed, even with none to follow: 53 records give a
  // second page with heading and table only, 54 put one draw on it.
  for (const Case& c : {Case{1, {1}}, Case{52, {52}}, Case{53, {53, 0}}, Case{54, {53, 1}},
                        Case{106, {53, 53, 0}}, Case{107, {53, 53, 1}}}) {
    test::Harness run;
    run.add<Lotomenu>("Lotomenu");
    run.app.start("Lotomenu");
    fillDatabase(run.db(), c.records, 6, 49);
    run.driver.alt('p');
    run.answer(tk::kAnswerYes);
    run.run();
    ASSERT_EQ(run.platform.printer.jobs().size(), 1u) << c.records;
    const auto paper = pages(run.platform.printer.jobs()[0]);
    ASSERT_EQ(paper.size(), c.drawsPerPage.size()) << c.records;

    // Runs on across the pages, so a draw lost or printed twice at a break shows as a wrong date
    // or a wrong total.
    int record = 0;
    for (size_t p = 0; p < paper.size(); ++p) {
      const std::vector<std::string>& lines = paper[p];
      const int draws = c.drawsPerPage[p];
      const bool last = p + 1 == paper.size();
      SCOPED_TRACE(std::to_string(c.records) + " records, page " + std::to_string(p + 1));
      // Heading block, the draws, then two empty lines; the last page adds the table.
      ASSERT_EQ(lines.size(), static_cast<size_t>(5 + draws + 2 + (last ? 14 : 0)));
      EXPECT_EQ(lines[0], "");
      EXPECT_EQ(lines[1], "");
      EXPECT_EQ(lines[2], "    Winning numbers in 6/49 Draw");
      EXPECT_EQ(lines[3], kUnderline);
      EXPECT_EQ(lines[4], "");
      for (int d = 0; d < draws; ++d) {
        EXPECT_EQ(lines[5 + d],
                  "    " + dateOf(++record) + "            1    2    3    4    5    6");
      }
      EXPECT_EQ(lines[5 + draws], "");
      EXPECT_EQ(lines[6 + draws], "");
      if (last) EXPECT_EQ(lines[7 + draws], kTableTitle);
    }
    EXPECT_EQ(record, c.records);
  }
}

TEST_F(ReportTest, DistributionBlocksFollowTheHighestNumber) {
  // Every number drawn as often as itself, except 40 and 55, never drawn.
  for (int n = 1; n <= 60; ++n) h.db().numberCounts[n].count = static_cast<int16_t>(n);
  h.db().numberCounts[40].count = 0;
  h.db().numberCounts[55].count = 0;

  // One helper serves both rows of a block because the counts are set equal to the numbers. Each
  // field is 4 wide and right-justified; in the count row 40 and 55 give four spaces, as a zero
  // count is printed empty.
  auto fields = [](int from, int to, bool counts) {
    std::string out;
    for (int n = from; n <= to; ++n) {
      std::string field = counts && (n == 40 || n == 55) ? "" : std::to_string(n);
      out += std::string(4 - field.size(), ' ') + field;
    }
    return out;
  };
  struct Case {
    int16_t highest;
    std::vector<std::string> table;
  };
  // A block is an empty line, up to 18 numbers and their counts. The table takes four blocks, 12
  // lines, in each case: 49 fills three of them, 60 all four, 12 just one, and the unused ones
  // stay empty lines.
  const std::vector<Case> cases = {
      {49,
       {"", fields(1, 18, false), fields(1, 18, true), "", fields(19, 36, false),
        fields(19, 36, true), "", fields(37, 49, false), fields(37, 49, true), "", "", ""}},
      {60,
       {"", fields(1, 18, false), fields(1, 18, true), "", fields(19, 36, false),
        fields(19, 36, true), "", fields(37, 54, false), fields(37, 54, true), "",
        fields(55, 60, false), fields(55, 60, true)}},
      {12, {"", fields(1, 12, false), fields(1, 12, true), "", "", "", "", "", "", "", "", ""}},
  };
  EXPECT_EQ(fields(37, 41, true), "  37  38  39      41");
  for (const Case& c : cases) {
    fill(2, 6, c.highest);
    h.platform.printer = tk::MemoryPrinterPort{};
    const auto paper = pages(print());
    ASSERT_EQ(paper.size(), 1u);
    const std::vector<std::string>& lines = paper[0];
    ASSERT_EQ(lines.size(), 5u + 2 + 2 + 2 + 12) << c.highest;
    EXPECT_EQ(std::vector<std::string>(lines.end() - 12, lines.end()), c.table) << c.highest;
  }
}

TEST_F(ReportTest, EmptyTitleAndOnlyTheDrawnPositions) {
  fill(1, 3);
  h.db().lotteryTitle = "";
  // A loaded record may hold numbers beyond picksPerDraw; they are not printed.
  for (int p = 4; p <= 10; ++p) h.db().records[1].numbers[p] = 9;
  // A 0 prints as an empty field but keeps its place: the 3 still stands in column 32 of the line.
  h.db().records[1].numbers[2] = 0;
  const auto lines = splitLines(print());
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[2], "    Winning numbers in  Draw");
  EXPECT_EQ(lines[5], "    R0001            1         3");
}

TEST_F(ReportTest, TenPicksReachColumn65AndALongDateWrapsAtTheFirstColumn) {
  fill(2, 10, 60);
  // Four spaces and these 16 characters fill columns 1 to 20, so the next free column is 21.
  h.db().records[2].drawDate = "a date of 16 chr";
  const auto lines = splitLines(print());
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[5], "    R0001            1    2    3    4    5    6    7    8    9   10");
  EXPECT_EQ(lines[5].size(), 67u);
  // TAB(20) from past column 20 goes to a new line first.
  EXPECT_EQ(lines[6], "    a date of 16 chr");
  EXPECT_EQ(lines[7].substr(0, 22), "                     1");
}

TEST_F(ReportTest, FieldsAreThePatternTextRightJustified) {
  // Values a loaded file can hold: 0, negatives, more digits than the field.
  const int16_t values[] = {0, -5, 123, 1234, 7, -100, 32767, -32768, 10, 99};
  fill(1, 10, 10);
  std::string numbers = "    R0001";
  std::string counts;
  for (int p = 1; p <= 10; ++p) {
    h.db().records[1].numbers[p] = values[p - 1];
    h.db().numberCounts[p].count = values[p - 1];
    // Field p starts at column 5 * (p + 3), so that many characters less one come before it: for p
    // = 1 that is 19, of which the date has filled 9, leaving 10 spaces.
    numbers += std::string(static_cast<size_t>(5 * (p + 3)) - 1 - numbers.size(), ' ');
    numbers += RightJustify(tk::formatNumber(values[p - 1], "###"), 3);
    counts += RightJustify(tk::formatNumber(values[p - 1], "###"), 4);
  }
  const auto lines = pages(print())[0];
  ASSERT_EQ(lines.size(), 5u + 1 + 2 + 2 + 12);
  EXPECT_EQ(lines[5], numbers);
  // A literal, so it holds without the two helpers used above. Text too long for its field keeps
  // its left end: 1234 prints as 123 and -32768 as -32.
  EXPECT_EQ(lines[5], "    R0001                -5  123  123    7  -10  327  -32   10   99");
  // Index 12 is the count row: 5 heading lines, 1 draw, 2 empty lines, title and rule, then an
  // empty line and the numbers come before it.
  EXPECT_EQ(lines[12], counts);
}

TEST_F(ReportTest, RefusalsPrintNothing) {
  h.driver.alt('p');
  h.answer(tk::kAnswerOk);
  h.run();
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().text, "No Records in Database to print.");
  EXPECT_EQ(h.lastMessage().title, "Help");
  EXPECT_EQ(h.lastMessage().buttons, tk::kOkOnly);

  fill(3);
  h.driver.alt('p');
  h.answer(tk::kAnswerNo);
  h.run();
  EXPECT_EQ(h.messageCount(), 2u);
  EXPECT_TRUE(h.platform.printer.jobs().empty());
  EXPECT_EQ(h.platform.printer.current(), "");
}

TEST_F(ReportTest, PrinterFaultsSayPrinterNotReadyAndStop) {
  fill(60);
  // Round one has the printer offline from the start; round two lets it fail during the writing.
  // Each brings two boxes, the question and the fault, so two answers are scripted. A partly
  // written job must not appear among the finished ones.
  for (const bool offline : {true, false}) {
    h.platform.printer = tk::MemoryPrinterPort{};
    h.platform.printer.offline = offline;
    if (!offline) h.platform.printer.failAtWrite = 20;
    const size_t before = h.messageCount();
    h.driver.alt('p');
    h.answer(tk::kAnswerYes);
    h.answer(tk::kAnswerOk);
    h.run();
    ASSERT_EQ(h.messageCount(), before + 2) << offline;
    EXPECT_EQ(h.lastMessage().text, "Printer not ready");
    EXPECT_EQ(h.lastMessage().title, "Help");
    EXPECT_TRUE(h.platform.printer.jobs().empty());
  }
  // The next printout starts a clean job.
  h.platform.printer.failAtWrite.reset();
  // Uses the port that has just failed. 60 draws give pages of 53 and 7, and a first page with its
  // heading in the usual place shows that nothing of the broken job was carried over.
  const auto paper = pages(print());
  ASSERT_EQ(paper.size(), 2u);
  EXPECT_EQ(paper[0][2], "    Winning numbers in 6/49 Draw");
}

TEST(ReportBody, NoPagingWithoutAPageSize) {
  LotteryDatabase db;
  db.recordCount = 120;
  db.picksPerDraw = 1;
  db.highestNumber = 1;
  tk::MemoryPrinterPort port;
  tk::Printer printer(port);
  // Page size 0 switches page breaks off: 120 draws, which would take three pages at 53 each, come
  // as one run of 141 lines without even the closing form feed. The test ends the job itself, as
  // no menu command does it here.
  PrintDatabaseReport(db, 0, printer);
  printer.endDoc();
  ASSERT_EQ(port.jobs().size(), 1u);
  EXPECT_EQ(port.jobs()[0].find('\f'), std::string::npos);
  EXPECT_EQ(splitLines(port.jobs()[0]).size(), 5u + 120 + 2 + 14);
}

}  // namespace
}  // namespace numira
