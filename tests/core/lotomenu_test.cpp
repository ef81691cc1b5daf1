/*
 * Plays scripted keys into the main menu and checks what a user would then see: colours, focus,
 * messages and whether the application has ended. The fixture starts a fresh application for each
 * test. Keys and box answers are scripted first, and h.run() then lets the application work
 * through them, so results are read after it. Database and shared state are set directly in
 * memory, without files.
 */
#include "core/lotomenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lblank.h"
#include "support/harness.h"

namespace numira {
namespace {

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.add<Lotomenu>("Lotomenu");
    h.addPlain<Lblank>("Lblank");
    h.app.start("Lotomenu");
  }
  std::string focused() { return h.app.activeForm()->activeControl()->name(); }
  test::Harness h;
};

TEST_F(MenuTest, StartUpSetsColoursAndState) {
  const tk::ScreenSettings& s = h.app.settings();
  EXPECT_EQ(s.titleBack, 12);
  EXPECT_EQ(s.titleFore, 0);
  EXPECT_EQ(s.accessKey, 12);
  EXPECT_FALSE(s.shadow);
  EXPECT_EQ(h.state().linesPerPage, 59);
  EXPECT_EQ(h.app.activeForm()->name(), "Lotomenu");
}

TEST_F(MenuTest, LayoutFillsTheScreen) {
  // Title bar: light red with the caption in black.
  EXPECT_NE(h.line(0).find(" Numira v1.5"), std::string::npos);
  // Each screen cell gives one character for its colour, a hexadecimal digit: 'c' here is the 12
  // that titleBack holds in the test above.
  EXPECT_EQ(h.bg(0), std::string(80, 'c'));
  EXPECT_EQ(h.fg(0), std::string(80, '0'));
  // Light blue form with a border, buttons 29 wide and 3 high, grey.
  EXPECT_EQ(h.bg(1), std::string(80, '9'));
  struct Button {
    const char* caption;
    int row;
    int col;
    char accessKey;
  };
  const std::vector<Button> buttons = {
      {"Load a File from Disk", 1, 3, 'L'}, {"Dori-v-Odevir", 5, 3, 'D'},
      {"View or Edit Database", 9, 3, 'V'}, {"Show Graphs", 13, 3, 'S'},
      {"Save File to Disk", 1, 46, 'S'},    {"How to Use the Program", 5, 46, 'U'},
      {"Print Current File", 13, 46, 'P'},  {"Exit Program", 17, 25, 'x'},
  };
  for (const Button& b : buttons) {
    // Adding one turns a button's place into screen cells: "Load a File from Disk" at 1, 3 covers
    // rows 2 to 4 and columns 4 to 32, with the form's colour expected in columns 3 and 33.
    const int top = b.row + 1;
    const int left = b.col + 1;
    for (int r = top; r < top + 3; ++r) {
      EXPECT_EQ(h.bg(r).substr(left, 29), std::string(29, '7')) << b.caption << " row " << r;
      EXPECT_EQ(h.bg(r)[left - 1], '9') << b.caption;
      EXPECT_EQ(h.bg(r)[left + 29], '9') << b.caption;
    }
    const std::string middle = h.cells(top + 1);
    const size_t at = middle.find(b.caption);
    ASSERT_NE(at, std::string::npos) << b.caption;
    EXPECT_GE(static_cast<int>(at), left) << b.caption;
    EXPECT_LE(static_cast<int>(at + std::string(b.caption).size()), left + 29) << b.caption;
    // The search starts at the caption and respects case, so x finds the second letter of "Exit
    // Program". The next cell must be black again, so the colouring stops after that letter.
    const size_t key = middle.find(b.accessKey, at);
    EXPECT_EQ(h.fg(top + 1)[key], 'c') << b.caption;
    EXPECT_EQ(h.fg(top + 1)[key + 1], '0') << b.caption;
  }
}

TEST_F(MenuTest, TabAndShiftTabFollowTheTabOrder) {
  const std::vector<std::string> order = {"LoadFile", "PickForm", "DBaseForm",  "Shograph",
                                          "SaveFile", "HowtoUse", "PrintDbase", "Exit1Butt"};
  EXPECT_EQ(focused(), order[0]);
  std::vector<std::string> seen;
  for (size_t i = 0; i < order.size(); ++i) {
    h.driver.key(tk::Key::Tab);
    h.run();
    seen.push_back(focused());
  }
  h.driver.key(tk::Key::BackTab);
  h.run();
  seen.push_back(focused());
  // Eight Tabs from LoadFile visit entries 1 to 7 and wrap to entry 0; BackTab then wraps the
  // other way, to entry 7.
  std::vector<std::string> expected(order.begin() + 1, order.end());
  expected.push_back(order[0]);
  expected.push_back(order[7]);
  EXPECT_EQ(seen, expected);
}

TEST_F(MenuTest, SharedAccessLetterMovesWithoutPressingThenEnterPresses) {
  std::vector<std::string> seen;
  // Both cases of the letter act alike, and each press moves on to the other button that shares
  // it. No message so far means that Shograph was not pressed, as pressing it with an empty
  // database brings one.
  for (char letter : {'s', 'S', 's'}) {
    h.driver.alt(letter);
    h.run();
    seen.push_back(focused());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Shograph", "SaveFile", "Shograph"}));
  EXPECT_EQ(h.messageCount(), 0u);

  // On Shograph, Enter presses it: the empty database is refused.
  h.driver.key(tk::Key::Enter);
  h.answer(tk::kAnswerOk);
  h.run();
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().text, " No Records.");
  EXPECT_EQ(h.lastMessage().title, "Help");
}

TEST_F(MenuTest, UniqueAccessLetterPressesAtOnce) {
  // "&Dori-v-Odevir" carries D, so P belongs to "&Print Current File" alone.
  h.driver.alt('d');
  h.run();
  EXPECT_EQ(focused(), "PickForm");
  h.driver.alt('s');
  h.driver.alt('s');
  h.run();
  EXPECT_EQ(focused(), "SaveFile");
  h.driver.alt('g');  // no such letter: nothing happens
  h.run();
  EXPECT_EQ(focused(), "SaveFile");
}

TEST_F(MenuTest, HowToUseAsksForTheDocument) {
  h.driver.alt('u');
  h.run();
  EXPECT_EQ(h.state().navigationMode, 6);
  EXPECT_EQ(focused(), "HowtoUse");
}

TEST_F(MenuTest, ExitWithoutChangesEndsAtOnce) {
  struct Case {
    int16_t fileChanged;
    int16_t records;
    int16_t fileChangedAfter;
  };
  // The question needs both a changed file and at least one draw, so none of these rows raises it.
  // Leaving this way does not clear the flag: the last row ends with fileChanged still 1. Each row
  // has its own harness because its application has ended afterwards.
  for (const Case c : {Case{0, 0, 0}, Case{0, 5, 0}, Case{1, 0, 1}}) {
    test::Harness run;
    run.add<Lotomenu>("Lotomenu");
    run.app.start("Lotomenu");
    run.state().fileChanged = c.fileChanged;
    run.db().recordCount = c.records;
    run.driver.alt('x');
    run.run();
    EXPECT_TRUE(run.app.ended()) << c.fileChanged << "/" << c.records;
    EXPECT_EQ(run.messageCount(), 0u);
    EXPECT_EQ(run.state().fileChanged, c.fileChangedAfter);
  }
}

TEST_F(MenuTest, ExitAsksAboutUnsavedDrawsYesStaysNoEnds) {
  h.state().fileChanged = 1;
  h.db().recordCount = 3;
  h.driver.alt('x');
  // Yes means going back to save, so the menu stays open; No, further down, ends the application
  // and clears fileChanged.
  h.answer(tk::kAnswerYes);
  h.run();
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().title, "Changed File in Memory");
  EXPECT_EQ(h.lastMessage().text,
            " file in memory will be erased.\r\nDo you want to go back and Save File to Disk?.");
  EXPECT_EQ(h.lastMessage().buttons, tk::kYesNo);
  EXPECT_EQ(h.lastMessage().answer, tk::kAnswerYes);
  EXPECT_FALSE(h.app.ended());
  EXPECT_EQ(h.state().fileChanged, 1);

  h.state().currentFileName = "MYFILE.LOT";
  h.driver.alt('x');
  h.answer(tk::kAnswerNo);
  h.run();
  ASSERT_EQ(h.messageCount(), 2u);
  EXPECT_EQ(h.lastMessage().text.rfind("MYFILE.LOT file in memory will be erased.", 0), 0u);
  EXPECT_TRUE(h.app.ended());
  EXPECT_EQ(h.state().fileChanged, 0);
}

TEST_F(MenuTest, ExitQuestionShowsOverTheMenu) {
  h.state().fileChanged = 1;
  h.db().recordCount = 1;
  h.driver.alt('x');
  std::string screen;
  // The step runs while the box is open: it copies the screen first, then types y to close the
  // box. After the run the title must be gone from the screen.
  h.driver.then([&] {
    screen = h.text();
    h.driver.type("y");
  });
  h.run();
  EXPECT_NE(screen.find("Changed File in Memory"), std::string::npos);
  EXPECT_NE(screen.find("Do you want to go back and Save File to Disk?."), std::string::npos);
  EXPECT_NE(screen.find("Yes"), std::string::npos);
  EXPECT_EQ(h.text().find("Changed File in Memory"), std::string::npos);
}

}  // namespace
}  // namespace numira
