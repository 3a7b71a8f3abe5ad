// The two coupling pictures of the quick crosstalk test (198 x 47 pixels):
// a sender on the first pair and the crosstalk it causes on the second pair
// at the near end (NEXT) or at the far end (FEXT).
#pragma once

#include "firmware/core/hardware.h"

namespace firmware {

PackedImage NextCouplingPicture();
PackedImage FextCouplingPicture();

}  // namespace firmware
