#include "firmware/core/core_screen_entries.h"

namespace firmware {

void ShowHelp(std::int32_t) {}
void ShowHelpMenu() {}
void HelpTextBrowser() {}
void SoftwareInfoPage() {}
void ReceivingTest() {}
void KeyboardLedTest() {}
void PowerSpeakerRelayTest() {}
void Prelltest() {}
void KeyboardTest() {}
void DisplayTest() {}
void CodepageTest() {}

}  // namespace firmware
