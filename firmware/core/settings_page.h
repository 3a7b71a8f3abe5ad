// What the clock editors ask of the SETTINGS page.
#pragma once

namespace firmware {

// Puts the page's date and time value positions into ClockDatePosition and
// ClockTimePosition.
void LocateClockFields();

}  // namespace firmware
