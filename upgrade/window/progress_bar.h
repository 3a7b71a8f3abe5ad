// A horizontal progress bar: a sunken frame filled from the left in
// proportion to Position / Max. Position and Max are the truth; the panels
// only show them.
#pragma once

#include "gui/std_controls.h"

namespace upgrade {

class UpgradeProgressBar {
 public:
  explicit UpgradeProgressBar(gui::Control* parent);
  void SetBounds(int left, int top, int width, int height);
  void SetRange(int max);
  void SetPosition(int position);
  int Position() const { return position_; }
  int Max() const { return max_; }
  void SetVisible(bool visible) { frame_.SetVisible(visible); }
  bool Visible() const { return frame_.Visible(); }

 private:
  void Fill();
  gui::Panel frame_;
  gui::Panel bar_;
  int max_ = 100;
  int position_ = 0;
};

}  // namespace upgrade
