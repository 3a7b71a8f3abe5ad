/*
 * Checks what the shell sets up before the firmware runs: a language code from the PC's locale,
 * the clock counter from the PC's time, and the key file that display mode plays at power-on.
 */
#include "firmware/core/shell_startup.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "firmware/core/shell_state.h"
#include "firmware_test_support.h"

namespace {

using namespace firmware;
using ShellStartupTest = firmware::testing::FirmwareTest;

TEST_F(ShellStartupTest, LanguageFollowsLocale) {
  EXPECT_EQ(LanguageOfLocale(common::LocaleLanguage::Russian), 1);  // the firmware later treats it as English
  EXPECT_EQ(LanguageOfLocale(common::LocaleLanguage::German), 2);
  EXPECT_EQ(LanguageOfLocale(common::LocaleLanguage::Other), 0);
}

TEST_F(ShellStartupTest, ClockStartsFromPcLocalTime) {
  const char* oldTz = std::getenv("TZ");
  // Copied because setenv may invalidate the string getenv returned; after that oldTz only tells
  // whether TZ was set.
  const std::string saved = oldTz ? oldTz : "";
  setenv("TZ", "UTC", 1);
  tzset();
  const std::time_t unixTime = 1714979289;  // 2024-05-06 07:08:09 UTC
  SetClockFromPc(unixTime);
  EXPECT_EQ(RtcCounter, static_cast<std::uint32_t>(unixTime - 946684800));  // from 2000-01-01
  if (oldTz)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}


TEST_F(ShellStartupTest, DisplayModeRunsKeySequenceFromTheStart) {
  // Only the two expected keys exit with code 3; the quit at 60000 bounds the run if they don't
  // come.
  EXPECT_EXIT(
      {
        DisplayMode = true;
        common::CopyText(InitKeyFileName, Path("init.dat").c_str());
        WriteBytes(InitKeyFileName, {5, 23, 255});
        host->At(60000, RequestQuit);
        ShellRun([] {
          // The first power-on takes the file's keys without waiting for the power key.
          if (GetKey() == kKeyF5 && GetKey() == kKeyEnter) std::exit(3);
        });
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
