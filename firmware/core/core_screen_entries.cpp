#include "firmware/core/core_screen_entries.h"

namespace firmware {

void ShowHelp(std::uint8_t) {}
void ShowHelpMenu() {}
void HelpTextBrowser() {}
void SettingsMenu() {}
void StatusOptionsPage() {}
void YearlyCalibrationPrompt() {}
void AcousticPairTest() {}
void SoftwareInfoPage() {}
void StoredResultsMenu() {}
void BatteryManager() {}
void BatteryInfoPage() {}
void BatteryTest() {}
void BatteryDischarge() {}
void ReceivingTest() {}
void KeyboardLedTest() {}
void PowerSpeakerRelayTest() {}
void Prelltest() {}
void KeyboardTest() {}
void DisplayTest() {}
void CodepageTest() {}
int BrowseTdrResults() { return -1; }

}  // namespace firmware
