#include "firmware/core/settings_page.h"

namespace firmware {

// The SETTINGS page comes with the system screens; until then the clock
// fields keep the positions they were given.
void LocateClockFields() {}

}  // namespace firmware
