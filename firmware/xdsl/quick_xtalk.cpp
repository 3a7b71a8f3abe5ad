/*
 * Runs the quick crosstalk page, where the operator picks NEXT, FEXT or both, sets impedance and
 * frequency, measures from both ends and can save the result. RunQuickXtalk borrows the single
 * tests' global settings, because measurement and editing work through them, and puts them back on
 * every way out. The page reads its settings from the parameter image, not from the Quick globals,
 * so a change has to pass through WriteSettingsToParams before the next drawing. The four value
 * globals carry a result from MeasureQuickXtalk to the page and to StoreRecord, and DrawPage
 * clears them.
 */
#include "firmware/xdsl/quick_xtalk.h"

#include <cstring>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "firmware/core/clock.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/help_pages.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/stored_results.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/auto_result_viewer.h"
#include "firmware/xdsl/auto_test_program.h"
#include "firmware/xdsl/crosstalk_pictures.h"
#include "firmware/xdsl/far_end_watch.h"
#include "firmware/xdsl/link_measurement_setups.h"
#include "firmware/xdsl/master_slave_link.h"
#include "firmware/xdsl/single_test_editors.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

// In units of 100 Hz, 400 is 40 kHz. InitQuickXtalk sets the same three defaults again, so the two
// places have to agree.
std::int32_t QuickFrequency = 400;
std::uint8_t QuickVoiceBand = 0;
std::int32_t QuickImpedance = 2;
std::int32_t NextMaster = kNoValue, NextSlave = kNoValue, FextMaster = kNoValue, FextSlave = kNoValue;

namespace {

constexpr std::uint8_t kQuickKind = 14;
constexpr std::int32_t kSettingsRow = 210;
constexpr std::int32_t kImpedanceX = 212;
constexpr std::int32_t kFrequencyX = 265;
constexpr std::int32_t kBlankWidth = 44;

std::uint8_t* Params() { return AutoParamsImage + auto_params::kSystemParams; }
// The word is read as signed: a frequency above 32767 units, or 3276.7 kHz, would come back
// negative.
std::int32_t Param(std::size_t offset) { return common::ReadS16LE(Params() + offset); }
// The cast keeps the low 16 bits and BodyWord reads them back signed, so in 0.01 dB a value
// survives the round trip up to 327.67 dB.
void SetBodyWord(std::size_t offset, std::int32_t value) {
  common::WriteU16LE(AutoBodyImage + offset, static_cast<std::uint16_t>(value));
}
std::int32_t BodyWord(std::size_t offset) { return common::ReadS16LE(AutoBodyImage + offset); }

void ClearValues() { NextMaster = NextSlave = FextMaster = FextSlave = kNoValue; }
bool HasValue() { return NextMaster != kNoValue || FextMaster != kNoValue; }

// Offsets 8, 10 and 12 must match those that ShowQuickXtalkPage reads back. Without this call
// after a change the page would go on showing the old settings.
void WriteSettingsToParams() {
  common::WriteU16LE(Params() + 8, static_cast<std::uint16_t>(QuickFrequency));
  common::WriteU16LE(Params() + 10, QuickVoiceBand);
  common::WriteU16LE(Params() + 12, static_cast<std::uint16_t>(QuickImpedance));
}

// The single tests' settings the program works through, as they were.
struct SingleSettings {
  std::int32_t frequency, tx, rx, impedance;
  std::uint8_t voiceBand;
};
SingleSettings SaveSingleSettings() {
  // The order must follow the fields of the struct. Four of them share one type, so a swap would
  // compile unnoticed.
  return {SingleFrequency, TxFrequency, RxFrequency, ImpedanceIndex, VoiceBandMode};
}
void RestoreSingleSettings(const SingleSettings& s) {
  SingleFrequency = s.frequency;
  TxFrequency = s.tx;
  RxFrequency = s.rx;
  ImpedanceIndex = s.impedance;
  VoiceBandMode = s.voiceBand;
}

// The selections not in force on soft keys 2-4; slot 1 keeps "SAVE" when a
// result stands.
void DrawSelectionKeys(std::uint8_t selection) {
  // The key of the selection in force stays blank, so all three labels go first: with selection 1
  // only FEXT and "both" are drawn again.
  for (int slot = 2; slot <= 4; ++slot) ClearSoftKeyLabel(slot);
  if (selection != 1) DrawSoftKeyLabel(2, kTextNext);
  if (selection != 2) DrawSoftKeyLabel(3, kTextFext);
  if (selection != 3) DrawSoftKeyLabel(4, kTextBothKey);
}

void DrawImpedance(std::int32_t impedance) {
  FillBox(kImpedanceX, kSettingsRow, 5 * 8, CurrentFont.height, 0);
  DrawImpedanceValue(kImpedanceX, kSettingsRow, impedance);
  TextX += 3;
  DrawTextId(kTextOhm);
}

void StoreRecord() {
  common::WriteU16LE(AutoBodyImage + auto_body::kIdentityWord, HardwareVersionWord);
  AutoEntryImage[auto_entry::kKind] = kQuickKind;
  char text[kTextBufferSize];
  GetTextById(kTextQuickXtalk, text, sizeof text);
  common::WriteFixedText(AutoEntryImage + auto_entry::kSystemName, auto_entry::kSystemNameSize, text);
  GetTextById(kTextQuickProgram, text, sizeof text);
  common::WriteFixedText(AutoEntryImage + auto_entry::kProgramName, auto_entry::kProgramNameSize, text);
  // SaveAutoResult takes no arguments, so the images have to be complete before it is called. The
  // start time is already in the entry image, put there by StartMeasurement.
  StampAutoRecord();
  SetBodyWord(kQuickFextMaster, FextMaster);
  SetBodyWord(kQuickFextSlave, FextSlave);
  SetBodyWord(kQuickNextMaster, NextMaster);
  SetBodyWord(kQuickNextSlave, NextSlave);
  SaveAutoResult();
}

// One quantity from both ends; false when an exchange brought nothing.
bool MeasurePair(int kind, std::int32_t& master, std::int32_t& slave) {
  master = SetupLinkLevelMeasurement(kind, SingleFrequency, 1, 0, ImpedanceIndex);
  // When the master exchange fails the slave one is not tried, and slave keeps what it held.
  if (master == kNoLinkResult) return false;
  slave = SetupLinkLevelMeasurement(kind, SingleFrequency, 1, 1, ImpedanceIndex);
  return slave != kNoLinkResult;
}

void ChooseImpedance() {
  // From 100 units (10 kHz) up the choice runs over codes 0 to 3, otherwise from 4 to
  // ImpedanceChoiceMax. EditQuickFrequency draws the same line at 99, so the two change together.
  if (VoiceBandMode == 0 && SingleFrequency > 99)
    SelectImpedance(kImpedanceX, kSettingsRow, 0, 3, false);
  else
    SelectImpedance(kImpedanceX, kSettingsRow, 4, ImpedanceChoiceMax, false);
  QuickImpedance = ImpedanceIndex;
  WriteSettingsToParams();
}

// The frequency entry takes keys until Enter or Esc ends it; a frequency in
// the voice band (Hz) is kept in units of 100 Hz.
void EditQuickFrequency() {
  CurrentKey = 0;
  for (;;) {
    SingleFrequency = EditFrequency(271, kSettingsRow, SingleFrequency);
    // CurrentKey was zeroed before the loop, so a value here means that the entry itself has
    // ended. Otherwise the next key is fetched and reaches EditFrequency through the same global.
    if (CurrentKey != 0) break;
    CurrentKey = GetKey();
    // Leaves before a Quick setting is touched, so a half-typed frequency is not kept.
    // RunQuickXtalk finds the key in CurrentKey and leaves as well.
    if (CurrentKey == kKeyPower) return;
  }
  if (VoiceBandMode == 1) {
    // The division drops what lies below 100 Hz: 3950 Hz becomes 39, shown as 3.9 kHz. The mode
    // must change with it, since it tells how the number is read.
    SingleFrequency /= 100;
    VoiceBandMode = 0;
  }
  TxFrequency = RxFrequency = SingleFrequency;
  // Has to follow the conversion above: 4000 Hz is 40 units and falls below the limit, but
  // unconverted it would count as 400 kHz.
  FitImpedanceToBand(SingleFrequency <= 99);
  DrawImpedance(ImpedanceIndex);
  QuickImpedance = ImpedanceIndex;
  QuickFrequency = SingleFrequency;
  QuickVoiceBand = VoiceBandMode;
  WriteSettingsToParams();
}

void DrawPage(std::uint8_t selection) {
  // A result belongs to the selection and settings it was measured with. Dropping it here keeps F1
  // from saving it under new ones.
  ClearValues();
  FarEndLinkHook(1);
  ShowQuickXtalkPage(selection, 0);
  DrawSelectionKeys(selection);
  ShowFarEndStatus(4);
  ResetFarEndWatch();
}

enum class StartOutcome { kMeasured, kNothing };

StartOutcome StartMeasurement(std::uint8_t selection) {
  ClearValues();
  // Ten times the selection asks for an overlay: 3 gives 30, which the page divides back to 3 and
  // draws without clearing the plane. With the values just cleared, this blanks the old numbers.
  ShowQuickXtalkPage(selection, static_cast<std::uint8_t>(10 * selection));
  ClearLine(190);
  ShowFarEndStatus(5);
  ResetFarEndWatch();
  // Taken before the exchange, so the record carries the time the measurement began and not the
  // time it was saved.
  ReadClock();
  common::WriteU32LE(AutoEntryImage + auto_entry::kStartTime, ClockSeconds);
  const std::uint8_t r = MeasureQuickXtalk(selection);
  FarEndLinkHook(1);
  if (r == 1) {
    ShowQuickXtalkResult(1);
    DrawSelectionKeys(selection);
    return StartOutcome::kMeasured;
  }
  ShowFarEndStatus(4);
  return StartOutcome::kNothing;
}

}  // namespace

void InitQuickXtalk() {
  QuickFrequency = 400;
  QuickVoiceBand = 0;
  QuickImpedance = 2;
  ClearValues();
}

void RunQuickXtalk() {
  // Each return below has to restore these, or the single tests would go on with this program's
  // frequency and impedance.
  const SingleSettings saved = SaveSingleSettings();
  VoiceBandMode = QuickVoiceBand;
  SingleFrequency = TxFrequency = RxFrequency = QuickFrequency;
  ImpedanceIndex = QuickImpedance;
  WriteSettingsToParams();
  std::uint8_t selection = 3;
  for (;;) {
    DrawPage(selection);
    bool redraw = false;
    while (!redraw) {
      WatchFarEndUntilKey(FarEndRule::kAnyAnswer);
      CurrentKey = GetKey();
      switch (CurrentKey) {
        case kKeyF1:
          if (HasValue()) {
            StoreRecord();
            // Mode 1 leaves the values standing and draws the SAVE label again, where DrawPage
            // would have dropped the result.
            ShowQuickXtalkPage(selection, 1);
            DrawSelectionKeys(selection);
          }
          break;
        case kKeyF2: case kKeyF3: case kKeyF4:
          // Relies on consecutive key codes: F2 gives 1 (NEXT), F3 gives 2 (FEXT) and F4 gives 3,
          // both bits.
          selection = static_cast<std::uint8_t>(CurrentKey - kKeyF1);
          redraw = true;
          break;
        case kKeyF5:
          ChooseImpedance();
          redraw = true;
          break;
        case kKeyF6:
          EditQuickFrequency();
          redraw = CurrentKey != kKeyPower;
          if (!redraw) {
            RestoreSingleSettings(saved);
            return;
          }
          break;
        case kKeyEsc:
          FarEndLinkHook(0);
          RestoreSingleSettings(saved);
          return;
        case kKeyPower:
          RestoreSingleSettings(saved);
          return;
        case kKeyStartStop:
          if (selection != 0) StartMeasurement(selection);
          break;
        default: break;
      }
    }
  }
}

std::uint8_t MeasureQuickXtalk(std::uint8_t selection) {
  // The demo's far end sends no levels: the values are the demo's.
  if (selection & 1) {
    // A failed exchange ends the run, so FEXT is not tried after NEXT has failed. After a good one
    // the fixed values replace the readings; 6500 is shown as 65.0 dB.
    if (!MeasurePair(3, NextMaster, NextSlave)) return 0;
    NextMaster = 6000;
    NextSlave = 6500;
    SleepMs(500);
  }
  if (selection & 2) {
    if (!MeasurePair(2, FextMaster, FextSlave)) return 0;
    FextMaster = 800;
    FextSlave = 8000;
    SleepMs(500);
  }
  return 1;
}

void ShowQuickXtalkPage(std::uint8_t selection, std::uint8_t mode) {
  if (mode >= 10)
    selection = static_cast<std::uint8_t>(mode / 10);
  else
    ClearLayer(kPlane0);
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  SetTextPosition(160, 8);
  DrawTextIdCentered(kTextQuickXtalkTitle);
  switch (selection) {
    case 0:
      SetTextPosition(100, 120);
      DrawTextIdCentered(kTextPleaseSelect);
      break;
    case 1: DrawCrosstalkBlock(Crosstalk::kNext, 80); break;
    case 2: DrawCrosstalkBlock(Crosstalk::kFext, 80); break;
    default:
      DrawCrosstalkBlock(Crosstalk::kNext, 38);
      DrawCrosstalkBlock(Crosstalk::kFext, 125);
      break;
  }
  if (mode == 1 && HasValue()) DrawSoftKeyLabel(1, kTextSaveKey);
  // Impedance and frequency as the record holds them: the live settings
  // while measuring, the recorded ones for a stored result.
  DrawSoftKeyLabel(5, kTextZKey);
  DrawImpedance(Param(12));
  DrawSoftKeyLabel(6, kTextFreqPlainKey);
  FillBox(kFrequencyX, kSettingsRow, 320 - kFrequencyX, CurrentFont.height, 0);
  SetTextPosition(kFrequencyX, kSettingsRow);
  // The voice-band word picks the scaling to kHz: 4000 Hz times 0.001 prints 4.00, and 400 units
  // times 0.1 print 40.
  if (Param(10) != 0)
    LcdPrintf("%5.2f", Param(8) * 0.001);
  else
    LcdPrintf("%5g", Param(8) * 0.1);
  TextX += 3;
  DrawTextId(kTextKhz);
}

void DrawCrosstalkBlock(Crosstalk which, std::int32_t row) {
  const bool next = which == Crosstalk::kNext;
  DrawHelpPicture(next ? NextCouplingPicture() : FextCouplingPicture(), 1, row, kPlane0);
  // The rows used here, 38, 80 and 125, give 178 at most. A row above 202 would overflow the byte.
  const auto y = static_cast<std::uint8_t>(row + 53);
  SetTextPosition(60, y);
  DrawCrosstalkValue(kTextMasterColon, next ? NextMaster : FextMaster);
  SetTextPosition(168, y);
  DrawCrosstalkValue(kTextSlaveColon, next ? NextSlave : FextSlave);
  SetTextPosition(50, row - 5);
  DrawTextId(next ? kTextNext : kTextFext);
}

void DrawCrosstalkValue(TextId label, std::int32_t value) {
  // Kept because drawing moves TextX: the label ends at x and the number begins there.
  const std::int32_t x = TextX;
  if (value == kNoValue) {
    FillBox(x, TextY, kBlankWidth, CurrentFont.height, 0);
    return;
  }
  DrawTextIdRight(label);
  TextX = x;
  LcdPrintf("%5.1f", value * 0.01);
  TextX += 3;
  DrawTextId(kTextDb);
}

void ShowQuickXtalkResult(std::uint8_t isNew) {
  if (!isNew) {
    NextMaster = BodyWord(kQuickNextMaster);
    NextSlave = BodyWord(kQuickNextSlave);
    FextMaster = BodyWord(kQuickFextMaster);
    FextSlave = BodyWord(kQuickFextSlave);
  }
  // The quantities that carry values are the ones selected.
  const auto selection =
      static_cast<std::uint8_t>((NextMaster != kNoValue ? 1 : 0) + (FextMaster != kNoValue ? 2 : 0));
  // isNew serves as the mode: 1 brings the SAVE label, 0 the plain page. With neither master value
  // present the selection is 0, and the page asks for a choice.
  ShowQuickXtalkPage(selection, isNew);
  if (isNew) {
    if (HasValue()) DrawSoftKeyLabel(1, kTextSaveKey);
    return;
  }
  const std::uint32_t start = common::ReadU32LE(AutoEntryImage + auto_entry::kStartTime);
  SetTextPosition(64, 200);
  DrawTextIdRight(kTextObjectLabel);
  TextX = 70;
  // The precision stops the output after 16 characters, even when the name fills its field without
  // a terminating zero.
  LcdPrintf("%.16s", reinterpret_cast<const char*>(AutoEntryImage + auto_entry::kObjectName));
  SetTextPosition(64, 212);
  DrawTextIdRight(kTextDateLabel);
  DrawDate(start, 70, 212);
  DrawTime(start, 140, 212);
}

void ShowStoredQuickXtalk(std::uint8_t isNew) {
  for (;;) {
    ShowQuickXtalkResult(isNew);
    CurrentKey = GetKey();
    if (CurrentKey == kKeyEsc || CurrentKey == kKeyPower) return;
  }
}

}  // namespace firmware
