#pragma once
// The editor over the main menu, headless, with helpers to fill the database,
// reach the editor's controls and type into them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/lblank.h"
#include "core/lotomenu.h"
#include "database/lbase.h"
#include "database/nam_input.h"
#include "support/harness.h"
#include "toolkit/controls/command_button.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/text_box.h"

namespace numira::test {

inline constexpr int32_t kJan8th1995 = 34707;

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.add<Lotomenu>("Lotomenu");
    h.addPlain<Lblank>("Lblank");
    h.add<Lbase>("Lbase");
    h.add<NamInput>("NamInput");
    h.app.start("Lotomenu");
  }

  // Appends a stored draw straight into the database (as a load would).
  void addRecord(std::string date, std::vector<int> numbers) {
    LotteryDatabase& db = h.db();
    DrawRecord& r = db.records[++db.recordCount];
    r.drawDate = std::move(date);
    for (size_t p = 0; p < numbers.size(); ++p) {
      r.numbers[p + 1] = static_cast<int16_t>(numbers[p]);
    }
  }
  void setShape(int picks, int highest) {
    h.db().picksPerDraw = static_cast<int16_t>(picks);
    h.db().highestNumber = static_cast<int16_t>(highest);
  }

  void open() {
    h.app.show("Lbase");
    h.run();
  }

  tk::Form& form() { return *h.app.loadedForm("Lbase"); }
  tk::Control& control(std::string_view name, int index = -1) {
    for (tk::Control* c : form().controls()) {
      if (c->name() == name && c->index() == index) return *c;
    }
    ADD_FAILURE() << "no control " << name << " " << index;
    return *form().controls().front();
  }
  tk::TextBox& box(std::string_view name) { return static_cast<tk::TextBox&>(control(name)); }
  tk::TextBox& num(int i) { return static_cast<tk::TextBox&>(control("InNum", i)); }
  std::string caption(std::string_view name) { return control(name).caption(); }
  std::string focused() {
    const tk::Control* c = h.app.activeForm()->activeControl();
    if (!c) return "";
    return c->index() < 0 ? c->name() : c->name() + std::to_string(c->index());
  }
  int visibleNumberBoxes() {
    int n = 0;
    for (int i = 0; i < 10; ++i) n += num(i).visible();
    return n;
  }

  // Queues a click on the middle of a control (buttons, boxes).
  void click(std::string_view name, int index = -1) {
    const tk::Rect r = control(name, index).screenRect();
    h.driver.click(r.row, r.col + r.width / 2);
  }
  // Queues keys that empty the focused single-line box of up to 16 characters.
  void clearAtCaret() {
    h.driver.key(tk::Key::End);
    for (int i = 0; i < 16; ++i) h.driver.key(tk::Key::Backspace);
  }
  // Queues a click on a box and keys that replace its whole text.
  void retype(std::string_view name, std::string_view text, int index = -1) {
    const tk::Rect r = control(name, index).screenRect();
    h.driver.click(r.row, r.col);
    clearAtCaret();
    h.driver.type(text);
  }
  // Queues a draw as a user types it: date, Enter, each number and Enter; the
  // focus is then on Add Record.
  void typeDraw(std::string_view date, const std::vector<std::string>& numbers) {
    retype("InDate", date);
    h.driver.type("\r");
    for (const std::string& n : numbers) {
      clearAtCaret();
      h.driver.type(n + "\r");
    }
  }
  void addDraw(std::string_view date, const std::vector<std::string>& numbers) {
    typeDraw(date, numbers);
    h.driver.type("\r");
    h.run();
  }

  // "title|text" of the message boxes shown, from the one numbered from on.
  std::vector<std::string> messages(size_t from = 0) const {
    std::vector<std::string> out;
    const auto& log = h.app.messageLog();
    for (size_t i = from; i < log.size(); ++i) out.push_back(log[i].title + "|" + log[i].text);
    return out;
  }

  Harness h;
};

}  // namespace numira::test
