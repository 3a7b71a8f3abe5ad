/*
 * Keeps a range and a position and turns them into the width of the inner panel, which Fill
 * recomputes after each change of bounds, range or position.
 */
#include "upgrade/window/progress_bar.h"

namespace upgrade {
namespace {
constexpr int kInset = 2;
}

UpgradeProgressBar::UpgradeProgressBar(gui::Control* parent) : frame_(parent), bar_(&frame_) {
  frame_.SetBevelOuter(gui::Bevel::Lowered);
  bar_.SetBevelOuter(gui::Bevel::None);
  bar_.SetColor(gui::clNavy);
}

void UpgradeProgressBar::SetBounds(int left, int top, int width, int height) {
  frame_.SetBounds(left, top, width, height);
  Fill();
}

void UpgradeProgressBar::SetRange(int max) {
  // Fill divides by max_, so zero or less becomes 1.
  max_ = max > 0 ? max : 1;
  Fill();
}

void UpgradeProgressBar::SetPosition(int position) {
  position_ = position < 0 ? 0 : position > max_ ? max_ : position;
  Fill();
}

void UpgradeProgressBar::Fill() {
  int inner = frame_.Width() - 2 * kInset;
  // The product is formed in 64 bits so it cannot overflow; inner 240 at 50 of 200 gives 60.
  int width = static_cast<int>(static_cast<long long>(inner) * position_ / max_);
  bar_.SetBounds(kInset, kInset, width, frame_.Height() - 2 * kInset);
  bar_.SetVisible(width > 0);
}

}  // namespace upgrade
