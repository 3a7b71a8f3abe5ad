/*
 * Runs the sine generator behind a screen with two faces, one frequency or ten, told apart by
 * CurrentTestCode. Run sets the relays and loops on keys; HandleKey changes the settings, which
 * live in globals, and State passes them to the signal processor and shows when the output is
 * blocked. While a value is being edited, keys go to EditKey instead. Level and impedance of the
 * one-frequency face are set aside while the other face is in use.
 */
#include "firmware/xdsl/transmitting.h"

#include "firmware/core/core_screen_entries.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/single_test_dsp.h"
#include "firmware/xdsl/single_test_editors.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/single_test_templates.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

namespace {

using namespace single_template;

constexpr std::int32_t kPromptRow = 200;
constexpr std::int32_t kHelpPage = 2022;

constexpr TemplateText kOneFrequencyTemplate[] = {
    Text(Title(), kTextTransmitting),          Text(Right(170, 77), kTextOutputLabel),
    Text(Right(170, 91), kTextZLabel),         Text(Left(211, 91), kTextOhm),
    Text(Right(170, 105), kTextFrequencyLabel), Text(Left(211, 105), kTextKhz),
    Text(Right(170, 119), kTextOutputLevelLabel), kEndOfTemplate};
constexpr TemplateText kTenFrequencyTemplate[] = {
    Text(Title(), kTextTenTransmitting),       Text(Right(164, 77), kTextLineLabel),
    Text(Right(164, 91), kTextZLabel),         Text(Left(211, 91), kTextOhm),
    Text(Right(164, 105), kTextRangeLabel),    Text(Right(164, 119), kTextOutputLevelLabel),
    kEndOfTemplate};

enum class Edit { kNone, kFrequency, kLevel };

// Outside voice-band mode a frequency counts tenths of a kHz, so the limit of 100 is 10 kHz.
bool OneFrequencyIsLow() { return VoiceBandMode != 0 || SingleFrequency < 100; }

class TransmitRun {
 public:
  void Run() {
    oneLevel_ = TransmitLevel;
    oneImpedance_ = ImpedanceIndex;
    const std::int32_t entryTermination = InputTermination;
    EditingFrequency = false;
    InputTermination = 1;
    CurrentTestCode = kCodeTransmitting;
    SetPowerRelays(1);
    Screen();
    for (;;) {
      // The generator runs by itself: the screen only waits for keys.
      CurrentKey = GetKey();
      // Power is tested first, so it ends the run even in the middle of an edit; Esc during an
      // edit closes just the edit.
      if (CurrentKey == kKeyPower) break;
      if (edit_ != Edit::kNone) {
        EditKey();
      } else {
        if (CurrentKey == kKeyEsc) break;
        HandleKey();
      }
    }
    DspStop();
    SetPowerRelays(0);
    TxFrequency = SingleFrequency;
    // The sweep level belongs to the ten-frequency face and is dropped; a level edited for one
    // frequency stays in TransmitLevel after the run.
    if (CurrentTestCode == kCodeTenTransmitting) TransmitLevel = oneLevel_;
    InputTermination = entryTermination;
    EditingFrequency = false;
    FitImpedanceToBand(OneFrequencyIsLow());
    SetLineRelays(0);
  }

 private:
  static bool Ten() { return CurrentTestCode == kCodeTenTransmitting; }

  static void DrawFrequency() {
    SetTextPosition(173, 105);
    if (VoiceBandMode != 0)
      LcdPrintf("%5.2f", TxFrequency * 0.001);
    else
      LcdPrintf("%5g", TxFrequency * 0.1);
  }
  static void DrawLevel() {
    FillBox(173, 119, 5 * 8, CurrentFont.height, 0);
    SetTextPosition(173, 119);
    LcdPrintf("%5.1f", TransmitLevel * 0.01);
  }

  // Clears Measuring before drawing, so the start of a run and each change of face or line leave
  // the output blocked until Start/Stop is pressed.
  void Screen() {
    SetupSingleTestDsp();
    DspStop();
    Measuring = false;
    if (!Ten()) {
      DrawScreenTemplate(kOneFrequencyTemplate);
      SetTextPosition(211, 119);
      DrawLevelUnit();
      DrawFrequency();
      DrawLevel();
      FitImpedanceToBand(OneFrequencyIsLow());
      DrawSoftKeyLabel(1, kTextLevelKey);
      DrawSoftKeyLabel(5, kTextFreqKey);
      DrawSoftKeyLabel(6, kTextTenFrequenciesKey);
    } else {
      DrawScreenTemplate(kTenFrequencyTemplate);
      NormalizeChoice(&TransmitRange, kTransmitRangeList);
      SetTextPosition(182, 105);
      DrawChoiceText(TransmitRange, kTransmitRangeList);
      // The impedance is settled before the level, because SetDefaultSweepLevel picks the level by
      // ImpedanceIndex.
      FitImpedanceToBand(RangeIsLow(TransmitRange));
      SetDefaultSweepLevel();
      SetTextPosition(211, 119);
      DrawLevelUnit();
      DrawTextId(kTextPerFrequency);
      DrawSoftKeyLabel(5, kTextFrequencyKey);
      DrawSoftKeyLabel(6, kTextOneFrequencyKey);
    }
    if (DebugFlag != 0) {
      DrawLineLabel(185, 77, false);
    } else {
      SetTextPosition(185, 77);
      DrawTextId(kTextLineL1);
    }
    DrawImpedance();
    DrawSoftKeyLabel(4, kTextZKey);
    State();
  }

  static void DrawImpedance() {
    FillBox(178, 91, 4 * 8, CurrentFont.height, 0);
    DrawImpedanceValue(178, 91, ImpedanceIndex);
  }

  // The generator follows the settings; BLOCKED while the output is off.
  static void State() {
    SetupSingleTestDsp();
    ClearLine(170);
    ClearLine(184);
    if (!Measuring) {
      DspStop();
      SetTextPosition(160, 170);
      DrawTextIdCentered(kTextBlocked);
      SetTextPosition(160, 184);
      DrawTextIdCentered(kTextPressStartStop);
    } else {
      StartReceiver();
    }
  }

  void OpenEdit(Edit edit) {
    ClearLine(kPromptRow);
    SetTextPosition(160, kPromptRow);
    DrawTextIdCentered(kTextEnterNewValue);
    edit_ = edit;
    EditingFrequency = true;
    // Called at once with F1 or F5 still in CurrentKey, before another key is read.
    EditKey();
  }

  void EditKey() {
    if (edit_ == Edit::kLevel) {
      // The editor's value is stored after each key and State below passes it on, so a running
      // output follows during the edit.
      TransmitLevel = EditTransmitLevel(173, 119, TransmitLevel);
    } else {
      SingleFrequency = EditFrequency(179, 105, SingleFrequency);
      FitImpedanceToBand(OneFrequencyIsLow());
      DrawImpedance();
    }
    // Enter and Esc both end the edit here, and the key is cleared so that it counts for nothing
    // more.
    if (CurrentKey == kKeyEnter || CurrentKey == kKeyEsc) {
      edit_ = Edit::kNone;
      EditingFrequency = false;
      ClearLine(kPromptRow);
      CurrentKey = 0;
    }
    State();
  }

  void HandleKey() {
    const std::uint8_t key = CurrentKey;
    if (key == kKeyHelp) {
      ShowHelp(kHelpPage);
    } else if (key == kKeyStartStop) {
      Measuring = !Measuring;
      State();
    } else if (key == '1' && DebugFlag != 0) {
      SingleLine = SingleLine == 0 ? 1 : 0;
      SetupSingleTestDsp();
      Screen();
    } else if (key == kKeyF1 && !Ten()) {
      OpenEdit(Edit::kLevel);
    } else if (key == kKeyF4) {
      // Low bands use the impedance codes from 4 up, high ones 0 to 3. A return of 0 from the
      // selection leaves level and generator as they are.
      const bool low = Ten() ? RangeIsLow(TransmitRange) : OneFrequencyIsLow();
      if (SelectImpedance(178, 91, low ? 4 : 0, low ? ImpedanceChoiceMax : 3, true) == 0) return;
      if (Ten())
        SetDefaultSweepLevel();
      else
        DrawLevel();
      State();
    } else if (key == kKeyF5 && !Ten()) {
      OpenEdit(Edit::kFrequency);
    } else if (key == kKeyF5) {
      ClearLine(kPromptRow);
      SetTextPosition(53, kPromptRow);
      DrawTextId(kTextSelectHint);
      EditTransmitRange(182, 105, 130);
      ClearLine(kPromptRow);
      // A new range may need another impedance, and that in turn another level, so these calls
      // keep this order.
      FitImpedanceToBand(RangeIsLow(TransmitRange));
      DrawImpedance();
      SetDefaultSweepLevel();
      State();
    } else if (key == kKeyF6) {
      // The one-frequency settings are kept before they are overwritten and come back on return.
      // CurrentTestCode has to change before Screen, which picks the face by it.
      if (!Ten()) {
        oneImpedance_ = ImpedanceIndex;
        oneLevel_ = TransmitLevel;
        TransmitLevel = -600;
        CurrentTestCode = kCodeTenTransmitting;
        FitImpedanceToBand(RangeIsLow(TransmitRange));
      } else {
        ImpedanceIndex = oneImpedance_;
        TransmitLevel = oneLevel_;
        CurrentTestCode = kCodeTransmitting;
      }
      Screen();
    }
  }

  Edit edit_ = Edit::kNone;
  std::int32_t oneLevel_ = 0;
  std::int32_t oneImpedance_ = 0;
};

}  // namespace

// Sets TransmitLevel in hundredths, so -600 is -6.0, and draws it at once, which needs the
// ten-frequency screen to be up. Impedance codes from 4 up depend on TxLevelLimit: at 500, code 4
// gets -600 and higher ones -800; at other limits they get -1200.
void SetDefaultSweepLevel() {
  if (ImpedanceIndex < 4)
    TransmitLevel = -600;
  else if (TxLevelLimit == 500)
    TransmitLevel = ImpedanceIndex == 4 ? -600 : -800;
  else
    TransmitLevel = -1200;
  FillBox(172, 119, 5 * 8, CurrentFont.height, 0);
  SetTextPosition(172, 119);
  // Only the number shown differs here: TransmitLevel stays -600.
  if (LevelUnitSetting == 1 && ImpedanceIndex < 4)
    LcdPrintf("-12.0");
  else
    LcdPrintf("%5.1f", TransmitLevel * 0.01);
}

void RunTransmitting() { TransmitRun().Run(); }

}  // namespace firmware
