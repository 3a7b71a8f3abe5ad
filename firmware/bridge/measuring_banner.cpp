#include "firmware/bridge/measuring_banner.h"

#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"

namespace firmware {

std::uint8_t FarEndAuto = 0;

void InitMeasuringBanner() { FarEndAuto = 0; }

void ShowMeasuringBanner(std::uint8_t code, std::uint8_t show) {
  if (FarEndAuto != 0) return;
  // The voltage readings fill the middle of the screen, so their banner
  // stands higher.
  const bool voltage = code == 11 || code == 19;
  if (voltage) {
    ClearLine(30);
  } else {
    ClearLine(48);
    ClearLine(60);
  }
  if (!show) return;
  SetTextPosition(160, voltage ? 30 : 48);
  DrawTextIdCentered(kTextMeasuring);
}

}  // namespace firmware
