// The band-plan pictures of the standard-system chooser and their legend,
// drawn at start from a table of band shapes: a power axis and a frequency
// axis, the voice band at the low end where the system leaves it, and the
// upstream and downstream bands marked by up and down arrows.
#pragma once

#include <cstdint>

#include "gui/bitmap.h"

namespace pareditor {

class TParEdit1Form;

// Picture n (1 to 4, 7 to 11): 124 x 50, black on white, one bit per
// pixel. Any other n leaves the bitmap as it is.
void DrawBandPlanPicture(int32_t n, gui::Bitmap& picture);
// The legend: an up arrow above a down arrow, 10 x 50 on the face colour.
void DrawBandPlanLegend(gui::Bitmap& legend);
// Fills the chooser's pictures and its legend.
void DrawBandPlanPictures(TParEdit1Form& form);

}  // namespace pareditor
