// The stored-results side the power-on uses: the default object name of a
// new entry and the checks that remove damaged directory entries. The
// browsers and savers come with the stored-results screens; until then the
// checks find every entry sound.
#pragma once

namespace firmware {

// The last object name typed in a store dialogue: 16 characters and a NUL.
inline constexpr int kObjectNameSize = 17;
extern char ObjectName[kObjectNameSize];

void InitStoredResults();

// Power-on checks of the automatic and the bridge/DMM directories.
void ValidateAutoDirectory();
void ValidateBridgeDirectory();

}  // namespace firmware
