/*
 * Both screens block their caller: the notice for the length of its delay, the question until
 * GetKey returns one of its three answer keys, with no timeout.
 */
#include "firmware/core/result_screen_helpers.h"

#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"

namespace firmware {

void ClearThreePlanes() {
  ClearLayer(kPlane0);
  ClearLayer(kPlane1);
  ClearLayer(kPlane2);
}

void ShowSavingResult() {
  ClearThreePlanes();
  SetTextPosition(160, 100);
  DrawTextIdCentered(kTextSavingResult);
  DelayMs(800);
}

bool ConfirmLine(std::uint8_t row, TextId text) {
  ClearLine(row);
  SetTextPosition(8, row);
  DrawTextId(text);
  for (;;) {
    CurrentKey = GetKey();
    if (CurrentKey == kKeyEnter || CurrentKey == kKeyEsc || CurrentKey == kKeyPower) break;
  }
  ClearLine(row);
  return CurrentKey == kKeyEnter;
}

}  // namespace firmware
