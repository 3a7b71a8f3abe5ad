// The two diagrams of the quick-test window, drawn in code: the instrument
// at each end of two pairs, with the near-end crosstalk returning at the
// same end or the far-end crosstalk running to the other end.
#pragma once

#include "gui/gui.h"

namespace transfer {

inline constexpr int kCrosstalkPictureWidth = 396;
inline constexpr int kCrosstalkPictureHeight = 94;

enum class Crosstalk { Near, Far };

// A picture of kCrosstalkPictureWidth x kCrosstalkPictureHeight.
gui::Bitmap DrawCrosstalkPicture(Crosstalk kind);

}  // namespace transfer
