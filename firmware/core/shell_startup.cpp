/*
 * Seeds the firmware's language and clock from the host system, then enters the power loop.
 * ShellRun keeps the order: the start values have to be in place before ShellPowerLoop, because
 * control does not come back from it.
 */
#include "firmware/core/shell_startup.h"

#include "firmware/core/clock.h"
#include "firmware/core/init_keys.h"
#include "firmware/core/shell_state.h"

namespace firmware {

std::uint8_t LanguageOfLocale(common::LocaleLanguage language) {
  switch (language) {
    case common::LocaleLanguage::Russian: return 1;
    case common::LocaleLanguage::German: return 2;
    case common::LocaleLanguage::Other: break;
  }
  return 0;
}

void LanguageFromLocale() { LanguageSetting = LanguageOfLocale(common::PrimaryLocaleLanguage()); }

void SetClockFromPc(std::time_t now) {
  std::tm local{};
  // If the conversion fails, the clock and its fields keep their former values.
  if (!localtime_r(&now, &local)) return;
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
  ClockFields.year = static_cast<std::uint32_t>(local.tm_year + 1900);
  ClockFields.month = static_cast<std::uint32_t>(local.tm_mon + 1);
  ClockFields.day = static_cast<std::uint32_t>(local.tm_mday);
  ClockFields.hour = static_cast<std::uint32_t>(local.tm_hour);
  ClockFields.minute = static_cast<std::uint32_t>(local.tm_min);
  ClockFields.second = static_cast<std::uint32_t>(local.tm_sec);
  SetClock();
}

void SetClockFromPc() { SetClockFromPc(std::time(nullptr)); }

void ShellRun(FirmwareMainFunction firmwareMain) {
  ReadInitKeys();
  LanguageFromLocale();
  SetClockFromPc();
  SelectConfiguration();
  ShellPowerLoop(firmwareMain);
}

}  // namespace firmware
