// The transfer banners "Checking ..." (5-s time-out) and "Please wait ..."
// (10-s time-out). A banner shown with TimedFlag 1 reports error 147 when
// its time runs out; showing a banner that is already up changes nothing.
#pragma once

#include <cstdint>

#include "common/lang_text.h"
#include "gui/gui.h"
#include "pareditor/shell/param_memory.h"

namespace pareditor {

class TBannerForm : public gui::Form {
 public:
  TBannerForm(const common::MultiLangText& text, unsigned timeoutMs);

  gui::Label Label{this};
  gui::Timer Timer{1000, false};
  // 1 arms the time-out at the next show.
  int32_t TimedFlag = 0;

 private:
  void FormShow();
  void TimerTimer();
  const common::MultiLangText& text_;
  unsigned timeoutMs_;
};

// The banner routines of the transfers (ShowWaitBanner and the others,
// param_memory.h) show these two banners.
void ConnectBanners();

}  // namespace pareditor
