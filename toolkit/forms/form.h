#pragma once
// A form: a bordered window with a title bar, placed in screen cells, holding
// controls placed relative to its interior. Forms of the program derive from
// it, hold their controls as members and wire the controls' events to member
// functions named for the event.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/controls/control.h"
#include "toolkit/controls/control_host.h"
#include "toolkit/screen/screen.h"
#include "toolkit/terminal/driver.h"

namespace tk {

class Application;

class Form : public ControlHost {
 public:
  // props: row, col, height, width and back/fore of the whole form on the screen.
  Form(Application& app, std::string name, std::string_view caption, const Props& props);
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Runs when the form is loaded, before it is first shown.
  virtual void Form_Load() {}
  // Sees every key before the focused control; returns true to consume it.
  virtual bool Form_KeyDown(const KeyEvent&) { return false; }

  Application& app() const { return *app_; }
  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  void setCaption(std::string_view caption);
  uint8_t backColor() const { return props_.back; }
  void setBackColor(uint8_t c);
  uint8_t foreColor() const { return props_.fore; }
  Rect screenRect() const { return Rect{props_.row, props_.col, props_.height, props_.width}; }
  Rect interiorRect() const override;
  bool fullScreen() const;

  void show();
  void showModal();
  void unload();

  Control* activeControl() const override { return focused_; }
  // The control of that name, without regard to case ("CURFILNAM"); nullptr if none.
  Control* findControl(std::string_view name) const;
  const std::vector<Control*>& controls() const override { return controls_; }

  // Esc presses this button when set.
  Control* cancelButton = nullptr;

  // Toolkit side.
  Form& form() override { return *this; }
  void addControl(Control* c) override { controls_.push_back(c); }
  void controlChanged(Control& c) override { damagedControls_.push_back(&c); }
  uint8_t accessKeyColour() const override;
  FileSystem& fileSystem() const override;
  // Moves the focus with LostFocus and GotFocus; true when it arrived at target.
  bool moveFocus(Control* target) override;
  void focusNext(bool backwards);
  // Gives the focus to the first tab stop when no focusable control has it.
  void ensureFocus();
  bool handleAccessKey(char letter);
  virtual void draw(Screen& screen, bool active) const;
  virtual bool handleKey(const KeyEvent& ev);
  virtual void handleMouse(const MouseEvent& ev);
  std::optional<Caret> caret() const;

  // Damage tracking: appends the screen areas to draw again since the last
  // call (where changed controls were and where they are now, or the whole
  // form) and takes them as drawn.
  void takeDamage(std::vector<Rect>& areas);
  // The whole form was drawn: nothing is left to draw again.
  void markAllDrawn();
  // True when the areas kept for the controls are where they are now (a check for tests: a
  // change that did not invalidate its control leaves a stale area).
  bool drawnAreasCurrent() const;
  // Tells forms apart, even one made where an unloaded one was.
  uint64_t serial() const { return serial_; }

 private:
  std::vector<Control*> tabOrder() const;
  bool activateControl(Control* c);
  // Moves the focus marker, drawing both controls again.
  void setFocused(Control* c);
  Rect drawnAreaOf(const Control& c) const;

  Application* app_;
  std::string name_;
  std::string caption_;
  Props props_;
  std::vector<Control*> controls_;
  Control* focused_ = nullptr;
  bool changingFocus_ = false;
  Control* redirect_ = nullptr;
  Control* lastPressed_ = nullptr;  // the control the last click went to
  std::vector<Control*> damagedControls_;
  // The cells each control of controls_ covered when last drawn: drawing a damaged area reads
  // these few lines instead of every control's properties.
  std::vector<Rect> drawn_;
  bool wholeDamaged_ = true;  // a new form is drawn whole
  uint64_t serial_;
};

}  // namespace tk
