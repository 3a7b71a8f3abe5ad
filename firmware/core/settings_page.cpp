#include "firmware/core/settings_page.h"

namespace firmware {

std::uint8_t KeySoundSetting = 0;
char OperatorName[kOperatorNameSize] = {};

void InitSettingsPage() {
  KeySoundSetting = 0;
  OperatorName[0] = '\0';
}

// The SETTINGS page comes with the system screens; until then the clock
// fields keep the positions they were given and the power-off time is
// taken as valid.
void LocateClockFields() {}

void CheckPowerOffTime() {}

}  // namespace firmware
