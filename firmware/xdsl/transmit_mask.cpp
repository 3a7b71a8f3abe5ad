#include "firmware/xdsl/transmit_mask.h"

#include "common/byte_order.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"

namespace firmware {

void SetupTransmitMask(std::int32_t) {}

double TransmitMaskDb(std::int32_t) {
  // Transmit level down of the system, hundredths of a dBm per tone.
  return common::ReadS16LE(AutoParamsImage + auto_params::kSystemParams + 16) * 0.01;
}

}  // namespace firmware
