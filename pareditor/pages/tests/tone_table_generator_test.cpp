/*
 * Checks how a system code and a kind turn into the working ADSL system and cable blocks.
 * GenerateToneTable picks a system template, writes the rates and for some kinds the tone into
 * that template, then copies it and a cable template to the working blocks. Given templates and
 * the DT systems take their rates from the arguments instead. Since a call alters shared
 * templates, the fixture builds them anew for each test, and one test relies on values that an
 * earlier call left behind.
 */
#include "pareditor/pages/tone_table_generator.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/byte_order.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/shell_init.h"
#include "pareditor/shell/standard_templates.h"

namespace pareditor {
namespace {

constexpr uint32_t kFdd = 2u << 20;

// The parts occupy separate bits, so they can simply be joined: band plan 4, FDD, 0x200 and 0x18
// give 0x04200218.
uint32_t Code(uint32_t bandPlan, uint32_t duplex, uint32_t downCode, uint32_t upCode = 0) {
  return (bandPlan << 24) | duplex | downCode | upCode;
}
// Tone and rates are big-endian 16-bit words at fixed offsets of the system block. These readers
// work on a template as well as on the working copy.
uint16_t Tone(const uint8_t* b) { return common::ReadU16BE(b + 14); }
uint16_t Down(const uint8_t* b) { return common::ReadU16BE(b + 20); }
uint16_t Up(const uint8_t* b) { return common::ReadU16BE(b + 22); }

class ToneTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitEditorShell();
    BuildTemplates();
    BuildCableTemplates();
  }
  // Returns the template itself, not a copy, so a test sees what the generator wrote into it.
  static uint8_t* SystemOf(uint8_t kind, bool fdd) { return SystemTemplates[FindGeneratorSystemTemplate(kind, fdd)]; }
};

struct StandardCase {
  const char* what;
  uint32_t code;
  uint8_t kind;
  uint16_t down;
  uint16_t up;
  int tone;  // -1: the template's own tone stays
};

TEST_F(ToneTableTest, StandardKindsDeriveRatesAndToneFromTheCode) {
  // The upstream rate depends on the kind as well as on the code: 0x48 gives 3072 for kind 34 but
  // 2816 for kind 33. Rows without an upstream code get their rate from kind and duplex, and keep
  // the template's tone.
  const StandardCase cases[] = {
      {"ADSL2+ A EC 0x400", Code(3, 0, 0x400), 32, 16384, 1168, -1},
      {"ADSL2+ A FDD 0x500", Code(3, kFdd, 0x500), 32, 24576, 1296, -1},
      {"ADSL2+ B EC 0x300", Code(1, 0, 0x300), 31, 8192, 1024, -1},
      {"ADSL2+ I FDD 0x500", Code(5, kFdd, 0x500), 35, 24576, 1536, -1},
      {"ADSL2 B EC 0x100", Code(1, 0, 0x100), 21, 4096, 768, -1},
      {"ADSL2 A FDD 0x300", Code(3, kFdd, 0x300), 22, 8192, 1248, -1},
      {"ADSL2 M FDD 0x200 up 0x18", Code(4, kFdd, 0x200, 0x18), 23, 6144, 1452, 44},
      {"ADSL2 J EC 0x300 up 0x04", Code(2, 0, 0x300, 0x04), 24, 8192, 768, 32},
      {"ADSL2+ J FDD 0x500 up 0x48", Code(2, kFdd, 0x500, 0x48), 34, 24576, 3072, 64},
      {"ADSL2+ M FDD 0x500 up 0x48", Code(4, kFdd, 0x500, 0x48), 33, 24576, 2816, 64},
  };
  for (const StandardCase& c : cases) {
    SCOPED_TRACE(c.what);
    const bool fdd = (c.code & kFdd) != 0;
    uint8_t* system = SystemOf(c.kind, fdd);
    // Must be read before the call, because the generator may overwrite the tone in this very
    // template.
    const uint16_t ownTone = Tone(system);
    // Clearing the working copy keeps the result of the case before from passing as this one's.
    std::memset(AdslSystemBlock, 0, sizeof AdslSystemBlock);
    ASSERT_TRUE(GenerateToneTable(c.code, c.kind, 0, 0, nullptr, nullptr));
    EXPECT_EQ(Down(AdslSystemBlock), c.down);
    EXPECT_EQ(Up(AdslSystemBlock), c.up);
    EXPECT_EQ(Tone(AdslSystemBlock), c.tone < 0 ? ownTone : c.tone);
    // Written into the template itself, which the working copy mirrors.
    EXPECT_EQ(0, std::memcmp(AdslSystemBlock, system, sizeof AdslSystemBlock));
    // The mask keeps the downstream part of the code: 0x548 becomes 0x500, so the upstream choice
    // has no say in which cable template is used.
    const int cable = FindGeneratorCableTemplate(c.kind, static_cast<uint16_t>(c.code & 0x700), fdd);
    ASSERT_GE(cable, 0);
    EXPECT_EQ(0, std::memcmp(AdslCableBlock, CableTemplates[cable], sizeof AdslCableBlock));
  }
}

TEST_F(ToneTableTest, AnnexAPicksTheNamedEcTemplates) {
  ASSERT_TRUE(GenerateToneTable(Code(3, 0, 0x400), 32, 0, 0, nullptr, nullptr));
  // Looks the template up by its name, which checks the search by kind and rate against a second,
  // independent way.
  const int cable = FindCableTemplate("ADSL2+ annex A 16384 KBPS EC");
  ASSERT_GE(cable, 0);
  EXPECT_EQ(0, std::memcmp(AdslCableBlock, CableTemplates[cable], sizeof AdslCableBlock));
  EXPECT_FALSE(SystemTemplateAt(FindGeneratorSystemTemplate(32, false)).fdd);
}

TEST_F(ToneTableTest, TemplatesKeepWhatTheLastCallWrote) {
  // An upstream code outside the table writes neither tone nor rate: the
  // values of the previous call stay in the template.
  ASSERT_TRUE(GenerateToneTable(Code(4, kFdd, 0x200, 0x18), 23, 0, 0, nullptr, nullptr));
  // Kind and duplex are unchanged, so this call meets the template that the first one wrote. The
  // downstream rate moves from 6144 to 8192, while tone 44 and rate 1452 date from upstream code
  // 0x18.
  ASSERT_TRUE(GenerateToneTable(Code(4, kFdd, 0x300, 0xFC), 23, 0, 0, nullptr, nullptr));
  EXPECT_EQ(Down(AdslSystemBlock), 8192);
  EXPECT_EQ(Tone(AdslSystemBlock), 44);
  EXPECT_EQ(Up(AdslSystemBlock), 1452);
}

TEST_F(ToneTableTest, TheWorkingToneTablesAreRead) {
  // Changes the entry that upstream code 0x48 reaches for kind 33. The 2000 must come out as the
  // rate, which shows that the table is consulted at call time.
  ToneRateTables[3].entries[8].rate = 2000;
  ASSERT_TRUE(GenerateToneTable(Code(4, 0, 0x400, 0x48), 33, 0, 0, nullptr, nullptr));
  EXPECT_EQ(Up(AdslSystemBlock), 2000);
}

TEST_F(ToneTableTest, GivenTemplatesTakeTheGivenRates) {
  uint8_t system[44] = {};
  // A tone of the caller's own; this kind writes the two rates into the template and must leave
  // the tone as given.
  common::WriteU16BE(system + 14, 31);
  uint8_t cable[kCableBlockSize];
  std::memset(cable, 0x5A, sizeof cable);
  ASSERT_TRUE(GenerateToneTable(0, kToneKindGiven, 1536, 256, system, cable));
  EXPECT_EQ(Down(system), 1536);
  EXPECT_EQ(Up(system), 256);
  EXPECT_EQ(Tone(system), 31);
  // The rates go into the caller's template first and are copied from there, so both blocks end up
  // equal.
  EXPECT_EQ(0, std::memcmp(AdslSystemBlock, system, sizeof system));
  EXPECT_EQ(0, std::memcmp(AdslCableBlock, cable, sizeof cable));
}

TEST_F(ToneTableTest, DtUsesTheAnnexBFddSystemTemplateAndTheGivenCable) {
  uint8_t cable[kCableBlockSize];
  std::memset(cable, 0x33, sizeof cable);
  // Passed where the previous test gave a system template, but DT systems take theirs from the
  // built ones, so it must stay all zero.
  uint8_t unused[44] = {};
  // Even with an EC code the DT systems use the FDD template.
  ASSERT_TRUE(GenerateToneTable(Code(1, 0, 0), kDtAdsl2PlusKind, 2304, 864, unused, cable));
  // The search ignores the duplex argument for this kind: asking for EC finds the FDD template of
  // kind 31.
  EXPECT_EQ(FindGeneratorSystemTemplate(kDtAdsl2PlusKind, false), FindGeneratorSystemTemplate(31, true));
  EXPECT_EQ(0, std::memcmp(AdslSystemBlock, SystemOf(31, true), sizeof AdslSystemBlock));
  EXPECT_EQ(Down(AdslSystemBlock), 2304);
  EXPECT_EQ(Up(AdslSystemBlock), 864);
  EXPECT_EQ(0, std::memcmp(AdslCableBlock, cable, sizeof cable));
  EXPECT_EQ(Down(unused), 0);
}

TEST_F(ToneTableTest, ADownstreamCodeOutsideTheStandardCopiesNothing) {
  std::memset(AdslSystemBlock, 0x11, sizeof AdslSystemBlock);
  std::memset(AdslCableBlock, 0x22, sizeof AdslCableBlock);
  // Both codes exist for the other family: 0x100 is 4096 for kind 21 and 0x500 is 24576 for kind
  // 32. Each kind must refuse the one it lacks, and the fill bytes show that neither block was
  // touched.
  EXPECT_FALSE(GenerateToneTable(Code(3, 0, 0x100), 32, 0, 0, nullptr, nullptr));
  EXPECT_FALSE(GenerateToneTable(Code(1, 0, 0x500), 21, 0, 0, nullptr, nullptr));
  EXPECT_EQ(AdslSystemBlock[0], 0x11);
  EXPECT_EQ(AdslCableBlock[308], 0x22);
}

}  // namespace
}  // namespace pareditor
