// What the upgrade logic needs of the program around it: the open link
// channel and the window. The window of vkt_upgrade implements it; tests put
// a scripted one in its place.
#pragma once

#include <cstdint>
#include <string>

#include "upgrade/upgrade_texts.h"

namespace upgrade {

enum class BoxButtons { Ok, OkCancel, YesNo };
enum class BoxIcon { None, Information, Warning, Error };

// One message box, texts already in the current language.
struct UpgradeBox {
  UpgradeText caption = UpgradeText::ErrorCaption;
  std::string text;
  BoxButtons buttons = BoxButtons::Ok;
  BoxIcon icon = BoxIcon::None;
  bool defaultNo = false;  // Yes/No boxes: No is the default button
};

class UpgradeHost {
 public:
  // One frame to the instrument; the link driver's send result.
  virtual int32_t SendFrame(const uint8_t* data, int32_t length) = 0;
  // The oldest received frame into buffer (kDataFrameSize bytes); its
  // length, 0 when none waits.
  virtual int32_t ReceiveFrame(uint8_t* buffer) = 0;
  // Controls, menus, status line and progress follow the program state.
  virtual void UpdateControls() = 0;
  virtual void SetTitle(const char* title) = 0;
  virtual void SetVersionText(const char* text) = 0;
  virtual void ShowProgress(uint32_t position, uint32_t total, const char* percent) = 0;
  // Shows the box modally; true for OK or Yes.
  virtual bool ShowBox(const UpgradeBox& box) = 0;

 protected:
  ~UpgradeHost() = default;
};

}  // namespace upgrade
