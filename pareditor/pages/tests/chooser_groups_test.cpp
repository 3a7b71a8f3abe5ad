/*
 * Checks which groups the chooser shows for a standard family and for the choice within it, and
 * the texts on them. StandardGroupsOf gives the variant and the two option groups of a family;
 * RateGroupsOf takes the selection made there and gives the rate group, with a second one beside
 * it for some choices. Both return language records, which Shown turns into text in the language
 * that LangIndex names when it is called.
 */
#include "pareditor/pages/chooser_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code_page.h"
#include "common/lang_text.h"

namespace pareditor {
namespace {

std::string Shown(const char* record) { return common::GetLangText(record); }
std::vector<std::string> Shown(const std::vector<const char*>& items) {
  std::vector<std::string> texts;
  for (const char* i : items) texts.push_back(common::GetLangText(i));
  return texts;
}

// GermanAndRussianTexts leaves LangIndex at 2, so it has to go back to 0 after each test as well
// as before.
class ChooserGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override { common::LangIndex = 0; }
  void TearDown() override { common::LangIndex = 0; }
};

TEST_F(ChooserGroupsTest, FamiliesShowTheirGroups) {
  struct Case {
    bool dt;
    int32_t family;
    bool variant, option1, option2;
    int option1Items;
  };
  // Family -1 means two things: with dt it gives the variant group alone, without dt no group at
  // all. Families 3 to 8 have no variant.
  const Case cases[] = {{true, -1, true, false, false, 0}, {false, 0, true, true, true, 6},
                        {false, 1, true, true, true, 3},   {false, 2, true, true, true, 3},
                        {false, 3, false, true, true, 6},  {false, 4, false, true, true, 6},
                        {false, 5, false, true, false, 4}, {false, 6, false, true, true, 2},
                        {false, 7, false, true, true, 1},  {false, 8, false, true, false, 3},
                        {false, -1, false, false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    const StandardGroups g = StandardGroupsOf(c.dt, c.family);
    EXPECT_EQ(g.variant.shown, c.variant);
    EXPECT_EQ(g.option1.shown, c.option1);
    EXPECT_EQ(g.option2.shown, c.option2);
    EXPECT_EQ(static_cast<int>(g.option1.items.size()), c.option1Items);
  }
  const StandardGroups shdsl = StandardGroupsOf(false, 6);
  EXPECT_EQ(shdsl.option2.fixedTop, 140);
  EXPECT_EQ(StandardGroupsOf(false, 8).option1.width, 280);
  EXPECT_EQ(Shown(StandardGroupsOf(true, -1).variant.items),
            (std::vector<std::string>{"ADSL OVER ISDN", "ADSL2+ OVER ISDN (B)"}));
}

TEST_F(ChooserGroupsTest, AdslOptionCaptionsFollowTheVariant) {
  EXPECT_EQ(Shown(StandardGroupsOf(false, 0).option1.caption), "ADSL OVER ISDN (B)");
  // The first argument is the group, 3 for the ISDN options and 4 for the POTS ones. Variant 0
  // carries the letter in brackets, (B) or (A), and variant 1 drops it.
  EXPECT_EQ(Shown(AdslOptionCaption(3, 1)), "ADSL OVER ISDN");
  EXPECT_EQ(Shown(AdslOptionCaption(4, 1)), "ADSL OVER POTS");
  EXPECT_EQ(Shown(AdslOptionCaption(4, 0)), "ADSL OVER POTS (A)");
}

TEST_F(ChooserGroupsTest, RateAndGaugeGroupsPerChoice) {
  struct Case {
    const char* what;
    ChooserSelection choice;
    bool shown;
    std::vector<std::string> rateHead;  // the first items
    std::vector<std::string> secondHead;
    size_t rateCount;
  };
  // The choices leave the last members, the rates, at their defaults. An empty second list means
  // that the second group must stay hidden: ADSL2 over POTS (M) has one, over POTS (I) has none.
  // The letter also changes its items, 996 KBPS for (M) against 1024 KBPS for (J).
  const Case cases[] = {
      {"DT variant 0", {0, -1, 0}, true, {"FDD 6656 KBPS"}, {}, 7},
      {"DT variant 1", {0, -1, 1}, true, {"17696 KBPS"}, {}, 9},
      {"ADSL2 POTS (M)", {-1, 1, 0, 2, -1}, true, {"4096 KBPS"}, {"768 KBPS", "996 KBPS"}, 3},
      {"ADSL2 ISDN (J)", {-1, 1, 0, -1, 0}, true, {"4096 KBPS"}, {"768 KBPS", "1024 KBPS"}, 3},
      {"ADSL2 POTS (I)", {-1, 1, 0, -1, 1}, true, {"4096 KBPS"}, {}, 3},
      {"ADSL2+ ISDN (J)", {-1, 2, 1, -1, 0}, true, {"8192 KBPS", "16.4 MBPS"}, {"1024 KBPS"}, 3},
      {"ADSL2+ ISDN (B)", {-1, 2, 1, 0, -1}, true, {"8192 KBPS"}, {}, 3},
      {"SHDSL TCPAM 2W", {-1, 6, -1, 0, -1}, true, {"256 KBPS"}, {}, 8},
      {"SHDSL UCPAM 2W", {-1, 6, -1, -1, 0}, true, {"512 KBPS"}, {"0.4 mm"}, 4},
      {"SHDSL 32-UCPAM 4W", {-1, 6, -1, -1, 3}, true, {"1536 KBPS"}, {"0.4 mm"}, 4},
      {"ADSL", {-1, 0, 0, 0, -1}, false, {}, {}, 0},
      {"VOICE FR.", {-1, 8, -1, 0, -1}, false, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RateGroups r = RateGroupsOf(c.choice);
    EXPECT_EQ(r.shown, c.shown);
    if (!c.shown) continue;
    // Stops a case with a wrong count, since the copy of the first rates below would run past the
    // end of a shorter list.
    ASSERT_EQ(r.rate.items.size(), c.rateCount);
    const std::vector<std::string> rates = Shown(r.rate.items);
    EXPECT_EQ(std::vector<std::string>(rates.begin(), rates.begin() + c.rateHead.size()), c.rateHead);
    EXPECT_EQ(r.second.shown, !c.secondHead.empty());
    const std::vector<std::string> second = Shown(r.second.items);
    if (r.second.shown) {
      EXPECT_EQ(std::vector<std::string>(second.begin(), second.begin() + c.secondHead.size()), c.secondHead);
    }
  }
  EXPECT_EQ(Shown(RateGroupsOf({0, -1, 0}).rate.items)[5], "FDD  864 KBPS");
  EXPECT_EQ(Shown(RateGroupsOf({-1, 2, 0, 2, -1}).boxCaption), "RATE");
}

TEST_F(ChooserGroupsTest, GermanAndRussianTexts) {
  // GetLangText gives bytes in the code page of the current language, so LangIndex must be set
  // before this is called; both calls read it then.
  const auto utf8 = [](const char* record) {
    return common::ToUtf8(common::GetLangText(record), common::LangCodePage());
  };
  common::LangIndex = 1;
  EXPECT_EQ(utf8(StandardFamilyItem(7)), "ISDN СИСТЕМЫ");
  EXPECT_EQ(utf8(StandardFamilyItem(4)), "ADSL БЕЗ Ф.");
  // Some texts stay the same in Russian: this item, and the 17696 KBPS rate of DT variant 1,
  // although variant 0 has a rate with a Cyrillic unit.
  EXPECT_EQ(utf8(DtSystemsItem()), "DT SYSTEMS");
  EXPECT_EQ(utf8(StandardGroupsOf(false, 1).option1.items[2]), "ADSL2 ВЫШЕ POTS (M)");
  EXPECT_EQ(utf8(StandardGroupsOf(false, 0).option1.items[0]), "EC 6 МБ/СЕК");
  EXPECT_EQ(utf8(RateGroupsOf({0, -1, 0}).rate.items[5]), "FDD  864 КБИТ/С");
  EXPECT_EQ(utf8(RateGroupsOf({0, -1, 1}).rate.items[0]), "17696 KBPS");
  EXPECT_EQ(utf8(RateGroupsOf({-1, 2, 0, 2, -1}).rate.items[1]), "16.4 МБ/С");
  EXPECT_EQ(utf8(RateGroupsOf({-1, 6, -1, -1, 0}).second.items[0]), "0.4 мм");
  EXPECT_EQ(utf8(StandardGroupsOf(false, 5).option1.items[2]), "HDSL 2 ПАРА 2B1Q");
  common::LangIndex = 2;
  EXPECT_EQ(utf8(StandardFamilyItem(8)), "TONFR. SYSTEME");
  EXPECT_EQ(utf8(StandardGroupsOf(false, 2).option2.items[0]), "ADSL2+ ÜBER ISDN (J)");
  EXPECT_EQ(utf8(StandardGroupsOf(false, 5).option1.items[0]), "HDSL 1 PAAR 2B1Q");
  EXPECT_EQ(utf8(RateGroupsOf({-1, 2, 0, 2, -1}).rate.items[1]), "16.4 MBPS");
}

}  // namespace
}  // namespace pareditor
