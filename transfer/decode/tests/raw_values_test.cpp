/*
 * Checks how big-endian raw words of a result record become numbers. Some readers give the same
 * word a different meaning depending on the family in CurrentRecord, which is global, so a test
 * calls SetRecord before it reads.
 */
#include "transfer/decode/raw_values.h"

#include <gtest/gtest.h>

#include "common/byte_order.h"
#include "transfer/record/result_record.h"

namespace transfer {
namespace {

class RawValuesTest : public ::testing::Test {
 protected:
  void SetUp() override { InitResultRecord(); }
  void SetRecord(ResultFamily family, AutoTestType type) {
    CurrentRecord[rec::kFamily] = static_cast<uint8_t>(family);
    CurrentRecord[rec::kKind] = static_cast<uint8_t>(type);
  }
  // Every call overwrites the same two bytes, so the pointer has to be used before the next call.
  const uint8_t* Word(int16_t value) {
    common::WriteU16BE(word_, static_cast<uint16_t>(value));
    return word_;
  }
  uint8_t word_[2];
};

TEST_F(RawValuesTest, NoValueReadsAsThePartsSay) {
  SetRecord(ResultFamily::Auto, AutoTestType::Dsl1);
  EXPECT_DOUBLE_EQ(ReadHundredths(Word(NoValue)), -200.0);
  EXPECT_DOUBLE_EQ(ReadLossHundredths(Word(NoValue)), 0.0);
  EXPECT_FLOAT_EQ(ReadHundredthsOrNoValue(Word(NoValue)), -20000.0f);
  EXPECT_FLOAT_EQ(ReadHundredthsOrNoValue(Word(-1234)), -12.34f);
  EXPECT_DOUBLE_EQ(ReadLevelHundredths(Word(NoValue)), -200.0);
  SetRecord(ResultFamily::OldAuto, AutoTestType::Dsl1);
  EXPECT_DOUBLE_EQ(ReadLevelHundredths(Word(NoValue)), 200.0);
  EXPECT_DOUBLE_EQ(ReadLossHundredths(Word(NoValue)), 200.0);
  SetRecord(ResultFamily::Single, AutoTestType::None);
  EXPECT_DOUBLE_EQ(ReadLossHundredths(Word(NoValue)), 200.0);
  EXPECT_TRUE(IsAbsentValue(ReadHundredths(Word(NoValue))));
  EXPECT_TRUE(IsAbsentValue(ReadLossHundredths(Word(NoValue))));
  // The end-of-list marker is a different value and must not pass for a missing reading.
  EXPECT_FALSE(IsAbsentValue(ReadHundredths(Word(ListEndValue))));
}

TEST_F(RawValuesTest, LossesChangeSignOutsideCurrentAutomaticRecords) {
  SetRecord(ResultFamily::Single, AutoTestType::None);
  EXPECT_DOUBLE_EQ(ReadLossHundredths(Word(-550)), 5.5);
  // After the change of sign 550 would be -5.5; a negative loss is cut to 0.
  EXPECT_DOUBLE_EQ(ReadLossHundredths(Word(550)), 0.0);
  SetRecord(ResultFamily::Auto, AutoTestType::Uk);
  EXPECT_DOUBLE_EQ(ReadLossHundredths(Word(-550)), -5.5);
  EXPECT_DOUBLE_EQ(ReadTenths(Word(-15)), -1.5);
  EXPECT_DOUBLE_EQ(ReadUnsignedValue(Word(-1)), 65535.0);
  EXPECT_DOUBLE_EQ(ReadSignedValue(Word(-1)), -1.0);
  EXPECT_EQ(ReadRawWord(Word(0x1234)), 0x1234);
}

TEST_F(RawValuesTest, ImpedanceAndFilterCodes) {
  // Code 5 takes the user's impedance from the record, which is why 470 is stored first; codes
  // outside the table give 0.
  common::WriteU16BE(&CurrentRecord[rec::kUserImpedance], 470);
  const uint16_t impedances[] = {100, 120, 135, 150, 600, 470, 0};
  for (int code = 0; code <= 6; ++code) EXPECT_EQ(LineImpedanceFromCode(Word(static_cast<int16_t>(code))), impedances[code]);
  EXPECT_EQ(LineImpedanceFromCode(Word(-1)), 0);
  EXPECT_EQ(FilterIndexFromCode(Word(9)), 9);
  EXPECT_EQ(FilterIndexFromCode(Word(100)), 10);
  // Code 10 is not a valid way to reach index 10, which only code 100 selects; unknown codes give
  // 255.
  EXPECT_EQ(FilterIndexFromCode(Word(10)), 255);
}

}  // namespace
}  // namespace transfer
