#include "firmware/bridge/dmm_card_data.h"

namespace firmware {

DmmCardDataFields DmmCardData{};
float DmmRangeFactors[kDmmRangeCount] = {};

void InitDmmCardData() {
  DmmCardData = {};
  for (float& factor : DmmRangeFactors) factor = 0.0f;
}

void SetDmmDefaults() {}
void StartDmmSession() {}

}  // namespace firmware
