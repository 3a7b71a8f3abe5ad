// A button that shows a picture: the up picture at rest, the down picture
// while it is held. The press and the end of the press are reported apart,
// so that its owner can repeat while the button is held. It takes no
// keyboard focus. Its accessible name is what screen readers and desktop
// test robots find it by; their press action gives a press and a release.
#pragma once

#include "gui/bitmap.h"
#include "gui/control.h"

#include <string>

namespace gui {

class PictureButton : public Control {
 public:
  explicit PictureButton(Control* parent);

  void SetPictures(const Bitmap& up, const Bitmap& down);
  const std::string& AccessibleName() const { return accessibleName_; }
  void SetAccessibleName(const std::string& name);
  std::string AccessibleCaption() const override { return accessibleName_; }
  bool Down() const { return down_; }

  // What the left mouse button does, from code: Press runs OnPress,
  // Release runs OnRelease; each only when it changes the state.
  void Press();
  void Release();
  // A press and a release at once.
  void Click();

  // The left button went down on the button.
  NotifyEvent OnPress;
  // The left button went up (wherever the mouse is), or the button lost
  // the mouse while held: its window was deactivated or it was hidden.
  NotifyEvent OnRelease;

 private:
  friend struct PictureButtonBridge;
  Bitmap up_, down_picture_;
  std::string accessibleName_;
  bool down_ = false;
};

}  // namespace gui
