/*
 * Keeps the fitted-card settings, which start as bridge card without DMM, and derives the device
 * type from the TDR card number; ResetFarEnd resets the link block only for that type.
 */
#include "firmware/core/card_config.h"

#include <cstring>

#include "firmware/core/device_identity.h"
#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

std::uint8_t CardConfig = kCardBridge;
std::uint8_t DmmCardFitted = 0;

void InitCardConfig() {
  CardConfig = kCardBridge;
  DmmCardFitted = 0;
}

bool IsType6472() {
  // Prefix matches, so characters after the type number do not matter.
  const char* t = DeviceIdentity.tdrCardNumber;
  return std::strncmp(t, "A6472", 5) == 0 || std::strncmp(t, "6472", 4) == 0;
}

std::uint8_t ResetFarEnd() {
  if (IsType6472()) ResetLinkBlock();
  return 0;
}

void DrawWarningLines() {
  const TextId lines[] = {kTextWarningLine1, kTextWarningLine2, kTextWarningLine3};
  // The lines land at y 182, 194 and 206.
  std::uint8_t y = 182;
  for (const TextId id : lines) {
    SetTextPosition(160, y);
    DrawTextIdCentered(id);
    y = static_cast<std::uint8_t>(y + 12);
  }
}

}  // namespace firmware
