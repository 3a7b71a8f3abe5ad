// Entries of the core's own later screens that the menus open: help pages,
// system screens, stored results, the battery manager and the service test
// pages. Until their screens are built each returns at once.
#pragma once

#include <cstdint>

namespace firmware {

// Help pages.
void ShowHelp(std::uint8_t page);
void ShowHelpMenu();
void HelpTextBrowser();
// System screens and settings.
void SettingsMenu();
void StatusOptionsPage();
void YearlyCalibrationPrompt();
void AcousticPairTest();
void SoftwareInfoPage();
// Stored results. BrowseTdrResults gives the slot taken with Enter, or -1.
void StoredResultsMenu();
int BrowseTdrResults();
// Battery manager.
void BatteryManager();
void BatteryInfoPage();
void BatteryTest();
void BatteryDischarge();
// Service test pages.
void ReceivingTest();
void KeyboardLedTest();
void PowerSpeakerRelayTest();
void Prelltest();
void KeyboardTest();
void DisplayTest();
void CodepageTest();

}  // namespace firmware
