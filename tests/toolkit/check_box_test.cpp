/*
 * Drives a check box through a form with simulated keys and mouse clicks. Input is queued on the
 * driver and takes effect in app.run(), after which the test reads the value, the drawn text and
 * the number of Click events. Those events add up over the whole test, so its steps depend on
 * their order.
 */
#include "toolkit/controls/check_box.h"

#include <gtest/gtest.h>

#include <memory>

#include "toolkit/controls/command_button.h"
#include "toolkit/forms/application.h"
#include "toolkit/platform/fake_platform.h"
#include "toolkit/terminal/headless_driver.h"

namespace tk::test {
namespace {

class BoxForm : public Form {
 public:
  explicit BoxForm(Application& app)
      : Form(app, "Boxes", "Boxes", Props{.row = 0, .col = 0, .height = 25, .width = 80}) {
    Keep.onClick = [this] { ++clicks; };
  }
  int clicks = 0;
  // First in tab order, so the box has to gain the focus through its access key before a space can
  // reach it.
  CommandButton Other{*this, "Other", "&Go", Props{.row = 1, .col = 1, .width = 6, .tabIndex = 0}};
  CheckBox Keep{*this, "Keep", "Keep &all",
                Props{.row = 3, .col = 1, .width = 14, .back = 7, .tabIndex = 1}};
};

TEST(CheckBox, SpaceAClickAndItsAccessKeyTurnTheMarkOverAndRunClick) {
  HeadlessDriver driver;
  FakePlatform platform;
  Application app{driver, platform};
  app.registerForm("Boxes", [](Application& a) { return std::make_unique<BoxForm>(a); });
  auto& form = static_cast<BoxForm&>(app.show("Boxes"));
  EXPECT_EQ(app.compose().bytes(4).substr(2, 12), "[ ] Keep all");

  driver.alt('a');
  app.run();
  EXPECT_TRUE(form.Keep.value());
  EXPECT_EQ(form.clicks, 1);
  EXPECT_EQ(app.compose().bytes(4).substr(2, 3), "[X]");

  driver.type(" ");  // the access key left the focus on it
  app.run();
  EXPECT_FALSE(form.Keep.value());

  const Rect r = form.Keep.screenRect();
  driver.doubleClick(r.row, r.col + 1);  // two clicks: turned over twice
  app.run();
  EXPECT_FALSE(form.Keep.value());
  // One Click from the access key, one from the space and two from the double click.
  EXPECT_EQ(form.clicks, 4);

  // Setting a different value from code also runs Click, which makes five.
  form.Keep.setValue(true);
  form.Keep.setValue(true);  // no change, no Click
  EXPECT_EQ(form.clicks, 5);
}

}  // namespace
}  // namespace tk::test
