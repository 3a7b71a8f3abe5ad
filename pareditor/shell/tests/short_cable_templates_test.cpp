// The generated SHDSL and ADSL cable templates: the two given templates come
// out unchanged, and every template can be saved by the editor as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "pareditor/shell/param_limits.h"
#include "pareditor/shell/shell_init.h"
#include "pareditor/shell/standard_templates.h"

namespace pareditor {
namespace {

// Cells lie column by column as signed 16-bit numbers, high byte first; row 3 of a column is 6
// bytes past its start. Rows count from 0 and are not checked against kCableRows.
int16_t Cell(const uint8_t* block, CableColumn column, size_t row) {
  return common::ReadS16BE(block + kCableColumnOffsets[column] + 2 * row);
}

class ShortCableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitEditorShell();
    BuildTemplates();
    BuildCableTemplates();
  }
  // The four lists must be equally long, because freq alone sets the count and the others are read
  // at the same index. The row after the last has to be closed by frequency 0 and loss kNoValue,
  // so a table with a row too many fails.
  static void ExpectRows(const uint8_t* t, std::initializer_list<int16_t> freq, std::initializer_list<int16_t> loss,
                         std::initializer_list<int16_t> zmin, std::initializer_list<int16_t> zmax) {
    for (size_t i = 0; i < freq.size(); ++i) {
      EXPECT_EQ(Cell(t, kColFrequency, i), freq.begin()[i]) << i;
      EXPECT_EQ(Cell(t, kColLoss, i), loss.begin()[i]) << i;
      EXPECT_EQ(Cell(t, kColImpedanceMin, i), zmin.begin()[i]) << i;
      EXPECT_EQ(Cell(t, kColImpedanceMax, i), zmax.begin()[i]) << i;
    }
    EXPECT_EQ(Cell(t, kColFrequency, freq.size()), 0);
    EXPECT_EQ(Cell(t, kColLoss, freq.size()), kNoValue);
  }
};

TEST_F(ShortCableTest, TheGivenTemplatesAreKept) {
  ExpectRows(ShdslTemplateIndex[112], {2, 20, 40, 60, 88}, {2480, 3740, 4390, 4850, 5360}, {130, 120, 112, 104, 97},
             {kListEndValue, 850, 400, 276, 232});
  ExpectRows(CableTemplates[FindGeneratorCableTemplate(35, 0x300, false)], {1, 96, 204, 300, 408, 511},
             {2280, 4350, 5860, 7000, 8150, 9170}, {98, 60, 60, 60, 60, 60}, {450, 450, 162, 162, 162, 162});
}

// The raster band that a frequency maximum in kHz selects, as the highest
// cable frequency in kHz that the frequency column check lets through.
int BandReach(int fmaxKhz) {
  // The first band not below the maximum is taken: 60 gives 100, 100 stays 100, and above 1000 the
  // answer is 2200.
  const int bands[] = {5, 10, 50, 100, 200, 500, 1000};
  for (int band : bands) {
    if (fmaxKhz <= band) return band;
  }
  return 2200;
}

TEST_F(ShortCableTest, EveryTemplateCanBeSavedUnchanged) {
  for (size_t i = kShdslCableBase; i < kCableTemplateCount; ++i) {
    const CableTemplateRecord& record = CableTemplateAt(i);
    const bool shdsl = i < kAdslCableBase;
    const uint8_t* t = CableTemplates[i];
    const uint8_t* system = SystemTemplates[record.systemTemplate];
    // For ADSL the range comes straight from the system template: from the smaller of the two
    // values at 8 and 10 up to the one at 12. For SHDSL it starts at 1, and the value at 12 is
    // first widened to its band.
    const int lowest = shdsl ? 1 : std::min(common::ReadU16BE(system + 8), common::ReadU16BE(system + 10));
    const int highest = shdsl ? BandReach(common::ReadU16BE(system + 12)) : common::ReadU16BE(system + 12);
    const ParamLimit& loss = ParamLimits[shdsl ? 44 : 32];
    const ParamLimit& impedance = ParamLimits[shdsl ? 39 : 33];
    size_t rows = 0;
    while (rows < kCableRows && Cell(t, kColFrequency, rows) != 0) ++rows;
    ASSERT_EQ(rows, shdsl ? 5u : 6u) << record.name;
    for (size_t r = 0; r < rows; ++r) {
      SCOPED_TRACE(std::string(record.name) + " row " + std::to_string(r + 1));
      const int16_t f = Cell(t, kColFrequency, r);
      const int16_t l = Cell(t, kColLoss, r);
      const int16_t zmin = Cell(t, kColImpedanceMin, r);
      const int16_t zmax = Cell(t, kColImpedanceMax, r);
      EXPECT_GE(f, lowest);
      EXPECT_LE(f, highest);
      EXPECT_GE(l, loss.min);
      EXPECT_LE(l, loss.max);
      if (r > 0) {
        EXPECT_GT(f, Cell(t, kColFrequency, r - 1));
        EXPECT_GT(l, Cell(t, kColLoss, r - 1));
      }
      for (int16_t z : {zmin, zmax}) {
        // kListEndValue is a mark and no impedance, so the limits do not apply to it; the first
        // row of SHDSL template 112 has it as its maximum.
        if (z == kListEndValue) continue;
        EXPECT_GE(z, impedance.min);
        EXPECT_LE(z, impedance.max);
      }
      if (zmin != kListEndValue && zmax != kListEndValue) {
        EXPECT_LE(zmin, zmax);
      }
      EXPECT_EQ(Cell(t, kColBalance, r), 4000);
    }
  }
}

TEST_F(ShortCableTest, TopLossFallsAsTheRateRisesAndPairVersionsAgree) {
  // Runs A to C: group g of the one pair version at 32 r + 4 g; run D at 96.
  struct Group {
    size_t first;
    size_t rates;
    size_t twoPair;
  };
  std::vector<Group> groups;
  for (size_t run = 0; run < 3; ++run) {
    // For run 1 and g 2 this gives first 40 and twoPair 56: a run holds 16 one pair templates and
    // then their 16 two pair versions.
    for (size_t g = 0; g < 4; ++g) groups.push_back({32 * run + 4 * g, 4, 32 * run + 16 + 4 * g});
  }
  groups.push_back({96, 8, 104});
  for (const Group& g : groups) {
    for (size_t r = 0; r < g.rates; ++r) {
      const uint8_t* t = ShdslTemplateIndex[112 + g.first + r];
      EXPECT_EQ(0, std::memcmp(t, ShdslTemplateIndex[112 + g.twoPair + r], kCableBlockSize)) << g.first + r;
      // The template before rate 0 is not a lower rate of this group, so the comparison starts at
      // 1. Row 4 is the last of the five SHDSL rows.
      if (r > 0) {
        EXPECT_LT(Cell(t, kColLoss, 4), Cell(ShdslTemplateIndex[112 + g.first + r - 1], kColLoss, 4));
      }
    }
  }
  // The ADSL budget falls with the downstream rate in the same way.
  EXPECT_GT(Cell(CableTemplates[FindCableTemplate("ADSL2+ DT 448 KBPS")], kColLoss, 5),
            Cell(CableTemplates[FindCableTemplate("ADSL2+ DT 17696 KBPS")], kColLoss, 5));
}

}  // namespace
}  // namespace pareditor
