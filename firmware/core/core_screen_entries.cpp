#include "firmware/core/core_screen_entries.h"

namespace firmware {

// The contact-bounce and raw key tests have nothing to show in the demo.
void Prelltest() {}
void KeyboardTest() {}

}  // namespace firmware
