/*
 * Checks the status text of the xDSL calibration image, the interpolation of its tables and the
 * yearly calibration dialogue with its stored record. Status tests write marker words straight
 * into XdslCalibrationImage and evaluate them. Dialogue tests queue their whole key script first,
 * because the call under test blocks until the script has led it out. What was drawn is then
 * looked up in a text log, and the results in XdslAdjustment, the image and the record directory.
 * Language, bandwidth and the code checker are globals that the tests set themselves.
 */
#include <algorithm>
#include <span>
#include <cstring>
#include <string>

#include "common/byte_order.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/lcd_literal.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/service_code_check.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/core/text_engine.h"
#include "firmware/headless/dsp_command_log.h"
#include "firmware/headless/text_log.h"
#include "firmware/xdsl/xdsl_adjustment.h"
#include "firmware/xdsl/xdsl_calibration.h"
#include "firmware/xdsl/xdsl_entries.h"
#include "firmware/xdsl/xdsl_frequency_plans.h"

namespace firmware::testing {
namespace {

using namespace xdsl_image;
constexpr std::uint8_t kEnter = kKeyEnter, kEsc = kKeyEsc, kDown = kKeyDown, kF2 = kKeyF2, kF5 = kKeyF5,
                       kF6 = kKeyF6;

class XdslCalibrationTest : public FirmwareScreenTest {
 protected:
  // Searches what was drawn since the last clear, at whatever time, so a test that repeats a
  // screen must clear the log first.
  bool Drew(const std::string& text) const { return !log.Find(text).empty(); }
  headless::TextLog log;
};

TEST_F(XdslCalibrationTest, TheStatusTextFollowsTheMarkersOfTheImage) {
  // Marker 0 reads as not calibrated even at bandwidth 2100, whereas 0x55AC is bad at 2100 and
  // passes at 2200. The format adds its number to a bad or partial text, but NOT calibrated
  // carries none.
  const struct {
    std::int32_t bandwidth, marker, variantMarker, format, completion;
    const char* text;
  } cases[] = {
      {2100, 0x55AC, kValid, 0, kValid, "BAD calibration"},  // a foreign bandwidth
      {2100, 0x55AC, kValid, kFormatWord, kValid, "BAD calibration 1"},
      {2100, 0, kValid, 0, kValid, "NOT calibrated"},
      {2200, 0x55AC, kValid, 0x5A02, kValid, "BAD calibration 2"},  // a newer format
      {2200, 0x55AC, 0, kFormatWord, kValid, "NOT calibrated"},     // the variant's marker missing
      {2200, 0x55AC, kValid, kFormatWord, kPartial, "Partial cal 1"},
      {2000, kValid, kValid, 0, kValid, "Calibrated"},
  };
  for (const auto& c : cases) {
    // Words left from the previous row would otherwise decide the text of this one.
    std::fill(std::begin(XdslCalibrationImage), std::end(XdslCalibrationImage), 0);
    Bandwidth = c.bandwidth;
    XdslCalibrationImage[kBandwidthMarker] = c.marker;
    XdslCalibrationImage[kVariantMarker] = c.variantMarker;
    XdslCalibrationImage[kFormat] = c.format;
    XdslCalibrationImage[kCompletion] = c.completion;
    EvaluateXdslCalibration(false);
    EXPECT_STREQ(XdslAdjustment.statusText, c.text) << c.text;
  }
  // Builds on the last row's image, which is plainly calibrated at bandwidth 2000. The save
  // information then adds its parts in order: the flag gives Ref, origin 1 gives User and the
  // counter gives 4.
  XdslCalibrationImage[kSaveInfoMarker] = kValid;
  XdslCalibrationImage[kReferenceFlag] = 1;
  XdslCalibrationImage[kOrigin] = 1;
  XdslCalibrationImage[kSaveCounter] = 4;
  EvaluateXdslCalibration(false);
  EXPECT_STREQ(XdslAdjustment.statusText, "Calibrated Ref User 4");
}

TEST_F(XdslCalibrationTest, TheDemoProcessorKeepsNoImage) {
  EXPECT_STREQ(GetXdslCalibrationStatusText(), "NOT calibrated");
  EXPECT_EQ(GetXdslAdjustmentDate(), 0u) << "no adjustment is recorded";
  // The key has to be queued before the call, which waits on its result screen.
  Keys(1000, {kEsc});
  XdslSelfCalibration();
  EXPECT_TRUE(Drew("SELF CALIBRATION WAS SUCCESSFUL"));
}

TEST_F(XdslCalibrationTest, InterpolationDrawsAStraightTruncatedLineBetweenAdjustedPoints) {
  XdslCalibrationImage[kTxMid + 20] = 10;
  XdslCalibrationImage[kTxMid + 40] = -7;
  XdslCalibrationImage[kTxMid + 60] = -7;
  InterpolateImageTable(20, 60, 20, kTxMid);
  // The line falls 17 over 20 words, 0.85 a word. The distance is truncated, not the sum: 8.5
  // becomes 8 and 10 - 8 is 2, while truncating 1.5 would give 1.
  EXPECT_EQ(XdslCalibrationImage[kTxMid + 30], 2);   // 10 - 8.5 truncated
  EXPECT_EQ(XdslCalibrationImage[kTxMid + 39], -6);  // 10 - 16.15
  EXPECT_EQ(XdslCalibrationImage[kTxMid + 50], -7);
  EXPECT_EQ(XdslCalibrationImage[kTxMid + 40], -7) << "adjusted points stay";
}

TEST_F(XdslCalibrationTest, ARecordOfNothingToShowOpensNoPage) {
  // Word +14 is the mode of the record; the Adjust record further down has 0 there.
  common::WriteU16LE(AutoBodyImage + 14, 2);
  const std::uint64_t before = host.NowMs();
  ShowXdslCalibrationRecord();
  // No key is queued, and an unmoved clock shows that the call did not wait for one.
  EXPECT_EQ(host.NowMs(), before);
  EXPECT_FALSE(Drew("xDSL YEARLY CALIBRATION"));
}

// The six steps of Check mode and SAVE AND EXIT: a kind-9 record, no write
// of the image.
TEST_F(XdslCalibrationTest, CheckModeStoresARecordAndNeverWritesTheImage) {
  // Created before the run so that it records the commands sent during it.
  headless::DspCommandLog dsp;
  std::uint64_t t = 300;
  // Queues a group of keys 200 ms apart and moves t past it with a 300 ms pause. Four keys from
  // 300 end with t at 300 + 800 + 300 = 1400, so groups never overlap.
  auto key = [&](std::initializer_list<std::uint8_t> keys) {
    Keys(t, keys, 200);
    t += 200 * keys.size() + 300;
  };
  key({kEnter, '0', kEnter, kF2});  // Tx absolute level, typed
  // The cursor stays on the step just finished, so each later group begins with one step down.
  // Leaving a group out would shift the ones after it.
  key({kDown, kEnter, kF5, kF2});   // Rx absolute level, measured
  key({kDown, kEnter});             // Rx gain: eight attenuations
  for (int i = 0; i < 8; ++i) key({kF5, kF2});
  key({kDown, kEnter});  // Tx gain: four levels
  for (int i = 0; i < 4; ++i) key({kF5, kF2});
  key({kDown, kEnter});  // Tx frequency response: four frequencies typed
  for (int i = 0; i < 4; ++i) key({'0', kEnter, kF2});
  key({kDown, kEnter});  // Rx frequency response: measured
  for (int i = 0; i < 4; ++i) key({kF5, kF2});
  key({kDown, kEnter, kEnter});  // SAVE AND EXIT, the first slot
  RunXdslYearlyCalibration();
  // SAVE AND EXIT must leave the flags standing, and each has to be exactly 1.
  EXPECT_TRUE(std::all_of(std::begin(XdslAdjustment.done), std::end(XdslAdjustment.done),
                          [](std::uint8_t f) { return f == 1; }));
  EXPECT_EQ(AutoDirectory[0][auto_entry::kKind], 9);
  // The entry includes a check byte that brings the sum of its bytes to zero.
  EXPECT_EQ(ByteSum(AutoDirectory[0], auto_entry::kSize), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(AutoDirectory[0] + auto_entry::kProgramName)), "xDSL_CAL");
  for (const auto& e : dsp.entries()) EXPECT_NE(e.command, kDspWriteXdslCalibration);

  // The record is read back from storage and the log emptied, so the texts found below come from
  // the record page and not from the calibration screens.
  LoadAutoResult(0);
  log.clear();
  Keys(host.NowMs() + 200, {kEsc});
  ShowXdslCalibrationRecord();
  EXPECT_TRUE(Drew("Check mode"));
  EXPECT_TRUE(Drew("Absolute level"));
}

TEST_F(XdslCalibrationTest, CancellingAStepClearsItsFlagAndAWrongCodeKeepsCheckMode) {
  std::uint64_t t = 300;
  auto key = [&](std::initializer_list<std::uint8_t> keys) {
    Keys(t, keys, 200);
    t += 200 * keys.size() + 300;
  };
  key({kEnter, '0', kEnter, kF2});  // Tx absolute level done
  // Starting a finished step again and cancelling it must take back the earlier success, not keep
  // the old flag.
  key({kEnter, '1', kEnter, kEsc, kF2});  // again, then Cancel? Yes
  key({kF6, '1', '1', '1', '1', '1', '1'});  // a wrong code
  // Leaves extra time after the rejected code before the next key is due.
  t += 2500;
  // Esc stands alone here; the Adjust mode test, which leaves with finished steps, has to confirm
  // with F2.
  key({kEsc});
  RunXdslYearlyCalibration();
  EXPECT_EQ(XdslAdjustment.done[kPartTxLevel], 0);
  EXPECT_EQ(XdslAdjustment.checkMode, 1);
  EXPECT_TRUE(Drew("Bad code"));
}

TEST_F(XdslCalibrationTest, TheStepsAndTheirScreensSpeakTheLanguageOfTheInstrument) {
  static constexpr struct {
    std::uint8_t language;
    const char* step;
    const char* title;
    const char* missing;
  } kCases[] = {
      {0, "SAVE AND EXIT", "Rx ABSOLUTE LEVEL CALIBRATION", "must be done before this calibration"},
      {2, "SPEICHERN UND ENDE", "Rx ABSOLUTPEGEL KALIBRIERUNG", "muss vor dieser Kalibrierung erfolgen"},
  };
  for (const auto& c : kCases) {
    log.clear();
    FirmwareLanguage = c.language;
    const std::uint64_t t = host.NowMs();
    // One step down selects the Rx level while its Tx counterpart is still undone, which brings up
    // the text about the missing step.
    Keys(t + 300, {kDown, kEnter, kEnter, kEsc}, 300);  // Rx absolute level before Tx absolute level
    RunXdslYearlyCalibration();
    EXPECT_TRUE(Drew(c.step)) << c.step;
    EXPECT_TRUE(Drew(c.title)) << c.title;
    EXPECT_TRUE(Drew(c.missing)) << c.missing;
  }
  FirmwareLanguage = 0;
}

// A stored Adjust-mode record of twelve rows, two pages: mode (+14), origin
// (+16), save counter (+32), reference flag (+38), three frequencies (+72)
// of 600 ohms (+232).
void WriteAdjustRecord() {
  // Fields not written below hold no value, so they add no rows. The bound keeps the last word
  // inside the body.
  for (std::size_t o = 14; o + 2 <= auto_body::kSize; o += 2)
    common::WriteU16LE(AutoBodyImage + o, static_cast<std::uint16_t>(kNoValue));
  common::WriteU16LE(AutoBodyImage + 14, 0);
  // Eight bytes take in the terminator of the seven letters.
  std::memcpy(AutoBodyImage + 16, "Factory", 8);
  common::WriteU16LE(AutoBodyImage + 32, 3);
  common::WriteU16LE(AutoBodyImage + 38, 1);
  for (std::size_t i = 0; i < 3; ++i) {
    // Frequencies are in steps of 0.1 kHz: 10, 20 and 30 are shown as 1, 2 and 3 kHz.
    common::WriteU16LE(AutoBodyImage + 72 + 2 * i, static_cast<std::uint16_t>(10 * (i + 1)));
    common::WriteU16LE(AutoBodyImage + 232 + 2 * i, 4);
  }
}

// The status line of an image marked complete, partial, unmarked or foreign.
void DrawStatusLines() {
  const struct {
    std::int32_t marker, completion, saveInfo;
  } kImages[] = {{kValid, kValid, kValid}, {kValid, kPartial, 0}, {0, kValid, 0}, {0x55AB, kValid, 0}};
  // At 2000 the expected bandwidth marker is kValid, which makes 0x55AB the foreign one.
  Bandwidth = 2000;
  for (const auto& image : kImages) {
    std::fill(std::begin(XdslCalibrationImage), std::end(XdslCalibrationImage), 0);
    XdslCalibrationImage[kBandwidthMarker] = image.marker;
    // Kept valid throughout, so that the columns of the table alone decide the text.
    XdslCalibrationImage[kVariantMarker] = kValid;
    XdslCalibrationImage[kCompletion] = image.completion;
    XdslCalibrationImage[kSaveInfoMarker] = image.saveInfo;
    // Set for the four images, but expected in the text of the first one, whose save information
    // is marked valid. The origin stays 0, which reads as Factory.
    XdslCalibrationImage[kReferenceFlag] = 1;
    XdslCalibrationImage[kSaveCounter] = 2;
    // With true the line is drawn as well, which puts the "Status:" texts into the log.
    EvaluateXdslCalibration(true);
  }
}

// The erase screen, both leave screens, the stored record's two pages and
// the status line; the second glyph set (language 1) shows the German texts.
TEST_F(XdslCalibrationTest, TheRecordEraseAndLeaveScreensSpeakTheLanguageOfTheInstrument) {
  // Texts with arrows or umlauts carry the _lcd suffix so that they compare equal to the character
  // codes the display log holds.
  static constexpr const char* kEnglish[] = {
      "Erasing the calibration data.", "If you say Yes,", "all calibration data will be lost",
      "and the instrument will be uncalibrated.", "Erase the calibration data?", "Yes", "No",
      "CANCELLING THE CALIBRATION", "your changes will be discarded.", "Cancel the calibration?",
      "Unsaved results will be lost.", "Continue?", "Adjust mode  Ref Factory 3", "Difference [dB]", "Tx", "Rx",
      "Absolute level", "Gain 48 dB", "Freq resp    1 kHz (600)", "Freq resp    3 kHz (600)", "PAGE↓"_lcd,
      "PAGE↑"_lcd, "Status: Calibrated Ref Factory 2", "Status: Partial cal", "Status: NOT calibrated",
      "Status: BAD calibration"};
  static constexpr const char* kGerman[] = {
      "Löschen der Kalibrierdaten."_lcd, "Wenn Sie Ja sagen,", "gehen alle Kalibrierdaten verloren",
      "und das Gerät ist unkalibriert."_lcd, "Kalibrierdaten löschen?"_lcd, "Ja", "Nein",
      "ABBRUCH DER KALIBRIERUNG", "werden Ihre Änderungen verworfen."_lcd, "Kalibrierung abbrechen?",
      "Ungespeicherte Ergebnisse gehen verloren.", "Fortfahren?", "Abgleichmodus  Ref Factory 3", "Differenz [dB]", "Tx",
      "Rx", "Absolutpegel", "Verst. 48 dB", "Freq.gang    1 kHz (600)", "Freq.gang    3 kHz (600)", "SEITE↓"_lcd,
      "SEITE↑"_lcd, "Status: Kalibriert Ref Werk 2", "Status: Teilkalibriert", "Status: NICHT kalibriert",
      "Status: FEHLERHAFTE Kalibrierung"};
  const struct {
    std::uint8_t language;
    // A span lets the two lists differ in length and lets languages 1 and 2 share the German one.
    std::span<const char* const> texts;
  } kCases[] = {{0, kEnglish}, {1, kGerman}, {2, kGerman}};
  for (const auto& c : kCases) {
    log.clear();
    FirmwareLanguage = c.language;
    // F5 answers No, so the erase screen is drawn in full and left without erasing.
    Keys(host.NowMs() + 200, {kF5});
    EraseXdslCalibration();
    // A finished step gives the leave question something to lose. Mode 0 warns of discarded
    // changes and mode 1 of unsaved results, so both rounds are needed to see both screens.
    XdslAdjustment.done[kPartTxLevel] = 1;
    for (const std::uint8_t check : {0, 1}) {
      XdslAdjustment.checkMode = check;
      Keys(host.NowMs() + 200, {kF5});
      EXPECT_EQ(ConfirmLeaveCalibration(), 0);
    }
    WriteAdjustRecord();
    // F6 turns to the second page, where the page-up label is drawn; Esc then closes the record.
    Keys(host.NowMs() + 200, {kF6, kEsc}, 300);
    ShowXdslCalibrationRecord();
    DrawStatusLines();
    for (const char* text : c.texts) EXPECT_TRUE(Drew(text)) << int(c.language) << " " << text;
    // Catches untranslated texts that the list above does not name, and reports where they were
    // drawn.
    if (c.language != 0)
      for (const auto& e : log.EnglishOnly()) ADD_FAILURE() << "English at (" << e.x << ", " << int(e.y) << "): " << e.bytes;
  }
  FirmwareLanguage = 0;
}

bool UserCodeIs12345(const char* name, const char* digits) {
  return std::string(name) == "CALIBRATION_USER" && std::string(digits) == "12345";
}

// Adjust mode: the last accepted Tx frequency completes the three Tx bands.
TEST_F(XdslCalibrationTest, AdjustModeCompletesTheTxTablesAfterTheLastFrequency) {
  // The checker must be in place before the run, since the code is typed during it. It is removed
  // again afterwards because it is global.
  SetServiceCodeChecker(UserCodeIs12345);
  std::uint64_t t = 300;
  auto key = [&](std::initializer_list<std::uint8_t> keys) {
    Keys(t, keys, 200);
    t += 200 * keys.size() + 300;
  };
  // The accepted code switches from Check mode to Adjust mode, which the checkMode of 0 confirms
  // at the end.
  key({kF6, '1', '2', '3', '4', '5', kEnter});
  t += 500;
  key({kEnter, '0', kEnter, kF2});
  key({kDown, kEnter, kF5, kF2});
  key({kDown, kEnter});
  for (int i = 0; i < 8; ++i) key({kF5, kF2});
  key({kDown, kEnter});
  for (int i = 0; i < 4; ++i) key({kF5, kF2});
  key({kDown, kEnter});
  // The script needs exactly one group of keys per frequency, so the points are counted from the
  // plan itself. A row from 10 to 30 in steps of 10 would count 3, and a row starting at 0 ends
  // the plan.
  int points = 0;
  for (const XdslFrequencyPlanRow* r = XdslMeasurePlan(false); r->first != 0; ++r)
    for (std::int32_t i = r->first; i <= r->last; i += r->step) ++points;
  for (int i = 0; i < points; ++i) key({'1', kEnter, kF2});  // 1.00 dB everywhere
  // With steps finished, Esc asks first and F2 confirms. The computed tables can still be read
  // from the image afterwards.
  key({kEsc, kF2});  // leave, discarding
  RunXdslYearlyCalibration();
  SetServiceCodeChecker(nullptr);
  EXPECT_EQ(XdslAdjustment.checkMode, 0);
  EXPECT_EQ(XdslAdjustment.done[kPartTxResponse], 1);
  const std::int32_t* image = XdslCalibrationImage;
  // The image keeps hundredths of a dB, so a typed 1 becomes 100. With equal neighbours the
  // interpolated words must be 100 as well.
  EXPECT_EQ(image[kTxLow + 15], 100) << "between 10 and 20";
  EXPECT_EQ(image[kTxLow + 150], 100);
  EXPECT_EQ(image[kTxMid + 3], 100);
  EXPECT_EQ(image[kTxMid + 99], 100);
  // The high band is partly filled from the middle band: its word 7 comes from word 70 there and
  // its word 0 from word 5.
  EXPECT_EQ(image[kTxHigh + 7], 100) << "from the middle band's word 70";
  EXPECT_EQ(image[kTxHigh + 0], 100) << "the middle band's word 5";
  EXPECT_EQ(image[kTxHigh + 217], 100);
  EXPECT_EQ(image[kTxHigh + 221], 0) << "beyond the bandwidth";
}

}  // namespace
}  // namespace firmware::testing
