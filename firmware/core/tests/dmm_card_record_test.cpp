/*
 * Exercises the 128-byte DMM card record and the simulated insulation measurement.
 * UpdateDmmCardRecord is given the byte offset of a field, writes that field as text, stamps the
 * record with time and date and renews the sum in the last byte. The fixture fills the record with
 * 0xFF and sets a known clock, so a byte still at 0xFF shows that a write stayed out of it.
 */
#include <cmath>
#include <cstring>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "firmware/core/shell_state.h"
#include "firmware/core/tests/core_test_fixture.h"

namespace firmware::testing {
namespace {

class DmmCardRecordTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    std::memset(DmmCardRecord, 0xFF, sizeof DmmCardRecord);
    ClockFields = {2014, 1, 9, 10, 20, 30};
    SetClock();
  }
  // The last byte holds the sum of the 127 bytes before it and is not part of that sum.
  bool SumIsRight() const { return DmmCardRecord[127] == ByteSum(DmmCardRecord, 127); }
};

constexpr PanelKeyIndex kPanelF1 = 1;
constexpr PanelKeyIndex kPanelEnter = 23;
constexpr PanelKeyIndex kPanelStartStop = 27;

TEST_F(DmmCardRecordTest, FactorIsWrittenAsTextAndStamped) {
  UpdateDmmCardRecord(40, 1.2345);
  // Six characters and a zero byte are written; the eighth byte keeps its 0xFF, so the rest of the
  // field is not padded.
  EXPECT_EQ(std::memcmp(DmmCardRecord + 40, "1.2345\0\xFF", 8), 0);
  EXPECT_EQ(DmmCardRecord[48], 0xFF);
  EXPECT_EQ(common::ReadU32LE(DmmCardRecord + 24), RtcCounter);
  EXPECT_EQ(std::memcmp(DmmCardRecord + 28, "09.01.2014\0\xFF", 12), 0);
  EXPECT_EQ(DmmCardCalibrationDate, RtcCounter);
  EXPECT_STREQ(DmmCardDateText, "09.01.2014");
  EXPECT_TRUE(SumIsRight());
  EXPECT_TRUE(DmmCardRecordChanged);
}

TEST_F(DmmCardRecordTest, LongFactorTextFillsItsFieldOnly) {
  // 123456.5 has exactly 8 characters, so the field is filled without a terminating zero.
  UpdateDmmCardRecord(104, 123456.5);
  EXPECT_EQ(std::memcmp(DmmCardRecord + 104, "123456.5", 8), 0);
  EXPECT_EQ(DmmCardRecord[112], 0xFF);
  UpdateDmmCardRecord(96, 1e30);
  // The field at 96 ends at 103; byte 104 still holds the first character of the number written
  // above.
  EXPECT_EQ(DmmCardRecord[104], '1') << "a huge value stays in its 8 bytes";
}

TEST_F(DmmCardRecordTest, UnknownFieldOnlyRecomputesTheSum) {
  // Makes the stored sum stale, so the check below passes only if it is recomputed.
  DmmCardRecord[100] = 0x12;
  UpdateDmmCardRecord(16, 1.0);
  EXPECT_EQ(DmmCardRecord[24], 0xFF);
  EXPECT_EQ(DmmCardRecord[28], 0xFF);
  EXPECT_TRUE(SumIsRight());
  UpdateDmmCardRecord(44, 1.0);
  EXPECT_EQ(DmmCardRecord[24], 0xFF) << "44 is no factor field";
}

TEST_F(DmmCardRecordTest, IdentityAndCardType) {
  UpdateDmmCardRecord(0);
  EXPECT_EQ(std::memcmp(DmmCardRecord, "DMM1.0\0\xFF", 8), 0);
  EXPECT_STREQ(DmmCardIdentity, "DMM1.0");
  common::CopyText(DmmCardData.cardTypeText, "6483/A");
  UpdateDmmCardRecord(8);
  EXPECT_EQ(std::memcmp(DmmCardRecord + 8, "6483/A\0", 7), 0);
  EXPECT_EQ(DmmCardRecord[15], 0xFF);
}

TEST_F(DmmCardRecordTest, LongCardTypeStopsBeforeTheStamp) {
  common::CopyText(DmmCardData.cardTypeText, "6483/ABCDEFGHIJK");  // 16 characters
  UpdateDmmCardRecord(8);
  // The field covers bytes 8 to 23: 15 characters and the zero fit, and the K is dropped before
  // the time stamp at 24.
  EXPECT_EQ(std::memcmp(DmmCardRecord + 8, "6483/ABCDEFGHIJ\0", 16), 0);
  EXPECT_EQ(common::ReadU32LE(DmmCardRecord + 24), RtcCounter);
}

TEST_F(DmmCardRecordTest, ByteAccessIsCutAtTheImageEnd) {
  const std::uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Of the eight bytes from 124 on, four fit; the last one lands on 127.
  WriteDmmCardBytes(bytes, 8, 124);
  EXPECT_EQ(DmmCardRecord[127], 4);
  std::uint8_t out[8] = {};
  ReadDmmCardBytes(out, 8, 124);
  EXPECT_EQ(out[3], 4);
  EXPECT_EQ(out[4], 0);
  // This start lies past the image; the test asks no more than that the call returns.
  WriteDmmCardBytes(bytes, 8, 200);
}

TEST_F(DmmCardRecordTest, InsulationStepChargesTowardsItsEndValue) {
  EXPECT_EQ(MeasureDmmInsulationStep(1, 1), 1);
  // With 1 as second argument the reading is 1 - exp(-1.25) = 0.7135 of the end value, about
  // 7.088e6. With 10 the end value itself is expected, compared exactly.
  EXPECT_NEAR(BridgeValues[0], (1 - std::exp(-1.25)) * 9.934e6, 1.0);
  EXPECT_NEAR(BridgeValues[0], 7.08e6, 1e4);
  EXPECT_FLOAT_EQ(BridgeValues[3], 3.0f);
  EXPECT_EQ(MeasureDmmInsulationStep(1, 10), 1);
  EXPECT_EQ(BridgeValues[0], 9.934e6f);
  EXPECT_EQ(MeasureDmmInsulationStep(2, 10), 1);
  // Step 2 fills element 2 and step 3 element 1, so the step number can't serve as an index.
  EXPECT_EQ(BridgeValues[2], 3.3444e8f);
  EXPECT_EQ(MeasureDmmInsulationStep(3, 10), 1);
  EXPECT_EQ(BridgeValues[1], 3.3775e8f);
  EXPECT_FALSE(MeasLedOn());
  EXPECT_GE(host.NowMs(), 2000u);
}

TEST_F(DmmCardRecordTest, KeysEndTheStepWithTheirStatus) {
  struct Case {
    PanelKeyIndex key;
    int status;
  };
  const Case cases[] = {{kPanelStartStop, 3}, {kPanelF1, 7}, {25, 6}, {kPanelEnter, 8}};
  for (const Case& c : cases) {
    // A marker that no reading would give; it must survive a step ended by a key.
    BridgeValues[0] = -1.0f;
    host.ClickKey(host.NowMs() + 100, c.key);
    EXPECT_EQ(MeasureDmmInsulationStep(1, 5), c.status);
    EXPECT_EQ(BridgeValues[0], -1.0f) << "no reading taken";
    EXPECT_FALSE(MeasLedOn());
  }
  host.ClickKey(host.NowMs() + 100, 12);  // digit 3 is ignored
  EXPECT_EQ(MeasureDmmInsulationStep(1, 5), 1);
  EXPECT_GT(BridgeValues[0], 0.0f);
}

}  // namespace
}  // namespace firmware::testing
