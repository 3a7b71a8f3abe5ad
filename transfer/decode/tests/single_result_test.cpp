/*
 * Builds single-test records word by word, decodes each into a zeroed slot and compares the texts,
 * curve arrays and counts left there. Levels and losses are stored in hundredths and impedances in
 * tenths, while NoValue marks an absent value and ends a curve. Curve arrays in the slot count
 * from 1, and PointTexts and PointValues give the view the same data starting at point 1. The
 * expected numbers therefore pin down scaling, clamping, index shifts and the limits on counts
 * taken from the record.
 */
#include "transfer/decode/single_result.h"

#include <gtest/gtest.h>

#include <string>

#include "common/common_init.h"
#include "common/lang_text.h"
#include "transfer/decode/duration_text.h"
#include "transfer/decode/single_values.h"
#include "transfer/decode/tests/single_record.h"

namespace transfer {
namespace {

namespace sb = single_body;

class SingleResultTest : public ::testing::Test {
 protected:
  void SetUp() override { common::InitCommon(); }
};

TEST_F(SingleResultTest, OneValueTexts) {
  struct Case {
    const char* what;
    SingleRecord record;
    const char* value;
    const char* frequency;
  };
  // Value word 0 is scaled first and then held against the range of its test: -9530 is -95.3,
  // below -92, so the text becomes the limit with a "<" sign. The test frequency is in tenths of a
  // kHz, so 200 shows as 20; with the fine flag it is in Hz, and 1234 shows as 1.23. The impedance
  // limit depends on that frequency: 5120 is 512 ohm, which is shown at 5 kHz but cut to "> 400
  // Ohm" at 20 kHz.
  const Case cases[] = {
      {"level below the range", SingleRecord(10).Value(0, -9530).Word(sb::kTestFrequency, 10), "< -92 dBm", "1"},
      {"level above the range", SingleRecord(10).Value(0, 720), "> 6 dBm", "0"},
      {"relative level", SingleRecord(10).Value(0, -1234).Byte(sb::kLevelUnit, 1), "-12.3 dB", "0"},
      {"loss is stored as a negative level", SingleRecord(12).Value(0, -1234), "12.3 dB", "0"},
      {"loss past its range", SingleRecord(12).Value(0, -8300), "> 82 dB", "0"},
      {"balance past its range", SingleRecord(14).Value(0, -6300), "> 62 dB", "0"},
      {"crosstalk is negated", SingleRecord(22).Value(0, -10100), "101.0 dB", "0"},
      {"impedance at 20 kHz", SingleRecord(18).Value(0, 5120).Word(sb::kTestFrequency, 200), "> 400 Ohm", "20"},
      {"impedance at 5 kHz", SingleRecord(18).Value(0, 5120).Word(sb::kTestFrequency, 50), "512 Ohm", "5"},
      {"fine frequency in Hz", SingleRecord(16).Value(0, -500).Word(sb::kTestFrequency, 1234).Byte(sb::kFineFrequency, 1),
       "5.0 dB", "1.23"},
      {"noise below the range", SingleRecord(20).Value(0, -9300), "< -92 dBm", ""},
      {"impulse count has no unit", SingleRecord(21).Value(0, 37), "37", ""},
      {"an absent value has no text", SingleRecord(12).Value(0, NoValue), "", "0"},
  };
  for (const Case& c : cases) {
    auto slot = c.record.Decode();
    EXPECT_STREQ(slot->ValueText, c.value) << c.what;
    EXPECT_STREQ(slot->TestFrequencyText, c.frequency) << c.what;
  }
}

TEST_F(SingleResultTest, TimesAndThresholds) {
  // Impulse noise: 10 s set, 15 s already measured, 600 ohm.
  auto slot = SingleRecord(21)
                  .Word(sb::kMeasureTimeCode, 2)
                  .Value(2, 15)
                  .Word(sb::kImpedanceCode, 4)
                  .Word(sb::kThresholdLevel, static_cast<uint16_t>(-1000))
                  .Decode();
  // Time code 2 stands for 10 s. With 15 s already measured the difference is -5, which the
  // decoder raises to 0.
  EXPECT_EQ(slot->MeasureTime, 10);
  EXPECT_EQ(slot->TimeLeft, 0) << "never below 0";
  EXPECT_STREQ(slot->TimeLeftText, "0");
  EXPECT_STREQ(slot->TimeLeftUnit, "sec");
  EXPECT_STREQ(slot->ThresholdLevelText, "-10.0");
  // The voltage is in mV, referred to 775 mV at 0 dB across 600 ohm: 775 x 10^(-10/20) = 245.1.
  EXPECT_STREQ(slot->ThresholdVoltageText, "245.1");
  EXPECT_STREQ(slot->RefImpedanceText, "600");

  struct Case {
    uint16_t code, userImpedance, timeCode;
    const char* voltage;
    const char* duration;
    const char* unit;
  };
  // The threshold level stays 0 here, so the impedance alone sets the voltage. Code 5 takes the
  // user's impedance: 775 x sqrt(150 / 600) = 387.5, and a user impedance of 0 gives an empty
  // text. Code 7 has no voltage even with 600 in the user field. Time code 11 yields 0 sec rather
  // than a failure.
  for (const Case& c : {Case{5, 150, 10, "387.5", "30", "min"}, Case{5, 0, 11, "", "0", "sec"},
                        Case{7, 600, 6, "", "2", "min"}, Case{6, 0, 0, "775.0", "1", "sec"}}) {
    slot = SingleRecord(20)
               .Word(sb::kImpedanceCode, c.code)
               .Word(sb::kUserImpedance, c.userImpedance)
               .Word(sb::kMeasureTimeCode, c.timeCode)
               .Decode();
    EXPECT_STREQ(slot->ThresholdVoltageText, c.voltage) << c.code << "/" << c.userImpedance;
    EXPECT_STREQ(slot->MeasureTimeText, c.duration) << c.timeCode;
    EXPECT_STREQ(slot->MeasureTimeUnit, c.unit) << c.timeCode;
  }
}

TEST_F(SingleResultTest, DurationText) {
  struct Case {
    int seconds;
    const char* number;
    const char* unit;
  };
  // From 60 s on the number is in minutes, rounded up: 61 s already reads 2 min.
  for (const Case& c : {Case{59, "59", "sec"}, Case{60, "1", "min"}, Case{61, "2", "min"}, Case{0, "0", "sec"}}) {
    char number[8];
    const char* unit = nullptr;
    FormatDuration(c.seconds, number, sizeof number, &unit);
    EXPECT_STREQ(number, c.number) << c.seconds;
    EXPECT_STREQ(unit, c.unit) << c.seconds;
  }
}

TEST_F(SingleResultTest, StepCodeSevenSkipsTheFirstPoint) {
  // Insertion loss swept in 0.1 kHz steps up to 160 kHz: five points.
  auto slot = SingleRecord(13)
                  .Word(rec::kMaxFrequency, 160)
                  .Word(sb::kSweepStepCode, 7)
                  .Value(1, -100)
                  .Value(2, -200)
                  .Value(3, -300)
                  .Value(4, -400)
                  .Value(5, NoValue)
                  .Decode();
  // Word 1 is dropped, so words 2 to 4 become points 1 to 3 and the count is one less than the
  // values present. The sign is turned as well: -200 in word 2 gives the loss 2.0 at point 1.
  EXPECT_EQ(slot->PointCount, 3);
  EXPECT_FLOAT_EQ(slot->YValues[1], 2.0f);
  EXPECT_FLOAT_EQ(slot->YValues[3], 4.0f);
  // The absent value in word 5 lands one place behind the last point as -20000, so code walking
  // the curve must stop at PointCount.
  EXPECT_FLOAT_EQ(slot->YValues[4], -20000.0f);
  EXPECT_STREQ(slot->XTexts[1], "0.2") << "the record's point 2";
  EXPECT_STREQ(slot->YTexts[1], "2.0");
  EXPECT_STREQ(PointTexts(slot->YTexts), "2.0") << "element 0 is point 1";
  EXPECT_FLOAT_EQ(PointValues(slot->XValues)[0], 0.2f);
}

TEST_F(SingleResultTest, SweepsAndSpectra) {
  // Step code 9: 381 points from word 20 on, two decimals on the axis.
  auto slot = SingleRecord(19).Word(sb::kSweepStepCode, 9).Values(20, 22, 6000).Value(23, NoValue).Decode();
  // Words 20 to 22 give points 1 to 3, and word 23 ends the curve. Word 21 is point 2, at 21 x
  // 0.01 = 0.21 kHz.
  EXPECT_EQ(slot->PointCount, 3);
  EXPECT_STREQ(slot->XTexts[2], "0.21");
  EXPECT_STREQ(slot->YTexts[1], "600");

  // Ten frequencies as pairs: kHz from Hz, the first absent value ends.
  slot = SingleRecord(11).Byte(sb::kFrequencyPairs, 1).Value(0, 1500).Value(1, -1000).Value(2, 3000)
             .Value(3, NoValue).Decode();
  // The second pair has a frequency in word 2 but no value in word 3, so it does not count.
  EXPECT_EQ(slot->PointCount, 1);
  EXPECT_STREQ(slot->XTexts[1], "1.5");
  EXPECT_STREQ(slot->YTexts[1], "-10.0");

  // Spectrum in dBm/Hz, span 1, resolution 0: 1 kHz bandwidth, -30 dB.
  slot = SingleRecord(24)
             .Word(sb::kSpanCode, 1)
             .Word(sb::kSpanStart, 4)
             .Byte(sb::kLevelUnit, 2)
             .Byte(sb::kDetectorMode, 1)
             .Value(1, -5000)
             .Value(2, -4000)
             .Value(3, NoValue)
             .Decode();
  EXPECT_EQ(slot->PointCount, 2);
  // The correction to 1 Hz is -10 x log10(1000) = -30 dB for the 1 kHz bandwidth. It is added to
  // each measured point, so -50 becomes -80.
  EXPECT_FLOAT_EQ(slot->RbwCorrection, -30.0f);
  EXPECT_FLOAT_EQ(slot->YValues[1], -80.0f);
  EXPECT_FLOAT_EQ(slot->YValues[2], -70.0f);
  EXPECT_FLOAT_EQ(slot->YValues[3], -20000.0f) << "the absent end is not corrected";
  EXPECT_STREQ(slot->RbwText, "1");
  EXPECT_STREQ(slot->RbwUnit, "kHz");
  EXPECT_FLOAT_EQ(slot->XValues[1], 5.0f) << "the axis starts at the span start";
  EXPECT_STREQ(slot->XTexts[2], "6");
  // The peak is searched in the corrected curve: point 2 holds -40 - 30 = -70, and its place on
  // the axis is 4 + 2 = 6.
  EXPECT_STREQ(slot->PeakFrequencyText, "6");
  EXPECT_STREQ(slot->PeakValueText, "-70.0");

  // A reference curve from word 241 on.
  slot = SingleRecord(24).Word(sb::kSpanCode, 0).Byte(sb::kReferenceFlag, 1).Value(1, -2000).Value(241, -2500)
             .Value(2, NoValue).Decode();
  // Reference point i comes from word 240 + i, so word 241 is point 1. It is read although the
  // measured curve already ends at word 2.
  EXPECT_EQ(slot->RefCurve.Present, 1u);
  EXPECT_STREQ(slot->RefCurve.Texts[1], "-25.0");

  // The first of equal maxima of a noise spectrum.
  slot = SingleRecord(26).Value(1, -3000).Value(2, -1000).Value(3, -1000).Value(4, NoValue).Decode();
  // Points 2 and 3 tie at -10.0. The earlier one is kept, so the search may replace its maximum
  // only on a strictly greater value.
  EXPECT_STREQ(slot->PeakFrequencyText, "20");
}

TEST_F(SingleResultTest, CountsFromTheRecordStayInsideTheSlot) {
  struct Case {
    const char* what;
    SingleRecord record;
    int points;
  };
  // Words 1 to 503 are filled without an absent value, so nothing in the data ends the curve and
  // only the decoder's own limits do. 65535 is the largest sweep end the field can hold, and the
  // count still stops at 502. With a reference curve, point i also needs word 240 + i; the last
  // word is 503, which leaves 503 - 240 = 263 points.
  const Case cases[] = {
      {"sweep end far past the text cells", SingleRecord(13).Word(rec::kMaxFrequency, 65535).Values(1, 503, -100),
       502},
      {"spectrum span 3 at the highest frequency",
       SingleRecord(24).Word(sb::kSpanCode, 3).Word(rec::kMaxFrequency, 65535).Values(1, 503, -100), 502},
      {"span 3 with a reference reads no word past the body",
       SingleRecord(24).Word(sb::kSpanCode, 3).Word(rec::kMaxFrequency, 65535).Byte(sb::kReferenceFlag, 1)
           .Values(1, 503, -100),
       263},
      {"a span code above 4 reads no points", SingleRecord(24).Word(sb::kSpanCode, 5).Values(1, 503, -100), 0},
      {"a first absent value gives no points", SingleRecord(26).Value(1, NoValue), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.record.Decode()->PointCount, c.points) << c.what;

  // An RBW index past the table takes its empty first row.
  auto slot = SingleRecord(24).Word(sb::kSpanCode, 5).Word(sb::kResolutionCode, 0).Decode();
  EXPECT_STREQ(slot->RbwText, " ");
  // The unit is a null pointer here, not an empty string, so code that shows it has to allow for
  // that.
  EXPECT_EQ(slot->RbwUnit, nullptr);
  EXPECT_FLOAT_EQ(slot->RbwCorrection, 0.0f);
}

TEST_F(SingleResultTest, LoadCoilOnlyOnFiftyPoints) {
  // Code 25 reads up to 56 points at 2200 kHz; 2000 ohm (above the cap)
  // everywhere else.
  auto coil = [](int points, int a, int b, int c) {
    // Samples are in tenths of an ohm, hence the factor 10 on a, b and c. The absent value right
    // after the fill makes the point count equal to points, and the three samples must be written
    // after the fill because they replace points 10 to 12.
    SingleRecord record(25);
    record.Word(rec::kMaxFrequency, 2200).Values(1, points, 20000).Value(points + 1, NoValue);
    record.Value(10, a * 10).Value(11, b * 10).Value(12, c * 10);
    return record.Decode()->CoilDetected;
  };
  // With values capped at 1600 the curve drops to 1500 at point 10 and climbs back in two steps of
  // 50, which counts as a coil. The next two calls repeat the same shape with one point more and
  // one less.
  EXPECT_EQ(coil(50, 1500, 1550, 1600), 1u);
  EXPECT_EQ(coil(51, 1500, 1550, 1600), 0u) << "only exactly 50 points";
  EXPECT_EQ(coil(49, 1500, 1550, 1600), 0u);
  EXPECT_EQ(coil(50, 1550, 1590, 1700), 0u) << "1700 counts as 1600: a step of 10";
}

TEST_F(SingleResultTest, GroupDelayKeepsDelaysFortyAfterTheLosses) {
  SingleRecord record(27);
  // Losses go to words 0 to 35 and delays to words 40 to 75; the words between stay 0. Losses are
  // in hundredths and delays in thousandths, so the delay 500 of point 2 reads 0.500.
  for (int i = 1; i <= 36; ++i) record.Value(i - 1, 100 * i).Value(i + 39, 250 * i);
  auto slot = record.Decode();
  EXPECT_EQ(slot->PointCount, 36);
  EXPECT_STREQ(slot->XTexts[1], "0.2");
  EXPECT_STREQ(slot->YTexts[2], "2.0");
  EXPECT_STREQ(slot->YTexts[42], "0.500");
  // PointTexts starts at point 1, so 40 cells further is slot element 41. The offset is multiplied
  // by the cell size because the pointer steps in characters.
  EXPECT_STREQ(PointTexts(slot->YTexts) + 40 * sizeof(ValueCell), "0.250") << "view element 40: delay of point 1";

  // A point needs both its loss and its delay. The loss of point 36 is still there, yet the count
  // falls to 35.
  record.Value(40 + 35, NoValue);  // the delay of point 36
  EXPECT_EQ(record.Decode()->PointCount, 35);
}

TEST_F(SingleResultTest, MicroInterruptionHeader) {
  struct Case {
    uint16_t minutes;
    uint32_t elapsed;
    const char* time;
    const char* unit;
    const char* left;
    const char* relative;
    const char* errored;
  };
  // Elapsed time is in units of 0.1 ms, so 6000000 is 600 s and leaves 35 of 45 minutes. The
  // relative duration is 300 / 6000000 = 5.00E-05, and the errored share is 30 s / 600 s = 5.0 %.
  // An elapsed time of 0 gives zeros instead of a division. In the third row 70 s exceed the set
  // minute and the time left stays at 0; in the last, 30 errored seconds in 20 s would be 150 %
  // and are held at 100.
  const Case cases[] = {
      {90, 0, "1", "hour", "01:30:00", "0.00E+00", "0.0 %"},
      {45, 6000000, "45", "min", "00:35:00", "5.00E-05", "5.0 %"},
      {1, 700000, "1", "min", "00:00:00", "4.29E-04", "42.9 %"},
      {2, 200000, "2", "min", "00:01:40", "1.50E-03", "100.0 %"},
  };
  for (const Case& c : cases) {
    auto slot = SingleRecord(28)
                    .Word(sb::kBreakDuration, c.minutes)
                    .Word(sb::kBreakTestSignal, 1024)
                    .Word(sb::kBreakThreshold, 1000)
                    .Word(sb::kBreakRefLevel, static_cast<uint16_t>(-1234))
                    .Byte(sb::kBreakImpedanceCode, 4)
                    .Long(sb::kBreakElapsed, c.elapsed)
                    .Long(sb::kBreakTotalTime, 300)
                    .Long(sb::kBreakErroredSeconds, 30)
                    .Long(sb::kBreakCounts + 4 * 2, 17)
                    .Long(sb::kBreakIntervalRecords + 4 * 239, 0x00010002)
                    .Decode();
    const BreakBlock& b = slot->Break;
    // The set time is cut to whole hours once it is shown in hours, so 90 minutes read "1", while
    // the time left keeps the full 01:30:00.
    EXPECT_STREQ(b.MeasTimeText, c.time) << c.minutes;
    EXPECT_STREQ(b.MeasTimeUnit, c.unit) << c.minutes;
    EXPECT_STREQ(b.BreakTimeLeftText, c.left) << c.minutes;
    EXPECT_STREQ(b.RelDurationText, c.relative) << c.minutes;
    EXPECT_STREQ(b.ErroredSecText, c.errored) << c.minutes;
    EXPECT_STREQ(b.TestSignalText, "10");
    EXPECT_STREQ(b.BreakThresholdText, "10");
    EXPECT_STREQ(b.RefLevelText, "-12.3");
    EXPECT_STREQ(b.BreakImpedanceText, "600");
    EXPECT_STREQ(b.CategoryTotals[2].Text, "17");
    // Each interval record is two big-endian words with the low one first: 0x00010002 holds w0 = 1
    // and w1 = 2, giving 1 + 2 x 65536.
    EXPECT_EQ(b.IntervalWords[239], 0x00020001u) << "w0 + 65536 x w1";
  }
}

}  // namespace
}  // namespace transfer
