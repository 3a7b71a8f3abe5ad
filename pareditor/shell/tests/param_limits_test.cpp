/*
 * Checks the range hints shown for the system and cable values, and the limit table behind them.
 * The hints are built in one go from the language index of that moment and kept in two arrays, so
 * the index has to be set before the build and a later change leaves them alone. One test compares
 * chosen hints in three languages, another looks for unfilled hints, and the last ties the hints
 * to the rows of the table.
 */
#include "pareditor/shell/param_limits.h"

#include <gtest/gtest.h>

#include <string>

#include "common/code_page.h"
#include "pareditor/shell/shell_init.h"

namespace pareditor {
namespace {

// A null german or russian text means that the English one is expected in that language too.
struct HintCase {
  bool cable;
  int index;
  const char* english;
  const char* german;
  const char* russian;  // UTF-8; the hints hold it in Windows-1251
};

// nullptr: as in English.
const HintCase kHints[] = {
    {false, 0, "1 - 511", nullptr, nullptr},
    {false, 1, "1 - 70", nullptr, nullptr},
    {false, 2, "1 - 511", nullptr, nullptr},
    {false, 4, "-6.00 - 0.00 dBm/tone", "-6.00 - 0.00 dBm/Ton", "-6.00 - 0.00 дБм/тон"},
    {false, 6, "0 - 30000 kBit/s", nullptr, "0 - 30000 кбит/с"},
    {false, 8, "0.0 - 20.0 dB", nullptr, "0.0 - 20.0 дБ"},
    {false, 9, "1 - 16 bps/Hz", nullptr, "1 - 16 Бит/с/Гц"},
    {false, 11, "0 - 2200 kHz", nullptr, "0 - 2200 кГц"},
    {false, 13, "0.0 - 16.00 dBm", nullptr, "0.0 - 16.00 дБм"},
    {false, 19, "0.0 - 16.0 dBm", nullptr, "0.0 - 16.0 дБм"},
    {false, 22, "0.0 - 6.0 dB", nullptr, "0.0 - 6.0 дБ"},
    {false, 24, "0 - 5000 Hz", nullptr, "0 - 5000 Гц"},
    {false, 25, "-16.0 - 0.0 dBm", nullptr, "-16.0 - 0.0 дБм"},
    {false, 26, "0 - 64000 Bit/s", nullptr, "0 - 64000 бит/с"},
    {false, 29, "0 - 100 Ohm/km", nullptr, nullptr},
    {false, 30, "0.0 - 100.0 Ohm", nullptr, "0.0 - 100.0 Ом"},
    {true, 0, "1 - 511 ", nullptr, nullptr},
    {true, 1, "0.0 - 180.0 dB", nullptr, "0.0 - 180.0 дБ"},
    {true, 2, "0 - 2400 Ohm", nullptr, "0 - 2400 Ом"},
    {true, 6, "1 - 2200 kHz", nullptr, nullptr},
    {true, 7, "0.0 - 80.0 dB", nullptr, "0.0 - 80.0 дБ"},
    {true, 10, "0.0 - 50.0 dB", nullptr, "0.0 - 50.0 дБ"},
    {true, 16, "0.0 - 60.0 dB", nullptr, "0.0 - 60.0 дБ"},
    {true, 18, "0.0 - 80.0 dB", nullptr, "0.0 - 80.0 дБ"},
    {true, 20, "200 - 5000 Hz", nullptr, nullptr},
    {true, 25, "0.0 - 40.0 dB", nullptr, "0.0 - 40.0 дБ"},
};

// The index is not checked, so a row of kHints must stay within the array its cable flag selects.
const char* Hint(const HintCase& c) { return c.cable ? CableLimitHintTexts[c.index] : LimitHintTexts[c.index]; }

class LimitTextsTest : public ::testing::TestWithParam<uint8_t> {
 protected:
  void SetUp() override { InitEditorShell(); }
};

// For example, hint 4 under language 2 is expected as "dBm/Ton", while hint 6 has no German text
// and falls back to "0 - 30000 kBit/s".
TEST_P(LimitTextsTest, HintsAreInTheLanguageOfTheBuild) {
  const uint8_t lang = GetParam();
  common::LangIndex = lang;
  BuildLimitTexts();
  for (const HintCase& c : kHints) {
    std::string expected = c.english;
    if (lang == 2 && c.german != nullptr) expected = c.german;
    // The source text is UTF-8, so it is converted first; compared as it stands, each Cyrillic
    // letter would be two bytes against one.
    if (lang == 1 && c.russian != nullptr) expected = common::FromUtf8(c.russian, common::CodePage::Windows1251);
    EXPECT_EQ(Hint(c), expected) << (c.cable ? "cable hint " : "hint ") << c.index;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LimitTextsTest, ::testing::Values(0, 2, 1));

// The index goes back to 0 after a German build, and hint 5 must still be German.
TEST(LimitTexts, KeepTheLanguageOfTheBuildAndFillEveryHint) {
  InitEditorShell();
  common::LangIndex = 2;
  BuildLimitTexts();
  common::LangIndex = 0;
  EXPECT_STREQ(LimitHintTexts[5], "-6.00 - 0.00 dBm/Ton");
  for (const auto& hint : LimitHintTexts) EXPECT_NE(hint[0], '\0');
  for (const auto& hint : CableLimitHintTexts) EXPECT_NE(hint[0], '\0');
}

// Counts how many rows name each hint: 0 would be a hint without a limit, 2 a shared one. A
// negative hint number means the row has none. The format check works both ways: rows from 57 on
// have no text format, and rows below 57 must have one.
TEST(LimitTexts, EveryHintHasExactlyOneLimitAndTheFloatPairsNone) {
  int system[kLimitHintCount] = {};
  int cable[kCableLimitHintCount] = {};
  for (size_t i = 0; i < kParamLimitCount; ++i) {
    const ParamLimit& l = ParamLimits[i];
    if (l.systemHint >= 0) ++system[l.systemHint];
    if (l.cableHint >= 0) ++cable[l.cableHint];
    EXPECT_EQ(i >= 57, l.minFormat == LimitFormat::kNoText) << i;
  }
  for (int n : system) EXPECT_EQ(n, 1);
  for (int n : cable) EXPECT_EQ(n, 1);
  // These rows are addressed by position, so inserting a row above them shifts them and shows up
  // here.
  EXPECT_EQ(ParamLimits[63].max, 10000.0);
  EXPECT_EQ(ParamLimits[64].max, 10000000.0);
  EXPECT_EQ(ParamLimits[48].max, 6000);
  EXPECT_EQ(ParamLimits[51].min, 200);
}

}  // namespace
}  // namespace pareditor
