// Damage tracking: a frame draws again only the controls that changed, and
// never leaves a cell that a frame drawn whole would show differently (the
// headless driver has every frame checked against one drawn whole).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "file_controls_fixture.h"
#include "probe_form.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/platform/fake_platform.h"
#include "toolkit/terminal/headless_driver.h"

namespace tk::test {
namespace {

// Keeps the rows and columns each frame marks as written.
class SpanDriver : public HeadlessDriver {
 public:
  void present(const Screen& screen, std::optional<Caret> caret) override {
    spans.clear();
    for (int r = 0; r < Screen::kRows; ++r) {
      const auto [first, last] = screen.changedSpan(r);
      if (first < last) spans.push_back({r, first, last});
    }
    HeadlessDriver::present(screen, caret);
  }
  std::vector<std::array<int, 3>> spans;  // row, first column, end column
};

class DamageTest : public ::testing::Test {
 protected:
  DamageTest() {
    app.registerForm("Probe", [](Application& a) { return std::make_unique<ProbeForm>(a); });
    probe = &static_cast<ProbeForm&>(app.show("Probe"));
  }
  // Runs the step, then shows a frame.
  void step(const std::function<void()>& change) {
    driver.then(change);
    driver.then([this] { driver.key(Key::None); });
    app.run();
  }
  SpanDriver driver;
  FakePlatform platform;
  Application app{driver, platform};
  ProbeForm* probe = nullptr;
};

TEST_F(DamageTest, ATypedCharacterDrawsItsTextBoxRowOnly) {
  app.run();
  const std::array<int, 3> firstBox{2, 2, 12};  // screen row 2, columns 2-11
  driver.type("x");
  app.run();
  EXPECT_EQ(driver.spans, (std::vector<std::array<int, 3>>{firstBox}));  // replaced "one"
  driver.type("y");
  app.run();
  EXPECT_EQ(driver.spans, (std::vector<std::array<int, 3>>{firstBox}));
  EXPECT_EQ(app.compose().bytes(2).substr(2, 10), "xy        ");
  // Any key the box uses draws the box again, and nothing else.
  driver.key(Key::Left);
  app.run();
  EXPECT_EQ(driver.spans, (std::vector<std::array<int, 3>>{firstBox}));
}

TEST_F(DamageTest, WhatAChangeUncoversIsDrawnAgain) {
  app.run();
  const uint8_t formBack = 9;
  step([&] { probe->Notes.setVisible(false); });
  EXPECT_EQ(app.compose().at(14, 2).bg, formBack);
  step([&] {
    probe->Notes.setVisible(true);
    probe->Caption.setLeft(30);
    probe->Save.setWidth(4);
  });
  EXPECT_EQ(app.compose().at(8, 2).bg, formBack);          // where the label was
  EXPECT_EQ(app.compose().at(8, 31).bg, 11);               // where it is
  EXPECT_EQ(app.compose().bytes(6).substr(6, 4), "    ");  // the narrower button's old cells
  step([&] { probe->OptB.setValue(true); });
  EXPECT_EQ(app.compose().bytes(10).substr(3, 3), "( )");
  EXPECT_EQ(app.compose().bytes(11).substr(3, 3), "(\x07)");
  step([&] {
    probe->setCaption("Renamed");
    probe->setBackColor(3);
  });
  EXPECT_NE(app.compose().line(0).find("Renamed"), std::string::npos);
  EXPECT_EQ(app.compose().at(20, 40).bg, 3);
}

TEST_F(DamageTest, AChangeBeneathAMessageBoxStaysBeneathIt) {
  app.run();
  std::string during;
  driver.then([&] {
    // A label across the box (screen rows 9-15, columns 29-50) moves, grows
    // and changes while the box is up.
    probe->Caption.setTop(11);
    probe->Caption.setLeft(22);
    probe->Caption.setWidth(56);
    probe->Caption.setCaption(std::string(56, '#'));
    during = app.compose().bytes(12);
    driver.type("o");
  });
  app.msgBox("over it", kOkOnly, "Box");
  EXPECT_EQ(during.substr(23, 6), std::string(6, '#'));
  EXPECT_EQ(during.substr(29, 22), "\xb3" + std::string(20, ' ') + "\xb3");
  EXPECT_EQ(during.substr(51, 28), std::string(28, '#'));  // the shadow keeps the characters
  EXPECT_EQ(app.compose().bytes(12).substr(23, 56), std::string(56, '#'));
}

TEST_F(DamageTest, AControlThatChangesWithoutSayingSoIsCaught) {
  // Draws what it is told, but a change to it does not invalidate it.
  struct Forgetful : public Control {
    using Control::Control;
    void draw(Screen& screen, bool) const override {
      screen.put(screenRect().row, screenRect().col, shown, 0, 7);
    }
    uint8_t shown = 'a';
  };
  Forgetful* rogue = nullptr;
  app.registerForm("Rogue", [&rogue](Application& a) {
    struct RogueForm : public Form {
      explicit RogueForm(Application& a)
          : Form(a, "Rogue", "Rogue", Props{.row = 2, .col = 2, .height = 5, .width = 20}) {}
      Forgetful cell{*this, "Cell", Props{.row = 1, .col = 1}};
    };
    auto form = std::make_unique<RogueForm>(a);
    rogue = &form->cell;
    return form;
  });
  app.show("Rogue");
  app.run();
  rogue->shown = 'b';
  EXPECT_DEATH(app.compose(), "stale cell at row 4, column 4");
}

class DropDownDamageTest : public FileControlsTest {};

TEST_F(DropDownDamageTest, AClosingDropDownShowsTheControlsItCovered) {
  tree.mkdir("work/sub");
  FileControlsForm& f = form();
  const std::string below = app.compose().line(13);
  f.drives.setFocus();
  driver.key(Key::F4);
  driver.then([&] {
    EXPECT_NE(app.compose().line(13), below);  // the open list covers the directory list
    driver.key(Key::Escape);
  });
  run();
  EXPECT_EQ(app.compose().line(13), below);
}

}  // namespace
}  // namespace tk::test
