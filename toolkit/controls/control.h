#pragma once
// The base of every control: position and size in cells relative to its
// form's interior, colours, visibility, tab order, caption and events.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/controls/control_host.h"
#include "toolkit/screen/screen.h"
#include "toolkit/terminal/input_event.h"

namespace tk {

class Frame;

enum class Align : uint8_t { Left, Center, Right };

// The design-time properties of a control; kinds ignore what they do not use.
struct Props {
  int row = 0;
  int col = 0;
  int height = 1;
  int width = 1;
  uint8_t back = 7;
  uint8_t fore = 0;
  int tabIndex = 0;
  bool tabStop = true;
  bool visible = true;
  bool enabled = true;
  bool multiLine = false;
  bool border = false;
  bool scrollBar = false;  // a vertical scroll bar
  Align align = Align::Left;
  Frame* frame = nullptr;  // the frame an option button is grouped in
};

// A control's place, size, background and tab index, in black text: the columns of a form's
// layout table.
constexpr Props cell(int row, int col, int height, int width, uint8_t back, int tab) {
  return Props{.row = row,
               .col = col,
               .height = height,
               .width = width,
               .back = back,
               .fore = 0,
               .tabIndex = tab};
}

class Control {
 public:
  // host: the form the control is placed on (forms pass *this).
  Control(ControlHost& host, std::string name, const Props& props);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Form& form() const { return host_->form(); }
  const std::string& name() const { return name_; }
  // The element's index within a control array, -1 for a single control.
  int index() const { return index_; }
  void setIndex(int i) { index_ = i; }

  int top() const { return props_.row; }
  int left() const { return props_.col; }
  int width() const { return props_.width; }
  int height() const { return props_.height; }
  void setTop(int v) { change(props_.row, v); }
  void setLeft(int v) { change(props_.col, v); }
  virtual void setWidth(int v) { change(props_.width, v); }
  virtual void setHeight(int v) { change(props_.height, v); }
  // The control's cells on the screen.
  Rect screenRect() const;

  bool visible() const { return props_.visible; }
  void setVisible(bool v) { change(props_.visible, v); }
  bool enabled() const { return props_.enabled; }
  void setEnabled(bool v) { change(props_.enabled, v); }
  uint8_t backColor() const { return props_.back; }
  virtual void setBackColor(uint8_t c) { change(props_.back, static_cast<uint8_t>(c & 15)); }
  uint8_t foreColor() const { return props_.fore; }
  void setForeColor(uint8_t c) { change(props_.fore, static_cast<uint8_t>(c & 15)); }
  int tabIndex() const { return props_.tabIndex; }
  void setTabIndex(int v) { props_.tabIndex = v; }
  bool tabStop() const { return props_.tabStop; }
  void setTabStop(bool v) { props_.tabStop = v; }

  const std::string& caption() const { return caption_; }
  void setCaption(std::string_view caption);
  // The access-key letter of the caption ("&" before it), lower case; 0 if none.
  char accessKey() const;

  // Whether the control takes the focus when visible and enabled.
  virtual bool canFocus() const { return false; }
  bool focusable() const;
  bool hasFocus() const;
  // Moves the focus here; LostFocus of the control losing it runs first.
  void setFocus();

  std::function<void()> onClick;
  std::function<void()> onDblClick;
  std::function<void()> onChange;
  std::function<void()> onGotFocus;
  std::function<void()> onLostFocus;
  std::function<void(int16_t& keyCode)> onKeyPress;

  // Runs the Click handler, as a user's click does.
  void click() { fire(onClick); }

  // Toolkit side: drawing and input.
  virtual void draw(Screen& screen, bool focused) const = 0;
  // Returns true when the control used the key.
  virtual bool handleKey(const KeyEvent&) { return false; }
  virtual void handleMouse(const MouseEvent& ev, int row, int col);
  // The caret in screen cells while focused, if the control shows one.
  virtual std::optional<std::pair<int, int>> caret() const { return std::nullopt; }
  // What an access key does: buttons click, option buttons select; labels and
  // frames (which cannot take the focus) return false and the form moves on.
  virtual bool activate() { return false; }
  // Runs the KeyPress handler; returns the key code after it (0: discarded).
  int16_t keyPress(int16_t code);
  // The focus is about to move away (before LostFocus): a drop-down closes here.
  virtual void focusLeaving() {}
  // Called when the focus has arrived here (text boxes select their text).
  virtual void focusArrived() {}

  // Damage tracking: a change to what the control shows calls invalidate(),
  // and the host draws the control again, where it was and where it is now.
  void invalidate();
  bool damaged() const { return damaged_; }
  void markDrawn() { damaged_ = false; }

 protected:
  void fire(const std::function<void()>& handler) {
    if (handler) handler();
  }
  virtual void captionChanged() {}
  const Props& props() const { return props_; }
  ControlHost& host() const { return *host_; }
  // Sets a property and invalidates the control when the value is new.
  template <class T>
  void change(T& property, T value) {
    if (property == value) return;
    property = value;
    invalidate();
  }
  // Draws the caption's text with its access key in the access-key colour.
  void drawCaption(Screen& screen, int row, int col, int maxWidth, uint8_t fg, uint8_t bg) const;
  // A mark of three cells ("[X]", "( )") and the caption after it, on the middle row, as check
  // boxes and option buttons draw themselves; the caret sits inside the mark.
  void drawMarkedCaption(Screen& screen, std::string_view mark) const;
  std::pair<int, int> markCaret() const;

 private:
  ControlHost* host_;
  std::string name_;
  int index_ = -1;
  Props props_;
  std::string caption_;
  bool damaged_ = false;
};

}  // namespace tk
