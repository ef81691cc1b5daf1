#include "graph/lgraph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lotomenu.h"
#include "support/harness.h"

namespace numira {
namespace {

// Screen positions: the chart's picture starts at screen row 1, column 1, so
// the bar of position i stands in screen column 11 + i, its foot on row 20,
// and the label strip's three rows are screen rows 21 to 23 from column 11.
constexpr int kFootRow = 20;
constexpr char kBlock = static_cast<char>(219);

class GraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.add<Lotomenu>("Lotomenu");
    h.add<Lgraph>("Lgraph");
    h.app.start("Lotomenu");
  }

  // A database of highest number counts.size(), with these counts for 1, 2, ...
  void fill(const std::vector<int>& counts, int16_t records = 12) {
    h.db().recordCount = records;
    h.db().picksPerDraw = 6;
    h.db().highestNumber = static_cast<int16_t>(counts.size());
    for (size_t n = 1; n <= counts.size(); ++n) {
      h.db().numberCounts[n].count = static_cast<int16_t>(counts[n - 1]);
      h.db().numberCounts[n].seen = counts[n - 1] ? static_cast<int16_t>(n) : 0;
    }
  }

  void open() {
    h.app.show("Lgraph");
    h.run();
  }

  // The height of the bar in a screen column; fails unless its blocks stand
  // on the foot row without gaps.
  int barHeight(int col) {
    int height = 0;
    while (height < 19 && h.cells(kFootRow - height)[col] == kBlock) ++height;
    for (int row = 1; row <= kFootRow - height; ++row) {
      EXPECT_NE(h.cells(row)[col], kBlock) << "stray block at row " << row << " col " << col;
    }
    return height;
  }

  std::vector<int> barHeights(int positions) {
    std::vector<int> heights;
    for (int i = 1; i <= positions; ++i) heights.push_back(barHeight(11 + i));
    return heights;
  }

  std::string strip(int row) { return h.cells(21 + row).substr(11, 67); }

  // The chart and the label strip: characters and both colours of every cell.
  std::string snapshot() {
    std::string all;
    for (int row = 1; row <= 23; ++row) {
      const int from = row <= kFootRow ? 1 : 11;
      all += h.cells(row).substr(from) + h.fg(row).substr(from) + h.bg(row).substr(from) + "\n";
    }
    return all;
  }

  test::Harness h;
};

TEST_F(GraphTest, DrawsScaleRulesBarsAndLabelsOfASmallDatabase) {
  // Largest count 7; the heights are 18 × count / 7 rounded up.
  fill({7, 0, 1, 2, 3, 4, 5, 6, 7, 1, 1, 1, 1, 1, 3, 5});
  open();

  EXPECT_NE(h.line(0).find(" Number distribution in 12 Draws"), std::string::npos);
  EXPECT_EQ(h.app.activeForm()->name(), "Lgraph");
  EXPECT_EQ(barHeights(17),
            (std::vector<int>{18, 0, 3, 6, 8, 11, 13, 16, 18, 3, 3, 3, 3, 3, 8, 13, 0}));

  // The picture is white; its top row stays empty.
  EXPECT_EQ(h.cells(1).substr(1, 78), std::string(78, ' '));
  EXPECT_EQ(h.bg(1).substr(1, 78), std::string(78, 'f'));
  // Scale: the largest count on the top rule's row, half of it nine rows lower.
  EXPECT_EQ(h.cells(2).substr(1, 9), "     7   ");
  EXPECT_EQ(h.cells(11).substr(1, 9), "   3.5   ");
  for (int row = 2; row <= kFootRow; ++row) {
    EXPECT_EQ(h.bg(row).substr(1, 78), std::string(78, 'f')) << row;
    // Rules from picture column 10 to 71, where no bar covers them.
    const std::string cells = h.cells(row);
    for (int col = 11; col <= 72; ++col) {
      EXPECT_TRUE(cells[col] == '_' || cells[col] == kBlock) << row << "," << col;
    }
    EXPECT_EQ(cells[10], ' ') << row;
    EXPECT_EQ(cells[73], ' ') << row;
    if (row >= 3 && row != 11) {
      EXPECT_EQ(cells.substr(1, 9), std::string(9, ' ')) << row;
    }
  }
  EXPECT_EQ(h.cells(2).substr(11, 62), std::string(62, '_'));  // no bar reaches the top rule

  // Colours repeat every 15 bars from black; the rules are black.
  EXPECT_EQ(h.fg(kFootRow)[12], '0');
  EXPECT_EQ(h.fg(kFootRow)[13], '0');  // position 2 has no bar: its rule
  EXPECT_EQ(h.fg(kFootRow)[14], '2');
  EXPECT_EQ(h.fg(kFootRow)[26], 'e');
  EXPECT_EQ(h.fg(kFootRow)[27], '0');
  EXPECT_EQ(h.fg(3)[12], '0');
  EXPECT_EQ(h.fg(kFootRow).substr(28, 45), std::string(45, '0'));

  // Each label starts under its bar.
  EXPECT_EQ(strip(0).substr(0, 18), " 1  4  7  10 13 16");
  EXPECT_EQ(strip(1).substr(0, 18), "  2  5  8  11 14  ");
  EXPECT_EQ(strip(2).substr(0, 18), "   3  6  9  12 15 ");
  EXPECT_EQ(h.bg(21).substr(11, 67), std::string(67, 'b'));
}

TEST_F(GraphTest, ScaleLabelsForTheLargestCount) {
  struct Case {
    int largest;
    const char* top;
    const char* half;
  };
  for (const Case c :
       {Case{1, "    1", "     "}, Case{2, "    2", "   1."}, Case{24, "   24", "  12."},
        Case{25, "   25", " 12.5"}, Case{100, "  100", "  50."}, Case{12345, "12345", "6172."}}) {
    test::Harness run;
    run.add<Lgraph>("Lgraph");
    run.db().recordCount = 1;
    run.db().highestNumber = 3;
    run.db().numberCounts[2].count = static_cast<int16_t>(c.largest);
    run.db().numberCounts[3].count = 1;
    run.app.show("Lgraph");
    run.run();
    EXPECT_EQ(run.cells(2).substr(2, 5), c.top) << c.largest;
    EXPECT_EQ(run.cells(11).substr(2, 5), c.half) << c.largest;
    EXPECT_EQ(run.cells(kFootRow - 17)[13], kBlock) << c.largest;  // the largest: 18 high
    EXPECT_NE(run.cells(kFootRow - 18)[13], kBlock) << c.largest;
    // A count of 1 is always at least one cell.
    EXPECT_EQ(run.cells(kFootRow)[14], kBlock) << c.largest;
    if (c.largest == 1) {
      EXPECT_EQ(run.cells(kFootRow - 17)[14], kBlock);
    }
  }
}

TEST_F(GraphTest, SixFortyNineLabelStripAndBarColumns) {
  std::vector<int> counts(49);
  for (int n = 1; n <= 49; ++n) counts[n - 1] = n % 9;  // 9, 18, ... never drawn
  fill(counts);
  open();

  for (int i = 1; i <= 49; ++i) {
    const std::string label = std::to_string(i);
    const std::string row = h.cells(21 + (i - 1) % 3);
    EXPECT_EQ(row.substr(11 + i, label.size()), label) << i;
    EXPECT_EQ(row[11 + i + label.size()], ' ') << i;
    EXPECT_EQ(barHeight(11 + i) > 0, i % 9 != 0) << i;
  }
  EXPECT_EQ(barHeight(11 + 8), 18);
  EXPECT_EQ(barHeight(11 + 50), 0);
  EXPECT_EQ(h.cells(21).substr(11, 10), " 1  4  7  ");
  EXPECT_EQ(h.cells(22).substr(11, 10), "  2  5  8 ");
  EXPECT_EQ(h.cells(23).substr(11, 10), "   3  6  9");
  EXPECT_EQ(h.cells(21).substr(57, 8), "46 49   ");
  const auto& strip =
      static_cast<tk::TextBox&>(*h.app.loadedForm("Lgraph")->findControl("TEXT1")).text();
  EXPECT_EQ(strip.substr(strip.size() - 4), "\r\n\r\n");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(h.state().textBuffers[i], "");
}

TEST_F(GraphTest, SortedViewRanksTheBarsAndNormalRestoresTheChartExactly) {
  // Counts 2, 0, 2, 1, 0 rank as 5, 2, 4, 1, 3.
  fill({2, 0, 2, 1, 0});
  open();
  const std::string normal = snapshot();
  EXPECT_EQ(barHeights(5), (std::vector<int>{18, 0, 18, 9, 0}));
  auto& view = *h.app.loadedForm("Lgraph")->findControl("CHNGVIEW");
  EXPECT_EQ(view.caption(), "&Sorted");

  h.driver.alt('s');
  h.run();
  EXPECT_EQ(view.caption(), "&Normal");
  EXPECT_EQ(barHeights(5), (std::vector<int>{0, 0, 9, 18, 18}));
  EXPECT_EQ(strip(0).substr(0, 7), " 5  1  ");
  EXPECT_EQ(strip(1).substr(0, 7), "  2  3 ");
  EXPECT_EQ(strip(2).substr(0, 7), "   4   ");
  EXPECT_EQ(h.fg(kFootRow)[14], '2');  // colours go by position, not by number
  EXPECT_EQ(h.line(23).find("Normal"), std::string::npos);
  EXPECT_NE(h.line(21).find("Normal"), std::string::npos);
  EXPECT_EQ(h.state().navigationMode, 0);

  h.driver.alt('n');
  h.run();
  EXPECT_EQ(view.caption(), "&Sorted");
  EXPECT_EQ(snapshot(), normal);
  EXPECT_EQ(h.state().navigationMode, 0);
}

TEST_F(GraphTest, AllZeroCountsShowTheFailureOverTheRulesAndKeepThem) {
  fill({0, 0, 0, 0}, 3);
  std::string underBox;
  h.driver.then([&] {
    underBox = h.cells(kFootRow);
    h.driver.type("o");
  });
  open();
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().text, "Cannot complete Graph.");
  EXPECT_EQ(h.lastMessage().title, " Number distribution in 3 Draws");
  EXPECT_EQ(h.lastMessage().buttons, tk::kOkOnly);
  EXPECT_EQ(underBox.substr(11, 62), std::string(62, '_'));

  // The form stays open with the rules, no bars and no labels.
  EXPECT_EQ(h.app.activeForm()->name(), "Lgraph");
  for (int row = 2; row <= kFootRow; ++row) {
    EXPECT_EQ(h.cells(row).substr(11, 62), std::string(62, '_')) << row;
  }
  EXPECT_EQ(h.cells(2).substr(1, 9), std::string(9, ' '));
  EXPECT_EQ(h.cells(21).substr(11, 67), std::string(67, ' '));

  // Switching views fails the same way and keeps the form usable.
  h.driver.alt('s');
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(h.messageCount(), 2u);
  h.driver.alt('x');
  h.run();
  EXPECT_EQ(h.app.activeForm()->name(), "Lotomenu");
}

TEST_F(GraphTest, LabelStripCannotBeEdited) {
  fill({1, 2, 3});
  open();
  EXPECT_EQ(h.app.activeForm()->activeControl()->name(), "Text1");
  auto& strip = static_cast<tk::TextBox&>(*h.app.loadedForm("Lgraph")->findControl("TEXT1"));
  const std::string before = strip.text();
  h.driver.type("7a \r");
  h.driver.key(tk::Key::Backspace);
  h.driver.key(tk::Key::Delete);
  h.run();
  EXPECT_EQ(strip.text(), before);
  EXPECT_EQ(h.driver.beepCount(), 6);
}

TEST_F(GraphTest, MenuOpensItAndExitOrEscReturnsToTheMenu) {
  fill({3, 1});
  // Alt+S first moves to "Show Graphs" (the letter is shared); Enter presses it.
  h.driver.alt('s');
  h.driver.key(tk::Key::Enter);
  h.run();
  ASSERT_EQ(h.app.activeForm()->name(), "Lgraph");
  h.driver.alt('s');  // to the sorted view
  h.driver.alt('x');
  h.run();
  EXPECT_EQ(h.app.activeForm()->name(), "Lotomenu");
  EXPECT_EQ(h.app.loadedForm("Lgraph"), nullptr);

  // A new opening starts in number order again.
  h.driver.key(tk::Key::Enter);
  h.run();
  ASSERT_EQ(h.app.activeForm()->name(), "Lgraph");
  EXPECT_EQ(h.app.loadedForm("Lgraph")->findControl("CHNGVIEW")->caption(), "&Sorted");
  EXPECT_EQ(barHeights(2), (std::vector<int>{18, 6}));
  h.driver.key(tk::Key::Escape);
  h.run();
  EXPECT_EQ(h.app.activeForm()->name(), "Lotomenu");
}

}  // namespace
}  // namespace numira
