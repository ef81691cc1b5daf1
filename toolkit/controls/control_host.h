#pragma once
// What a control needs of the window that holds it: its place on the screen,
// the focus, its sibling controls, the access-key colour, the file system and
// a note that the control must be drawn again. Forms implement it, so that
// controls reach their form through this interface only.
#include <cstdint>
#include <vector>

#include "toolkit/screen/screen.h"

namespace tk {

class Control;
class FileSystem;
class Form;

class ControlHost {
 public:
  // The form this host is, for code that holds a control and wants its form.
  virtual Form& form() = 0;
  // Called by each control's constructor, in declaration order (the drawing order).
  virtual void addControl(Control* c) = 0;
  // The control's cells changed: it is drawn again with the next frame.
  virtual void controlChanged(Control& c) = 0;
  // The screen cells inside the border, where controls are placed.
  virtual Rect interiorRect() const = 0;
  virtual Control* activeControl() const = 0;
  // Moves the focus with LostFocus and GotFocus; true when it arrived at target.
  virtual bool moveFocus(Control* target) = 0;
  virtual const std::vector<Control*>& controls() const = 0;
  virtual uint8_t accessKeyColour() const = 0;
  virtual FileSystem& fileSystem() const = 0;

 protected:
  ~ControlHost() = default;
};

}  // namespace tk
