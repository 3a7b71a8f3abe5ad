/*
 * Runs selections of the chooser through ChooserBandPlan and compares the picture number and the
 * two band texts. A plan holds language records and not finished texts, so a text comes out when
 * GetLangText is called, in the language LangIndex names at that moment. LangIndex is a global
 * shared by the tests, which have no fixture: the first sets it to 0 and the second puts it back
 * to 0.
 */
#include "pareditor/pages/chooser_band_plan.h"

#include <gtest/gtest.h>

#include <string>

#include "common/lang_text.h"

namespace pareditor {
namespace {

struct BandCase {
  const char* what;
  ChooserSelection choice;  // DT, groups 1 to 6
  int32_t picture;
  const char* up;    // English; nullptr for none
  const char* down;
};

// A plan without a band has a null record; the word for it keeps the null out of GetLangText and
// lets the cases compare plain strings.
std::string Text(const char* record) { return record == nullptr ? "(none)" : common::GetLangText(record); }

TEST(ChooserBandPlan, PictureAndBandTextsPerChoice) {
  common::LangIndex = 0;
  // In a choice -1 means nothing picked and 0 is a real entry, so the empty braces of the last
  // case must not mean all zeros. The texts are compared blank for blank, leading and double ones
  // included.
  const BandCase cases[] = {
      {"DT variant 0", {0, -1, 0, -1, -1, 0, -1}, 2, "142 -  276 kHz", "280 - 1100 kHz"},
      {"DT variant 1", {0, -1, 1, -1, -1, 3, -1}, 2, "142 -  276 kHz", "280 - 2204 kHz"},
      {"ADSL v0 ISDN EC", {-1, 0, 0, 1, -1, -1, -1}, 1, "142 -  276 kHz", "142 - 1100 kHz"},
      {"ADSL v1 ISDN EC 4", {-1, 0, 1, 1, -1, -1, -1}, 1, "125 -  272 kHz", "125 - 1100 kHz"},
      {"ADSL v1 ISDN FDD", {-1, 0, 1, 3, -1, -1, -1}, 2, "125 -  272 kHz", "259 - 1100 kHz"},
      {"ADSL v1 POTS FDD", {-1, 0, 1, -1, 5, -1, -1}, 2, " 26 -  138 kHz", "142 - 1100 kHz"},
      {"ADSL2 EC POTS (M) up 1", {-1, 1, 0, 2, -1, 0, 1}, 9, "26 -  155 kHz", "26 - 1100 kHz"},
      {"ADSL2+ FDD POTS (M) up 8", {-1, 2, 1, 2, -1, 0, 8}, 10, " 26 -  276 kHz", "280 - 2204 kHz"},
      {"ADSL2+ EC ISDN (J) up 3", {-1, 2, 0, -1, 0, 1, 3}, 7, "4 -  190 kHz", "4 - 2204 kHz"},
      {"ADSL2 FDD ISDN (J) up 0", {-1, 1, 1, -1, 0, 1, 0}, 8, "  4 -  138 kHz", "280 - 1100 kHz"},
      {"ADSL2+ FDD POTS (I)", {-1, 2, 1, -1, 1, 0, 0}, 4, "  4 -  138 kHz", "142 - 2204 kHz"},
      {"READSL2 narrow FDD", {-1, 3, -1, -1, 4, -1, -1}, 2, " 26 -  60 kHz", "142 - 552 kHz"},
      {"G-LITE all digital EC", {-1, 4, -1, -1, 0, -1, -1}, 3, "4 - 138 kHz", "4 - 552 kHz"},
      {"HDSL 2 pair CAP", {-1, 5, -1, 3, -1, -1, -1}, 11, "22 - 255 kHz", nullptr},
      {"SHDSL TCPAM 4W rate 7", {-1, 6, -1, 1, -1, 7, 0}, 11, "0 - 386 kHz", nullptr},
      {"SHDSL 32-UCPAM 4W 11392", {-1, 6, -1, -1, 3, 3, 2}, 11, "0 - 713 kHz", nullptr},
      {"ISDN basic rate", {-1, 7, -1, 0, -1, -1, -1}, 11, "10 - 50 kHz", nullptr},
      {"ISDN primary rate", {-1, 7, -1, -1, 0, -1, -1}, 11, "0 - 2048 kHz", nullptr},
      {"VOICE FR.", {-1, 8, -1, 1, -1, -1, -1}, 0, nullptr, nullptr},
      {"nothing chosen", {}, 0, nullptr, nullptr},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.what);
    const BandPlan plan = ChooserBandPlan(c.choice);
    EXPECT_EQ(plan.picture, c.picture);
    EXPECT_EQ(Text(plan.upstream), c.up == nullptr ? "(none)" : c.up);
    EXPECT_EQ(Text(plan.downstream), c.down == nullptr ? "(none)" : c.down);
  }
}

TEST(ChooserBandPlan, RussianBandTextsEndInKiloHertz) {
  const BandPlan plan = ChooserBandPlan({0, -1, 0, -1, -1, 0, -1});
  // The language changes after the plan is made, which shows that the same record serves all
  // three.
  common::LangIndex = 1;
  const std::string up = common::GetLangText(plan.upstream);
  common::LangIndex = 2;
  const std::string german = common::GetLangText(plan.upstream);
  common::LangIndex = 0;
  EXPECT_EQ(up, "142 -  276 \xEA\xC3\xF6");  // "кГц" in Windows-1251
  EXPECT_EQ(german, "142 -  276 kHz");
}

}  // namespace
}  // namespace pareditor
