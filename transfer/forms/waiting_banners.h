// The two waiting banners, "Please wait ..." and "Checking ...": borderless
// red texts over the main window. Shown timed, a banner arms its countdown
// when it becomes visible; if the countdown runs out (ten and five ticks)
// the banner goes and the operation ends with error 6.
#pragma once

#include "common/lang_text.h"
#include "gui/gui.h"
#include "transfer/shell/countdowns.h"

namespace transfer {

class TBannerForm : public gui::Form {
 public:
  TBannerForm(const common::MultiLangText& text, Countdown& countdown);
  // The countdown is armed from this flag only when the banner appears.
  uint32_t TimedFlag = 0;
  gui::Label Label{this};

 private:
  void FormShow();
  const common::MultiLangText& text_;
  Countdown& countdown_;
};

class TPWaitForm : public TBannerForm {
 public:
  TPWaitForm();
};

class TCheckForm : public TBannerForm {
 public:
  TCheckForm();
};

void ShowWaitForm();
void ShowWaitFormTimed();
void StopWaitTimeout();
void HideWaitForm();
void ShowCheckForm();
void HideCheckForm();

}  // namespace transfer
