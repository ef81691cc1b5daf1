#pragma once
// The modal message box: its text, centred and sized to it, with an OK button
// or Yes and No buttons. Y, N and O answer without Alt as well.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "toolkit/controls/command_button.h"
#include "toolkit/controls/label.h"
#include "toolkit/forms/form.h"

namespace tk {

class MessageBoxForm : public Form {
 public:
  MessageBoxForm(Application& app, std::string_view text, int buttons, std::string_view title);
  int answer() const { return answer_; }
  bool closed() const { return closed_; }

  bool handleKey(const KeyEvent& ev) override;

 private:
  void answerWith(int answer);

  std::unique_ptr<Label> text_;
  std::vector<std::unique_ptr<CommandButton>> buttons_;
  std::vector<int> answers_;
  int answer_ = 0;
  bool closed_ = false;
};

}  // namespace tk
