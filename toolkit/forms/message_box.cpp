/*
 * Builds a window sized to its text, with one button per possible answer, and turns clicks and
 * keys into that answer. Both ways end in answerWith, which only records the answer and sets
 * closed_; the form does not unload itself here. The constructor relies on the row count that
 * boxGeometry built into the height.
 */
#include "toolkit/forms/message_box.h"

#include <algorithm>
#include <string>

#include "toolkit/forms/application.h"
#include "toolkit/text/text_layout.h"

namespace tk {

namespace {

constexpr int kMaxTextWidth = 64;
constexpr uint8_t kBoxBack = 7;
constexpr uint8_t kButtonBack = 15;

Props boxGeometry(std::string_view text, int buttons, std::string_view title) {
  const auto lines = layoutText(text, kMaxTextWidth, true);
  int textWidth = 0;
  for (const TextLine& l : lines) textWidth = std::max(textWidth, l.length);
  const int buttonsWidth = buttons == kYesNo ? 2 * 9 + 2 : 8;
  const int inner =
      std::max({textWidth + 2, buttonsWidth + 2, static_cast<int>(title.size()) + 2, 20});
  const int width = std::min(inner + 2, Screen::kCols);
  // The 6 extra rows are 2 for the border and 4 inside for blanks and buttons: 3 lines give height
  // 9 and interior 7, with text on rows 1 to 3 and buttons on row 5. The cap keeps the tallest box
  // one row short of the screen.
  const int textRows = std::min<int>(static_cast<int>(lines.size()), Screen::kRows - 7);
  const int height = textRows + 6;
  return Props{.row = (Screen::kRows - height) / 2,
               .col = (Screen::kCols - width) / 2,
               .height = height,
               .width = width,
               .back = kBoxBack,
               .fore = 0};
}

}  // namespace

MessageBoxForm::MessageBoxForm(Application& app, std::string_view text, int buttons,
                               std::string_view title)
    : Form(app, "MsgBox", title, boxGeometry(text, buttons, title)) {
  const Rect in = interiorRect();
  const int textRows = in.height - 4;
  text_ = std::make_unique<Label>(*this, "Text", text,
                                  Props{.row = 1,
                                        .col = 1,
                                        .height = textRows,
                                        .width = in.width - 2,
                                        .back = kBoxBack,
                                        .fore = 0,
                                        .tabStop = false});
  struct Choice {
    const char* caption;
    int answer;
  };
  std::vector<Choice> choices;
  // The low three bits choose the set, so 68 (64 + 4) still gives Yes and No.
  if ((buttons & 7) == kYesNo) {
    choices = {{"&Yes", kAnswerYes}, {"&No", kAnswerNo}};
  } else {
    choices = {{"OK", kAnswerOk}};
  }
  const int buttonWidth = choices.size() == 1 ? 8 : 9;
  const int total =
      static_cast<int>(choices.size()) * buttonWidth + (static_cast<int>(choices.size()) - 1) * 2;
  // Two buttons take 2 * 9 + 2 = 20 columns; in an interior of 22 they start at columns 1 and 12.
  int col = (in.width - total) / 2;
  for (size_t i = 0; i < choices.size(); ++i) {
    auto b = std::make_unique<CommandButton>(*this, choices[i].caption, choices[i].caption,
                                             Props{.row = in.height - 2,
                                                   .col = col,
                                                   .height = 1,
                                                   .width = buttonWidth,
                                                   .back = kButtonBack,
                                                   .fore = 0,
                                                   .tabIndex = static_cast<int>(i)});
    const int a = choices[i].answer;
    b->onClick = [this, a] { answerWith(a); };
    answers_.push_back(a);
    buttons_.push_back(std::move(b));
    col += buttonWidth + 2;
  }
}

void MessageBoxForm::answerWith(int answer) {
  // The first answer stands; a later click or key cannot change it.
  if (closed_) return;
  answer_ = answer;
  closed_ = true;
}

bool MessageBoxForm::handleKey(const KeyEvent& ev) {
  if (ev.key == Key::Char) {
    // Setting bit 0x20 turns a capital into its small letter, so Y (0x59) matches y (0x79).
    const char c = static_cast<char>(ev.byte | 0x20);
    for (int a : answers_) {
      if ((c == 'y' && a == kAnswerYes) || (c == 'n' && a == kAnswerNo) ||
          (c == 'o' && a == kAnswerOk)) {
        answerWith(a);
        return true;
      }
    }
    // Other characters are swallowed, but a space goes on to Form::handleKey and so to the focused
    // button.
    if (ev.byte != ' ') return true;
  }
  // Esc answers only when there is no choice to make.
  if (ev.key == Key::Escape && answers_.size() == 1) {
    answerWith(answers_.front());
    return true;
  }
  if (ev.key == Key::Left || ev.key == Key::Right) {
    // The focus wraps round, so with two buttons either arrow moves to the other one.
    focusNext(ev.key == Key::Left);
    return true;
  }
  return Form::handleKey(ev);
}

}  // namespace tk
