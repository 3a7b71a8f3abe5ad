// The band-plan pictures of the catalogue's info area: small sketches of the
// upstream and downstream bands over the frequency axis, and the generic
// picture without bands of the SHDSL, HDSL and ISDN rows.
#pragma once

#include <cstdint>

#include "firmware/core/hardware.h"

namespace firmware {

inline constexpr int kBandPictureWidth = 124;
inline constexpr int kBandPictureRows = 50;

// Pictures 1-10 and 17; any other number gives the generic picture.
PackedImage BandPlanPicture(int number);
PackedImage GenericBandPicture();

}  // namespace firmware
