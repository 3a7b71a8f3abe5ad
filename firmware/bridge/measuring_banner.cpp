#include "firmware/bridge/measuring_banner.h"

namespace firmware {

std::uint8_t FarEndAuto = 0;

void InitMeasuringBanner() { FarEndAuto = 0; }

// The banner comes with the bridge tests' attention messages; until then a
// measurement runs without it.
void ShowMeasuringBanner(std::uint8_t, std::uint8_t) {}

}  // namespace firmware
