// Entries of the core's own later screens that the menus open: help pages,
// the software information page and the service test pages. Until their
// screens are built each returns at once.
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
void Prelltest();
void KeyboardTest();
void DisplayTest();
void CodepageTest();

}  // namespace firmware
