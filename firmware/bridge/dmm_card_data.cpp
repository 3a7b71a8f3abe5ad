/*
 * Holds the DMM card's data in memory and runs the card's service screens. StartDmmSession selects
 * the range set and, with a card fitted, calls LoadDmmCardRecord, which installs default texts and
 * factors before a registered reader may replace them. The EEPROM page then draws the raw bytes of
 * DmmCardRecord and takes its error lines from DmmCardData, so it relies on that load having run.
 * Self calibration and the hardware test use the same screen set-up and are left by key.
 */
#include "firmware/bridge/dmm_card_data.h"

#include <cmath>
#include <cstring>

#include "common/bounded_text.h"
#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/dmm_auto_test.h"
#include "firmware/bridge/dmm_pages.h"
#include "firmware/bridge/dmm_tests.h"
#include "firmware/bridge/page_drawing.h"
#include "firmware/core/card_config.h"
#include "firmware/core/dmm_card_record.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/entry_widgets.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/text_engine.h"

namespace firmware {

DmmCardDataFields DmmCardData{};
float DmmRangeFactors[kDmmRangeCount] = {};

namespace {


constexpr char kCardIdentity[] = "DMM1.0";

void BeginScreen(TextId title, std::int32_t y) {
  ClearLayer(kPlane0);
  DrawBatteryGauge();
  SelectLcdFont(kFontNormal);
  CentredAt(title, 160, y);
}

std::uint8_t ReadKey() {
  WaitUntil(KeyPending);
  return CurrentKey = GetKey();
}

// The character under a byte of the EEPROM dump, or 0 for none.
char DumpMark(std::uint8_t byte) {
  // A zero byte gets a visible mark, which tells it apart from bytes such as 0xFF that get none.
  if (byte == 0) return '*';
  if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == '.' ||
      byte == '/')
    return static_cast<char>(byte);
  return 0;
}

}  // namespace

void InitDmmCardData() {
  DmmCardData = {};
  for (float& factor : DmmRangeFactors) factor = 0.0f;
}

void SetDmmDefaults() {
  float* c = DmmCableValues;
  DmmCableChoice = 0;
  c[dmm_cable::kTemperature] = 8.0f;
  c[dmm_cable::kInvR] = 10.0f;
  c[dmm_cable::kR] = 0.1f;
  // This is d = sqrt(4 * rho / (pi * r)) with 4 * rho = 0.0704 and r = 0.1, about 0.47 mm.
  c[dmm_cable::kDiameter] = static_cast<float>(std::sqrt(0.0704 / (3.141592654 * 0.1)));
  // Worked out from the whole demo loop resistance, where the cable page
  // takes half of it.
  c[dmm_cable::kLength] = static_cast<float>(117.345 / ((8.0 - 20) * 0.00393 + 1) / 0.1);
}

void StartDmmSession() {
  DmmSaveRequested = 0;
  DmmAutoTestBusy = 0;
  SelectDmmRangeSet(2);
  if (DmmCardFitted == 1) LoadDmmCardRecord();
}

namespace {
DmmCardReader cardReader = nullptr;
}

void SetDmmCardReader(DmmCardReader reader) { cardReader = reader; }

void LoadDmmCardRecord() {
  std::memset(DmmCardRecord, 0xFF, sizeof DmmCardRecord);
  DmmCardData.recordStatus = 1;
  common::CopyText(DmmCardData.identityText, kCardIdentity);
  common::CopyText(DmmCardData.cardTypeText, "6483/A");
  common::CopyText(DmmCardData.dateText, "05.12.2002");
  for (float& factor : DmmRangeFactors) factor = 1.0f;
  DmmCardData.dataMissing = 0;
  // The reader must run last, or the defaults above would overwrite what it stored.
  if (cardReader) cardReader();
}

void DmmMeasLedOff() { SetDmmMeasLed(false); }

void DmmSelfCalibration() {
  BridgeScreenDone = 0;
  BridgeScreenExit = 0;
  BeginScreen(kTextDmmSelfCal, 14);
  DmmSaveRequested = 0;
  const std::uint8_t status = DmmMeasure(5, 0);
  ClearLine(76);
  ClearLine(90);
  SelectLcdFont(kFontNormal);
  CentredAt(status == kDmmMeasured ? kTextSelfCalSuccessful : kTextSelfCalNotSuccessful, 160, 76);
  // A measurement ended by Esc returns at once instead of asking for a second Esc.
  if (status != kDmmEsc) WaitForKeys({kKeyEsc});
}

void DmmEepromPage() {
  BeginScreen(kTextDmmEeprom, 3);
  for (int n = 0; n < static_cast<int>(sizeof DmmCardRecord); ++n) {
    // Sixteen bytes a row, each cell 20 wide and 24 high: byte 17 lands at x 21, y 42, with its
    // mark at y 54.
    const std::int32_t x = (n % 16) * 20 + 1;
    const std::int32_t y = (n / 16) * 24 + 18;
    const std::uint8_t byte = DmmCardRecord[n];
    SetTextPosition(x, y);
    LcdPrintf("%02X", byte);
    if (n == static_cast<int>(dmm_card::kSum)) {
      SetTextPosition(x, y + 12);
      LcdPrintf("CS");
    } else if (const char mark = DumpMark(byte)) {
      SetTextPosition(x + 4, y + 12);
      LcdPrintf("%c", mark);
    }
  }
  std::int32_t y = 210;
  if (DmmCardData.recordStatus == 0xFF) {
    SetTextPosition(2, y);
    DrawTextId(kTextChecksumError);
    y += 10;
  }
  if (std::strcmp(DmmCardData.identityText, kCardIdentity) != 0) {
    SetTextPosition(2, y);
    DrawTextId(kTextSwIdError);
  }
  ReadKey();
}

void DmmHardwareTest() {
  BeginScreen(kTextDmmHardwareTest, 13);
  CentredAt(kTextSetDmmHardware, 160, 76);
  CentredAt(kTextPressEscWhenFinished, 160, 90);
  // ReadKey also stores the key in CurrentKey, so both comparisons test the same key press.
  while (ReadKey() != kKeyEsc && CurrentKey != kKeyPower) {
  }
}

}  // namespace firmware
