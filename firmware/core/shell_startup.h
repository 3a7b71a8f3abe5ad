// What the demo shell does once its window stands: queue the key-sequence
// file, take the language and the clock from the PC, fix the configuration
// and hand over to the power cycle.
#pragma once

#include <cstdint>
#include <ctime>

#include "common/system_locale.h"
#include "firmware/core/power_loop.h"

namespace firmware {

// 1 for Russian, 2 for German, 0 for any other language.
std::uint8_t LanguageOfLocale(common::LocaleLanguage language);
// LanguageSetting from the user's locale.
void LanguageFromLocale();
// The PC's local time at now into the firmware's clock fields and clock.
void SetClockFromPc(std::time_t now);
void SetClockFromPc();

// ReadInitKeys, LanguageFromLocale, SetClockFromPc, SelectConfiguration,
// then the power cycles.
[[noreturn]] void ShellRun(FirmwareMainFunction firmwareMain);

}  // namespace firmware
