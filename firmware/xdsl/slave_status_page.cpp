/*
 * Shows whether the far end answers and what it reports about itself, then stays until Esc or the
 * power key is pressed. ShowSlaveStatus asks for the far end once and draws the identity rows only
 * if it answered, taking their texts byte by byte from the link area.
 */
#include "firmware/xdsl/slave_status_page.h"

#include <cstddef>

#include "firmware/core/hardware.h"
#include "firmware/core/result_screen_helpers.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/master_slave_link.h"

namespace firmware {

namespace {

constexpr std::int32_t kLabelX = 175;
constexpr std::int32_t kValueX = 190;

void LabelAt(std::uint8_t y, TextId id) {
  SetTextPosition(kLabelX, y);
  DrawTextIdRight(id);
}

// One of the far end's texts: at most its 16-byte field, whether or not the
// far end ended it.
void FarEndText(std::uint8_t y, std::size_t offset) {
  // One byte longer than the field and zeroed, so a text filling all 16 bytes still ends.
  char text[link_identity::kTextSize + 1] = {};
  for (std::size_t i = 0; i < link_identity::kTextSize; ++i) {
    text[i] = static_cast<char>(LinkAreaByte(offset + i));
    if (text[i] == '\0') break;
  }
  SetTextPosition(kValueX, y);
  // Printed through %s so that a percent sign in the received text is not taken as a format.
  LcdPrintf("%s", text);
}

}  // namespace

void ShowSlaveStatus() {
  ClearThreePlanes();
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  SetTextPosition(100, 10);
  DrawTextId(kTextSlave);
  TextX = 170;
  DrawTextId(kTextStatus);
  const bool answered = FarEndPresent();
  // An incompatible far end has still answered, so its rows are drawn too.
  LabelAt(30, !answered ? kTextNotReady : FarEndAnswer == kFarEndIncompatible ? kTextIncompatible : kTextReady);
  if (answered) {
    LabelAt(44, kTextLastAdjustment);
    struct Row {
      std::uint8_t y;
      TextId label;
      std::size_t offset;
    };
    static constexpr Row kRows[] = {{56, kTextSoftwareVersion, link_identity::kSoftwareVersion},
                                    {68, kTextHardwareVersion, link_identity::kHardwareVersion},
                                    {80, kTextSerialNumberLabel, link_identity::kSerialNumber},
                                    {92, kTextDeviceNameLabel, link_identity::kDeviceName}};
    for (const Row& row : kRows) {
      LabelAt(row.y, row.label);
      FarEndText(row.y, row.offset);
    }
  }
  // Other keys are ignored; the closing key stays in CurrentKey.
  do {
    CurrentKey = GetKey();
  } while (CurrentKey != kKeyEsc && CurrentKey != kKeyPower);
}

}  // namespace firmware
