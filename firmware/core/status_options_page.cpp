/*
 * Shows the unit's status page, with a way on to the far-end unit, and puts a code prompt in front
 * of the yearly calibration menu. Both functions steer by the shared CurrentKey, which the pages
 * they call may change as well. A power key is left in it on return, so the callers above can see
 * it too.
 */
#include "firmware/core/status_options_page.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/bounded_text.h"
#include "firmware/bridge/yearly_calibration.h"
#include "firmware/core/card_config.h"
#include "firmware/core/clock.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/dmm_card_record.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/entry_widgets.h"
#include "firmware/core/hardware.h"
#include "firmware/core/result_screen_helpers.h"
#include "firmware/core/service_code_check.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/slave_status_page.h"
#include "firmware/xdsl/xdsl_calibration.h"

namespace firmware {

namespace {

// Labels are drawn to end at x 175 and values start at 190, which keeps a gap of 15 between the
// columns.
constexpr std::int32_t kLabelEnd = 175;
constexpr std::int32_t kValueX = 190;
// The name the code file gives the yearly-calibration access code.
constexpr char kYearlyCalibrationCode[] = "YEARLY_CALIBRATION";

void DrawLabel(TextId id, std::uint8_t y) {
  SetTextPosition(kLabelEnd, y);
  DrawTextIdRight(id);
}

void DrawValue(const char* text, std::uint8_t y) {
  SetTextPosition(kValueX, y);
  // The precision bounds the read for a text that fills its field without a NUL.
  LcdPrintf("%.*s", kIdentityTextSize - 1, text);
}

void DrawAdjustmentDate(std::uint8_t y) {
  // With a DMM card two adjustments count, and the later of the two dates is shown; otherwise the
  // xDSL date stands alone.
  if (CardConfig != kCardDmm) {
    DrawXdslAdjustmentDate(kValueX, y);
    return;
  }
  const std::uint32_t date = GetXdslAdjustmentDate();
  DrawDate(DmmCardCalibrationDate > date ? DmmCardCalibrationDate : date, kValueX, y);
}

void DrawStatusPage() {
  ClearThreePlanes();
  SetTextPosition(160, 10);
  DrawTextIdCentered(kTextStatus);
  DrawLabel(kTextLastAdjustment, 26);
  DrawAdjustmentDate(26);

  char version[kIdentityTextSize];
  FormatSoftwareVersion(version);
  DrawLabel(kTextSoftwareVersion, 38);
  DrawValue(version, 38);

  DrawLabel(kTextHardwareVersion, 50);
  DrawValue(DeviceName, 50);
  // No new position is set, so the suffix follows straight after the device name.
  if (VersionSuffix[0] && !std::strstr(DeviceName, "+5DBM")) LcdPrintf("%.*s", kIdentityTextSize - 1, VersionSuffix);

  if (!std::strstr(DeviceIdentity.deviceType, "DT")) {
    SetTextPosition(kValueX, 62);
    if (CardConfig == kCardDmm) DrawTextId(kTextWithDmmOption);
    if (CardConfig == kCardBridge) DrawTextId(kTextWithBridgeOption);
  }
  DrawLabel(kTextSerialNumberLabel, 74);
  DrawValue(DeviceIdentity.serialNumber, 74);
  SelectLcdFont(kFontNormal);
  DrawSoftKeyLabel(1, kTextSlave);
}

}  // namespace

void StatusOptionsPage() {
  for (;;) {
    DrawStatusPage();
    for (;;) {
      CurrentKey = GetKey();
      if (CurrentKey == kKeyEsc || CurrentKey == kKeyPower) return;
      // Leaves the inner loop only; the outer one redraws the whole page after the far-end page.
      // Other keys are ignored without a redraw.
      if (CurrentKey == kKeyF1) break;
    }
    ShowSlaveStatus();
    if (CurrentKey == kKeyPower) return;
  }
}

void YearlyCalibrationPrompt() {
  ClearThreePlanes();
  SetTextPosition(160, 20);
  DrawTextIdCentered(kTextYearlyCalibration);
  SetTextPosition(160, 80);
  DrawTextIdCentered(kTextEnterCodeCaps);
  const bool entered = EditNumber(140, 110, 6, kEditNumberMasked);
  char digits[16];
  // Going through a number drops leading zeros: "001234" is checked as "1234", and an empty entry
  // as "0".
  common::FormatText(digits, sizeof digits, "%ld", std::strtol(InputBuffer, nullptr, 10));
  // The typed digits are not kept.
  std::memset(InputBuffer, 0, sizeof InputBuffer);
  // Leaving the entry by another key returns without the "invalid" message.
  if (!entered || CurrentKey != kKeyEnter) return;
  const bool accepted = IsServiceCode(kYearlyCalibrationCode, digits);
  std::memset(digits, 0, sizeof digits);
  if (accepted) {
    RunYearlyCalibrationMenu();
    return;
  }
  SetTextPosition(160, 150);
  DrawTextIdCentered(kTextInvalidCode);
  DelayMs(1000);
}

}  // namespace firmware
