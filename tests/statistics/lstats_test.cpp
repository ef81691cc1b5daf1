/*
 * Drives the statistics form through simulated keys, clicks and message answers, then reads the
 * result from the screen, the controls and the printer's jobs. The fixture starts the menu with a
 * fresh harness for each test. A test fills the database first, opens the form from the menu,
 * queues input and calls h.run() to have it handled before it checks anything. The picker, the
 * wheel tickets and the file name reach the form through h.shared, which outlives the forms.
 * Expected figures come from hand-sized histories, the sample file, or the same functions that
 * format the entry checker's lines.
 */
#include "statistics/lstats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/lot_file.h"
#include "core/lotomenu.h"
#include "picker/lottery.h"
#include "statistics/audit_texts.h"
#include "statistics_fixture.h"
#include "support/harness.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/text_box.h"
#include "toolkit/text/text_layout.h"

namespace numira {
namespace {

// Screen positions are the form's interior positions plus one.
constexpr int kVerdictRow = 14;

// Holds the harness and the helpers that the tests share. GoogleTest builds a new fixture object
// for each test, so draws, picks and print jobs do not carry over from one test to the next
// through h.
class StatisticsFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.add<Lotomenu>("Lotomenu");
    h.add<Lstats>("Lstats");
    h.add<Lottery>("Lottery");
    h.app.start("Lotomenu");
  }

  // Fills the database from the sample file, so it has to come before Open(), which needs draws.
  // The file is read in binary mode to keep its bytes unchanged. A failing ASSERT in a helper
  // leaves only the helper; the test itself goes on.
  void LoadSample() {
    std::ifstream in(NUMIRA_SOURCE_DIR "/data/SAMPLE.LOT", std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_TRUE(ParseLotFile(file, h.db()));
  }
  // Works only from the menu and with draws in the database: without draws the menu shows a
  // message instead and the active form stays Lotomenu.
  void Open() {
    h.driver.alt('t');
    h.run();
    ASSERT_EQ(h.app.activeForm()->name(), "Lstats");
  }
  // Chooses a page by its access key: f for fairness, n for numbers, t for patterns, a for the
  // audit, e for the entry checker. Other Alt keys, such as s for sorting, are sent directly by
  // the tests.
  void Page(char letter) {
    h.driver.alt(letter);
    h.run();
  }

  // loadedForm gives null while the form is not loaded, so this and the control helpers below may
  // be used only between opening and closing it.
  tk::Form& Form() { return *h.app.loadedForm("Lstats"); }
  // Finds a control by name and index. The default -1 fits controls that stand alone, while the
  // entry boxes share one name and differ by index. If nothing fits, the test is marked as failed
  // and the first control is returned, because a reference has to refer to something.
  tk::Control& Control(const char* name, int index = -1) {
    for (tk::Control* c : Form().controls()) {
      if (c->name() == name && c->index() == index) return *c;
    }
    ADD_FAILURE() << "no control " << name;
    return *Form().controls().front();
  }
  // Boxes count from 0 here but from 1 in the program's texts: Entry(6) is the box that messages
  // and results call Entry 7.
  tk::TextBox& Entry(int i) { return static_cast<tk::TextBox&>(Control("EntryBox", i)); }
  tk::TextBox& Results() { return static_cast<tk::TextBox&>(Control("Results")); }
  tk::ListBox& List() { return static_cast<tk::ListBox&>(Control("NumList")); }
  std::string Focused() { return h.app.activeForm()->activeControl()->name(); }
  // Clicks into entry box i and types.
  void TypeEntry(int i, const std::string& keys) {
    // The ten boxes stand in two columns of five, from row 4 down. Box 6 gives row 4 + 6 % 5 = 5
    // and column 44. The input is only queued, so the caller can add an answer before h.run().
    h.driver.click(4 + i % 5, i < 5 ? 5 : 44);
    h.driver.type(keys);
  }
  bool OnScreen(const std::string& text) { return h.text().find(text) != std::string::npos; }
  // Whether a screen row, from column 1, reads as the pattern, "*" standing for any text.
  static bool Matches(const std::string& row, const std::string& pattern) {
    // The pattern must hold a star: without one, before and after would both be the whole pattern.
    const size_t star = pattern.find('*');
    const std::string before = pattern.substr(0, star);
    const std::string after = pattern.substr(star + 1);
    std::string text = row.substr(1, 78);  // inside the form's borders
    text.erase(text.find_last_not_of(' ') + 1);
    // The length check keeps the two parts from sharing characters. Without it, the pattern "5%*%"
    // would accept the text "5%", counting its percent sign twice.
    return text.size() >= before.size() + after.size() &&
           text.compare(0, before.size(), before) == 0 &&
           text.compare(text.size() - after.size(), after.size(), after) == 0;
  }
  // The cells of a row from a column on, as long as text.
  std::string At(int row, int col, const std::string& text) {
    return h.cells(row).substr(static_cast<size_t>(col), text.size());
  }

  test::Harness h;
};

// The button fills columns 47 to 75 of rows 10 to 12, and the cells on either side must keep the
// form's colour.
TEST_F(StatisticsFormTest, MenuButtonStandsRightOfTheEditorsButtonOutsideTheTabCycle) {
  for (int r = 10; r <= 12; ++r) {
    EXPECT_EQ(h.bg(r).substr(47, 29), std::string(29, '7')) << r;
    EXPECT_EQ(h.bg(r)[46], '9');
    EXPECT_EQ(h.bg(r)[76], '9');
  }
  const size_t at = h.cells(11).find("Statistics");
  ASSERT_NE(at, std::string::npos);
  EXPECT_GE(at, 47u);
  EXPECT_LE(at + 10, 76u);
  EXPECT_EQ(h.fg(11)[at + 6], 'c');  // the t of "Statis&tics"
  EXPECT_EQ(h.fg(11)[at], '0');

  // Nine Tabs record where the focus goes, ending on PickForm. ShoStats must not turn up among
  // them, so the button is reached by Alt+T or a click, as the next test does both ways.
  std::vector<std::string> seen;
  for (int i = 0; i < 9; ++i) {
    h.driver.key(tk::Key::Tab);
    h.run();
    seen.push_back(Focused());
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "ShoStats"), 0);
  EXPECT_EQ(seen.back(), "PickForm");
}

TEST_F(StatisticsFormTest, RefusesAnEmptyDatabaseLikeTheGraph) {
  h.driver.alt('t');
  // The OK is queued before h.run() because the message box needs its answer while the run is
  // still going on.
  h.answer(tk::kAnswerOk);
  h.run();
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().text, " No Records.");
  EXPECT_EQ(h.lastMessage().title, "Help");
  EXPECT_EQ(h.app.activeForm()->name(), "Lotomenu");
  EXPECT_EQ(h.app.loadedForm("Lstats"), nullptr);

  // With draws, a click opens it as well.
  test::FillDatabase(h.db(), 6, 49, test::RandomDraws(6, 49, 50));
  // Row 11, column 60 lies inside the button.
  h.driver.click(11, 60);
  h.run();
  EXPECT_EQ(h.app.activeForm()->name(), "Lstats");
}

// The 15 draws hold number 1 eight times, 2 four times and 3 three times, against 5 expected each.
// Chi-square is (9 + 1 + 4) / 5 = 2.80, and the correction changes nothing when one number is
// drawn. With 2 degrees of freedom the upper tail is exp(-1.4) = 0.2466, and twice that is the
// 0.4932 shown, or about one history in 2.
TEST_F(StatisticsFormTest, FairnessPageOfASmallDatabase) {
  test::FillDatabase(h.db(), 1, 3,
                     {{1}, {1}, {2}, {1}, {3}, {1}, {1}, {2}, {3}, {1}, {2}, {1}, {3}, {1}, {2}},
                     "Three balls");
  Open();
  EXPECT_NE(h.line(0).find("Statistics against chance"), std::string::npos);
  EXPECT_EQ(h.cells(1).substr(1, 15), "(\x07) Fairness   ");
  const std::string shape =
      " 15 draws of 1 number from 1 to 3, 01-01-1995 to 01-15-1995: Three balls";
  EXPECT_EQ(At(2, 1, shape), shape);
  EXPECT_EQ(h.bg(2).substr(1, 78), std::string(78, '7'));
  const std::string chi = "   Chi-square, corrected for drawing without replacement: 2.80";
  EXPECT_EQ(At(5, 1, chi), chi);
  const std::string freedom = "   Degrees of freedom: 2         p-value: 0.4932, both tails";
  EXPECT_EQ(At(6, 1, freedom), freedom);
  const std::string verdict =
      "No sign of bias: about one history in 2 looks like this by chance alone.";
  EXPECT_EQ(At(kVerdictRow, 3, verdict), verdict);
  // h.bg and h.fg give one colour digit per cell, so 78 equal digits show that the colour runs
  // across the whole row between the borders.
  EXPECT_EQ(h.bg(kVerdictRow).substr(1, 78), std::string(78, 'e'));
  EXPECT_EQ(h.fg(kVerdictRow).substr(3, 10), std::string(10, '0'));
  EXPECT_EQ(h.bg(3).substr(1, 78), std::string(78, 'b'));
  // Nothing of the other pages shows.
  EXPECT_FALSE(OnScreen("Expected  "));
  EXPECT_FALSE(OnScreen("Check"));
  EXPECT_TRUE(OnScreen("Exit to Menu"));
  EXPECT_TRUE(OnScreen("To Printer"));
}

// Number 1 counts 4 times because draw 5 holds it twice. Expected is 5 * 2 / 4 = 2.50, and z is
// 1.5 / sqrt(5 * 0.5 * 0.5) = 1.34. The 0 fits its being in the last draw, and the 2 its absence
// from draws 3 and 4.
TEST_F(StatisticsFormTest, NumbersAndPatternsOfASmallDatabase) {
  test::FillDatabase(h.db(), 2, 4, {{1, 2}, {1, 3}, {2, 4}, {3, 4}, {1, 1}});
  Open();
  Page('n');
  ASSERT_EQ(List().listCount(), 4);
  // Number 1 is in draws 1, 2 and 5 (twice in the last, as the grid counts it).
  const std::string first =
      "      1       4       2.50     1.34                  0                 2";
  EXPECT_EQ(At(4, 1, first), first);
  EXPECT_EQ(At(7, 1, std::string("      4       2")), "      4       2");
  // The patterns leave out {1, 1}, so they rest on 4 draws where the numbers page used 5. No odd
  // number has a chance of 1/6, hence 4 / 6 = 0.67 expected; one odd number has 4/6, hence 2.67.
  Page('t');
  const std::vector<std::string> expected = {
      " Odd numbers per draw (2 of 4)          Low numbers per draw (1 to 2)",
      "   Odd   Draws   Expected                 Low   Draws   Expected",
      "     0       1       0.67                   0       1       0.67",
      "     1       2       2.67                   1       2       2.67",
      "     2       1       0.67                   2       1       0.67",
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(At(3 + static_cast<int>(i), 1, expected[i]), expected[i]) << i;
  }
  EXPECT_TRUE(OnScreen(" Odd numbers: too few draws to test (the cells must expect 5 each)."));
  EXPECT_TRUE(OnScreen(" Draws with two consecutive numbers: 2 (50.0%); fair draw: 50.0%"));
  EXPECT_TRUE(OnScreen(" Leaves out 1 draw that is not 2 different numbers from 1 to 4."));
  Page('f');
  EXPECT_TRUE(OnScreen(" Note: 1 draw is not 2 different numbers from 1 to 4"));
}

// Goes through the pages in one session, so it also shows that moving between them raises no
// message. The sample's figures are fixed text: a change in the sample file or in the rounding has
// to be followed here.
TEST_F(StatisticsFormTest, EveryPageOfTheSample) {
  LoadSample();
  Open();
  EXPECT_TRUE(
      OnScreen(" 200 draws of 6 numbers from 1 to 49, 01-07-1995 to 10-31-1998: Sample 6/49..."));
  EXPECT_TRUE(OnScreen("Chi-square, corrected for drawing without replacement: 52.70"));
  EXPECT_TRUE(OnScreen("p-value: 0.5942, both tails"));
  // The two one-sided chances add up to 1, and the two-sided value above is twice the smaller: 2 *
  // 0.2971 = 0.5942.
  EXPECT_TRUE(OnScreen("(counts this uneven or more: 0.2971; this even or more: 0.7029)"));
  // The extremes are simulated once the form shows; the figures are the simulator's.
  // (the simulated figure itself is the simulator's to test)
  EXPECT_TRUE(
      Matches(h.cells(11), "   A fair history gives some number 34 times or more: *% (simulated)"))
      << h.cells(11);
  EXPECT_TRUE(OnScreen("With these 200 draws a number 20% more likely than the others is found"));
  // Each number is expected 200 * 6 / 49 = 24.49 times with a variance of 24.49 * 43 / 49 = 21.49,
  // so 34 times gives z = 9.51 / 4.64 = 2.05. Numbers that tie for the most are named together.
  EXPECT_TRUE(OnScreen(" Most drawn:  19 and 24, each 34 times (expected 24.49, z 2.05)"));
  EXPECT_TRUE(OnScreen("No sign of bias: at least one history in 2 looks like this by chance"));

  Page('n');
  EXPECT_EQ(At(3, 1, NumbersHeader()), NumbersHeader());
  ASSERT_EQ(List().listCount(), 49);
  EXPECT_EQ(List().list(0).substr(0, 15), "      1      22");
  EXPECT_EQ(h.cells(4).substr(1, 15), "      1      22");
  // The caption names the order that the next press gives, not the one in force, so it changes
  // with each Alt+S.
  EXPECT_EQ(Control("SortNums").caption(), "&Sort by Count");
  h.driver.alt('s');
  h.run();
  EXPECT_EQ(Control("SortNums").caption(), "&Sort by Number");
  // Numbers 19 and 24 have the same count, and the smaller number is expected first.
  EXPECT_EQ(List().list(0).substr(0, 15), "     19      34");
  EXPECT_EQ(List().list(1).substr(0, 15), "     24      34");
  EXPECT_EQ(List().list(48).substr(0, 15), "      4      16");
  h.driver.alt('s');
  h.run();
  EXPECT_EQ(List().list(0).substr(0, 15), "      1      22");
  // The list scrolls to its last number.
  h.driver.click(4, 10);
  // The click before it puts the focus in the list, which is where End has to arrive to scroll the
  // list.
  h.driver.key(tk::Key::End);
  h.run();
  EXPECT_EQ(h.cells(19).substr(1, 7), "     49");
  EXPECT_TRUE(OnScreen(" A fair history leaves some number out 60 draws in a row or more: "));
  EXPECT_TRUE(
      OnScreen(" No number is ever due: if the draw is fair, every number has the same chance."));

  Page('t');
  EXPECT_TRUE(OnScreen(" Odd numbers per draw (25 of 49)"));
  // Seven cells, for 0 to 6 low numbers, give only 4 degrees of freedom: 0 and 6 expect 2.53 and
  // 1.93 of the 200 draws, less than 5, and are pooled with their neighbours into five groups.
  EXPECT_TRUE(OnScreen(" Low numbers: p-value 0.0574, no sign of bias (chi-square 10.82, 4 df)"));
  EXPECT_TRUE(OnScreen("   p-value 0.0552: no sign of bias"));

  // The fair figures follow from the shape alone: the mean is 6 * 50 / 2 = 150, the sd sqrt(6 * 43
  // * 50 / 12) = 32.79.
  EXPECT_TRUE(OnScreen(" Sum of a draw: average 150.68, sd 30.26 (a fair draw: 150.00, sd 32.79)"));
  // The sort button belongs to the numbers page and must be gone here.
  EXPECT_FALSE(OnScreen("Sort by"));

  Page('a');
  EXPECT_EQ(At(3, 1, AuditHeader()), AuditHeader());
  // The 200 draws have 199 neighbouring pairs, each expected to share 36 / 49 numbers, which makes
  // 146.20.
  EXPECT_TRUE(
      OnScreen(" Repeats from the previous draw        157    146.20  both    0.3364   1.0000"));
  EXPECT_TRUE(OnScreen(" Pairs drawn together                       left out"));
  EXPECT_TRUE(OnScreen("No sign of bias over 14 tests (Holm, 5% level); the smallest adjusted"));
  // The chosen test's law and words below the list.
  EXPECT_TRUE(OnScreen(" Law: chi-square(48), large-sample law of the corrected statistic."));
  // Tab moves from the page button to the list and Down chooses the second test, whose law must
  // replace the first one's below the list.
  h.driver.key(tk::Key::Tab);
  h.driver.key(tk::Key::Down);
  h.run();
  EXPECT_EQ(Focused(), "AuditList");
  EXPECT_TRUE(OnScreen(" Law: simulated,"));

  Page('e');
  EXPECT_TRUE(OnScreen(kOddsLine));
  EXPECT_EQ(h.bg(4).substr(5, 34), std::string(34, 'e'));
  EXPECT_EQ(h.messageCount(), 0u);
}

// Follows one session of the entry checker through a good entry, a bad one, a gap between filled
// boxes, a failed check and a cleared form. The steps build on each other: later ones rely on the
// text still standing in boxes 1 and 7.
TEST_F(StatisticsFormTest, ChecksTypedEntriesAndSaysWhatIsWrong) {
  test::FillDatabase(h.db(), 3, 9,
                     {{1, 2, 3}, {1, 5, 6}, {4, 5, 6}, {2, 3, 9}, {1, 2, 3}, {7, 8, 9}});
  Open();
  Page('e');
  // The carriage return is the Enter that starts the check.
  TypeEntry(0, "1 2 3x\r");  // the letter is dropped with a beep
  h.run();
  EXPECT_EQ(h.driver.beepCount(), 1);
  EXPECT_EQ(Entry(0).text(), "1 2 3");
  const std::vector<std::string> lines = EntryLines(h.db(), {CheckEntry(h.db(), {1, 2, 3})});
  EXPECT_EQ(Results().text(), tk::joinLines(lines));
  EXPECT_EQ(At(10, 1, lines[0]), lines[0]);
  EXPECT_EQ(lines[0].substr(31), "Best: 3 numbers, 2 times, last 01-05-1995");
  EXPECT_EQ(lines[2], " Draws         2     1     1     2");
  // These are the expected draws rounded to one place: 6 * 20 / 84 = 1.43, 6 * 45 / 84 = 3.21, 6 *
  // 18 / 84 = 1.29 and 6 / 84 = 0.07.
  EXPECT_EQ(lines[3], " Expected    1.4   3.2   1.3   0.1");

  TypeEntry(6, "4,10\r");
  h.answer(tk::kAnswerOk);
  h.run();
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().text, " Entry 7: 10 is not a number from 1 to 9.");
  EXPECT_EQ(h.app.activeForm()->activeControl(), &Entry(6));

  // Results are numbered as the boxes are, with empty boxes between them.
  Entry(6).setText("4");
  // setText has already replaced the box's text, so only Enter is left to type.
  TypeEntry(6, "\r");
  h.run();
  EXPECT_EQ(Results().text().substr(0, 20), " Entry 1: 1 2 3     ");
  EXPECT_NE(Results().text().find(" Entry 7: 4 "), std::string::npos) << Results().text();
  Entry(6).setText("4,10");
  TypeEntry(6, "\r");
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(h.lastMessage().title, "Help");
  EXPECT_EQ(h.app.activeForm()->activeControl(), &Entry(6));
  EXPECT_NE(Results().text().find(" Entry 7: 4 "), std::string::npos);  // the last check stays

  // Alt+L empties the boxes and the results, and Alt+C then finds nothing to check. The one queued
  // answer closes the message that this second key brings up.
  h.driver.alt('l');
  h.driver.alt('c');
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(Entry(6).text(), "");
  EXPECT_EQ(Results().text(), "");
  EXPECT_EQ(h.lastMessage().text,
            " No entry to check. Type one, or take the picker's with From Picker.");
  // The results cannot be edited.
  h.driver.click(12, 10);
  h.driver.type("abc");
  h.run();
  EXPECT_EQ(Results().text(), "");
}

// This holds for choosing the page by its access key. Reached with the arrow keys, the page leaves
// the focus on its button, as the test of the arrows expects.
TEST_F(StatisticsFormTest, ChoosingTheCheckerPutsTheCaretInTheFirstEntry) {
  test::FillDatabase(h.db(), 3, 9, {{1, 2, 3}, {4, 5, 6}});
  Open();
  Page('e');
  EXPECT_EQ(h.app.activeForm()->activeControl(), &Entry(0));
  h.driver.type("1 2");
  h.run();
  EXPECT_EQ(Entry(0).text(), "1 2");
}

TEST_F(StatisticsFormTest, TakesOverThePickersLastEntries) {
  test::FillDatabase(h.db(), 6, 49, test::RandomDraws(6, 49, 100));
  Open();
  Page('e');
  // With no picks yet, Alt+K only brings up a message; later in this test the same key fills the
  // boxes and checks the entries at once, with no Alt+C.
  h.driver.alt('k');
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(h.lastMessage().text,
            " No entries from Dori-v-Odevir yet. Click Calculate there first.");
  h.driver.alt('x');
  h.run();

  // Three entries from the picker, then back to the statistics.
  h.driver.alt('d');
  h.run();
  h.driver.click(6, 35);
  h.driver.type("3");
  h.driver.alt('c');
  h.driver.alt('x');
  h.run();
  // An ASSERT, because the loop below indexes the first three picks.
  ASSERT_EQ(h.shared.lastPicks.size(), 3u);
  Open();
  Page('e');
  h.driver.alt('k');
  h.run();
  // Rebuilds the expected results from the shared picks themselves, since the test does not fix
  // which numbers the picker gives.
  std::vector<EntryCheck> checks;
  for (int i = 0; i < 3; ++i) {
    const std::vector<int16_t>& pick = h.shared.lastPicks[static_cast<size_t>(i)];
    ASSERT_EQ(pick.size(), 6u);
    EXPECT_TRUE(std::is_sorted(pick.begin(), pick.end()));
    std::string text;
    for (const int16_t v : pick) text += (text.empty() ? "" : " ") + std::to_string(v);
    EXPECT_EQ(Entry(i).text(), text);
    checks.push_back(CheckEntry(h.db(), std::vector<int>(pick.begin(), pick.end())));
  }
  EXPECT_EQ(Entry(3).text(), "");
  EXPECT_EQ(Results().text(), tk::joinLines(EntryLines(h.db(), checks)));
  // The only message is the one from the first Alt+K, so neither the picker nor the second Alt+K
  // raised another.
  EXPECT_EQ(h.messageCount(), 1u);
}

TEST_F(StatisticsFormTest, ChecksEveryTicketOfTheLastWheel) {
  test::FillDatabase(h.db(), 6, 49, test::RandomDraws(6, 49, 100));
  Open();
  Page('e');
  h.driver.alt('w');
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(h.lastMessage().text, " No wheel yet. Click Generate in Wheels first.");
  // Twelve tickets: the first ten in the boxes, all twelve checked.
  std::vector<EntryCheck> checks;
  for (int i = 0; i < 12; ++i) {
    // Ticket i runs from 3i + 1 to 3i + 6: the tenth is 28 to 33 and the twelfth 34 to 39, still
    // within 49. They are written straight into the shared state, so no wheel form is needed.
    std::vector<int16_t> ticket;
    for (int n = 1; n <= 6; ++n) ticket.push_back(static_cast<int16_t>(i * 3 + n));
    h.shared.lastWheel.push_back(ticket);
    checks.push_back(CheckEntry(h.db(), std::vector<int>(ticket.begin(), ticket.end())));
    // Numbers the tickets 1 to 12, so that the last two have a number although no box holds them.
    checks.back().entryNumber = i + 1;
  }
  h.driver.alt('w');
  h.run();
  EXPECT_EQ(Entry(0).text(), "1 2 3 4 5 6");
  EXPECT_EQ(Entry(9).text(), "28 29 30 31 32 33");
  EXPECT_EQ(Results().text(), tk::joinLines(EntryLines(h.db(), checks)));
}

TEST_F(StatisticsFormTest, PrintsEveryPageAsOneReport) {
  LoadSample();
  // LoadSample fills only the draws, so the file name that the heading prints is set by hand.
  h.shared.state.currentFileName = "SAMPLE.LOT";
  Open();
  Page('e');
  TypeEntry(0, "3 11 17 24 38 45\r");
  h.driver.alt('p');
  h.answer(tk::kAnswerYes);
  h.run();
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().text, "Continue with Printout.");
  EXPECT_EQ(h.lastMessage().title, "Printer");
  ASSERT_EQ(h.platform.printer.jobs().size(), 1u);
  const std::string& job = h.platform.printer.jobs()[0];
  // Every page: the heading line with the file, the print date and the page number; every page
  // names the history; no line ends in blanks.
  const std::string top =
      "    Statistics against chance                    Printed 12-22-2026, page 1 of 5\n"
      "    File: SAMPLE.LOT\n\n"
      "    Fairness of the counts\n    ______________________\n\n"
      " Sample 6/49 (made-up draws)\n"
      " 200 draws of 6 numbers from 1 to 49, 01-07-1995 to 10-31-1998\n";
  EXPECT_EQ(job.substr(0, top.size()), top);
  EXPECT_EQ(job.find(" \n"), std::string::npos);
  // The texts must turn up in this order. Each search starts where the last text was found, so a
  // line that repeats on several pages is looked for from the right page on.
  size_t at = 0;
  for (const char* text :
       {" Verdict: No sign of bias: at least one history in 2 looks like this by\n"
        "   chance alone.",
        " With these 200 draws a number 20% more likely than the others is found",
        "\f    Statistics against chance", "page 2 of 5\n    File: SAMPLE.LOT\n\n    All numbers",
        " 200 draws of 6 numbers from 1 to 49, 01-07-1995", "\n     49  ", "page 3 of 5",
        "    Patterns", " Low numbers: p-value 0.0574", "page 4 of 5", "    Audit\n",
        " Repeats from the previous draw        157    146.20  both    0.3364   1.0000\n"
        "   sum of 199 independent hypergeometric counts, saddlepoint approximation;",
        " Verdict: No sign of bias over 14 tests", "page 5 of 5", "    Entry checker",
        " 200 draws of 6 numbers from 1 to 49, 01-07-1995", " Entry 1: 3 11 17 24 38 45",
        kOddsLine}) {
    const size_t next = job.find(text, at);
    ASSERT_NE(next, std::string::npos) << text << "\n" << job;
    at = next;
  }
  // Each page ends in a form feed, the last one included, so the count of form feeds is the count
  // of pages.
  EXPECT_EQ(std::count(job.begin(), job.end(), '\f'), 5);
  EXPECT_EQ(job.substr(job.size() - 2), "\n\f");

  // Answered No: nothing; a printer that fails: the program's message.
  h.driver.alt('p');
  h.answer(tk::kAnswerNo);
  h.run();
  EXPECT_EQ(h.platform.printer.jobs().size(), 1u);
  h.platform.printer.offline = true;
  h.driver.alt('p');
  // Two answers are needed: Yes to the question before printing, then OK to the message about the
  // printer.
  h.answer(tk::kAnswerYes);
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(h.lastMessage().text, "Printer not ready");
  EXPECT_EQ(h.lastMessage().title, "Help");
  EXPECT_EQ(h.platform.printer.jobs().size(), 1u);
}

TEST_F(StatisticsFormTest, LongListsBreakThePrintedPage) {
  test::FillDatabase(h.db(), 10, 60, test::RandomDraws(10, 60, 300));
  Open();
  h.driver.alt('p');
  h.answer(tk::kAnswerYes);
  h.run();
  ASSERT_EQ(h.platform.printer.jobs().size(), 1u);
  const std::string& job = h.platform.printer.jobs()[0];
  // The numbers' section takes more than a page: the next page starts, after the page's heading,
  // with the history and the column headings again; every page is counted in the heading.
  const size_t pages = std::count(job.begin(), job.end(), '\f');
  EXPECT_NE(job.find("page 1 of " + std::to_string(pages) + "\n"), std::string::npos);
  const size_t table = job.find("    All numbers");
  ASSERT_NE(table, std::string::npos);
  // The first form feed after the section's title ends the page that the table begins on. The
  // comparison then starts at the end of the next page's heading line. No file name is set in this
  // test, so the history follows after one blank line.
  const size_t pageBreak = job.find('\f', table);
  const std::string again =
      "\n\n Test lotto\n 300 draws of 10 numbers from 1 to 60, "
      "01-01-1995 to 01-28-1995\n\n" +
      NumbersHeader() + "\n     ";
  EXPECT_EQ(job.substr(job.find('\n', pageBreak), again.size()), again);
}

TEST_F(StatisticsFormTest, SimulatesAfterShowingWithProgressAndKeepsTheFiguresForTheSameDraws) {
  // Draws of this test alone, so that no other test's figures are kept for them.
  test::FillDatabase(h.db(), 6, 49, test::RandomDraws(6, 49, 300, 4242));
  const std::string most = "   A fair history gives some number ";
  std::vector<std::string> seen;  // the line at each step: before the first slice, after it
  // Keeps the line from its label to the end of the row, or an empty string when the label is not
  // on the screen.
  const auto look = [&] {
    const std::string screen = h.text();
    const size_t at = screen.find(most);
    seen.push_back(at == std::string::npos ? "" : screen.substr(at, screen.find('\n', at) - at));
  };
  h.driver.alt('t');
  // The second look is queued from inside the first, so that a slice of the simulation runs
  // between the two. Queued side by side, they could not be relied on to see both states.
  h.driver.then([&] {
    look();
    h.driver.then(look);
  });
  h.run();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0].find(" or more: being simulated"), std::string::npos) << seen[0];
  EXPECT_NE(seen[1].find("% so far ("), std::string::npos) << seen[1];
  EXPECT_NE(seen[1].find("% done)"), std::string::npos) << seen[1];
  // By the time h.run() returns, the simulation has ended and the line shows its final figure.
  EXPECT_TRUE(Matches(h.cells(11), most + "*% (simulated)")) << h.cells(11);
  const std::string done = h.cells(11);

  // Opened again on the same draws: the figures at once, the same ones.
  h.driver.key(tk::Key::Escape);
  h.driver.alt('t');
  seen.clear();
  // The first look after reopening must already find the final figure, where the first opening
  // still said that it was being simulated.
  h.driver.then(look);
  h.run();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("% (simulated)"), std::string::npos) << seen[0];
  EXPECT_EQ(h.cells(11), done);
}

// The steps form one walk, each starting on the page where the last one ended. The fifth goes
// round from the last page to the first, and the sixth back again. The walk ends on the numbers
// page, which the Tab checks below depend on.
TEST_F(StatisticsFormTest, ArrowsStepThroughThePagesWhichAreOneTabStop) {
  LoadSample();
  Open();
  EXPECT_EQ(Focused(), "PageFair");
  // Right and Down step forward, Left and Up back, round the ends.
  const struct {
    tk::Key key;
    const char* page;
    const char* shows;
  } steps[] = {
      {tk::Key::Right, "PageNums", "Longest absence"},
      {tk::Key::Right, "PagePatt", "Sum of a draw"},
      {tk::Key::Down, "PageAudi", "Holm p"},
      {tk::Key::Right, "PageEntr", "Enter checks them."},
      {tk::Key::Right, "PageFair", "Chi-square"},
      {tk::Key::Left, "PageEntr", "Enter checks them."},
      {tk::Key::Up, "PageAudi", "Holm p"},
      {tk::Key::Left, "PagePatt", "Sum of a draw"},
      {tk::Key::Left, "PageNums", "Longest absence"},
  };
  for (const auto& step : steps) {
    h.driver.key(step.key);
    h.run();
    EXPECT_EQ(Focused(), step.page);
    EXPECT_TRUE(OnScreen(step.shows)) << step.page;
  }
  // The list is one Tab away, and Shift+Tab comes back to the chosen page's button only.
  h.driver.key(tk::Key::Tab);
  h.run();
  EXPECT_EQ(Focused(), "NumList");
  h.driver.key(tk::Key::BackTab);
  h.run();
  EXPECT_EQ(Focused(), "PageNums");
  std::vector<std::string> cycle;
  for (int i = 0; i < 4; ++i) {
    h.driver.key(tk::Key::Tab);
    h.run();
    cycle.push_back(Focused());
  }
  EXPECT_EQ(cycle, (std::vector<std::string>{"NumList", "SortNums", "PrintStats", "ExitStats"}));
  // In the list, Left and Right are the list's own.
  h.driver.key(tk::Key::Tab);
  h.driver.key(tk::Key::Tab);
  h.driver.key(tk::Key::Right);
  h.run();
  EXPECT_EQ(Focused(), "NumList");
}

TEST_F(StatisticsFormTest, EscAndExitGoBackToTheMenu) {
  test::FillDatabase(h.db(), 6, 49, test::RandomDraws(6, 49, 50));
  Open();
  h.driver.key(tk::Key::Escape);
  h.run();
  EXPECT_EQ(h.app.activeForm()->name(), "Lotomenu");
  EXPECT_EQ(h.app.loadedForm("Lstats"), nullptr);
  Open();
  Page('e');
  // Text typed but not yet checked must not hold the form open: Escape leaves from inside the box
  // as well.
  TypeEntry(0, "1 2");
  h.driver.key(tk::Key::Escape);
  h.run();
  EXPECT_EQ(h.app.activeForm()->name(), "Lotomenu");
  Open();
  h.driver.alt('x');
  h.run();
  EXPECT_EQ(h.app.activeForm()->name(), "Lotomenu");
}

// Covers histories in which the usual divisions could have a zero below them. The 41 draws asked
// for are the fewest that let each number expect 5: 41 * 6 / 49 = 5.02, while 40 draws give 4.90.
TEST_F(StatisticsFormTest, DegenerateDatabasesShowPlainWords) {
  struct Case {
    int picks;
    int highest;
    test::Draws draws;
    const char* verdict;
  };
  const Case cases[] = {
      {6, 6, test::Draws(3, {1, 2, 3, 4, 5, 6}), "Every draw holds every number from 1 to 6,"},
      {1, 1, test::Draws(1, {1}), "Every draw holds every number from 1 to 1,"},
      {6, 49, test::Draws(1, {1, 2, 3, 4, 5, 6}), "Too few draws to judge yet. The test needs 41"},
      {7, 6, test::Draws(2, {1, 2, 3, 4, 5, 6}), "The database's settings, 7 numbers from 1 to 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verdict);
    // Each case runs in a harness of its own, because one fixture serves the whole loop and would
    // carry the open form into the next case.
    test::Harness run;
    run.add<Lotomenu>("Lotomenu");
    run.add<Lstats>("Lstats");
    run.app.start("Lotomenu");
    test::FillDatabase(run.db(), c.picks, c.highest, c.draws);
    run.driver.alt('t');
    run.run();
    EXPECT_EQ(run.cells(kVerdictRow).substr(3, std::string(c.verdict).size()), c.verdict)
        << run.text();
    for (const char page : {'f', 'n', 't', 'e'}) {
      run.driver.alt(page);
      run.run();
      const std::string screen = run.text();
      // A zero divided by zero would print as nan, any other number divided by zero as inf.
      EXPECT_EQ(screen.find("nan"), std::string::npos) << screen;
      EXPECT_EQ(screen.find("inf"), std::string::npos) << screen;
    }
    EXPECT_EQ(run.messageCount(), 0u);
  }
}

}  // namespace
}  // namespace numira
