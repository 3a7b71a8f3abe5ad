/*
 * Checks the built system and cable templates down to their bytes, and the catalogue lookups that
 * lead to them. The fixture builds both sets into global arrays before each of its tests; System
 * and Cable then turn a name into a block, and Cell reads one big-endian cell of a cable block.
 * Tests outside the fixture expand a cable source of their own or only ask the catalogue. The
 * arrays are shared and writable, so a test that changes them relies on the next build to restore
 * them.
 */
#include "pareditor/shell/standard_templates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "pareditor/shell/shell_init.h"

namespace pareditor {
namespace {

class TemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitEditorShell();
    BuildTemplates();
    BuildCableTemplates();
  }
};

const uint8_t* System(const char* name) {
  const int i = FindSystemTemplate(name);
  // EXPECT_GE records an unknown name but does not stop the helper, so the return falls back to
  // template 0 instead of indexing with -1. Further mismatches in that test then come from the
  // wrong template.
  EXPECT_GE(i, 0) << name;
  return SystemTemplates[i < 0 ? 0 : i];
}
const uint8_t* Cable(const char* name) {
  const int i = FindCableTemplate(name);
  EXPECT_GE(i, 0) << name;
  return CableTemplates[i < 0 ? 0 : i];
}
int16_t Cell(const uint8_t* block, CableColumn column, size_t row) {
  return common::ReadS16BE(block + kCableColumnOffsets[column] + 2 * row);
}

TEST_F(TemplatesTest, IsdnBasicRateIsInTheInstrumentsByteOrder) {
  const uint8_t expected[28] = {0x00, 0x02, 0, 0, 0, 0, 0, 0, 0x00, 0xA0, 0x00, 0x0A, 0x00, 0x32,
                                0x05, 0x14, 0, 0, 0x01, 0x2C, 0x00, 0x02, 0x00, 0x64, 0, 0, 0, 0};
  // Comparing raw bytes pins the stored order on any host; reading through a helper could hide a
  // mistake shared by writer and reader.
  EXPECT_EQ(0, std::memcmp(System("ISDN basic rate"), expected, 28));
  EXPECT_EQ(common::ReadU16BE(System("VOICE FR. 2") + 20), 4);  // 600 Ohm
}

TEST_F(TemplatesTest, AdslTemplateHasToneLevelsCodesAndNoBitrates) {
  const uint8_t* t = System("ADSL system template 35");
  const uint8_t expected[44] = {0x00, 0x0A, 0, 0, 0, 0, 0, 0, 0x00, 0x21, 0x00, 0x06, 0x00, 0xFF, 0x00,
                                0x20, 0xFE, 0x93, 0xFF, 0x5B, 0, 0, 0, 0, 0x02, 0x58, 0x02, 0x58, 0x00, 0x0C,
                                0x00, 0x0A, 0, 0, 0, 0, 0, 0, 0x00, 0x64, 0, 0, 155, 0};
  EXPECT_EQ(0, std::memcmp(t, expected, 44));
  const uint8_t* plus = System("ADSL system template 7");
  EXPECT_EQ(common::ReadU16BE(plus + 8), 65);
  EXPECT_EQ(common::ReadU16BE(plus + 32), 450);
  EXPECT_EQ(common::ReadU16BE(plus + 34), 450);
  EXPECT_EQ(plus[42], 148);
}

TEST_F(TemplatesTest, ShdslIndexHoldsTheRunsPairsGroupsAndRates) {
  struct Entry {
    size_t k;
    uint16_t kind, bitrate, fmax;
    int16_t level, word24;
    uint8_t byte26;
  };
  // In each entry fmax is (bitrate + 8) / byte26 rounded up: 2312 / 6 = 385.3 gives 386, and 3848
  // / 8 gives 481 exactly. word24 follows kind, -5350 with 2 and -5250 with 3.
  const Entry entries[] = {
      {0, 2, 512, 87, 1270, -5350, 6},     {7, 2, 2304, 386, 1450, -5350, 6},  {16, 3, 512, 87, 1270, -5250, 6},
      {47, 2, 3848, 643, 1450, -5350, 6},  {48, 3, 512, 87, 1350, -5250, 6},   {66, 2, 3840, 481, 1450, -5350, 8},
      {90, 3, 3840, 481, 1450, -5250, 8},  {95, 3, 5696, 713, 1450, -5250, 8}, {96, 2, 256, 44, 1220, -5350, 6},
      {103, 2, 2304, 386, 1450, -5350, 6}, {104, 3, 256, 44, 1220, -5250, 6},  {109, 3, 1536, 258, 1390, -5250, 6},
  };
  for (const Entry& e : entries) {
    const uint8_t* t = ShdslTemplateIndex[e.k];
    EXPECT_EQ(common::ReadU16BE(t), e.kind) << e.k;
    EXPECT_EQ(common::ReadU16BE(t + 8), e.bitrate) << e.k;
    EXPECT_EQ(common::ReadU16BE(t + 10), 0) << e.k;
    EXPECT_EQ(common::ReadU16BE(t + 12), e.fmax) << e.k;
    EXPECT_EQ(common::ReadS16BE(t + 14), e.level) << e.k;
    EXPECT_EQ(common::ReadS16BE(t + 18), 300) << e.k;
    EXPECT_EQ(common::ReadU16BE(t + 20), 2) << e.k;
    EXPECT_EQ(common::ReadU16BE(t + 22), 100) << e.k;
    EXPECT_EQ(common::ReadS16BE(t + 24), e.word24) << e.k;
    EXPECT_EQ(t[26], e.byte26) << e.k;
  }
  for (size_t k = 0; k < kShdslTemplates; ++k) {
    // Pointers are compared, not contents: the index refers to the named blocks themselves, so a
    // write through one is seen through the other. Cable blocks follow from entry 112 on.
    EXPECT_EQ(ShdslTemplateIndex[k], SystemTemplates[FindSystemTemplate(("SHDSL system template " + std::to_string(k)).c_str())]);
    EXPECT_EQ(ShdslTemplateIndex[112 + k],
              CableTemplates[FindCableTemplate(("SHDSL cable template " + std::to_string(k)).c_str())]);
  }
  // The groups of a run share the system values and differ in the cable
  // limits; the two pair version has the cable template of the one pair one.
  EXPECT_EQ(0, std::memcmp(ShdslTemplateIndex[1] + 2, ShdslTemplateIndex[13] + 2, 26));
  // The generator scales impedance limits with the line model of the group's wire gauge, so groups
  // with equal system values still need separate cable blocks.
  EXPECT_NE(Cell(ShdslTemplateIndex[112 + 1], kColImpedanceMin, 0), Cell(ShdslTemplateIndex[112 + 13], kColImpedanceMin, 0));
  EXPECT_EQ(0, std::memcmp(ShdslTemplateIndex[112 + 90], ShdslTemplateIndex[112 + 74], kCableBlockSize));
}

TEST_F(TemplatesTest, FullFormCableCopiesTheRowsAndMarksTheRest) {
  const uint8_t* v = Cable("VOICE FR. 1");
  EXPECT_EQ(v[4], 3);
  EXPECT_EQ(common::ReadU16BE(v), 0);
  // Each line is one row in the order of the columns array below: rows[1][3] = 1600 is the maximum
  // impedance at frequency 1000.
  const int16_t rows[5][5] = {
      {300, 620, 580, 2400, 4000}, {1000, 710, 300, 1600, 4000}, {2000, 900, 300, 1100, 4000},
      {3000, 1100, 300, 800, 4000}, {3500, 1200, 300, 700, 4000}};
  for (size_t r = 0; r < 5; ++r) {
    const CableColumn columns[5] = {kColFrequency, kColLoss, kColImpedanceMin, kColImpedanceMax, kColBalance};
    for (size_t c = 0; c < 5; ++c) EXPECT_EQ(Cell(v, columns[c], r), rows[r][c]) << r << "," << c;
    for (CableColumn c : {kColUnused, kColReturnLoss, kColNext, kColFext}) EXPECT_EQ(Cell(v, c, r), kNoValue);
  }
  // Frequency differs from the other columns: a row without data has 0 there and kNoValue
  // elsewhere, so a frequency of 0 marks the end of the rows.
  EXPECT_EQ(Cell(v, kColFrequency, 5), 0);
  EXPECT_EQ(Cell(v, kColLoss, 5), kNoValue);
  const uint8_t noValueFloat[4] = {0xC6, 0x9C, 0x40, 0x00};
  EXPECT_EQ(0, std::memcmp(v + kLoopResistanceOffset, noValueFloat, 4));
  EXPECT_EQ(0, std::memcmp(v + kInsulationOffset, noValueFloat, 4));
  // The tail has to be zero, not left as it was, or comparing whole blocks with memcmp would
  // depend on old contents.
  for (size_t i = 229; i < kCableBlockSize; ++i) EXPECT_EQ(v[i], 0) << i;
  const uint8_t* hdsl = Cable("HDSL two pair, line code 1");
  EXPECT_EQ(Cell(hdsl, kColNext, 6), 4500);
  EXPECT_EQ(Cell(hdsl, kColNext, 7), kNoValue);
  EXPECT_EQ(Cell(Cable("ISDN basic rate"), kColBalance, 4), 4300);
}

TEST_F(TemplatesTest, ShortFormWithSixFrequencies) {
  const uint8_t* t = Cable("4 MBPS cable template of ADSL system template 22");
  // A short source holds frequencies, losses and impedance limits but no balance. The expansion
  // supplies it: 4000 in rows 0 to 5 here, kNoValue in the rest.
  for (size_t row = 0; row < kCableRows; ++row) {
    EXPECT_EQ(Cell(t, kColBalance, row), row < 6 ? 4000 : kNoValue) << row;
    if (row >= 6) {
      EXPECT_EQ(Cell(t, kColFrequency, row), 0) << row;
    }
    for (CableColumn c : {kColUnused, kColReturnLoss, kColNext, kColFext}) EXPECT_EQ(Cell(t, c, row), kNoValue);
  }
  EXPECT_EQ(common::ReadU16BE(t), 0);
  EXPECT_EQ(t[4], 0);
  EXPECT_EQ(common::ReadF32BE(t + kLoopResistanceOffset), kNoValueFloat);
}

// The balance of the first row without a frequency, for a source with
// `filled` frequencies and one value put into that row.
TEST(ShortFormBalance, FirstRowWithoutFrequency) {
  struct Case {
    size_t filled;
    CableColumn column;  // where the frequency-less row holds a value; kColFrequency: nowhere
    int16_t value;
    int16_t balance;
  };
  // The row after the last frequency gets 4000 once its loss or an impedance limit is something
  // other than kNoValue; kListEndValue counts too. With three frequencies and a loss of 5000 in
  // row 3, rows 0 to 3 have 4000 and the later rows none. The last source row is the exception:
  // after seven frequencies, a loss in row 7 leaves its balance empty.
  const Case cases[] = {
      {3, kColFrequency, 0, kNoValue},       {3, kColLoss, 5000, 4000},
      {3, kColImpedanceMin, 60, 4000},       {3, kColImpedanceMax, kListEndValue, 4000},
      {0, kColLoss, 100, 4000},              {6, kColImpedanceMax, 162, 4000},
      {7, kColLoss, 9000, kNoValue},  // row 8
  };
  for (const Case& c : cases) {
    ImpedanceLimitTable z;
    ShortCableSource s{};
    for (size_t i = 0; i < kShortCableRows; ++i) {
      // The mark for an empty cell is kNoValue, not the 0 that s{} leaves, and z starts with no
      // values at all. Every cell is therefore set before the case puts in its one value.
      z.minima[i] = z.maxima[i] = s.losses[i] = kNoValue;
      s.frequencies[i] = i < c.filled ? static_cast<int16_t>(10 * (i + 1)) : 0;
    }
    if (c.column == kColLoss) s.losses[c.filled] = c.value;
    if (c.column == kColImpedanceMin) z.minima[c.filled] = c.value;
    if (c.column == kColImpedanceMax) z.maxima[c.filled] = c.value;
    s.impedances = &z;
    uint8_t block[kCableBlockSize];
    // The filler exposes bytes that the expansion does not write; byte 229 must come back as 0,
    // not 0xEE.
    std::memset(block, 0xEE, sizeof block);
    ExpandShortCable(s, block);
    for (size_t row = 0; row < c.filled; ++row) EXPECT_EQ(Cell(block, kColBalance, row), 4000);
    EXPECT_EQ(Cell(block, kColBalance, c.filled), c.balance) << c.filled << " " << c.column;
    for (size_t row = c.filled + 1; row < kCableRows; ++row) EXPECT_EQ(Cell(block, kColBalance, row), kNoValue);
    EXPECT_EQ(block[229], 0);
  }
  // Every row with a frequency: balance in all eight, none in 9 to 12.
  ImpedanceLimitTable z{};
  // Eight frequencies fill the source, so no row is left for the rule above. Row 8 of the block
  // lies beyond the source and must be marked empty, not read from it.
  ShortCableSource s{{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, &z};
  uint8_t block[kCableBlockSize];
  ExpandShortCable(s, block);
  EXPECT_EQ(Cell(block, kColBalance, 7), 4000);
  EXPECT_EQ(Cell(block, kColBalance, 8), kNoValue);
  EXPECT_EQ(Cell(block, kColImpedanceMin, 8), kNoValue);
}

TEST_F(TemplatesTest, ToneRateTablesAreWorkingCopiesRestoredByTheBuild) {
  const ToneRateEntry last = ToneRateTables[3].entries[8];
  EXPECT_EQ(last.code, 0x48);
  EXPECT_EQ(last.tone, 64);
  EXPECT_EQ(last.rate, 2816);
  EXPECT_EQ(ToneRateTables[0].entries[3].rate, 1452);
  ToneRateTables[0].entries[3].rate = 1;
  // The built template has 0 in this word, so a second build must write zero fields too; one that
  // skipped them would leave 8192 here.
  common::WriteU16BE(SystemTemplates[kAdslSystemBase + 4] + 20, 8192);
  BuildTemplates();
  EXPECT_EQ(ToneRateTables[0].entries[3].rate, 1452);
  EXPECT_EQ(common::ReadU16BE(SystemTemplates[kAdslSystemBase + 4] + 20), 0);
}

TEST(TemplateNames, EveryTemplateHasExactlyOneName) {
  std::set<std::string> names;
  for (size_t i = 0; i < kSystemTemplateCount; ++i) {
    // Going from index to name and back must end at the same index. If two templates shared a
    // name, one of the lookups would return the other's index.
    EXPECT_EQ(FindSystemTemplate(SystemTemplateAt(i).name), static_cast<int>(i));
    names.insert(SystemTemplateAt(i).name);
    EXPECT_EQ(SystemTemplateAt(i).size, i < kAdslSystemBase ? 28u : 44u);
  }
  EXPECT_EQ(names.size(), kSystemTemplateCount);
  names.clear();
  for (size_t i = 0; i < kCableTemplateCount; ++i) {
    EXPECT_EQ(FindCableTemplate(CableTemplateAt(i).name), static_cast<int>(i));
    names.insert(CableTemplateAt(i).name);
  }
  EXPECT_EQ(names.size(), kCableTemplateCount);
  EXPECT_EQ(FindCableTemplate("ADSL system template 35"), -1);
}

TEST(TemplateNames, AppliersFindTheirTemplates) {
  EXPECT_EQ(FindSystemTemplate("ADSL system template 35"), static_cast<int>(kAdslSystemBase + 35));
  for (const char* name : {"VOICE FR. 1", "VOICE FR. 3", "ISDN primary rate", "HDSL one pair, line code 2"}) {
    EXPECT_EQ(FindSystemTemplate(name), FindCableTemplate(name)) << name;
  }
  struct Named {
    std::string cable;
    size_t system;
  };
  std::vector<Named> named;
  for (size_t n : {20, 21, 22, 23, 32, 33, 34, 35}) {
    for (const char* rate : {"6 MBPS", "4 MBPS", "2 MBPS"}) {
      named.push_back({std::string(rate) + " cable template of ADSL system template " + std::to_string(n), n});
    }
  }
  for (size_t n = 24; n < 32; ++n) {
    for (const char* rate : {"1.5 MBPS", "1.0 MBPS", "0.8 MBPS"}) {
      named.push_back({std::string(rate) + " cable template of ADSL system template " + std::to_string(n), n});
    }
  }
  for (int rate : {6656, 3456, 2304, 1728, 1184, 864, 448}) {
    named.push_back({"ADSL DT FDD " + std::to_string(rate) + " KBPS", 21});
  }
  for (int rate : {17696, 12096, 6656, 3456, 2304, 1728, 1184, 864, 448}) {
    named.push_back({"ADSL2+ DT " + std::to_string(rate) + " KBPS", 1});
  }
  std::set<int> found;
  for (const Named& n : named) {
    const int i = FindCableTemplate(n.cable.c_str());
    ASSERT_GE(i, 0) << n.cable;
    EXPECT_EQ(CableTemplateAt(i).systemTemplate, kAdslSystemBase + n.system) << n.cable;
    found.insert(i);
  }
  // The lists give 24 + 24 + 7 + 9 names. A smaller set would mean that two names lead to the same
  // cable template.
  EXPECT_EQ(found.size(), 64u);
}

TEST(TemplateNames, GeneratorKindsDuplexAndRateCodes) {
  const struct {
    uint8_t kind;
    int ec;  // ADSL system template of the EC variant; FDD is the next one
  } kinds[] = {{31, 0}, {32, 2}, {35, 4}, {34, 6}, {33, 8}, {21, 10}, {22, 12}, {25, 14}, {24, 16}, {23, 18}};
  std::set<int> cables;
  for (const auto& k : kinds) {
    for (bool fdd : {false, true}) {
      const int system = FindGeneratorSystemTemplate(k.kind, fdd);
      EXPECT_EQ(system, static_cast<int>(kAdslSystemBase) + k.ec + (fdd ? 1 : 0)) << int(k.kind);
      // Kinds 31 to 35 take codes 0x300, 0x400 and 0x500, the others here 0x100, 0x200 and 0x300.
      // The next code must be unknown. Ten kinds, two duplex variants and three codes make the 60
      // distinct cables expected below.
      const uint16_t first = k.kind >= 31 ? 0x300 : 0x100;
      for (uint16_t code = first; code < first + 0x300; code += 0x100) {
        const int cable = FindGeneratorCableTemplate(k.kind, code, fdd);
        ASSERT_GE(cable, 0);
        EXPECT_EQ(CableTemplateAt(cable).systemTemplate, static_cast<size_t>(system));
        cables.insert(cable);
      }
      EXPECT_EQ(FindGeneratorCableTemplate(k.kind, first + 0x300, fdd), -1);
    }
  }
  EXPECT_EQ(cables.size(), 60u);
  // Kind 38 gets the FDD template of kind 31 although fdd is false.
  EXPECT_EQ(FindGeneratorSystemTemplate(38, false), static_cast<int>(kAdslSystemBase + 1));
  EXPECT_EQ(FindGeneratorSystemTemplate(0, false), -1);
  EXPECT_EQ(FindGeneratorCableTemplate(32, 0x400, false), FindCableTemplate("ADSL2+ annex A 16384 KBPS EC"));
}

}  // namespace
}  // namespace pareditor
