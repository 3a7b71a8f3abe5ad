/*
 * Checks what SetDefaultSettings leaves in the shared settings globals, and which language index
 * DetectLanguage derives from the locale in LC_ALL.
 */
#include "common/settings_values.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "common/common_init.h"
#include "common/lang_text.h"

namespace {

using namespace common;

TEST(SettingsValues, DefaultsOfAFreshStart) {
  InitCommon();
  // Nonzero marks make the zeros expected below proof of clearing, and the nines that remain show
  // which words the reset leaves alone.
  for (size_t i = 0; i < kDisplaySettingsCount; ++i) DisplaySettings[i] = 9;
  // LC_ALL outranks the other locale variables, so the expected language 2 and the ',' and ';'
  // separators do not depend on the machine.
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  SetDefaultSettings();
  unsetenv("LC_ALL");

  EXPECT_EQ(PortChoice, 1);
  EXPECT_EQ(LangIndex, 2);
  EXPECT_EQ(LongResultOption, 0);
  EXPECT_EQ(GraphicsOption, 0u);
  EXPECT_EQ(PicturesPerPageIndex, 2);
  EXPECT_EQ(EconomyMode, 1u);
  EXPECT_EQ(CsvDecimalSymbol, ',');
  EXPECT_EQ(CsvListSeparator, ';');
  const std::vector<uint32_t> colors = {
      0x0000FF, 0xFF0000, 0xFFFF00, 0xFFFF00, 0x000000, 0x0000FF, 0x000000, 0x0000FF,
      0xFF0000, 0xFFFF00, 0x808000, 0xFF00FF, 0x000000, 0x000000, 0x008000, 0xFF0000,
  };
  EXPECT_EQ(std::vector<uint32_t>(GraphColors, GraphColors + kGraphColorCount), colors);
  EXPECT_EQ(GraphLineMode, 0);
  // Only the six words in use are cleared.
  EXPECT_EQ(std::vector<uint32_t>(DisplaySettings, DisplaySettings + kDisplaySettingsCount),
            std::vector<uint32_t>({0, 0, 0, 0, 0, 0, 9, 9, 9, 9, 9}));
  EXPECT_EQ(TransferAllNaming, 0);
}

TEST(SettingsValues, LanguageOfTheLocale) {
  struct Case {
    const char* locale;
    uint8_t lang;
  };
  // The region plays no part: de_AT gives 2 just as de_DE does above.
  for (const Case& c : {Case{"de_AT.UTF-8", 2}, Case{"ru_RU.UTF-8", 1}, Case{"en_US.UTF-8", 0}, Case{"C", 0}}) {
    setenv("LC_ALL", c.locale, 1);
    DetectLanguage();
    EXPECT_EQ(LangIndex, c.lang) << c.locale;
  }
  unsetenv("LC_ALL");
}

}  // namespace
