// Start state of the common module's globals.
#pragma once

namespace common {

// Every global of the module back to its state before start-up: language
// English, no file open, no error, the settings and their record image
// zero, no program directory. The defaults of the settings are set by
// SetDefaultSettings.
void InitCommon();

}  // namespace common
