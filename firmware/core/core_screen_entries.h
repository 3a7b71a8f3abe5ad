// Entries of the core's own screens that the menus open: help pages, the
// software information page and the service test pages.
#pragma once

#include <cstdint>

namespace firmware {

// Help pages.
void ShowHelp(std::int32_t page);
void ShowHelpMenu();
void HelpTextBrowser();
// Service test pages.
void SoftwareInfoPage();
void ReceivingTest();
void KeyboardLedTest();
void PowerSpeakerRelayTest();
void Prelltest();  // returns at once
void KeyboardTest();  // returns at once
void DisplayTest();
void CodepageTest();

// The receiver test keeps its gain mode from visit to visit.
extern bool ReceivingManualGain;
void InitReceivingTest();

}  // namespace firmware
