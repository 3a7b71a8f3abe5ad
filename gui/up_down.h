// An up-down control on its own (no buddy edit): two arrows that step
// Position between Min and Max without wrapping, and an arrow-only look.
#pragma once

#include "gui/control.h"

#include <functional>
#include <memory>

namespace gui {

enum class UpDownButton { Next, Prev };  // up or right, down or left
enum class UpDownOrientation { Vertical, Horizontal };

class UpDown;
using UpDownClickEvent = std::function<void(UpDown* sender, UpDownButton button)>;

class UpDown : public Control {
 public:
  explicit UpDown(Control* parent);
  ~UpDown() override;
  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetRange(int min, int max);
  // Kept within Min and Max; setting in code runs no event.
  int Position() const { return position_; }
  void SetPosition(int position);
  int Increment() const { return increment_; }
  void SetIncrement(int increment) { increment_ = increment; }
  UpDownOrientation Orientation() const { return orientation_; }
  void SetOrientation(UpDownOrientation orientation);
  // A press of an arrow: steps, then runs OnClick when the position moved.
  void Press(UpDownButton button);

  UpDownClickEvent OnClick;

  struct Qt;

 protected:
  void SyncBounds() override;

 private:
  void Layout();
  int min_ = 0, max_ = 100, position_ = 0, increment_ = 1;
  UpDownOrientation orientation_ = UpDownOrientation::Vertical;
  std::unique_ptr<Qt> qt_;
};

}  // namespace gui
