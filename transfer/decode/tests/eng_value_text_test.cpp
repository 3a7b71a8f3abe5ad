/*
 * Compares the texts built for measured values and cable fault distances with literal strings, so
 * a change in a digit, blank or prefix shows up here. Formatting relies on a prefix table that is
 * shared by the whole program and filled from common::LangIndex at refresh time, so each test
 * starts from language 0 and a fresh table. The distance tests build small cable records by hand,
 * check the walk over the sections first and then the texts made from the same numbers.
 */
#include "transfer/decode/eng_value_text.h"

#include <gtest/gtest.h>

#include "transfer/decode/cable_sections.h"

namespace transfer {
namespace {

class EngValueTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::LangIndex = 0;
    RefreshEngPrefixes();
  }
  // The language outlives a test, and the prefix test leaves it at 2, so language 0 is put back
  // here.
  void TearDown() override {
    common::LangIndex = 0;
    InitEngPrefixTable();
  }
};

struct EngCase {
  float Value;
  EngUnit Unit;
  // Asks for a '+' before a positive value; zero gets a blank in that place, as in " < 0.01 pV".
  bool Sign;
  uint8_t RangeFlag;
  // Characters of the number with its point but without the sign: at width 5, 150 becomes "150.0"
  // and -12.5 becomes "-12.50".
  int Width;
  // Digits after the point before the cut to Width: with 4, 0.5 is 0.5000 and is then cut to
  // "0.500".
  int Decimals;
  const char* Expected;
};

// Lengths are passed in metres even for EngUnit::Kilometre: 2500 gives "2.500 km", not 2500 km.
TEST_F(EngValueTextTest, FormatsWithPrefixAndUnit) {
  const EngCase cases[] = {
      {1500, EngUnit::Ohm, false, 0, 5, 3, "1.500 kOhm"},
      {999.96f, EngUnit::Ohm, false, 0, 5, 3, "1.000 kOhm"},  // rounds on to the next prefix
      {0.5f, EngUnit::Number, false, 0, 5, 4, "0.500 "},
      {1234.5f, EngUnit::Number, false, 0, 5, 4, "1234  "},  // a '.' at the cut becomes a blank
      {0, EngUnit::Volt, true, 0, 5, 3, " < 0.01 pV"},
      {0, EngUnit::Ohm, false, 0, 5, 3, "< 0.01 pOhm"},
      {2e10f, EngUnit::Ohm, false, 1, 5, 3, "> 10 GOhm"},
      {2e10f, EngUnit::Ohm, false, 0, 5, 3, "20.00 GOhm"},
      {2e10f, EngUnit::Farad, false, 1, 5, 3, "20.00 GF"},  // the range limit is for ohms alone
      {5e12f, EngUnit::VoltsAc, false, 0, 5, 3, "> 999 GVAC"},
      {0.25f, EngUnit::Metre, false, 0, 5, 3, "0.250 m"},
      {2500, EngUnit::Kilometre, false, 0, 5, 3, "2.500 km"},
      {1.5e6f, EngUnit::Kilometre, false, 0, 5, 3, "1.500 Mm"},
      {-12.5f, EngUnit::Volt, true, 0, 5, 3, "-12.50 V"},
      {150, EngUnit::VoltsDc, true, 0, 5, 3, "+150.0 VDC"},
      {4.7e-8f, EngUnit::Farad, false, 0, 5, 3, "47.00 nF"},
      {0.0025f, EngUnit::Ampere, false, 0, 5, 3, "2.500 mA"},
  };
  for (const EngCase& c : cases) {
    EXPECT_STREQ(FormatEngValue(c.Value, c.Unit, c.Sign, c.RangeFlag, c.Width, c.Decimals).Text, c.Expected) << c.Value;
  }
}

// Insulation has limits and rounding of its own: whole numbers in kOhm, one decimal above that.
// 999960 would round to 1000 kOhm and so moves on to "1.0 MOhm". The sign is dropped, and the 20
// GOhm limit applies only with the range flag set.
TEST_F(EngValueTextTest, InsulationTexts) {
  const struct {
    float Value;
    uint8_t RangeFlag;
    const char* Expected;
  } cases[] = {
      {9999, 0, "<10 kOhm"},   {25e9f, 1, ">20 GOhm"},  {25e9f, 0, "25.0 GOhm"},
      {50000, 0, "50 kOhm"},   {100000, 0, "100 kOhm"}, {1.5e6f, 0, "1.5 MOhm"},
      {999960, 0, "1.0 MOhm"}, {2e12f, 0, ">999 GOhm"}, {-1.5e6f, 0, "1.5 MOhm"},
  };
  for (const auto& c : cases) EXPECT_STREQ(InsulationText(c.Value, c.RangeFlag).Text, c.Expected) << c.Value;
}

TEST_F(EngValueTextTest, SpecialTexts) {
  EXPECT_STREQ(CapacitanceText(0).Text, "0.0000 fF");
  EXPECT_STREQ(CapacitanceText(4.7e-8f).Text, "47.000 nF");
  // The literal is split because a hex escape takes every hex digit that follows, and F is one.
  EXPECT_STREQ(CapacitanceText(2.2e-4f).Text,
               "220.00 \xB5"
               "F");
  EXPECT_STREQ(CapacitanceText(2).Text, "2.0000 F");
  EXPECT_STREQ(TemperatureText(21.5f).Text, "+21.5 C");
  EXPECT_STREQ(TemperatureText(-3).Text, "-3.0 C");
  EXPECT_STREQ(DiameterText(0.4f).Text, "0.40 mm");
  EXPECT_STREQ(ResistivityText(0.1345f).Text, "0.1345 Ohm/m");
  EXPECT_STREQ(ResistivityText(12.5f).Text, "12.50 Ohm/m");
  float inverse = 0;
  EXPECT_STREQ(InverseResistivityText(0.1345f, inverse).Text, "7.435 m/Ohm");
  // The reference receives the unrounded reciprocal, about 7.4349, while the text shows it rounded
  // to 7.435.
  EXPECT_FLOAT_EQ(inverse, 1 / 0.1345f);
  EXPECT_STREQ(InverseResistivityText(0.02f, inverse).Text, "50.000 m/Ohm");
}

// The factor is 1 + 0.00393 per degree away from 20 C: at 30 C it is 1.0393, so 0.1 becomes
// 0.10393. Normalising divides by the same factor, which makes the round trip at -5 C return 7.
TEST_F(EngValueTextTest, CopperCorrectionAround20C) {
  EXPECT_FLOAT_EQ(ScaleFrom20C(20, 0.1f), 0.1f);
  EXPECT_FLOAT_EQ(ScaleFrom20C(30, 0.1f), 0.10393f);
  EXPECT_FLOAT_EQ(NormaliseTo20C(30, 0.10393f), 0.1f);
  EXPECT_FLOAT_EQ(NormaliseTo20C(-5, ScaleFrom20C(-5, 7)), 7);
}

TEST_F(EngValueTextTest, PrefixesFollowTheLanguageOfTheLastRefresh) {
  common::LangIndex = 1;
  RefreshEngPrefixes();
  EXPECT_STREQ(FormatEngValue(1500, EngUnit::Ohm).Text, "1.500 \xEAOhm");
  common::LangIndex = 2;  // German has no prefixes of its own
  // The old prefix stays, because changing LangIndex has no effect on the texts until the next
  // refresh.
  EXPECT_STREQ(FormatEngValue(1500, EngUnit::Ohm).Text, "1.500 \xEAOhm");
  RefreshEngPrefixes();
  EXPECT_STREQ(FormatEngValue(1500, EngUnit::Ohm).Text, "1.500 kOhm");
}

// Three sections, by default of 100, 200 and 300 m, at 0.1 ohm per metre.
CableRecord ThreeSections(float last = 300) {
  CableRecord cable{};
  cable.Group = kMultiSectionGroup;
  // Despite its name this field holds the index of the last section, so 2 means three sections.
  cable.SectionCount = 2;
  const float lengths[] = {100, 200, last};
  for (int s = 0; s < 3; ++s) {
    cable.SectionLengths[s] = lengths[s];
    cable.SectionResistances[s] = 0.1f;
  }
  return cable;
}

TEST_F(EngValueTextTest, WalkStopsInTheSectionThatUsesUpTheResistance) {
  const CableRecord cable = ThreeSections();
  SectionHit hit{};
  // The first section uses up 100 m * 0.1 = 10 ohms; the 5 left reach 50 m into the second, at
  // index 1, so the distance is 150 m.
  ASSERT_TRUE(WalkCableSections(cable, 20, 15, hit));
  EXPECT_EQ(hit.Section, 1);
  EXPECT_FLOAT_EQ(hit.Distance, 150);
  // Past every section: the index after the last and the whole length.
  ASSERT_TRUE(WalkCableSections(cable, 20, 100, hit));
  EXPECT_EQ(hit.Section, 3);
  EXPECT_FLOAT_EQ(hit.Distance, 600);
  // Warmer copper has more resistance per metre, so the same ohms reach less far.
  ASSERT_TRUE(WalkCableSections(cable, 30, 5, hit));
  EXPECT_EQ(hit.Section, 0);
  EXPECT_NEAR(hit.Distance, 5 / 0.10393f, 1e-3);
}

TEST_F(EngValueTextTest, FaultDistancesOverSections) {
  // The mark counts sections from 1, so index 1 shows as S2. The 100 ohms to the end exceed the 60
  // ohms of the whole cable, which gives index 3, mark S4 and the out-of-range text.
  const FaultDistances d = FaultDistanceTexts(ThreeSections(), 20, 100, 15);
  EXPECT_STREQ(d.ToFault.Text, "150.0 m \\S2");
  EXPECT_STREQ(d.ToEnd.Text, "> 100 km \\S4");

  // A distance beyond the length of the last section is shown as beyond range.
  EXPECT_STREQ(FaultDistanceTexts(ThreeSections(), 20, 100, 45).ToFault.Text, "> 100 km \\S3");
  // In a long last section the mark names the one before it.
  EXPECT_STREQ(FaultDistanceTexts(ThreeSections(1000), 20, 100, 45).ToFault.Text, "450.0 m \\S2");
}

TEST_F(EngValueTextTest, LastSectionIndexOutsideTheCableShowsNoDistances) {
  CableRecord cable = ThreeSections();
  // Lengths and resistances stay as built, so only the index can cause the refusal.
  cable.SectionCount = 11;
  SectionHit hit{};
  EXPECT_FALSE(WalkCableSections(cable, 20, 15, hit));
  cable.SectionCount = 255;
  const FaultDistances d = FaultDistanceTexts(cable, 20, 100, 15);
  EXPECT_STREQ(d.ToFault.Text, "");
  EXPECT_STREQ(d.ToEnd.Text, "");
}

TEST_F(EngValueTextTest, FaultDistancesOnOneCableAreBothInMetres) {
  CableRecord cable{};
  // The group stays 0, so this one resistance applies to the whole length: 15 / 0.1 = 150 m and 50
  // / 0.1 = 500 m, without a section mark.
  cable.ResistancePerMetre = 0.1f;
  const FaultDistances d = FaultDistanceTexts(cable, 20, 50, 15);
  EXPECT_STREQ(d.ToFault.Text, "150.0 m");
  EXPECT_STREQ(d.ToEnd.Text, "500.0 m");
}

}  // namespace
}  // namespace transfer
