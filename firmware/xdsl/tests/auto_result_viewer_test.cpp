/*
 * Tests the result side of the automatic test: bit rate prediction, verdicts, the result list,
 * curve pages, value tables and graph drawing. A test builds its record in the shared
 * AutoEntryImage, AutoParamsImage, AutoLimitsImage and AutoBodyImage, then either calls a function
 * directly and reads the globals or the display, or queues keys and probes and runs a screen until
 * the keys have left it. ShownStepCode and StepCurveA tell which curve is on show, and the text
 * log collects what is printed until a test clears it. The record has to be complete before the
 * call that reads it.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "common/byte_order.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/stored_results.h"
#include "firmware/bridge/dmm_auto_test.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/text_log.h"
#include "firmware/xdsl/auto_result_viewer.h"
#include "firmware/xdsl/auto_test_program.h"
#include "firmware/xdsl/bitrate_prediction.h"
#include "firmware/xdsl/curve_readout.h"
#include "firmware/xdsl/result_graph_pages.h"

namespace firmware::testing {
namespace {

class AutoResultViewerTest : public FirmwareScreenTest {
 protected:
  static void SetParam(std::size_t offset, std::int32_t value) {
    common::WriteU16LE(AutoParamsImage + auto_params::kSystemParams + offset, static_cast<std::uint16_t>(value));
  }
  // The offset counts bytes, so word k of a curve that starts at 14 is at 14 + 2k.
  static void SetWord(std::size_t offset, std::int32_t value) {
    common::WriteU16LE(AutoBodyImage + offset, static_cast<std::uint16_t>(value));
  }
  // An ADSL record whose tones 1..tones carry far more than maxBits each:
  // loss 0 dB, noise -140 dBm per tone.
  static void CleanAdslLine(int tones, int maxBits, std::uint8_t standard = 0) {
    // The kind is fixed to 10 here, so a test for another kind has to change it after this call.
    // The margin at offset 24 is not written, and tests that depend on it set it themselves.
    AutoEntryImage[auto_entry::kKind] = 10;
    SetParam(0, 10);
    SetParam(8, 1);
    SetParam(10, 1);
    SetParam(12, tones);
    SetParam(14, 0);
    SetParam(16, -365);
    SetParam(28, maxBits);
    AutoParamsImage[auto_params::kSystemParams + 42] = standard;
    // Word 0 belongs to tone 1, so word k is tone k + 1 and the last word written is tone 511.
    for (int k = 0; k < 511; ++k) {
      SetWord(14 + 2 * static_cast<std::size_t>(k), 0);
      SetWord(1038 + 2 * static_cast<std::size_t>(k), -14000);
    }
  }

  // The record's form for the list: short or long, with DMM values or none.
  static void ListRecord(std::uint8_t kind, bool shortForm, bool dmm, std::uint8_t lineFlag = 0) {
    AutoEntryImage[auto_entry::kKind] = kind;
    AutoEntryImage[auto_entry::kLineFlag] = lineFlag;
    // Kinds 1 and 10 keep their return loss and DMM values at other offsets than the one-pair and
    // two-pair kinds.
    const bool adsl = kind == 1 || kind == 10;
    const std::size_t returnLoss = adsl ? 3086 : 674, slaveReturnLoss = adsl ? 3262 : 784;
    // kNoValue at the head of both return loss curves gives the short list. A 0 there counts as a
    // value and gives the long one.
    for (const std::size_t at : {returnLoss, slaveReturnLoss}) SetWord(at, shortForm ? kNoValue : 0);
    common::WriteF32LE(AutoBodyImage + (adsl ? auto_body::kAdslDmmFloats : 2434), dmm ? 1.0f : kNoFloat);
  }
  // The page code Enter opens after the moves on the list of a stored
  // result; 99 when no curve page opened (the DMM page).
  std::uint8_t Opened(std::initializer_list<std::uint8_t> moves) {
    // Set beforehand because a page that is no curve leaves ShownStepCode alone, and the code of
    // the previous case would be returned instead.
    ShownStepCode = 99;
    std::uint8_t opened = 0;
    // The host clock runs on from one call to the next, so all times are taken relative to NowMs.
    const std::uint64_t at = host.NowMs() + 500;
    Keys(at, moves);
    // Keys are counted at 150 ms each: after six moves Enter comes 900 ms after the first of them.
    const std::uint64_t enter = at + 150 * moves.size();
    Keys(enter, {kKeyEnter});
    host.At(enter + 1000, [&] { opened = ShownStepCode; });
    // One Esc leaves the page and the other leaves the list, which lets ShowAutoTestResult return.
    Keys(enter + 1200, {kKeyEsc, kKeyEsc});
    ShowAutoTestResult(0);
    return opened;
  }
  static std::string Text(TextId id) {
    char buffer[64];
    GetTextById(id, buffer, sizeof buffer);
    return buffer;
  }
  // True if the text was printed anywhere since the last clear, whatever its position.
  bool Logged(TextId id) const { return !texts.Find(Text(id)).empty(); }
  // Cases that look for a text clear this log first, so that output of an earlier case cannot
  // satisfy them.
  headless::TextLog texts;
};

TEST_F(AutoResultViewerTest, DownstreamRateRoundsTheBitTotalToTheNearest32Kbps) {
  // A bit counts 4 kbps. 25 tones of 4 bits give 400 kbps or 12.5 steps of 32, which go up to 13
  // and 416; 99 bits give 396 or 12.375 steps, which go down to 12 and 384.
  struct Case {
    int tones, maxBits;
    std::uint8_t standard;
    std::int16_t rate;
    const char* what;
  } cases[] = {
      {25, 4, 0, 416, "100 bits give 400, rounded up to 416"},
      {33, 3, 0, 384, "99 bits give 396, rounded down to 384"},
      {25, 4, 147, 384, "the line standard 147 rounds 400 down"},
      {40, 1, 0, 0, "a tone of one bit carries none"},
  };
  for (const Case& c : cases) {
    CleanAdslLine(c.tones, c.maxBits, c.standard);
    PredictAdslDown(0);
    EXPECT_EQ(PredictedRateDown[0], c.rate) << c.what;
  }
}

TEST_F(AutoResultViewerTest, UnmeasuredTonesAndAZeroFirstToneCarryNoBits) {
  CleanAdslLine(25, 4);
  // Word 3 is tone 4, which leaves 24 tones of 4 bits.
  SetWord(14 + 2 * 3, kNoValue);
  PredictAdslDown(0);
  EXPECT_EQ(TotalBitsDown, 96) << "tone 4 was not measured";
  CleanAdslLine(25, 4);
  SetParam(8, 0);
  PredictAdslDown(0);
  EXPECT_EQ(TotalBitsDown, 100) << "a first tone of 0 starts at tone 1";
  // The run before this one predicted a real rate, so a 0 now also shows that the old rate is not
  // kept.
  for (int k = 0; k < 511; ++k) SetWord(14 + 2 * static_cast<std::size_t>(k), kNoValue);
  PredictAdslDown(0);
  EXPECT_EQ(PredictedRateDown[0], 0) << "a run whose loss step returned nothing predicts nothing";
}

TEST_F(AutoResultViewerTest, OnePairRatesFollowTheRateRule) {
  AutoEntryImage[auto_entry::kKind] = 2;
  SetParam(8, 2048);
  SetParam(10, 10);
  SetParam(12, 1100);
  SetParam(14, 1350);
  SetParam(26, 0);
  SetWord(auto_body::kBandWord, 2000);
  // The loss climbs from 1000 to 3700, 10 to 37 dB, over the 55 points, against a flat noise word
  // of -9000.
  for (int i = 0; i < 55; ++i) {
    SetWord(14 + 2 * static_cast<std::size_t>(i), 1000 + 50 * i);
    SetWord(234 + 2 * static_cast<std::size_t>(i), -9000);
  }
  // The rule is stored as an unsigned byte, so -1 becomes 255 and has to be read back as signed.
  // The messages use int(rule) because a signed 8-bit value would be streamed as a character.
  for (const std::int8_t rule : {-1, -2, 0}) {
    AutoLimitsImage[cable_limits::kRuleCode] = static_cast<std::uint8_t>(rule);
    PredictDslBitrate(0, 0);
    const auto rate = static_cast<std::int32_t>(DslPredictedRate[0][0]);
    EXPECT_GT(rate, 0) << int(rule);
    // Under rules -1 and -2 a rate lies 8 above a multiple of 64, such as 2312 = 36 x 64 + 8. Rule
    // 0 only needs a multiple of 8.
    if (rule != 0)
      EXPECT_EQ(rate % 64, 8) << int(rule);
    else
      EXPECT_EQ(rate % 8, 0);
  }
  // A lowest frequency above the curve's points keeps the sums inside them.
  SetParam(10, 2000);
  AutoLimitsImage[cable_limits::kRuleCode] = static_cast<std::uint8_t>(-1);
  PredictDslBitrate(0, 0);
  EXPECT_EQ(DslPredictedRate[0][0], 0.0f);
}

TEST_F(AutoResultViewerTest, ListRowsFollowTheFormAndEnterOpensTheRowsPage) {
  struct Case {
    std::uint8_t kind;
    bool shortForm, dmm;
    std::initializer_list<std::uint8_t> moves;
    std::uint8_t page;
    const char* what;
  };
  const std::initializer_list<std::uint8_t> sixDown = {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown};
  // Moving up from row 0 lands on the last row, so the page that Enter opens tells where the list
  // ends.
  const Case cases[] = {
      {10, true, true, {kKeyUp}, 22, "a short ADSL list wraps from row 0 to row 4, no DMM row"},
      {10, false, true, {kKeyUp}, 99, "a long ADSL list with DMM values ends on the DMM row"},
      {10, false, false, {kKeyUp}, 25, "without DMM values it ends on the balance"},
      {2, false, true, sixDown, 99, "row 6 of a one-pair record is the DMM page"},
      {3, false, true, sixDown, 7, "row 6 of a two-pair record is FEXT"},
      {2, true, false, {kKeyUp}, 3, "a short one-pair list ends on the line capacity"},
  };
  for (const Case& c : cases) {
    // ListRecord comes second because CleanAdslLine sets the kind to 10 and would undo the kind of
    // the case.
    CleanAdslLine(25, 4);
    ListRecord(c.kind, c.shortForm, c.dmm);
    EXPECT_EQ(Opened(c.moves), c.page) << c.what;
  }
}

TEST_F(AutoResultViewerTest, UnsavedResultAsksBeforeLeavingAndSaveEndsTheQuestion) {
  CleanAdslLine(25, 4);
  ListRecord(10, false, false);
  bool asked = false;
  std::uint8_t opened = 0;
  Keys(500, {kKeyDown, kKeyDown, kKeyEsc});
  host.At(1200, [&] { asked = ShowsText(kTextUnsavedResults, 160, 100, Align::kCentred); });
  // F5 answers NO. Enter then opens the page of the row under the cursor, which shows whether the
  // cursor was kept.
  Keys(1300, {kKeyF5, kKeyEnter});
  host.At(2500, [&] { opened = ShownStepCode; });
  // The first Esc leaves the curve, the second brings the question back, and F2 answers it so that
  // the screen ends.
  Keys(2600, {kKeyEsc, kKeyEsc, kKeyF2});
  // The argument 1 marks the result as unsaved, whereas Opened passes 0 for a stored one.
  ShowAutoTestResult(1);
  EXPECT_TRUE(asked);
  EXPECT_EQ(opened, 21) << "NO returns to the list with the cursor on row 2";

  const int free = CountFreeAutoSlots();
  const std::uint64_t start = host.NowMs();
  // F1 starts the save and Enter confirms it, so the Esc at 3000 finds a record that is already
  // stored.
  Keys(start + 500, {kKeyF1});
  Keys(start + 1500, {kKeyEnter});
  Keys(start + 3000, {kKeyEsc});
  asked = false;
  // A screen that leaves at the Esc returns before this probe is due, which is why the clock is
  // checked as well.
  host.At(start + 3500, [&] { asked = ShowsText(kTextUnsavedResults, 160, 100, Align::kCentred); });
  Keys(start + 4000, {kKeyF2});  // would answer a question that must not come
  ShowAutoTestResult(1);
  EXPECT_EQ(CountFreeAutoSlots(), free - 1) << "SAVE stored the record";
  EXPECT_FALSE(asked);
  EXPECT_LT(host.NowMs(), start + 3500) << "after SAVE Esc leaves at once";
}

TEST_F(AutoResultViewerTest, MarginKeysNeedTheDebugFlagOnSystemTwelve) {
  struct Case {
    std::int32_t system;
    bool debug;
    std::int32_t margin;
  } cases[] = {{12, false, 600}, {12, true, 300}, {10, false, 300}};
  // Starting from 600, F6 and F5 together either bring the margin to 300 and show the MARGIN table
  // or have no effect. System 12 needs the debug flag for that, system 10 does not.
  for (const Case& c : cases) {
    CleanAdslLine(25, 4);
    SetParam(0, c.system);
    SetParam(24, 600);
    DebugFlag = c.debug ? 1 : 0;
    texts.clear();
    Keys(host.NowMs() + 300, {kKeyF6, kKeyF5});
    // Only a case that opens the table needs this extra Esc; in the other case it would already
    // leave the summary.
    if (c.margin == 300) Keys(host.NowMs() + 20000, {kKeyEsc});  // leaves the MARGIN table
    Keys(host.NowMs() + 21000, {kKeyEsc});
    ShowAutoTestSummary(20, 0, ToneSnrDown[0], ToneBitsDown[0]);
    EXPECT_EQ(common::ReadS16LE(AutoParamsImage + auto_params::kSystemParams + 24), c.margin) << c.system << c.debug;
    EXPECT_EQ(Logged(kTextBitrateDownTitle), c.margin == 300) << "MARGIN table, system " << c.system;
  }
}

TEST_F(AutoResultViewerTest, EscDuringAMarginWaitEndsTheTableAfterThatRow) {
  CleanAdslLine(25, 4);
  SetParam(24, 600);
  // Each row waits 600 ms, and the extra 300 puts the key in the middle of such a wait, away from
  // the change of rows.
  Keys(100 + 3 * 600 + 300, {kKeyEsc});  // in the wait of row 3
  ShowMarginTable(20);
  // Only texts at x 110, the margin column, count, since the same digits may be printed elsewhere
  // on the page.
  const auto rowShown = [&](const char* m) {
    for (const auto& e : texts.Find(m))
      if (e.x == 110) return true;
    return false;
  };
  EXPECT_TRUE(rowShown(" 3"));
  EXPECT_FALSE(rowShown(" 4"));
  bool rateOfRow3 = false;
  // Rows are 12 pixels apart from y 70 on, so row 3 is at y 106, with its rate at x 195.
  for (const auto& e : texts.entries()) rateOfRow3 |= e.x == 195 && e.y == 70 + 36;
  EXPECT_TRUE(rateOfRow3) << "the row the wait was in gets its rate";
  EXPECT_EQ(common::ReadS16LE(AutoParamsImage + auto_params::kSystemParams + 24), 600) << "the margin is restored";
  EXPECT_EQ(CurrentKey, kKeyEsc);
}

TEST_F(AutoResultViewerTest, CursorOfA511ToneCurveMovesOver256Positions) {
  CleanAdslLine(511, 4);
  std::int32_t highest = -1, lowest = -1;
  // 300 presses exceed the 256 positions, so the cursor has to stop at the end and not wrap. The
  // last press falls at 48140, before the probe at 48400 and before the presses to the left, which
  // start at 50000.
  for (int i = 0; i < 300; ++i) host.ClickKey(300 + 160 * static_cast<std::uint64_t>(i), PanelKeyOf(kKeyRight));
  host.At(300 + 160 * 300 + 100, [&] { highest = CurveGraphLayout.cursor; texts.clear(); });
  for (int i = 0; i < 300; ++i) host.ClickKey(50000 + 160 * static_cast<std::uint64_t>(i), PanelKeyOf(kKeyLeft));
  host.At(50000 + 160 * 300 + 100, [&] { lowest = CurveGraphLayout.cursor; });
  Keys(100000, {kKeyEsc});
  texts.clear();
  ShowAutoTestSummary(18, 0, ToneSnrDown[0], nullptr);
  EXPECT_EQ(highest, 255);
  EXPECT_EQ(lowest, 0);
}

TEST_F(AutoResultViewerTest, ValuesReadAsTheirStepShowsThem) {
  // Steps 18 and 19 count hundredths and step 24 tenths, so 1234 shows as 123. A negative value of
  // step 1 or 18 shows as 0.0, but step 18 prints it with two decimals when the service display is
  // on. Step 19 shows a value above zero as 0.0.
  struct Case {
    std::uint8_t step;
    std::int16_t value;
    std::uint8_t service;
    const char* shown;
  } cases[] = {
      {18, -500, 0, "  0.0"}, {18, -500, 1, "-5.00"}, {1, -120, 0, "  0.0"},
      {19, 300, 0, "  0.0"},  {19, -12345, 0, "-123.5"}, {24, 1234, 0, " 123"},
  };
  for (const Case& c : cases) {
    ShownStepCode = c.step;
    ServiceDisplay = c.service;
    texts.clear();
    FormatCurveValue(c.value, 0);
    // This has to be an ASSERT, which ends the test, because front() on an empty log is undefined.
    ASSERT_FALSE(texts.entries().empty());
    EXPECT_EQ(texts.entries().front().bytes, c.shown) << int(c.step) << " " << c.value;
  }
  ShownStepCode = 18;
  texts.clear();
  FormatCurveValue(kNoValue, 1);
  EXPECT_TRUE(texts.entries().empty()) << "a missing value prints nothing";
}

TEST_F(AutoResultViewerTest, FiftyFiveValuesFillTwoTablePagesWithBlankMissingEntries) {
  CleanAdslLine(55, 4);
  for (std::size_t at = 0; at < cable_limits::kSize; ++at) AutoLimitsImage[at] = 0;  // every loss fails
  std::int16_t curve[520] = {};
  std::fill(std::begin(curve), std::end(curve), 500);
  // Word 52 is tone 53. The first page holds tones 1 to 51, so the gap falls on the second row of
  // the second page.
  curve[52] = kNoValue;
  ShownStepCode = 18;
  StepCurveA = curve;
  bool firstDown = false, firstUp = false, secondDown = true, secondUp = false;
  std::size_t firstRows = 0, secondRows = 0;
  bool marked[4] = {}, blank = false;
  // Counts the row labels, which stand at x 10 of each 100-pixel column. The condition on y leaves
  // out what is printed above the rows.
  const auto labels = [&] {
    std::size_t n = 0;
    for (const auto& e : texts.entries()) n += e.x % 100 == 10 && e.y >= 32;
    return n;
  };
  host.At(500, [&] {
    firstDown = Logged(kTextPageDownArrow);
    firstUp = Logged(kTextPageUpArrow);
    firstRows = labels();
    // Cleared so that the second probe sees only the arrows and labels of the second page.
    texts.clear();
  });
  Keys(600, {kKeyF6});
  host.At(1200, [&] {
    secondDown = Logged(kTextPageDownArrow);
    secondUp = Logged(kTextPageUpArrow);
    secondRows = labels();
    // Tones 52-55; tone 53 has no value.
    const std::int32_t rowHeight = CurrentFont.height + 1;
    // The row height comes from the font in use while the table is on show, so it has to be read
    // inside the probe. Row 1 belongs to the missing value and is left to the blank check.
    for (int row = 0; row < 4; ++row)
      marked[row] = Shows([&] {
        TextX = 60;
        TextY = static_cast<std::uint8_t>(32 + row * rowHeight);
        LcdPrintf("%5.1f", 5.0);
        TextX += 2;
        PutChar('*');
      });
    // The box starts at x 60, where the value would begin, and ends above row 2, so the
    // neighbouring rows do not light it.
    blank = Lit(0, 60, 32 + rowHeight, 104, 32 + 2 * rowHeight - 2) == 0;
  });
  Keys(1300, {kKeyEsc});
  texts.clear();
  ShowCurveValueTable(0);
  EXPECT_EQ(firstRows, 51u);
  EXPECT_TRUE(firstDown);
  EXPECT_FALSE(firstUp);
  EXPECT_EQ(secondRows, 4u);
  EXPECT_FALSE(secondDown) << "the second page offers only PAGE up";
  EXPECT_TRUE(secondUp);
  EXPECT_TRUE(marked[0] && marked[2] && marked[3]) << "values above the limit are marked";
  EXPECT_TRUE(blank) << "the missing value prints no value and no mark";
}

TEST_F(AutoResultViewerTest, BothLinesGiveTwoVerdictsAndTwoPairsOne) {
  // Line flag 2 gives two verdicts for the ADSL record only; the two-pair record with the same
  // flag still gets a single one.
  struct Case {
    std::uint8_t kind, lineFlag;
    bool both;
  } cases[] = {{10, 2, true}, {10, 0, false}, {3, 2, false}};
  for (const Case& c : cases) {
    CleanAdslLine(25, 4);
    AutoEntryImage[auto_entry::kKind] = c.kind;
    AutoEntryImage[auto_entry::kLineFlag] = c.lineFlag;
    // Cleared so that each case starts as not yet evaluated.
    EvaluationDone = 0;
    texts.clear();
    EvaluateAutoTest(0, 3);
    EXPECT_EQ(!texts.Find(" / ").empty(), c.both) << int(c.kind) << " " << int(c.lineFlag);
    // The short verdict texts belong to the form with two verdicts and the long ones to the single
    // verdict, so the text found also tells which form was drawn.
    EXPECT_EQ(Logged(kTextPassShortL1) || Logged(kTextFailShort), c.both);
    if (!c.both) {
      EXPECT_TRUE(Logged(kTextPassVerdict) || Logged(kTextFailVerdict));
    }
  }
}

TEST_F(AutoResultViewerTest, GraphPagesShadeLabelAndScaleByBand) {
  AutoEntryImage[auto_entry::kKind] = 2;
  // Page 1 is shaded only when its loss column starts with a value.
  for (std::size_t i = 0; i < 12; ++i)
    common::WriteU16LE(AutoLimitsImage + cable_limits::kFrequencies + 2 * i, static_cast<std::uint16_t>(100 + 200 * i));
  // Only the first entry changes and the other eleven stay at 1000, so a difference between the
  // two pictures comes from that entry alone.
  const auto lossLimits = [](std::int16_t first) {
    for (std::size_t i = 0; i < 12; ++i)
      common::WriteU16LE(AutoLimitsImage + cable_limits::kLossMaximum + 2 * i, static_cast<std::uint16_t>(i == 0 ? first : 1000));
  };
  lossLimits(1000);
  DrawResultGraphPage(1, 0, 2000);
  const int shaded = Lit(0, 92, 46, 238, 170);
  lossLimits(kNoValue);
  DrawResultGraphPage(1, 0, 2000);
  const int plain = Lit(0, 92, 46, 238, 170);
  // Both counts cover the same box of the same page, so the extra lit pixels are the shading. The
  // margin of 100 asks for more than a few dots.
  EXPECT_GT(shaded, plain + 100);

  Bandwidth = 2200;
  texts.clear();
  DrawFrequencyAxis(91, 177, 2000);
  // The escape \x04 ends before the k, which is no hexadecimal digit, so it is a single byte
  // between number and unit.
  EXPECT_FALSE(texts.Find("2200\x04kHz").empty()) << "the 2000 band of a 2200 kHz device ends at 2200";
  Bandwidth = 1100;
  texts.clear();
  DrawFrequencyAxis(91, 177, 2000);
  EXPECT_FALSE(texts.Find("2000\x04kHz").empty());

  // The kohm unit is expected for bands 5 and 10 and has to be gone at 20.
  for (const std::int16_t band : {5, 10, 20}) {
    texts.clear();
    DrawResultGraphPage(5, 0, band);
    EXPECT_EQ(Logged(kTextKohm), band < 20) << band;
  }
}

TEST_F(AutoResultViewerTest, StoredResultOpensItsListCurveAndValueTable) {
  // STORED RESULTS -> AUTOMATIC TESTS -> the first demonstration result.
  Keys(6000, {kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyEnter, kKeyEnter});
  // The six keys before this one end at 6750, and the gap up to 7500 leaves time for the list of
  // stored results to appear.
  Keys(7500, {kKeyEnter});
  bool list = false, verdict = false, curve = false, table = false, back = false;
  // The probe comes 2 seconds after Enter because a busy spinner is shown before the verdict
  // stands.
  host.At(9500, [&] {
    list = ShowsText(kTextResultLabel, 64, 82, Align::kRight);
    verdict = EvaluationDone == 1 && ShowsText(kTextPassVerdict, 107, 82);
  });
  Keys(10000, {kKeyEnter});
  host.At(11500, [&] {
    // Step 18 alone would not prove that a curve is loaded, so the pointer and the title on the
    // display are checked too.
    curve = ShownStepCode == 18 && StepCurveA != nullptr && ShowsText(kTextCableLossTitle, 160, 2, Align::kCentred);
  });
  Keys(12000, {kKeyF2});
  host.At(13000, [&] { table = ShowsText(kTextMaster, 160, 3, Align::kCentred); });
  Keys(13500, {kKeyEsc});
  host.At(15000, [&] { back = ShowsText(kTextResultLabel, 64, 82, Align::kRight); });
  Keys(15500, {kKeyEsc, kKeyEsc, kKeyEsc});
  PowerOnUntil(17000);
  EXPECT_TRUE(list);
  EXPECT_TRUE(verdict) << "the verdict stands whole after the busy spinner is gone";
  EXPECT_TRUE(curve) << "row 0 is the loss curve";
  EXPECT_TRUE(table) << "B lists curve A";
  EXPECT_TRUE(back) << "Esc in the table returns to the list";
}

TEST_F(AutoResultViewerTest, DmmPageMarksEachLowInsulationOnItsOwnRow) {
  // Only b-earth lies below the limit; the page lists a-b, a-earth, b-earth.
  common::WriteF32LE(AutoLimitsImage + cable_limits::kInsulationMinimum, 100.0f);
  common::WriteF32LE(AutoLimitsImage + cable_limits::kLoopResistanceMaximum, kNoFloat);
  InitDmmAutoTest();
  // The stored order is a-b, b-earth, a-earth and so differs from the page. Index 1 holds 20,
  // below the limit of 100, and has to be marked on the third row at y 122, not on the second at y
  // 108.
  DmmAutoTestResults.insulation[0][0] = 500.0f;
  DmmAutoTestResults.insulation[0][1] = 20.0f;
  DmmAutoTestResults.insulation[0][2] = 500.0f;
  const auto marked = [](std::int32_t y) {
    return Shows([=] {
      TextX = 240;
      TextY = static_cast<std::uint8_t>(y);
      PutChar('*');
    });
  };
  // The two rows that must stay unmarked start as true, so a probe that never runs fails the test.
  bool aEarth = true, bEarth = false, ab = true;
  host.At(host.NowMs() + 300, [&] {
    ab = marked(94);
    aEarth = marked(108);
    bEarth = marked(122);
  });
  Keys(host.NowMs() + 500, {kKeyEsc});
  ShowAutoTestSummary(30, 0, nullptr, nullptr);
  EXPECT_TRUE(bEarth) << "b-earth is marked on its own row";
  EXPECT_FALSE(aEarth);
  EXPECT_FALSE(ab);
}

// The value axis of every curve page: its first and last label at the place
// and with the step the page's table gives.
TEST_F(AutoResultViewerTest, CurvePagesLabelTheirValueAxes) {
  // Labels are compared with their leading blanks, and x and y are the place where the whole
  // padded text starts. On page 18 the labels 80 to 0 span y 32 to 152, which is 1.5 pixels a
  // unit.
  const struct {
    std::uint8_t page;
    std::int16_t band;
    std::int32_t x, y;
    const char* first;
    std::int32_t lastY;
    const char* last;
  } pages[] = {
      {1, 1100, 73, 44, "80", 164, " 0"},    {2, 1100, 151, 38, "  0", 143, "-70"},
      {4, 1100, 147, 74, " 40", 134, "  0"}, {5, 1100, 151, 36, "400", 156, "  0"},
      {6, 1100, 147, 59, " 50", 134, "  0"}, {7, 1100, 147, 36, " 80", 156, "  0"},
      {8, 1100, 147, 36, " 80", 156, "  0"}, {18, 1100, 15, 32, "80", 152, " 0"},
      {31, 1100, 15, 32, "80", 152, " 0"},   {19, 1100, 11, 32, "  0", 152, "-80"},
      {20, 1100, 18, 20, "60", 95, "10"},    {21, 1100, 18, 32, "  0", 152, "-80"},
      {22, 1100, 29, 20, "60", 95, "10"},    {23, 1100, 149, 74, " 40", 134, "  0"},
      {24, 1100, 152, 55, "400", 135, "  0"}, {25, 1100, 149, 59, " 50", 134, "  0"},
      {32, 1100, 5, 32, " -30", 152, "-110"},
  };
  const auto at = [&](const char* bytes, std::int32_t x, std::int32_t y) {
    for (const auto& e : texts.Find(bytes))
      if (e.x == x && e.y == y) return true;
    return false;
  };
  AutoEntryImage[auto_entry::kKind] = 10;
  for (const auto& p : pages) {
    texts.clear();
    DrawResultGraphPage(p.page, 0, p.band);
    EXPECT_TRUE(at(p.first, p.x, p.y)) << "page " << int(p.page) << " first label";
    EXPECT_TRUE(at(p.last, p.x, p.lastY)) << "page " << int(p.page) << " last label";
  }
  // The bit panels of the S/N pages: 15 down to 0 in steps of 5, 10 apart.
  for (const auto& [page, x] : {std::pair<std::uint8_t, std::int32_t>{20, 18}, {22, 29}}) {
    texts.clear();
    DrawResultGraphPage(page, 0, 1100);
    EXPECT_TRUE(at("15", x, 119) && at(" 0", x, 149)) << int(page);
  }
}

// Every curve page drawn over limits that shade, for the bands, tone counts
// and kinds that change its scales. The pages fix the frames, axes, labels
// and shaded limits (asserted above and in the tests before); where each
// dot of a frame and each template text falls is the drawing's own, so the
// whole pictures are pinned by a hash of plane 0, and any change shows.
TEST_F(AutoResultViewerTest, CurvePagesKeepTheirPictures) {
  // Twelve limit points from 20 to 2000 get values from 1500 to 2600, so none of the listed
  // columns is empty and its shading is part of the picture.
  for (std::size_t i = 0; i < 12; ++i) {
    common::WriteU16LE(AutoLimitsImage + cable_limits::kFrequencies + 2 * i, static_cast<std::uint16_t>(20 + 180 * i));
    for (const std::size_t column : {cable_limits::kLossMaximum, cable_limits::kReturnLossMinimum,
                                     cable_limits::kImpedanceMinimum, cable_limits::kImpedanceMaximum,
                                     cable_limits::kBalanceMinimum, cable_limits::kNextMinimum,
                                     cable_limits::kFextMinimum})
      common::WriteU16LE(AutoLimitsImage + column + 2 * i, static_cast<std::uint16_t>(1500 + 100 * i));
  }
  // Folds 18 pictures, 2 kinds x 3 values of the last tone x 3 bands, into one number by passing
  // each hash on as the start of the next. The loop order is part of the result, so reordering the
  // loops or adding a value changes the expected hashes.
  const auto hashOfPage = [&](std::uint8_t page, std::uint8_t line) {
    std::uint32_t hash = 2166136261u;
    for (const std::uint8_t kind : {2, 6})
      for (const std::int32_t highest : {100, 200, 400})
        for (const std::int16_t band : {10, 1100, 2000}) {
          AutoEntryImage[auto_entry::kKind] = kind;
          SetParam(12, highest);
          DrawResultGraphPage(page, line, band);
          hash = Hash(Lcd.bitmaps[0].data(), Lcd.bitmaps[0].size(), hash);
        }
    return hash;
  };
  const struct {
    std::uint8_t page, line;
    std::uint32_t hash;
  } pages[] = {
      {1, 0, 3285717577u},
      {1, 1, 4029723209u},
      {2, 0, 1666581801u},
      {3, 1, 4196052421u},
      {4, 0, 2201622537u},
      {5, 0, 1030690573u},
      {6, 1, 1760566593u},
      {7, 0, 1870695769u},
      {8, 0, 3458544329u},
      {18, 0, 2411670981u},
      {19, 0, 3001019845u},
      {20, 0, 206751237u},
      {21, 0, 632556997u},
      {22, 0, 2025448513u},
      {23, 0, 2716511685u},
      {24, 0, 1511799777u},
      {25, 0, 4201765689u},
      {31, 0, 578694597u},
      {32, 0, 1107624337u},
  };
  // A mismatch names the page but not which of its 18 pictures changed.
  for (const auto& p : pages) EXPECT_EQ(hashOfPage(p.page, p.line), p.hash) << int(p.page);
}

// A line of the common ADSL system: tones 6 to 32 both ways (27 tones),
// transmit levels -365 and -165, 6 dB margins, 3 dB coding gains, at most 15
// bits a tone, the same loss on every tone and noise (-140 dBm) far below the
// built-in floors (-88 dBm down, -71 dBm up).
class AdslWorkedExampleTest : public AutoResultViewerTest {
 protected:
  // Unlike CleanAdslLine, this also sets the margins, the coding gains and the upstream values.
  // Cases that need another parameter have to write it after this call, which would otherwise
  // overwrite it.
  static void FlatLine(std::int32_t loss, std::uint8_t standard = 0, std::int8_t rule = 0) {
    AutoEntryImage[auto_entry::kKind] = 10;
    const std::int32_t params[][2] = {{8, 6},    {10, 6},   {12, 32},  {14, 32},  {16, -365}, {18, -165},
                                      {20, 0},   {22, 0},   {24, 600}, {26, 600}, {28, 15},   {30, 15},
                                      {32, 300}, {34, 300}};
    for (const auto& p : params) SetParam(static_cast<std::size_t>(p[0]), p[1]);
    AutoParamsImage[auto_params::kSystemParams + 42] = standard;
    AutoLimitsImage[cable_limits::kRuleCode] = static_cast<std::uint8_t>(rule);
    for (int k = 0; k < 511; ++k) {
      SetWord(14 + 2 * static_cast<std::size_t>(k), loss);
      SetWord(1038 + 2 * static_cast<std::size_t>(k), -14000);
      SetWord(2062 + 2 * static_cast<std::size_t>(k), -14000);
    }
  }
};

// Worked by hand from the common rules. Downstream: SNR = -365 - loss + 8800,
// gap 9.8 + 6 - 3 = 12.8 dB; upstream the floor is -71 dBm taken as the
// integer -7099. A loss of 41 dB down (26 dB up) leaves 30.55 dB above the
// gap: log2(1 + 1135) + 0.5 gives 10 bits a tone, 270 bits, 1080 kbps, to the
// nearest 32: 1088. At 10 dB every tone is clipped to 15 bits: 405 bits,
// 1620 -> 1632 kbps. At 75 dB a tone gets at most one bit, which counts none.
TEST_F(AdslWorkedExampleTest, RatesOfTheWorkedExample) {
  // At 75 dB down, -365 - 7500 + 8800 = 935, which is 3.45 dB under the gap of 1280. log2(1 +
  // 0.45) + 0.5 is about 1.04, so the tone gets one bit, which is then dropped to 0.
  struct Case {
    bool down;
    std::int32_t loss;
    std::int16_t bitsPerTone, total, rate;
  } cases[] = {
      {true, 4100, 10, 270, 1088}, {true, 1000, 15, 405, 1632}, {true, 7500, 0, 0, 0},
      {false, 2600, 10, 270, 1088}, {false, 1000, 15, 405, 1632}, {false, 7500, 0, 0, 0},
  };
  for (const Case& c : cases) {
    FlatLine(c.loss);
    if (c.down) {
      PredictAdslDown(0);
      EXPECT_EQ(TotalBitsDown, c.total) << c.loss;
      EXPECT_EQ(PredictedRateDown[0], c.rate) << c.loss;
      EXPECT_EQ(ToneBitsDown[0][5], c.bitsPerTone) << "tone 6, loss " << c.loss;
      EXPECT_EQ(ToneBitsDown[0][31], c.bitsPerTone) << "tone 32, loss " << c.loss;
      EXPECT_EQ(ToneBitsDown[0][32], 0) << "tone 33 lies above the last tone";
      // The stored SNR uses the measured noise and not the floor: at 41 dB it is -365 - 4100 +
      // 14000 = 9535, while the bits follow from 4335.
      EXPECT_EQ(ToneSnrDown[0][5], -365 - c.loss + 14000);
    } else {
      PredictAdslUp(0);
      EXPECT_EQ(TotalBitsUp, c.total) << c.loss;
      EXPECT_EQ(PredictedRateUp[0], c.rate) << c.loss;
      EXPECT_EQ(ToneBitsUp[0][5], c.bitsPerTone) << "tone 6, loss " << c.loss;
      EXPECT_EQ(ToneBitsUp[0][4], 0) << "tone 5 lies below the first tone";
      EXPECT_EQ(ToneSnrUp[0][5], -165 - c.loss + 14000);
    }
  }
  // The second line reads its own curves, 1024 bytes on.
  FlatLine(7500);
  for (int k = 0; k < 511; ++k) SetWord(14 + 1024 + 2 * static_cast<std::size_t>(k), 4100);
  PredictAdslDown(1);
  EXPECT_EQ(PredictedRateDown[1], 1088);
  EXPECT_EQ(PredictedRateDown[0], 0);
}

// The downstream transmit level of each tone as the line standards shape it.
TEST_F(AdslWorkedExampleTest, LineStandardsShapeTheDownstreamLevel) {
  // The index k is the tone less one. With first tone 6, standard 150 climbs by 6.25 a tone from
  // -385 at k 31 to -72.5 at k 81 and stands at -65 at k 82. Standards 146 and 148 fall by 8.3333
  // a tone above k 255, yet 146 has -1500 at k 510, where that slope would give -2490.
  struct Case {
    std::uint8_t standard;
    std::int32_t firstTone;
    int k;
    float level;
  } cases[] = {
      {150, 6, 20, -365.0f},  {150, 6, 21, -765.0f},  {150, 6, 22, -765.0f},   {150, 6, 23, -1565.0f},
      {150, 6, 30, -1565.0f}, {150, 6, 31, -385.0f},  {150, 6, 35, -360.0f},   {150, 6, 81, -72.5f},
      {150, 6, 82, -65.0f},   {151, 6, 400, -65.0f},  {151, 33, 32, -365.0f},  {151, 33, 62, -65.0f},
      {151, 33, 63, -365.0f}, {150, 33, 376, -65.0f}, {146, 6, 255, -365.0f},  {146, 6, 256, -373.3333f},
      {148, 6, 375, -365.0f - 8.3333f * 120}, {153, 6, 376, -365.0f - 1001}, {146, 6, 510, -1500.0f},
      {0, 6, 400, -365.0f},
  };
  for (const Case& c : cases) {
    FlatLine(1000, c.standard);
    SetParam(8, c.firstTone);
    // The last tone is raised from 32 to 511 because the cases read levels up to k 510.
    SetParam(12, 511);
    PredictAdslDown(0);
    // The tolerance is needed for the rounded slope: 120 steps of 8.3333 give -1364.996, where
    // 25/3 a tone gives -1365.
    EXPECT_NEAR(ToneTxPsd[c.k], c.level, 0.01) << int(c.standard) << " first tone " << c.firstTone << " k " << c.k;
  }
}

// The upstream transmit level by line standard, read back from the SNR of a
// lossless tone (level + 140 dB).
TEST_F(AdslWorkedExampleTest, LineStandardsSetTheUpstreamLevel) {
  // The parameter value -200 differs from the fixed levels, so a result of -200 shows that the
  // parameter itself was used, as for standard 0 and for 148 with last tone 33.
  struct Case {
    std::uint8_t standard;
    std::int32_t lastTone, levelParam, level;
  } cases[] = {
      {0, 32, -200, -200},   {141, 32, -200, -165}, {151, 32, -200, -5},   {150, 32, -200, 345},
      {148, 32, -200, -165}, {148, 40, -200, -265}, {149, 44, -200, -306}, {149, 64, -200, -465},
      {148, 33, -200, -200},
  };
  for (const Case& c : cases) {
    FlatLine(0, c.standard);
    SetParam(18, c.levelParam);
    SetParam(14, c.lastTone);
    PredictAdslUp(0);
    EXPECT_EQ(ToneSnrUp[0][5], c.level + 14000) << int(c.standard) << " last tone " << c.lastTone;
  }
}

// Line standard 147: a lossless line loads every tone with the maximum, so
// the total is tones x maximum and the rate follows the sub-code's rule.
TEST_F(AdslWorkedExampleTest, AlternativePredictionRatesBySubCode) {
  // Tones 6 to 30 are 25 tones, so a maximum of 4 bits gives 100. Most upstream cases start at
  // tone 41, clear of the 2-bit cap on low tones. Steps are cut to whole numbers before the
  // multiplication: 24.5 becomes 24, and 24 x 32 = 768.
  struct Case {
    bool down;
    std::int8_t rule;
    std::int32_t firstTone, lastTone, maxBits, requiredDown;
    std::int16_t total, rate;
    const char* what;
  } cases[] = {
      {true, 0, 6, 30, 4, 0, 100, 384, "400 kbps rounded down"},
      {true, -6, 6, 30, 4, 0, 100, 416, "100 x 4.3125 / 32 = 13.5 -> 13 x 32"},
      {true, -7, 6, 30, 4, 0, 100, 160, "(100 - 60) x 4.3125 / 32 = 5.4 -> 5 x 32"},
      {true, -9, 6, 20, 4, 0, 60, 0, "60 bits or fewer give 0"},
      {false, -6, 41, 75, 1, 0, 0, 0, "one bit counts none"},
      {false, -6, 41, 75, 2, 0, 70, 160, "70-80 bits: 160"},
      {false, -7, 41, 75, 2, 0, 70, 160, "63-72 bits: 160"},
      {false, -8, 41, 60, 15, 0, 300, 224, "81 bits and more: 224"},
      {false, -7, 41, 56, 2, 0, 32, 0, "below 33 bits: 0"},
      {false, -6, 6, 32, 15, 0, 54, 96, "tones below 40 carry at most 2 bits: 27 x 2"},
      {false, -9, 6, 32, 10, 2560, 270, 768, "no 2-bit cap at 2560 kbps: (270 / 1.35 - 8) x 4 / 32 + 0.5 = 24.5"},
      {false, -9, 41, 60, 10, 448, 200, 512, "(200 / 1.35 - 20) x 4 / 32 + 0.5 = 16.5"},
      {false, 0, 41, 60, 10, 0, 200, 800, "800 kbps rounded down"},
  };
  for (const Case& c : cases) {
    FlatLine(0, 147, c.rule);
    // The required downstream rate also matters upstream: at 2560 tones 6 to 32 carry their 10
    // bits each, 270 in all, while the case with 0 is held to 2 bits a tone and 54.
    SetParam(20, c.requiredDown);
    if (c.down) {
      SetParam(8, c.firstTone);
      SetParam(12, c.lastTone);
      SetParam(28, c.maxBits);
      PredictAdslDown(0);
      EXPECT_EQ(TotalBitsDown, c.total) << c.what;
      EXPECT_EQ(PredictedRateDown[0], c.rate) << c.what;
    } else {
      SetParam(10, c.firstTone);
      SetParam(14, c.lastTone);
      SetParam(30, c.maxBits);
      PredictAdslUp(0);
      EXPECT_EQ(TotalBitsUp, c.total) << c.what;
      EXPECT_EQ(PredictedRateUp[0], c.rate) << c.what;
    }
  }
}

}  // namespace
}  // namespace firmware::testing
