/*
 * Runs automatic test programs against scripted keys and checks what they draw and what they leave
 * in the global parameter, entry and body images. A test first fills the images, then schedules
 * key presses and screen probes on the simulated clock, and last calls RunAutoTest, which works
 * through that schedule until Esc ends it. Probes store their findings in locals, which are
 * asserted after the run. Body areas are compared with the words that SetupAutoMeasurement
 * delivers when asked again for the same step, line and part.
 */
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "common/bounded_text.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/stored_results.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/xdsl/auto_test_program.h"
#include "firmware/xdsl/bitrate_prediction.h"
#include "firmware/xdsl/master_slave_link.h"
#include "firmware/xdsl/measurement_engine.h"
#include "firmware/xdsl/test_sequence.h"
#include "firmware/headless/text_log.h"

namespace firmware::testing {
namespace {

class AutoTestProgramTest : public FirmwareScreenTest {
 protected:
  // Offsets count bytes from the start of the system parameters, and the value is cut to its low
  // 16 bits, stored low byte first.
  static void SetParam(std::size_t offset, std::int32_t value) {
    common::WriteU16LE(AutoParamsImage + auto_params::kSystemParams + offset, static_cast<std::uint16_t>(value));
  }
  static std::int32_t BodyWord(std::size_t offset) { return common::ReadS16LE(AutoBodyImage + offset); }
  static float BodyFloat(std::size_t offset) { return common::ReadF32LE(AutoBodyImage + offset); }

  // The record image as a catalogue row prepares it, with values of an
  // earlier run left in the body.
  static void PrepareDsl(std::uint8_t kind, std::int32_t code) {
    AutoEntryImage[auto_entry::kKind] = kind;
    SetParam(0, code);
    SetParam(2, kTextAdsl);
    SetParam(10, 0);
    SetParam(12, 1100);
    SetParam(20, 2);
    // The pattern makes an untouched word read 0x1111, so a step the run should mark as unmeasured
    // fails the test if its area is merely skipped.
    std::memset(AutoBodyImage, 0x11, sizeof AutoBodyImage);
  }
  static void PrepareAdsl() {
    AutoEntryImage[auto_entry::kKind] = 10;
    SetParam(0, 10);
    SetParam(8, 33);
    SetParam(10, 6);
    SetParam(12, 255);
    SetParam(14, 31);
    SetParam(36, 2);
    std::memset(AutoBodyImage, 0x11, sizeof AutoBodyImage);
  }

  // What the engine delivers for a step, as the body keeps it.
  static std::vector<std::int32_t> Expected(std::uint8_t step, std::uint8_t line, std::uint8_t part, int words) {
    // This sets the measurement up anew and overwrites LinkResultArea, so it belongs after the
    // run, once the body holds its own copy.
    SetupAutoMeasurement(step, line, part);
    std::vector<std::int32_t> v;
    // The body keeps 16-bit words, so the engine's value is narrowed the same way before the
    // comparison.
    for (int i = 0; i < words; ++i) v.push_back(static_cast<std::int16_t>(LinkResultArea[i]));
    return v;
  }
  static std::vector<std::int32_t> Area(std::size_t offset, int words) {
    std::vector<std::int32_t> v;
    for (int i = 0; i < words; ++i) v.push_back(BodyWord(offset + 2 * static_cast<std::size_t>(i)));
    return v;
  }
  // The length is in words while the offset is in bytes: 880 words from 674 reach up to, but not
  // including, byte 2434.
  static bool AllNoValue(std::size_t offset, int words) {
    for (int i = 0; i < words; ++i)
      if (BodyWord(offset + 2 * static_cast<std::size_t>(i)) != kNoValue) return false;
    return true;
  }
  // The DMM block is ten 4-byte floats followed by three range bytes at +40 to +42. Unmeasured
  // means kNoFloat in the floats but zero in the range bytes.
  static bool DmmFieldsNotMeasured(std::size_t floats) {
    for (int k = 0; k < 10; ++k)
      if (BodyFloat(floats + 4 * static_cast<std::size_t>(k)) != kNoFloat) return false;
    return AutoBodyImage[floats + 40] == 0 && AutoBodyImage[floats + 41] == 0 && AutoBodyImage[floats + 42] == 0;
  }
  // The glyph is described by drawing it: the lambda sets the text position and puts the
  // character, and Shows decides whether the screen has it.
  static bool ShowsGlyph(std::int32_t x, std::int32_t y, std::uint8_t glyph) {
    return Shows([=] {
      TextX = x;
      TextY = static_cast<std::uint8_t>(y);
      PutChar(glyph);
    });
  }
  bool StatusReady() { return ShowsText(kTextReady, 264, 113, Align::kCentred); }
};

TEST_F(AutoTestProgramTest, AdslProgramStaysOnLineL1) {
  PrepareAdsl();
  bool lineFlagKept = false, cursorOnL1 = false, ready = false;
  Keys(300, {kKeyF4});
  Keys(600, {kKeyF1, kKeyRight, kKeyDown, kKeyRight});
  // The probe sits between the setting keys and Start, while the cursor and line flag still
  // reflect the keys alone.
  host.At(1400, [&] {
    lineFlagKept = AutoEntryImage[auto_entry::kLineFlag] == 0;
    cursorOnL1 = AutoCursorLine == 0 && AutoCursorRow == 1;
  });
  Keys(1600, {kKeyF2, kKeyStartStop});
  Keys(4500, {kKeyEsc, kKeyF2});  // leave the result list, dropping the result
  host.At(5000, [&] { ready = StatusReady(); });
  Keys(5500, {kKeyEsc});
  EXPECT_EQ(RunAutoTest(17), 0);
  EXPECT_TRUE(lineFlagKept) << "D does nothing on ADSL";
  EXPECT_TRUE(cursorOnL1);
  EXPECT_TRUE(ready);
  // ADSL areas start 1024 bytes apart (14, 1038, 2062, 3086), though a full sweep fills 511 words,
  // or 1022 bytes, of one.
  EXPECT_EQ(Area(14, 511), Expected(kStepAdslLoss, 0, 0, 511));
  EXPECT_EQ(Area(1038, 511), Expected(kStepAdslNoiseRemote, 0, 1, 511));
  EXPECT_EQ(Area(2062, 128), Expected(kStepAdslNoiseCentral, 0, 1, 128));
  EXPECT_TRUE(AllNoValue(3086, 6 * 88)) << "SHORT leaves the LONG steps unmeasured";
  EXPECT_EQ(AutoBodyImage[auto_body::kToneResolutionFlag], 1);
  EXPECT_TRUE(DmmFieldsNotMeasured(auto_body::kAdslDmmFloats));
  // The trailing blanks are part of the stored name, so they have to match too.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(AutoEntryImage + auto_entry::kProgramName)),
            "STANDARD SHORT   ");
}

TEST_F(AutoTestProgramTest, RunEndsOnItsResultListWhereSaveStoresIt) {
  PrepareAdsl();
  // Counted before the run because saving must use up exactly one slot, however many were free at
  // the start.
  const int free = CountFreeAutoSlots();
  bool list = false, judged = false, stored = false;
  Keys(300, {kKeyF2, kKeyStartStop});
  host.At(4400, [&] {
    list = ShowsText(kTextShortFormResult, 160, 2, Align::kCentred);
    judged = EvaluationDone == 1;
  });
  Keys(4500, {kKeyF1});
  Keys(5500, {kKeyEnter});
  host.At(7000, [&] { stored = CountFreeAutoSlots() == free - 1; });
  Keys(7200, {kKeyEsc});  // leaves the saved result without a question
  Keys(8000, {kKeyEsc});
  EXPECT_EQ(RunAutoTest(17), 0);
  EXPECT_TRUE(list);
  EXPECT_TRUE(judged) << "the list shows its verdict";
  EXPECT_TRUE(stored);
}

TEST_F(AutoTestProgramTest, AdslLongOnAType6472UnitAddsTheDmmRowsAndTheirPage) {
  // The card number has to be in place before the run, since it decides whether the DMM rows
  // appear.
  common::CopyText(DeviceIdentity.tdrCardNumber, "6472/D1");
  PrepareAdsl();
  headless::TextLog log;
  bool rows = false;
  Keys(300, {kKeyF3, kKeyStartStop});
  host.At(29000, [&] {
    rows = !log.Find("CAPAC.").empty() && !log.Find("INSUL.").empty() && !log.Find("LOOP R.").empty();
    // Emptying the log here means the later search sees only text drawn from now on, not the
    // result list's.
    log.clear();
  });
  Keys(29500, {kKeyUp, kKeyEnter});  // up from row 0 to the DMM row 8
  bool page = false;
  // Text alone would not prove the layout, so a match needs the exact position as well.
  const auto drew = [&](const std::string& text, int x, int y) {
    for (const auto& e : log.Find(text))
      if (e.x == x && e.y == y) return true;
    return false;
  };
  host.At(31000, [&] {
    const std::string ohm = "\x82";
    page = drew(" 1.0M" + ohm, 174, 94) && drew("(5)  ", 244, 94) && drew(" 20.0M" + ohm, 174, 108) &&
           drew("(7)  ", 244, 108) && drew(" 300.0M" + ohm, 174, 122) && drew("(6)  ", 244, 122) &&
           drew("= 100nF", 168, 80) && drew("=100.0" + ohm, 174, 136);
  });
  Keys(31500, {kKeyEsc, kKeyEsc, kKeyF2});
  Keys(33000, {kKeyEsc});
  EXPECT_EQ(RunAutoTest(17), 0);
  EXPECT_TRUE(rows);
  EXPECT_TRUE(page) << "L1 values, range codes 5, 7, 6 by row, capacitance and loop resistance";
  const std::size_t at = auto_body::kAdslDmmFloats;
  EXPECT_FLOAT_EQ(BodyFloat(at), 1.0e-7f) << "capacitance L1";
  EXPECT_FLOAT_EQ(BodyFloat(at + 8), 100.0f) << "loop resistance L1";
  EXPECT_FLOAT_EQ(BodyFloat(at + 16), 1.0e6f) << "insulation a-b L1";
  // The high nibble carries L1's range code. The page shows the bytes in the order +40, +42, +41:
  // code 5 at y 94, 7 at y 108 and 6 at y 122.
  EXPECT_EQ(AutoBodyImage[at + 40], 0x50);
  EXPECT_EQ(AutoBodyImage[at + 41], 0x60);
  EXPECT_EQ(AutoBodyImage[at + 42], 0x70);
}

TEST_F(AutoTestProgramTest, TwoPairShortRunsLossAndNoiseOnBothLines) {
  PrepareDsl(3, 3);
  Keys(300, {kKeyStartStop});
  Keys(5000, {kKeyEsc, kKeyF2, kKeyEsc});
  RunAutoTest(19);
  // No key selects the lines here; the program itself sets the flag to 2 for both.
  EXPECT_EQ(AutoEntryImage[auto_entry::kLineFlag], 2);
  for (std::uint8_t line = 0; line < 2; ++line) {
    EXPECT_EQ(Area(14 + 110u * line, 55), Expected(kStepLoss, line, 0, 55)) << int(line);
    EXPECT_EQ(Area(234 + 220u * line, 55), Expected(kStepNoise, line, 0, 55)) << int(line);
    EXPECT_EQ(Area(344 + 220u * line, 55), Expected(kStepNoise, line, 1, 55)) << int(line);
  }
  EXPECT_TRUE(AllNoValue(674, (2434 - 674) / 2)) << "return loss to NEXT stay unmeasured";
  EXPECT_TRUE(DmmFieldsNotMeasured(2434));
}

TEST_F(AutoTestProgramTest, TwoPairLongRunsCrosstalkInTheFirstPassOnly) {
  PrepareDsl(3, 3);
  // The FEXT row's mark and line L2's LOSS mark, watched through the run.
  bool fextDoneWhenL2Started = false, fextRanDuringL2 = false, l2Started = false;
  // Rows are 12 pixels apart from y 74, so row 9 lies at 182.
  const std::int32_t fextY = 74 + 12 * 9;
  // The marks change while the program runs, so the screen is sampled every 20 ms instead of once
  // at the end.
  for (std::uint64_t t = 600; t < 9000; t += 20) {
    host.At(t, [&] {
      const bool l2Running = ShowsGlyph(196, 69, 136);
      // Evaluated only at the first sighting of L2's running mark, before l2Started is set; a
      // later look could not tell whether FEXT finished before or during the L2 pass.
      if (l2Running && !l2Started) fextDoneWhenL2Started = ShowsGlyph(181, fextY, 12);
      l2Started = l2Started || l2Running;
      if (l2Started && ShowsGlyph(181, fextY, 136)) fextRanDuringL2 = true;
    });
  }
  bool ready = false;
  Keys(300, {kKeyF3, kKeyStartStop});
  Keys(9100, {kKeyEsc, kKeyF2});
  host.At(9500, [&] { ready = StatusReady(); });
  Keys(10000, {kKeyEsc});
  RunAutoTest(19);
  EXPECT_TRUE(l2Started);
  EXPECT_TRUE(fextDoneWhenL2Started);
  EXPECT_FALSE(fextRanDuringL2);
  EXPECT_TRUE(ready);
  struct Area2 {
    std::uint8_t step;
    std::size_t part0;
  };
  for (const Area2& a : {Area2{kStepNoise, 234}, Area2{kStepReturnLoss, 674}, Area2{kStepImpedance, 1114},
                         Area2{kStepBalance, 1554}}) {
    for (std::uint8_t line = 0; line < 2; ++line)
      for (std::uint8_t part = 0; part < 2; ++part)
        EXPECT_EQ(Area(a.part0 + 220u * line + 110u * part, 55), Expected(a.step, line, part, 55))
            << int(a.step) << " line " << int(line) << " part " << int(part);
  }
  EXPECT_EQ(Area(124, 55), Expected(kStepLoss, 1, 0, 55));
  EXPECT_EQ(Area(1994, 55), Expected(kStepFext, 0, 0, 55));
  EXPECT_EQ(Area(2104, 55), Expected(kStepFext, 0, 1, 55));
  EXPECT_EQ(Area(2324, 55), Expected(kStepNext, 0, 1, 55));
  EXPECT_TRUE(DmmFieldsNotMeasured(2434)) << "no DMM rows without the switch adapter";
  EXPECT_TRUE(AllNoValue(2478, 7));
}

TEST_F(AutoTestProgramTest, TestSequenceOnTwoLinesGetsTheCrosstalkRows) {
  PrepareDsl(7, 7);
  std::int8_t rowsTwo = 0, cursorTwo = 0, rowsOne = 0, cursorOne = 0;
  bool fextShown = false, fextErased = false;
  Keys(300, {kKeyF4, kKeyF1, kKeyUp});
  host.At(900, [&] {
    rowsTwo = AutoRowCount;
    cursorTwo = AutoCursorRow;
    fextShown = ShowsText(kTextFext, 17, 74 + 12 * 9);
  });
  // The second F4 goes back to one line while the cursor stands on a row that is about to vanish.
  Keys(1000, {kKeyF4});
  host.At(1300, [&] {
    rowsOne = AutoRowCount;
    cursorOne = AutoCursorRow;
    fextErased = !ShowsText(kTextFext, 17, 74 + 12 * 9);
  });
  Keys(1500, {kKeyEsc});
  RunAutoTest(7);
  EXPECT_EQ(rowsTwo, 11);
  EXPECT_EQ(cursorTwo, 10) << "up from LOSS wraps to NEXT";
  EXPECT_TRUE(fextShown);
  EXPECT_EQ(rowsOne, DmmLayout ? 9 : 8);
  // The cursor lands on row 7 even with the DMM layout, where row 8 would still exist.
  EXPECT_EQ(cursorOne, 7);
  EXPECT_TRUE(fextErased);
}

TEST_F(AutoTestProgramTest, ImpedanceOfTheVoiceBandsCannotChange) {
  PrepareDsl(7, 7);
  SequenceBand = 0;
  bool shown = false, stillShown = false, gone = false;
  Keys(300, {kKeyF5});
  host.At(600, [&] { shown = ShowsText(kTextOnlyOver10kHz, 160, 209, Align::kCentred); });
  // F5 comes at 300 ms, so the notice must last at least 3.8 s and be gone 4.3 s after the key.
  host.At(4100, [&] { stillShown = ShowsText(kTextOnlyOver10kHz, 160, 209, Align::kCentred); });
  host.At(4600, [&] { gone = !ShowsText(kTextOnlyOver10kHz, 160, 209, Align::kCentred); });
  Keys(5000, {kKeyEsc});
  RunAutoTest(7);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(stillShown);
  EXPECT_TRUE(gone);
  EXPECT_EQ(SequenceImpedance, 4) << "the voice bands measure at 600 ohm";
  // The run replaces the 0x1111 pattern with the word for band 0.
  EXPECT_EQ(common::ReadU16LE(AutoBodyImage + auto_body::kBandWord), 10);
}

TEST_F(AutoTestProgramTest, DiscreteNoiseStepMeasuresBothEndsOfTheCursorLine) {
  PrepareDsl(2, 2);
  Keys(300, {kKeyF1, kKeyDown, kKeyStartStop});
  Keys(3000, {kKeyEsc, kKeyEsc});
  RunAutoTest(18);
  // Copied first, because each Expected call sets up another measurement.
  const std::vector<std::int32_t> a(StepValuesA, StepValuesA + 55), b(StepValuesB, StepValuesB + 55);
  EXPECT_EQ(a, Expected(kStepNoise, 0, 0, 55));
  EXPECT_EQ(b, Expected(kStepNoise, 0, 1, 55));
  // Entry 55 follows the 55 measured values and must stay empty.
  EXPECT_EQ(StepValuesA[55], kNoValue);
  EXPECT_EQ(Area(234, 55), a) << "the noise step also fills the body's noise areas";
  EXPECT_EQ(Area(344, 55), b);
  EXPECT_EQ(common::ReadU16LE(AutoBodyImage + 14), 0x1111) << "a DISCRETE step fills no other area";
}

TEST_F(AutoTestProgramTest, SystemNameJoinsItsPartsAndIsCut) {
  char name[34];
  SetParam(0, 10);
  SetParam(2, kTextAdsl);
  // The unknown part adds no text but its separating blank remains, hence the two blanks after
  // ADSL in the result.
  SetParam(4, 9999);  // no table holds it
  SetParam(6, kTextAdsl2Plus);
  SetParam(40, kTextReadsl2);
  ComposeSystemName(17, name);
  EXPECT_STREQ(name, "ADSL  ADSL2+ READSL2");
  SetParam(4, kTextAutomaticTestProgram);
  SetParam(6, kTextAutomaticTestProgram);
  ComposeSystemName(17, name);
  // The buffer holds 33 characters and the terminator. ADSL, a blank, the 22-character text and
  // another blank make 28, which leaves room for just AUTOM.
  EXPECT_EQ(std::strlen(name), 33u);
  EXPECT_EQ(std::string(name), std::string("ADSL AUTOMATIC TEST PROGRAM AUTOM"));
}

}  // namespace
}  // namespace firmware::testing
