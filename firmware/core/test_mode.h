// The test mode of the service menus: its switches, the hidden service-code
// prompt, the IDENTIFICATION page, the menu-text browser and the PC CONTROL
// page.
#pragma once

#include <cstdint>

namespace firmware {

// Test-mode flags, 0 at program start (DebugFlag, of the hardware layer, is
// cleared at every power-on).
extern std::uint8_t HiRes;
extern std::uint8_t CalMode;
extern std::uint8_t Dump;
extern std::uint8_t DspDbg;
// Companion flag of the DSP debug page, cleared when DspDbg goes on.
extern std::uint8_t DspDbgPageFlag;
// Service test flag: 0, 1 or 2.
extern std::uint8_t ServiceTestFlag;
// Access level of the TOVA result pages: 0 none, 1 or 2; each level's code
// switches it on and off.
extern std::uint8_t TovaAccessGranted;

void InitTestMode();

// Soft keys A (HiRes), B (CalMode), E (DUMP) and F (DSPdbg) of the TEST MODE
// MENU; redraws the switch row and returns 0.
std::uint8_t TestModeSwitchKeys();
// The switch row on row 212 with the HiRes and CalMode labels; the receiving
// test adds DUMP and DSPdbg.
void DrawTestModeSwitches(bool receiving);
// Focus hook of the RECEIVING item.
void DrawReceivingSwitches();

// Masked six-digit code at (273, 212); a code recognised for its name runs
// its service function. The result is that of the menu it ran, else 0.
std::uint8_t ServiceCodePrompt();
std::uint8_t IdentificationPage();
std::uint8_t MenuTextBrowser();
std::uint8_t ShowPcControl();

}  // namespace firmware
