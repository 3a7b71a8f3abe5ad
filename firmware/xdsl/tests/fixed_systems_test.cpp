/*
 * Checks how choosing a system with fixed data fills the parameter and limit images. The tests
 * call a runner or a load function, leave a runner's program screen with Esc, and read the images
 * back as little-endian 16-bit words. The images are globals that keep their bytes from one call
 * to the next, so some tests fill them with a pattern first, which tells written bytes from
 * untouched ones.
 */
#include "firmware/xdsl/fixed_systems.h"

#include <cstring>
#include <vector>

#include "common/byte_order.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/xdsl/catalogue_tables.h"
#include "firmware/xdsl/system_catalogue.h"
#include "firmware/xdsl/test_sequence.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware::testing {
namespace {

// Offsets are in bytes, so neighbouring parameters lie 2 apart.
std::int32_t Param(std::size_t offset) { return common::ReadS16LE(AutoParamsImage + auto_params::kSystemParams + offset); }
// A row is one 16-bit word: row 5 lies 10 bytes after the start of its column.
std::int32_t Limit(std::size_t column, int row) {
  return common::ReadS16LE(AutoLimitsImage + column + 2 * static_cast<std::size_t>(row));
}
std::vector<std::int32_t> LimitColumn(std::size_t column) {
  std::vector<std::int32_t> v;
  for (int i = 0; i < 12; ++i) v.push_back(Limit(column, i));
  return v;
}

class FixedSystemsTest : public FirmwareScreenTest {
 protected:
  // Runs a runner whose program screen is left with Esc at once.
  template <typename Runner>
  void RunAndLeave(Runner runner) {
    // The key is queued before the call, because the runner comes back only once its screen is
    // left. Its time counts from now, as one test runs several runners on the same clock.
    Keys(host.NowMs() + 300, {kKeyEsc});
    runner();
  }
};

TEST_F(FixedSystemsTest, EachRunnerWritesItsKindSystemAndLimits) {
  // lastRow is the index of the last breakpoint in use. For the two-pair CAP system it is 5, so
  // there are six breakpoints, the sixth is 260, and row 6 must read 0.
  struct Case {
    std::uint8_t (*runner)();
    std::uint8_t kind;
    std::int32_t code, name, bitrate, low, high, margin, impedance, filter;
    std::int32_t firstFrequency, lastFrequency, lastRow;
  } const cases[] = {
      {RunHdslOnePair2B1Q, 2, 2, kTextHdsl1Pair2B1Q, 2320, 0, 485, 300, 2, 5, 20, 490, 7},
      {RunHdslOnePairCap, 2, 2, kTextHdsl1PairCap, 2320, 33, 420, 300, 2, 5, 30, 420, 7},
      {RunHdslTwoPair2B1Q, 3, 3, kTextHdsl2Pair2B1Q, 1168, 0, 292, 300, 2, 4, 20, 300, 6},
      {RunHdslTwoPairCap, 3, 3, kTextHdsl2PairCap, 1168, 22, 255, 300, 2, 4, 20, 260, 5},
      {RunIsdnBasicRate, 2, 2, kTextIsdnBasicRate, 160, 10, 50, 300, 2, 2, 10, 49, 4},
      {RunIsdnPrimaryRate, 3, 3, kTextIsdnPrimaryRate, 2048, 0, 2048, 600, 1, 7, 40, 2080, 6},
      {RunModemV26, 6, 6, kTextPotsOr, 240, 300, 3500, 300, 4, 0, 300, 3500, 4},
      {RunModemV17, 6, 6, kTextFaximileModem, 1440, 600, 3000, 300, 4, 0, 600, 2900, 4},
      {RunModemV92, 6, 6, kTextAnalogue, 5600, 0, 4000, 0, 4, 0, 200, 3800, 4},
  };
  for (const Case& c : cases) {
    // With the fill, a word the runner fails to write reads 0x3333 or 0x4444 instead of passing on
    // the previous case's value.
    std::memset(AutoParamsImage, 0x33, sizeof AutoParamsImage);
    std::memset(AutoLimitsImage, 0x44, sizeof AutoLimitsImage);
    RunAndLeave(c.runner);
    EXPECT_EQ(AutoEntryImage[auto_entry::kKind], c.kind) << c.name;
    EXPECT_EQ(std::vector<std::int32_t>({Param(0), Param(2), Param(8), Param(10), Param(12), Param(18), Param(20),
                                         Param(22), Param(24), Param(26)}),
              std::vector<std::int32_t>({c.code, c.name, c.bitrate, c.low, c.high, c.margin, c.impedance, c.filter,
                                         0, 0}))
        << c.name;
    EXPECT_EQ(AutoParamsImage[auto_params::kSystemParams + 28], 0x33) << "bytes +28 to +43 stay";
    EXPECT_EQ(AutoLimitsImage[cable_limits::kRuleCode], 3) << c.name;
    EXPECT_EQ(Limit(cable_limits::kFrequencies, 0), c.firstFrequency) << c.name;
    EXPECT_EQ(Limit(cable_limits::kFrequencies, c.lastRow), c.lastFrequency) << c.name;
    // The row after the last breakpoint must be written as well: a frequency of 0 ends the list,
    // and the fill would show here if the runner stopped at its last breakpoint.
    EXPECT_EQ(Limit(cable_limits::kFrequencies, c.lastRow + 1), 0) << c.name;
    EXPECT_EQ(Limit(cable_limits::kLossMaximum, c.lastRow + 1), kNoValue) << c.name;
    EXPECT_EQ(AutoLimitsImage[237], 0x44) << "bytes from +237 stay";
  }
  // The two-pair HDSL images carry their two-pair column at +173.
  RunAndLeave(RunHdslTwoPairCap);
  // The loop ended with another system's data in the images, hence the fresh run. Six values stand
  // beside the six breakpoints, and the rows after them are empty.
  EXPECT_EQ(LimitColumn(cable_limits::kNextMinimum),
            (std::vector<std::int32_t>{5280, 5250, 5200, 5100, 4800, 4650, kNoValue, kNoValue, kNoValue, kNoValue,
                                       kNoValue, kNoValue}));
  EXPECT_EQ(Limit(cable_limits::kBalanceMinimum, 5), 4250);
  EXPECT_EQ(Limit(cable_limits::kFextMinimum, 0), kNoValue);
}

// A voice runner writes over the same parameter image without clearing it first, so the 16 bytes
// from +28 to +43 outlive the change of system.
TEST_F(FixedSystemsTest, VoiceRunAfterAnAdslRowKeepsTheAdslTail) {
  DrawAdslSystemItem(0, &SystemCatalogue[kEntryAdslIsdn], &AdslRowLimits[kMenuAdslItu][0][5], 6144, 640, 1);
  // The copy has to be taken before the voice run, which works on the image in place.
  const std::vector<std::uint8_t> tail(AutoParamsImage + 4 + 28, AutoParamsImage + 4 + 44);
  RunAndLeave(RunModemV26);
  EXPECT_EQ(std::vector<std::uint8_t>(AutoParamsImage + 4 + 28, AutoParamsImage + 4 + 44), tail);
  EXPECT_EQ(Param(4), kTextModem);
  EXPECT_EQ(Param(6), kTextV26);
}

// The source has eight entries per column and the image twelve rows, so rows 8 to 11 have no
// source entry and the load itself must fill them.
TEST_F(FixedSystemsTest, FiveFrequencySourceLeavesTheLaterRowsEmpty) {
  const LimitSource source = {3,
                              {{300, 1000, 2000, 3000, 3500, 0, 0, 0},
                               {620, 710, 900, 1100, 1200, kNoValue, kNoValue, kNoValue},
                               {580, 300, 300, 300, 300, kNoValue, kNoValue, kNoValue},
                               {2400, 1600, 1100, 800, 700, kNoValue, kNoValue, kNoValue},
                               {4000, 4000, 4000, 4000, 4000, kNoValue, kNoValue, kNoValue}}};
  LoadSystemLimits(source);
  for (int row = 5; row < 12; ++row) {
    EXPECT_EQ(Limit(cable_limits::kFrequencies, row), 0) << row;
    for (std::size_t column : {cable_limits::kLossMaximum, cable_limits::kImpedanceMinimum,
                               cable_limits::kImpedanceMaximum, cable_limits::kBalanceMinimum})
      EXPECT_EQ(Limit(column, row), kNoValue) << row;
  }
  // Row 4 is the last breakpoint in use and must keep its own limit, here the fifth entry of the
  // source's fourth list.
  EXPECT_EQ(Limit(cable_limits::kImpedanceMaximum, 4), 700);
  EXPECT_EQ(common::ReadF32LE(AutoLimitsImage + cable_limits::kLoopResistanceMaximum), kNoFloat);
}

TEST_F(FixedSystemsTest, TestSequenceTakesItsImpedanceAndNoLimits) {
  SequenceImpedance = 4;
  // The fill proves that the zeros and kNoValue words below are written by the load and not left
  // over.
  std::memset(AutoParamsImage, 0x33, sizeof AutoParamsImage);
  LoadTestSequence();
  EXPECT_EQ(AutoEntryImage[auto_entry::kKind], 7);
  EXPECT_EQ(Param(0), 7);
  EXPECT_EQ(Param(20), 4);
  for (std::size_t at = 2; at <= 6; at += 2) EXPECT_EQ(Param(at), 0) << at;
  for (std::size_t at = 8; at <= 18; at += 2) EXPECT_EQ(Param(at), kNoValue) << at;
  EXPECT_EQ(std::vector<std::uint8_t>(AutoLimitsImage, AutoLimitsImage + kLimitImageSize),
            std::vector<std::uint8_t>(DefaultLimitImage.begin(), DefaultLimitImage.end()));
  // The program then puts the sequence's band over it.
  SequenceBand = 0;
  // The load left kNoValue at +12, so the 10000 read below can only come from this run, while the
  // impedance of 4 must survive it.
  RunAndLeave(RunTestSequence);
  EXPECT_EQ(Param(0), 7);
  EXPECT_EQ(Param(12), 10000);
  EXPECT_EQ(Param(20), 4);
}

}  // namespace
}  // namespace firmware::testing
