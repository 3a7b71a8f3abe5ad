/*
 * Checks the demo results that LoadDemoResults adds to the automatic result memory: how many fit,
 * what the directory entries hold, and what body, limits and parameters look like once
 * LoadAutoResult has brought a slot into its image buffers. A slot has to be loaded before the
 * images are read. Most values are read byte by byte as little-endian numbers at fixed offsets, so
 * the numbers here pin down the storage layout.
 */
#include "firmware/core/demo_results.h"

#include "common/byte_order.h"
#include "firmware/core/clock.h"
#include "firmware/core/tests/core_test_fixture.h"

namespace firmware::testing {
namespace {

using DemoResultsTest = CoreTest;

// Turns a bank and an offset within it into a pointer into the flash array.
const std::uint8_t* Flash(std::uint8_t bank, std::uint32_t offset) { return FlashMemory + bank * kFlashBankSize + offset; }

// A slot counts as used when its kind byte is not zero.
int UsedAutoSlots() {
  int used = 0;
  for (int n = 0; n < kAutoSlotRoom; ++n) used += AutoDirectory[n][auto_entry::kKind] != 0;
  return used;
}

TEST_F(DemoResultsTest, EachPowerOnAddsTenUntilTheMemoryIsFull) {
  LoadDemoResults();
  EXPECT_EQ(UsedAutoSlots(), 10);
  LoadDemoResults();
  EXPECT_EQ(UsedAutoSlots(), 20);
  EXPECT_EQ(AutoDirectory[10][auto_entry::kObjectName], 'C') << "slot 10 holds the first record again";
  LoadDemoResults();
  // The memory is full at 28 entries, so the third run stores 8 of its ten records, in slots 20 to
  // 27.
  EXPECT_EQ(UsedAutoSlots(), 28);
  EXPECT_EQ(AutoDirectory[27][auto_entry::kObjectName], 'S') << "the eighth record, STREET 14, is the last that fits";
}

TEST_F(DemoResultsTest, StoredEntriesSumToZeroAndCarryTheirTexts) {
  LoadDemoResults();
  for (int n = 0; n < kDemoResultCount; ++n) {
    // The kind byte alone is 10, so a sum of 0 means that the byte sum wraps and that the entry
    // holds a byte balancing the others.
    EXPECT_EQ(ByteSum(AutoDirectory[n], auto_entry::kSize), 0) << n;
    EXPECT_EQ(AutoDirectory[n][auto_entry::kKind], 10);
  }
  EXPECT_STREQ(reinterpret_cast<const char*>(AutoDirectory[5] + auto_entry::kProgramName), "ADSL 3000");
  EXPECT_STREQ(reinterpret_cast<const char*>(AutoDirectory[9] + auto_entry::kProgramName), "ADSL");
  EXPECT_STREQ(reinterpret_cast<const char*>(AutoDirectory[1] + auto_entry::kSystemName), "ADSL2+ >POTS FDD");
  // The start time is stored in the clock's own count of seconds, so SecondsToDate can decode it.
  ClockSeconds = common::ReadU32LE(AutoDirectory[0] + auto_entry::kStartTime);
  SecondsToDate();
  EXPECT_EQ(ClockFields.year, 2013u);
  EXPECT_EQ(ClockFields.month, 12u);
  EXPECT_EQ(ClockFields.day, 2u);
  EXPECT_EQ(ClockFields.hour, 9u);
}

TEST_F(DemoResultsTest, BodyZerosBecomeNoValueAndEmptyArraysTakeDefaults) {
  LoadDemoResults();
  // The loss words start at offset 14 with tone 1, so tone n lies at 14 + 2 * (n - 1): tone 100 at
  // 14 + 2 * 99.
  LoadAutoResult(0);  // ADSL on 500 m: tones 6..255
  EXPECT_EQ(common::ReadU16LE(AutoBodyImage + 14), kNoValueWord) << "tone 1 lies below the band";
  const std::int16_t lossTone100 = common::ReadS16LE(AutoBodyImage + 14 + 2 * 99);
  EXPECT_GT(lossTone100, 500);
  EXPECT_LT(lossTone100, 1500);
  EXPECT_EQ(common::ReadU16LE(AutoBodyImage + 14 + 2 * 300), kNoValueWord) << "tone 301 lies above ADSL";
  EXPECT_LT(common::ReadS16LE(AutoBodyImage + 1038), -9000);
  // Remote-end arrays measured, central-end arrays and unused points defaulted.
  EXPECT_NE(common::ReadS16LE(AutoBodyImage + 3086), 4800);
  // Point 44 of the first array holds its default, while point 0 above was measured.
  EXPECT_EQ(common::ReadS16LE(AutoBodyImage + 3086 + 2 * 44), 4800);
  const std::int16_t defaults[6] = {4800, 4300, 1000, 1010, 7200, 6800};
  // Six arrays of 176 bytes start at 3086. The odd ones keep their default from the first point
  // on; they end at 3086 + 6 * 176 = 4142, where the ten floats begin.
  for (int a = 1; a < 6; a += 2) EXPECT_EQ(common::ReadS16LE(AutoBodyImage + 3086 + a * 176), defaults[a]) << a;
  for (int f = 0; f < 10; ++f) EXPECT_EQ(common::ReadF32LE(AutoBodyImage + 4142 + 4 * f), -20000.0f);
}

TEST_F(DemoResultsTest, LimitsKeepSixBreakpointsWithBalanceMinima) {
  LoadDemoResults();
  LoadAutoResult(1);
  EXPECT_EQ(static_cast<std::int8_t>(AutoLimitsImage[cable_limits::kRuleCode]), 3);
  // These words start at the odd offset 5, so they are read through ReadS16LE and not through a
  // cast pointer.
  EXPECT_EQ(common::ReadS16LE(AutoLimitsImage + 5), 1);
  EXPECT_EQ(common::ReadS16LE(AutoLimitsImage + 5 + 2 * 5), 511);
  for (int w = 6; w <= 11; ++w) EXPECT_EQ(common::ReadS16LE(AutoLimitsImage + 5 + 2 * w), 0) << w;
  for (int i = 0; i < 6; ++i) EXPECT_EQ(common::ReadS16LE(AutoLimitsImage + cable_limits::kBalanceMinimum + 2 * i), 4000);
  // Byte 12 is the seventh word, the first after the six minima in use.
  EXPECT_EQ(common::ReadS16LE(AutoLimitsImage + cable_limits::kBalanceMinimum + 12), kNoValue);
  EXPECT_EQ(common::ReadS16LE(AutoLimitsImage + cable_limits::kReturnLossMinimum), kNoValue);
  EXPECT_EQ(common::ReadS16LE(AutoParamsImage + 4), 10);
  EXPECT_EQ(common::ReadS16LE(AutoParamsImage + 4 + 16), -365);
}

TEST_F(DemoResultsTest, SystemsAreRowsOfTheCatalogue) {
  // record: band plan, bit loads, margin, coding gain, line-standard code of
  // ADSL over POTS FDD, ADSL2+ over POTS FDD, ADSL2 over ISDN EC, ADSL2+ over ISDN FDD
  const struct {
    int record;
    std::int16_t downFirst, upFirst, downLast, upLast, bitDown, bitUp, margin, gain;
    std::uint8_t code;
  } rows[] = {{0, 33, 6, 255, 32, 12, 10, 600, 450, 155},
              {1, 33, 6, 511, 32, 15, 12, 600, 450, 153},
              {2, 33, 33, 255, 64, 15, 12, 600, 450, 154},
              {3, 65, 33, 511, 64, 15, 12, 600, 450, 153}};
  for (const auto& row : rows) {
    const std::uint8_t* p = DemoResultTable()[row.record].params.data();
    const std::int16_t expected[] = {row.downFirst, row.upFirst, row.downLast, row.upLast,
                                     row.margin,    row.margin,  row.bitDown,  row.bitUp,
                                     row.gain,      row.gain};
    // The ten words are not contiguous: indices 0 to 3 read offsets 8 to 14, and from index 4 on
    // four words are skipped, so the first margin is at 8 + 2 * 8 = 24.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(common::ReadS16LE(p + 8 + 2 * (i < 4 ? i : i + 4)), expected[i]) << row.record << " " << i;
    EXPECT_EQ(p[42], row.code) << row.record;
  }
}

TEST_F(DemoResultsTest, AFullMemoryStoresNothing) {
  // Kind 2 differs from the 10 that demo entries carry, so slots taken by other results must block
  // the store too.
  for (int n = 0; n < 28; ++n) AutoDirectory[n][auto_entry::kKind] = 2;
  LoadDemoResults();
  EXPECT_EQ(AutoDirectory[0][auto_entry::kObjectName], 0);
  EXPECT_EQ(*Flash(2, 14), 0);
}

}  // namespace
}  // namespace firmware::testing
