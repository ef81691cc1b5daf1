/*
 * Drives the wheel form through the headless harness as a player would, with keys and box texts,
 * and checks what it shows, prints, saves and shares. The fixture starts the menu and opens the
 * form from it, so each fixture test begins on an idle wheel form. Keys and message answers are
 * queued first and take effect in the next run(), so results are read only after that call. A
 * finished search is seen in three places that must agree: the form's report, its labels and the
 * tickets in the shared state.
 */
#include "wheel/lwheel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/lotomenu.h"
#include "support/harness.h"
#include "support/temp_tree.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/text_box.h"

namespace numira {
namespace {

class WheelFormTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body, so no test goes on to dereference a
  // form that did not open.
  void SetUp() override {
    h.add<Lotomenu>("Lotomenu");
    h.add<Lwheel>("Lwheel");
    h.app.start("Lotomenu");
    // Each look at the clock is a tenth of a second later: 10 s are 100 looks.
    h.platform.steadyStep = 100;
    h.driver.alt('w');
    h.run();
    // Turns every message shown while opening into a failure carrying its text, which tells more
    // than the wrong form name below.
    for (const auto& m : h.app.messageLog()) ADD_FAILURE() << m.title << ": " << m.text;
    ASSERT_EQ(h.app.activeForm()->name(), "Lwheel");
  }
  Lwheel& Form() { return static_cast<Lwheel&>(*h.app.loadedForm("Lwheel")); }
  // The lookup result is dereferenced and cast unchecked, so the name must be that of a text box
  // on the loaded form.
  tk::TextBox& Box(const char* name) {
    return static_cast<tk::TextBox&>(*Form().findControl(name));
  }
  std::string Caption(const char* name) {
    return static_cast<tk::Label&>(*Form().findControl(name)).caption();
  }
  // Sets all three boxes, so nothing carries over from an earlier call, and only queues the key.
  // The caller can still add answers or steps before run(). The guarantee reads "t if m".
  void Generate(const char* pool, const char* t, const char* m) {
    Box("PoolBox").setText(pool);
    Box("MatchBox").setText(t);
    Box("DrawnBox").setText(m);
    h.driver.alt('g');
  }

  test::Harness h;
};

TEST(WheelMenuButton, StandsLeftOfExitOutsideTheTabCycle) {
  test::Harness h;
  h.add<Lotomenu>("Lotomenu");
  h.app.start("Lotomenu");
  // Rows 17 to 19 of the menu, columns 3 to 22: one row and column more on the screen.
  for (int r = 18; r <= 20; ++r) {
    // Menu columns 3 to 22 are screen columns 4 to 23, hence 20 cells from index 4; cells 3 and 24
    // are the neighbours just outside.
    EXPECT_EQ(h.bg(r).substr(4, 20), std::string(20, '7')) << r;
    EXPECT_EQ(h.bg(r)[3], '9');
    EXPECT_EQ(h.bg(r)[24], '9');
  }
  const size_t at = h.cells(19).find("Wheels");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(h.fg(19)[at], 'c');  // the W of "&Wheels"
  EXPECT_EQ(h.fg(19)[at + 1], '0');
  for (int i = 0; i < 10; ++i) {
    h.driver.key(tk::Key::Tab);
    h.run();
    EXPECT_NE(h.app.activeForm()->activeControl()->name(), "Wheels");
  }
}

TEST_F(WheelFormTest, GeneratesAProvedWheelAndHandsItOver) {
  Generate("1-10", "3", "3");
  h.run();
  ASSERT_FALSE(Form().generating());
  ASSERT_TRUE(Form().report());
  const wheel::WheelReport& report = *Form().report();
  EXPECT_TRUE(report.proof.proved);
  // With 3 if 3 in a pool of 10, the cases are the C(10,3) = 120 possible draws.
  EXPECT_NE(Caption("Summary").find("proved over all 120 cases"), std::string::npos);
  EXPECT_NE(Caption("Summary").find("Cost: "), std::string::npos);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(Caption("ProgText").rfind(" Done after ", 0), 0u) << Caption("ProgText");
  const auto& list = static_cast<tk::ListBox&>(*Form().findControl("Tickets"));
  EXPECT_EQ(static_cast<size_t>(list.listCount()), report.tickets.size());
  // The sizes must match before the loop indexes both lists.
  ASSERT_EQ(h.shared.lastWheel.size(), report.tickets.size());
  for (size_t i = 0; i < report.tickets.size(); ++i) {
    EXPECT_EQ(std::vector<int>(h.shared.lastWheel[i].begin(), h.shared.lastWheel[i].end()),
              report.tickets[i]);
  }
}

TEST_F(WheelFormTest, EscDuringTheSearchKeepsAValidWheel) {
  // The clock stands still: only Esc ends the search.
  h.platform.steadyStep = 0;
  Generate("1-16", "4", "4");
  bool sawSearch = false;
  // Runs inside run(), after the queued Generate key, so it sees the search under way; the Escape
  // it queues is handled in the same run.
  h.driver.then([this, &sawSearch] {
    // Before the first wheel is complete: Esc must still leave a valid one.
    sawSearch = Form().generating() && Caption("ProgText").find("cases left") != std::string::npos;
    h.driver.key(tk::Key::Escape);
  });
  h.run();
  // Without this check the test could pass on a search that had ended before Esc arrived.
  EXPECT_TRUE(sawSearch);
  ASSERT_FALSE(Form().generating());
  ASSERT_TRUE(Form().report());
  EXPECT_TRUE(Form().report()->proof.proved);
  EXPECT_EQ(Caption("ProgText").rfind(" Stopped after ", 0), 0u) << Caption("ProgText");
  EXPECT_EQ(h.app.activeForm()->name(), "Lwheel");
  // The next Esc leaves the form.
  h.driver.key(tk::Key::Escape);
  h.run();
  EXPECT_EQ(h.app.activeForm()->name(), "Lotomenu");
}

TEST_F(WheelFormTest, RefusesWhatCannotBeWheeled) {
  struct Case {
    const char *pool, *t, *m, *message;
  };
  // Fields are pool, t, m and message: "5", "4" asks for 5 matches when only 4 numbers are drawn.
  // The pool 1-40 lies within 1 to 49 and is refused for its size alone.
  const Case cases[] = {
      {"1-5 5", "3", "3", " Pool: 5 is in the pool twice (5)"},
      {"1-50", "3", "3", " Pool: 50 in 1-50 is not from 1 to 49"},
      {"", "3", "3", " Pool: type numbers or ranges such as 1-12 17 23"},
      {"1-12", "5", "4",
       " the guarantee 5 if 4 asks more matches (5) than numbers drawn in the pool (4)"},
      {"1-12", "x", "4", " Guarantee: type two numbers, such as 4 if 5"},
      {"1-40", "3", "3", " a pool of 40 numbers: at most 36"},
  };
  for (const Case& c : cases) {
    Generate(c.pool, c.t, c.m);
    h.answer(tk::kAnswerOk);
    h.run();
    EXPECT_EQ(h.lastMessage().text, c.message);
    EXPECT_FALSE(Form().generating());
    // A refused request must hand nothing over to the shared state.
    EXPECT_TRUE(h.shared.lastWheel.empty());
  }
}

TEST_F(WheelFormTest, PrintsAndSavesTheWheel) {
  h.answer(tk::kAnswerOk);
  h.driver.alt('p');
  h.run();
  EXPECT_EQ(h.lastMessage().text, " No wheel yet. Click Generate.");

  Generate("1-9", "3", "3");
  h.run();
  ASSERT_TRUE(Form().report());
  h.answer(tk::kAnswerYes);
  h.driver.alt('p');
  h.run();
  // Exactly one job also shows that the refused print above sent nothing to the printer.
  ASSERT_EQ(h.platform.printer.jobs().size(), 1u);
  const std::string& job = h.platform.printer.jobs().back();
  EXPECT_NE(job.find("Numira wheel"), std::string::npos);
  // C(9,3) = 84 draws.
  EXPECT_NE(job.find("proved over all 84 cases"), std::string::npos);
  EXPECT_NE(job.find("     1:  1  2  3"), std::string::npos);

  test::TempTree tree;
  const std::string path = tree.path("MINE.CSV");
  Box("FileBox").setText(path);
  h.driver.alt('v');
  h.run();
  std::string expected = "n1,n2,n3,n4,n5,n6\n";
  for (const auto& t : Form().report()->tickets) expected += wheel::TicketCsv(t) + "\n";
  // Opens the file anew on each call, so it returns what is on disk at that moment.
  auto read = [&path] {
    std::ifstream in(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  EXPECT_EQ(read(), expected);
  // A file that is there is replaced only when the player says so.
  std::ofstream(path, std::ios::binary) << "kept";
  h.answer(tk::kAnswerNo);
  h.driver.alt('v');
  h.run();
  EXPECT_EQ(h.lastMessage().title, "Save");
  EXPECT_EQ(read(), "kept");

  Box("FileBox").setText(tree.path("MINE.TXT"));
  h.answer(tk::kAnswerOk);
  h.driver.alt('v');
  h.run();
  EXPECT_EQ(h.lastMessage().text, " Save as: a file name ending in .csv, such as WHEEL.CSV");
}

TEST_F(WheelFormTest, TakesThePoolFromThePickersEntries) {
  // Twelve entries with 3 and 9 in both picks leave ten different numbers, expected in ascending
  // order.
  h.shared.lastPicks = {{3, 9, 14, 20, 31, 44}, {1, 3, 9, 10, 11, 12}};
  h.driver.alt('k');
  h.run();
  EXPECT_EQ(Box("PoolBox").text(), "1 3 9 10 11 12 14 20 31 44");
}

}  // namespace
}  // namespace numira
