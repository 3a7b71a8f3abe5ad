// The page logic at its first state: the chooser's choice, the appliers,
// the raster band and the families unset.
#pragma once

namespace pareditor {

void InitEditorPages();

}  // namespace pareditor
