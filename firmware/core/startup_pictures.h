// The pictures of the power-on screen: the start-up picture over the upper
// screen and the four model pictures that stand under it from row 174.
#pragma once

#include "firmware/core/hardware.h"

namespace firmware {

inline constexpr int kStartupPictureRows = 174;
inline constexpr int kModelPictureRow = 174;
// Rows 174-222: the status line below belongs to plane 1.
inline constexpr int kModelPictureRows = 49;

// The model pictures in the order the power-on chooses among them.
enum ModelPicture {
  kModelDtA6472 = 0,  // a "DT" device with an A6472 card
  kModelDt = 1,       // any other "DT" device
  kModelPlus = 2,     // "VKT2+", the demo's
  kModelOther = 3,
};
inline constexpr int kModelPictureCount = 4;

// Full-width packed pictures, built once on first use.
PackedImage StartupPicture();
PackedImage ModelPictureImage(ModelPicture model);

}  // namespace firmware
