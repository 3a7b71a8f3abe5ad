// The pictures of the help pages, drawn for the project and packed like the
// display's pictures; each is built once on first use.
#pragma once

#include "firmware/core/hardware.h"

namespace firmware {

// The micro-interruption test: the level trace with its drop-outs (104
// rows), the table of duration categories (70 rows) and the soft keys of the
// test (28 rows).
PackedImage MicroInterruptionLevelPicture();
PackedImage MicroInterruptionTablePicture();
PackedImage MicroInterruptionKeysPicture();

}  // namespace firmware
