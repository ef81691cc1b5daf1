/*
 * Writes each handled event as a string into one log, in the order the handlers run, so that a
 * test can compare the sequence of focus, key, change and click events. The constructor body
 * attaches the handlers after all controls are built. They capture the form's address, so the form
 * must stay where it was created.
 */
#pragma once
// A small form for exercising the toolkit: two text boxes, a multi-line box,
// two buttons sharing an access letter, a third button, an option group in a
// frame, and a log of the events the handlers saw.
#include <memory>
#include <string>
#include <vector>

#include "toolkit/controls/command_button.h"
#include "toolkit/controls/frame.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/option_button.h"
#include "toolkit/controls/text_box.h"
#include "toolkit/forms/application.h"

namespace tk::test {

class ProbeForm : public Form {
 public:
  explicit ProbeForm(Application& app)
      : Form(app, "Probe", "Probe",
             Props{.row = 0, .col = 0, .height = 25, .width = 80, .back = 9}) {
    // The entry is logged before the message box opens, so it stands ahead of any events that the
    // box or the returning focus causes.
    First.onLostFocus = [this] {
      log.push_back("First.LostFocus");
      if (refuseFirst) {
        app_().msgBox("refused", kOkOnly, "Help");
        First.setFocus();
      }
    };
    First.onGotFocus = [this] { log.push_back("First.GotFocus"); };
    Second.onGotFocus = [this] { log.push_back("Second.GotFocus"); };
    // The key arrives by reference, and setting it to 0 discards the character. An 'x' is
    // therefore logged as "Second.KeyPress 120" but does not reach the text.
    Second.onKeyPress = [this](int16_t& k) {
      log.push_back("Second.KeyPress " + std::to_string(k));
      if (k == 'x') k = 0;
    };
    Second.onChange = [this] { log.push_back("Second.Change"); };
    Save.onClick = [this] { log.push_back("Save.Click"); };
    Show.onClick = [this] { log.push_back("Show.Click"); };
    Go.onClick = [this] { log.push_back("Go.Click"); };
    OptA.onClick = [this] { log.push_back("OptA.Click"); };
    OptB.onClick = [this] { log.push_back("OptB.Click"); };
  }

  Application& app_() { return app(); }
  // Declared before the controls, so it is built before them and outlives them; their handlers
  // write to it.
  std::vector<std::string> log;
  // Off by default; when set, First takes the focus back each time it loses it.
  bool refuseFirst = false;

  TextBox First{*this, "First", "one",
                Props{.row = 1, .col = 1, .height = 1, .width = 10, .back = 14, .tabIndex = 0}};
  TextBox Second{*this, "Second", "",
                 Props{.row = 3, .col = 1, .height = 1, .width = 5, .back = 14, .tabIndex = 1}};
  CommandButton Save{*this, "Save", "&Save",
                     Props{.row = 5, .col = 1, .height = 1, .width = 8, .tabIndex = 2}};
  CommandButton Show{*this, "Show", "&Show",
                     Props{.row = 5, .col = 11, .height = 1, .width = 8, .tabIndex = 3}};
  CommandButton Go{*this, "Go", "&Go",
                   Props{.row = 5, .col = 21, .height = 1, .width = 6, .tabIndex = 4}};
  Label Caption{*this, "Caption", "A && B",
                Props{.row = 7, .col = 1, .height = 1, .width = 10, .back = 11}};
  // Declared before the two options because they are given its address. It covers rows 8 to 11 of
  // the form, and the options sit inside on rows 9 and 10.
  Frame Group{*this, "Group", "&Mode",
              Props{.row = 8, .col = 1, .height = 4, .width = 20, .back = 7, .tabIndex = 5}};
  OptionButton OptA{
      *this, "OptA", "&Alpha",
      Props{
          .row = 9, .col = 2, .height = 1, .width = 12, .back = 7, .tabIndex = 6, .frame = &Group}};
  OptionButton OptB{*this, "OptB", "&Beta",
                    Props{.row = 10,
                          .col = 2,
                          .height = 1,
                          .width = 12,
                          .back = 7,
                          .tabIndex = 7,
                          .frame = &Group}};
  // The scroll bar takes one of the 12 columns, which leaves 11 for text.
  TextBox Notes{*this, "Notes", "",
                Props{.row = 13,
                      .col = 1,
                      .height = 4,
                      .width = 12,
                      .back = 11,
                      .tabIndex = 8,
                      .multiLine = true,
                      .scrollBar = true}};
};

}  // namespace tk::test
