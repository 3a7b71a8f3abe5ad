// Inside the layer only: what assistive technology is told about a form's
// own window.
#pragma once

namespace gui::detail {

// Installed once the Qt application exists, so that it is asked before Qt's
// own factory of widget interfaces.
void InstallFormAccessibility();

}  // namespace gui::detail
