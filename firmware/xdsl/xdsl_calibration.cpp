/*
 * Keeps the xDSL calibration image: moves it between the working array and the signal processor,
 * judges whether it is valid, and turns it into a stored record that can be paged through on the
 * screen. The functions share XdslCalibrationImage and XdslAdjustment with the adjustment steps,
 * and the record functions share AutoBodyImage. A transfer begins with the read command, which
 * supplies the processor address that the word reads and writes then use. The self calibration
 * measures over a loop and compares the reading with the image's reference.
 */
#include "firmware/xdsl/xdsl_calibration.h"

#include <cmath>
#include <cstring>

#include "common/byte_order.h"
#include "common/bounded_text.h"
#include "firmware/core/card_config.h"
#include "firmware/core/clock.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/dsp_simulation.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_browser.h"
#include "firmware/core/result_screen_helpers.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/settings_page.h"
#include "firmware/core/stored_results.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/xdsl_entries.h"
#include "firmware/xdsl/xdsl_frequency_plans.h"

namespace firmware {

// There is one working copy. ReadXdslCalibrationImage overwrites it completely, and so do the
// date, status and self-calibration functions that call it, so they must not run while unsaved
// adjustments are held here.
std::int32_t XdslCalibrationImage[kXdslImageWords] = {};
XdslAdjustmentState XdslAdjustment = {};

namespace {

using namespace xdsl_image;
std::int32_t* const Image = XdslCalibrationImage;

constexpr std::uint8_t kCalibrationRecordKind = 9;
// Body of the calibration record.
namespace cal_body {
inline constexpr std::size_t kMode = 14;
inline constexpr std::size_t kOrigin = 16;  // char[16]
inline constexpr std::size_t kOriginSize = 16;
inline constexpr std::size_t kSaveCounter = 32;
inline constexpr std::size_t kDate = 34;
inline constexpr std::size_t kReference = 38;
inline constexpr std::size_t kTxLevel = 40;
inline constexpr std::size_t kRxLevel = 42;
inline constexpr std::size_t kTxGains = 44;   // 3 words
inline constexpr std::size_t kRxGains = 52;   // 8 words
// Four parallel tables of kRows 16-bit words follow, 160 bytes each: 72, 232, 392 and 552, with
// the last ending at 712. A different row count moves every table after the first.
inline constexpr std::size_t kFrequencies = 72;
inline constexpr std::size_t kImpedances = 232;
inline constexpr std::size_t kTxValues = 392;
inline constexpr std::size_t kRxValues = 552;
inline constexpr int kRows = 80;
// A third value of the mode word, beside 0 for Adjust and 1 for Check; the viewer returns at once
// when it finds it.
inline constexpr std::int16_t kNothingToShow = 2;
}  // namespace cal_body

void WaitKey() {
  WaitUntil(KeyPending);
  CurrentKey = GetKey();
}

// Returns once the result has arrived, so DspResultBlock can be read straight away. There is no
// time limit.
void SendAndPoll(std::int32_t command, bool led) {
  DspCommandBlock.command = command;
  DspSendCommand(led);
  while (!DspPollResult()) {
  }
}

// The origin as the calibration record carries it.
const char* RecordOriginText(std::int32_t origin, char (&number)[12]) {
  // Uses fixed English words, so a record reads the same whatever language was set when it was
  // stored. For other origins the result points into number, which must live as long as the text
  // is used.
  if (origin == 0) return "Factory";
  if (origin == 1) return "User";
  common::FormatText(number, sizeof number, "%d", static_cast<int>(origin));
  return number;
}

// The origin as the screens show it, in the language of the instrument.
void ShownOriginText(std::int32_t origin, char* text, std::size_t size) {
  if (origin == 0 || origin == 1)
    GetTextById(origin == 0 ? kTextOriginFactory : kTextOriginUser, text, size);
  else
    common::FormatText(text, size, "%d", static_cast<int>(origin));
}

// "Ref" when the flag is set, else the empty text.
void ReferenceMark(std::int32_t flag, char* text, std::size_t size) {
  if (flag != 0)
    GetTextById(kTextRefMark, text, size);
  else
    text[0] = '\0';
}

// Must give the same values that SaveXdslCalibration stores for a bandwidth.
std::int32_t ExpectedBandwidthMarker() {
  if (Bandwidth == 2200) return 0x55AC;
  if (Bandwidth == 2100) return 0x55AB;
  return kValid;
}

// The high byte marks the word as a format word and the low byte is the version: 0x5A03 would be
// shown as version 3.
bool FormatMarked() { return ((Image[kFormat] >> 8) & 0xFF) == 0x5A; }

std::int16_t Low16(std::int32_t v) { return static_cast<std::int16_t>(v); }

std::int16_t BodyWord(std::size_t offset) { return common::ReadS16LE(AutoBodyImage + offset); }
// Keeps the low 16 bits, so a value beyond the signed 16-bit range wraps: 70000 would be stored as
// 4464.
void PutBodyWord(std::size_t offset, std::int32_t v) {
  common::WriteU16LE(AutoBodyImage + offset, static_cast<std::uint16_t>(Low16(v)));
}

template <typename... Args>
void AppendText(char* text, std::size_t size, const char* format, Args... args) {
  // The text must already be terminated within size, because the space left is computed from its
  // length.
  const std::size_t used = std::strlen(text);
  common::FormatText(text + used, size - used, format, args...);
}

// Needs the address from a preceding read command. A word has the same index in the processor and
// in Image.
void ReadWords(int first, int count) {
  for (int i = first; i < first + count; ++i) Image[i] = DspReadRegister(DspResultBlock.addr + i);
}

}  // namespace

void InitXdslCalibrationState() {
  std::memset(XdslCalibrationImage, 0, sizeof XdslCalibrationImage);
  XdslAdjustment = {};
}

std::int32_t XdslTerminationWord() { return TxLevelLimit; }
std::int32_t XdslTerminationValue() { return UserImpedance; }

void ReadXdslCalibrationImage() {
  SendAndPoll(kDspReadXdslCalibration, false);
  ReadWords(0, kXdslImageWords);
}

void WriteXdslCalibrationImage() {
  // This read command is sent for the address alone; Image is not changed by it. The words are
  // then placed in the processor's copy, and the write command that follows makes the processor
  // take them over. The last loop waits for the command register to return to 0, so the write is
  // finished on return.
  SendAndPoll(kDspReadXdslCalibration, false);
  for (int i = 0; i < kXdslImageWords; ++i) DspWriteRegister(DspResultBlock.addr + i, Image[i]);
  DspCommandBlock.command = kDspWriteXdslCalibration;
  DspSendCommand(false);
  while (DspReadRegister(kDspCommandRegister) != 0) {
  }
}

void SendXdslBoardSetup() {
  DspCommandBlock.command = kDspBoardSetup;
  DspCommandBlock.circuit = XdslVariant;
  DspCommandBlock.txlevel = XdslTerminationWord();
  DspCommandBlock.impedance = XdslTerminationValue();
  DspSendCommand(false);
}

void InitXdslCalibration() {}

std::uint32_t GetXdslAdjustmentDate() {
  ReadXdslCalibrationImage();
  const std::int32_t completion = Image[kCompletion];
  // The date word counts only with one of the two completion marks; otherwise 0 stands for no
  // date.
  if (completion != kValid && completion != kPartial) return 0;
  return static_cast<std::uint32_t>(Image[kDate]);
}

void DrawXdslAdjustmentDate(std::int32_t x, std::uint8_t y) {
  const std::uint32_t date = GetXdslAdjustmentDate();
  if (date == 0 && CardConfig == kCardBridge) {
    SetTextPosition(x, y);
    DrawBuildDate();
    return;
  }
  DrawDate(date, x, y);
}

const char* GetXdslCalibrationStatusText() {
  ReadXdslCalibrationImage();
  EvaluateXdslCalibration(false);
  // The text lies in the shared state, so the next evaluation changes it under a caller that kept
  // the pointer.
  return XdslAdjustment.statusText;
}

void EvaluateXdslCalibration(bool draw) {
  const std::int32_t marker = Image[kBandwidthMarker];
  // Status 0 is good, 1 is not calibrated, and a set bit 1 means unusable data. An erased image
  // has marker 0 and keeps 1. With Bandwidth 2200, a marker of 0x55AB belongs to another bandwidth
  // and gives 3. A newer format turns a good 0 into 2, and 2 and 3 both show the bad-calibration
  // text.
  std::uint8_t status = 1;
  if (marker == ExpectedBandwidthMarker())
    status = 0;
  else if (marker == 0x55AA || marker == 0x55AB || marker == 0x55AC)
    status = 3;
  if (FormatMarked() && Image[kFormat] > kFormatWord) status |= 2;
  // An instrument with a variant needs its own marker as well, so an image saved without one
  // counts as not calibrated.
  if (XdslVariant != 0 && Image[kVariantMarker] != kValid) status |= 1;
  XdslAdjustment.status = status;

  char* text = XdslAdjustment.statusText;
  const std::size_t size = sizeof XdslAdjustment.statusText;
  const unsigned version = static_cast<unsigned>(Image[kFormat] & 0xFF);
  if (status == 0) {
    GetTextById(Image[kCompletion] == kPartial ? kTextPartialCal : kTextCalibrated, text, size);
    if (FormatMarked()) AppendText(text, size, " %x", version);
    // Reference, origin and counter are added only when the save marker shows that these words
    // were filled.
    if (Image[kSaveInfoMarker] == kValid) {
      char reference[16];
      char origin[24];
      ReferenceMark(Image[kReferenceFlag], reference, sizeof reference);
      ShownOriginText(Image[kOrigin], origin, sizeof origin);
      AppendText(text, size, " %s %s %d", reference, origin, static_cast<int>(Image[kSaveCounter]));
    }
  } else if (status == 1) {
    GetTextById(kTextNotCalibrated, text, size);
  } else {
    GetTextById(kTextBadCalibration, text, size);
    if (FormatMarked()) AppendText(text, size, " %x", version);
  }
  if (!draw) return;
  SetTextPosition(20, 38);
  PrintTextId(kTextXdslStatus, text);
  if (status == 0 && (Image[kCompletion] == kValid || Image[kCompletion] == kPartial))
    DrawDate(static_cast<std::uint32_t>(Image[kDate]), 240, 38);
}

void BuildXdslCalibrationBody() {
  const bool check = XdslAdjustment.checkMode != 0;
  WriteBodyIdentity(AutoBodyImage);
  // Presets the words as missing, so whatever is not filled below is shown blank, and the first
  // unused frequency tells RecordRowCount where the list ends. It must come before the other words
  // are put in.
  for (std::size_t o = auto_body::kBandWord; o < auto_body::kIdentityWord; o += 2) PutBodyWord(o, kNoValue);
  PutBodyWord(cal_body::kMode, check ? 1 : 0);
  char number[12];
  common::WriteFixedText(AutoBodyImage + cal_body::kOrigin, cal_body::kOriginSize,
                         RecordOriginText(Image[kOrigin], number));
  PutBodyWord(cal_body::kSaveCounter, Image[kSaveCounter]);
  common::WriteU32LE(AutoBodyImage + cal_body::kDate, static_cast<std::uint32_t>(Image[kDate]));
  PutBodyWord(cal_body::kReference, Image[kReferenceFlag]);
  PutBodyWord(cal_body::kTxLevel, Image[kTxLevel]);
  PutBodyWord(cal_body::kRxLevel, Image[kRxLevel]);
  // Check mode, or an instrument without a variant, records one Tx gain, otherwise three, taken
  // from words six apart: 3201, 3207 and 3213.
  const int txGains = check || XdslVariant == 0 ? 1 : 3;
  for (int i = 0; i < txGains; ++i) PutBodyWord(cal_body::kTxGains + 2 * static_cast<std::size_t>(i), Image[3201 + 6 * i]);
  const int rxGains = check ? 1 : 8;
  for (int i = 0; i < rxGains; ++i) PutBodyWord(cal_body::kRxGains + 2 * static_cast<std::size_t>(i), Image[kRxGain + 1 + i]);

  const XdslFrequencyPlanRow* adjustment = XdslMeasurePlan(false);
  int row = 0;
  for (const XdslFrequencyPlanRow* r = XdslRecordPlan(check); r->first != 0; ++r) {
    // The row number runs on across the plan's rows, so the four tables stay parallel. Frequencies
    // beyond the 80th are left out, since they would run into the next table.
    for (std::int32_t i = r->first; i <= r->last && row < cal_body::kRows; i += r->step, ++row) {
      const std::size_t at = 2 * static_cast<std::size_t>(row);
      const std::int32_t frequency = r->multiplier * i;
      PutBodyWord(cal_body::kFrequencies + at, frequency);
      PutBodyWord(cal_body::kImpedances + at, r->impedanceCode);
      PutBodyWord(cal_body::kRxValues + at, Image[r->rxTable + i]);
      // The record plan can hold frequencies that were not adjusted. Outside Check mode their Tx
      // value stays missing, so an interpolated word is not shown as a measured one.
      if (check || PlanHasFrequency(adjustment, frequency)) PutBodyWord(cal_body::kTxValues + at, Image[r->txTable + i]);
    }
  }
  common::WriteU16LE(AutoBodyImage + auto_body::kFarEndIdentityWord, 0);
  std::memset(AutoBodyImage + auto_body::kFarEndSerialNumber, 0, 16);
  std::memset(AutoBodyImage + auto_body::kClearedOnSave, 0, auto_body::kSize - auto_body::kClearedOnSave);
}

void StoreXdslCalibrationRecord() {
  // Cleared so that the Enter tested below can only come from the browser, not from an earlier
  // screen.
  CurrentKey = 0;
  std::memset(AutoEntryImage, 0, sizeof AutoEntryImage);
  AutoEntryImage[auto_entry::kKind] = kCalibrationRecordKind;
  common::WriteFixedText(AutoEntryImage + auto_entry::kProgramName, auto_entry::kProgramNameSize, "xDSL_CAL");
  common::WriteFixedText(AutoEntryImage + auto_entry::kOperator, auto_entry::kOperatorSize, OperatorName);
  ReadClock();
  common::WriteU32LE(AutoEntryImage + auto_entry::kStartTime, ClockSeconds);
  const std::int8_t slot = BrowseAutoResults(true, 0);
  if (CurrentKey == kKeyEnter && slot >= 0) {
    ShowSavingResult();
    // Computed last, because it covers the bytes before the checksum field and a later change
    // there would make it wrong.
    AutoEntryImage[auto_entry::kChecksum] = ChecksumOf(AutoEntryImage, auto_entry::kChecksum);
    StoreAutoResult(static_cast<std::uint8_t>(slot));
  }
  CurrentKey = 0;
}

namespace {

// The rows of the record viewer: absolute level, eight gains, then one per
// frequency until the first missing one.
int RecordRowCount() {
  int n = 0;
  while (n < cal_body::kRows && BodyWord(cal_body::kFrequencies + 2 * static_cast<std::size_t>(n)) != kNoValue) ++n;
  // Nine fixed rows come first: 23 frequencies give 32 rows, and the full 80 give 89.
  return 9 + n;
}

void PrintHundredths(std::int32_t x, std::int32_t y, std::int16_t v) {
  if (v == kNoValue) return;
  SetTextPosition(x, y);
  LcdPrintf("%5.2f", v / 100.0);
}

void DrawRecordRow(int row, std::int32_t y) {
  const bool check = BodyWord(cal_body::kMode) == 1;
  SetTextPosition(20, y);
  if (row == 0) {
    DrawTextId(kTextAbsoluteLevelRow);
    PrintHundredths(220, y, BodyWord(cal_body::kTxLevel));
    PrintHundredths(270, y, BodyWord(cal_body::kRxLevel));
    return;
  }
  // Row 3 is gain index 2 and stands for 18 dB. The record has three Tx gains against eight Rx
  // gains, so from row 4 on the Tx column is empty; a Check record shows values in the first gain
  // row alone.
  if (row <= 8) {
    const int g = row - 1;
    PrintTextId(kTextGainRow, 6.0 * (g + 1));
    if (g < 3 && !(check && g > 0)) PrintHundredths(220, y, BodyWord(cal_body::kTxGains + 2 * static_cast<std::size_t>(g)));
    if (!(check && g > 0)) PrintHundredths(270, y, BodyWord(cal_body::kRxGains + 2 * static_cast<std::size_t>(g)));
    return;
  }
  const std::size_t at = 2 * static_cast<std::size_t>(row - 9);
  // The record holds tenths of a kilohertz, so 1000 is shown as 100. Impedance code 4 means 600
  // ohms, and other codes are shown as 135.
  PrintTextId(kTextFreqRespRow, BodyWord(cal_body::kFrequencies + at) / 10.0,
              BodyWord(cal_body::kImpedances + at) == 4 ? 600 : 135);
  PrintHundredths(220, y, BodyWord(cal_body::kTxValues + at));
  PrintHundredths(270, y, BodyWord(cal_body::kRxValues + at));
}

void DrawRecordPage(int first, int rows) {
  ClearLayer(kPlane0);
  ClearLayer(kPlane1);
  SelectLcdFont(kFontNormal);
  TextAt(kTextXdslYearlyCalibration, 60, 5);
  if (BodyWord(cal_body::kMode) == 1) {
    TextAt(kTextCheckMode, 110, 20);
  } else {
    // The origin as the record carries it.
    char origin[cal_body::kOriginSize + 1];
    common::ReadFixedText(AutoBodyImage + cal_body::kOrigin, cal_body::kOriginSize, origin, sizeof origin);
    char reference[16];
    ReferenceMark(BodyWord(cal_body::kReference), reference, sizeof reference);
    SetTextPosition(110, 20);
    PrintTextId(kTextRecordAdjustMode, reference, origin, static_cast<int>(BodyWord(cal_body::kSaveCounter)));
  }
  TextAt(kTextDifferenceDb, 220, 35);
  TextAt(kTextTxColumn, 220, 50);
  TextAt(kTextRxColumn, 270, 50);
  // Ten rows fit on a page, from height 65 to 200; the last page stops at the final row.
  for (int i = 0; i < 10 && first + i < rows; ++i) DrawRecordRow(first + i, 65 + 15 * i);
  if (first > 0) DrawSoftKeyLabel(5, kTextPageUpKey);
  if (first + 10 < rows) DrawSoftKeyLabel(6, kTextPageDownKey);
}

}  // namespace

void ShowXdslCalibrationRecord() {
  // Works on the record body in AutoBodyImage, which must be in place before the call.
  if (BodyWord(cal_body::kMode) == cal_body::kNothingToShow) return;
  const int rows = RecordRowCount();
  int first = 0;
  for (;;) {
    DrawRecordPage(first, rows);
    WaitKey();
    if (CurrentKey == kKeyEsc || CurrentKey == kKeyPower) return;
    // Both moves are ten rows and are tested first, so the start stays a multiple of ten and a
    // page has at least one row: with 32 rows the last page starts at 30.
    if (CurrentKey == kKeyF5 && first > 0) first -= 10;
    if (CurrentKey == kKeyF6 && first + 10 < rows) first += 10;
  }
}

void EraseXdslCalibration() {
  ClearLayer(kPlane0);
  TextAt(kTextXdslYearlyCalibration, 60, 5);
  TextAt(kTextErasingCalibration, 20, 35);
  TextAt(kTextIfYouSayYes, 20, 70);
  TextAt(kTextCalibrationDataLost, 20, 85);
  TextAt(kTextInstrumentUncalibrated, 20, 100);
  TextAt(kTextEraseCalibrationQuestion, 20, 150);
  DrawSoftKeyLabel(2, kTextYes);
  DrawSoftKeyLabel(5, kTextNo);
  for (;;) {
    // Nothing has been changed up to here, so No, Esc and Power leave the calibration as it was.
    WaitKey();
    if (CurrentKey == kKeyF2) break;
    if (CurrentKey == kKeyF5 || CurrentKey == kKeyEsc || CurrentKey == kKeyPower) return;
  }
  for (int i = kPartTxLevel; i <= kPartRxResponse; ++i) XdslAdjustment.done[i] = 0;
  // An image of zeros holds no valid bandwidth marker, so the next evaluation reports the
  // instrument as not calibrated.
  std::memset(XdslCalibrationImage, 0, sizeof XdslCalibrationImage);
  WriteXdslCalibrationImage();
}

void ReloadUnchangedImageParts() {
  SendAndPoll(kDspReadXdslCalibration, false);
  std::uint8_t* done = XdslAdjustment.done;
  // Parts done in this session keep their new words, and the others are taken from the processor,
  // so the image becomes a mix of new and stored values.
  if (!done[kPartTxLevel]) ReadWords(kTxLevel, 1);
  if (!done[kPartRxLevel]) {
    ReadWords(kRxLevel, 1);
    ReadWords(kRxReference, 1);
  }
  if (!done[kPartRxGain]) ReadWords(kRxGain, kRxGainWords);
  // The three bands lie one after another from the high one, so a single read covers them.
  if (!done[kPartTxResponse]) ReadWords(kTxHigh, 3 * kBandWords);
  if (!done[kPartRxResponse]) {
    ReadWords(kRxHigh, 3 * kBandWords);
    ReadWords(kRxExtra, kRxExtraWords);
  }
  if (!done[kPartTxGain]) ReadWords(kTxGain, kTxGainWords);
  // Marks the reloaded parts as done too, because SaveXdslCalibration refuses an image with a
  // missing part.
  for (std::uint8_t& flag : XdslAdjustment.done) flag = 1;
}

std::uint8_t ConfirmLeaveCalibration() {
  bool any = false;
  for (const std::uint8_t flag : XdslAdjustment.done) any = any || flag != 0;
  // Without a finished part there is nothing to lose, so leaving needs no question. Power counts
  // as Yes below, so it is not held up by the dialog.
  if (!any) return 1;
  ClearLayer(kPlane0);
  if (XdslAdjustment.checkMode) {
    TextAt(kTextUnsavedResultsLost, 70, 80);
    TextAt(kTextContinueQuestion, 120, 100);
  } else {
    TextAt(kTextCancellingCalibration, 40, 10);
    TextAt(kTextIfYouSayYes, 20, 70);
    TextAt(kTextChangesDiscarded, 20, 85);
    TextAt(kTextCancelCalibrationQuestion, 20, 150);
  }
  DrawSoftKeyLabel(2, kTextYes);
  DrawSoftKeyLabel(5, kTextNo);
  for (;;) {
    WaitKey();
    if (CurrentKey == kKeyF2 || CurrentKey == kKeyPower) return 1;
    if (CurrentKey == kKeyF5 || CurrentKey == kKeyEsc) return 0;
  }
}

void PrepareAutomaticTxTables() {
  const auto table = [](int first, int count, double pole) {
    for (int i = 1; i <= count; ++i) {
      // Word i belongs to f = 100 * i and holds ten times the logarithm of a power ratio in
      // hundredths, hence the factor 1000. For the first word with pole 427 the ratio is 13.25 /
      // 19.2329, which gives -161.8 and is cut to -161. The values approach 0 as f rises.
      const double f = 100.0 * i;
      Image[first + i - 1] = static_cast<std::int32_t>(
          1000.0 * std::log10((std::pow(350.0 / f, 2) + 1.0) / (std::pow(pole / f, 2) + 1.0)));
    }
  };
  table(kAutoTxLow, 50, 427.0);
  table(kAutoTxHigh, 100, 700.0);
  Image[kAutoTxLevels] = 370;
  Image[kAutoTxLevels + 1] = 1030;
  Image[kAutoTxLevels + 2] = 1030;
  Image[kAutoTxMarker] = kValid;
}

void RestampXdslCalibration() {
  // Reading first keeps the other words as stored, so the write back changes the date alone.
  ReadXdslCalibrationImage();
  ReadClock();
  Image[kDate] = static_cast<std::int32_t>(ClockSeconds);
  WriteXdslCalibrationImage();
}

// A loop-back check of the absolute level against the image's reference.
void XdslSelfCalibration() {
  ClearLayer(kPlane0);
  ClearLayer(kPlane1);
  SelectLcdFont(kFontNormal);
  SetTextPosition(160, 30);
  DrawTextIdCentered(kTextXdslSelfCal);
  SetPowerRelays(3);
  DelayMs(200);
  ReadXdslCalibrationImage();
  // Offset 0 is sent first, so an offset from an earlier self calibration does not enter this
  // measurement.
  DspCommandBlock.txlevel = 0;
  DspCommandBlock.command = kDspAdjustmentMode;
  DspSendCommand(false);
  DspCommandBlock.command = kDspLineSetup;
  DspCommandBlock.circuit = 12;
  DspCommandBlock.impedance = 2;
  DspCommandBlock.termination = 1;
  DspSendCommand(false);
  DspCommandBlock.gain = 256;
  DspCommandBlock.txlevel = -599;
  DspCommandBlock.txfreq = 1000;
  DspCommandBlock.rxfreq = 1000;
  DspCommandBlock.resolution = 0;
  DspCommandBlock.command = kDspGeneratorHigh;
  DspSendCommand(false);
  DspCommandBlock.average = 1;
  // The result of this first measurement is not used; the second one, with a higher average
  // setting, replaces it.
  SendAndPoll(kDspTransmissionHigh, true);
  DspCommandBlock.average = 9;
  SendAndPoll(kDspTransmissionHigh, true);
  // The gain field and the relays are reset before the result is judged, so this holds for the
  // early return below as well.
  DspCommandBlock.gain = 0;
  SetPowerRelays(0);
  if (Image[kCompletion] < 0) return;

  std::int32_t offset = DspResultBlock.rxlevel[0] - Image[kRxReference] + Image[10] + Image[1034];
  if (Image[kTxGainMarker] == kValid)
    offset += Image[kTxGainReference] + (599 + XdslTerminationValue()) / 100;
  else if (Image[kSelfCalMarker] == kValid)
    offset += Image[kSelfCalOffset];
  DspCommandBlock.command = kDspAdjustmentMode;
  DspCommandBlock.txlevel = offset;
  // Differences up to 0.50 dB either way are sent to the processor as a correction. A larger one
  // is not sent, so the 0 from the start stays in force and the yearly calibration is recommended.
  if (offset >= -50 && offset <= 50) {
    DspSendCommand(false);
    SetTextPosition(160, 100);
    DrawTextIdCentered(kTextSelfCalSuccessful);
  } else {
    SetTextPosition(160, 100);
    DrawTextIdCentered(kTextSelfCalFailed);
    SetTextPosition(160, 120);
    DrawTextIdCentered(kTextYearlyCalRecommended);
  }
  do {
    WaitKey();
  } while (CurrentKey != kKeyEsc && CurrentKey != kKeyPower);
}

}  // namespace firmware
