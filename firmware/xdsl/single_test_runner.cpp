/*
 * Runs a one-frequency line test as a loop that handles a key and then takes a result.
 * RunSingleTest looks up CurrentTestCode in kScreens and hands the row to a SingleTestRun, whose
 * Run draws the screen, waits for a key while nothing is measured, and passes each reading of the
 * processor to SingleValues, the number and the bar marker. Measuring, hasValue_ and justSaved_
 * steer the loop: they decide whether it waits, whether F1 can save and whether kept values are
 * drawn again. A stored result takes the same path, with SingleValues as the source in place of
 * the processor.
 */
#include "firmware/xdsl/single_test_runner.h"

#include "firmware/core/core_screen_entries.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/other_single_tests.h"
#include "firmware/xdsl/single_test_dsp.h"
#include "firmware/xdsl/single_test_editors.h"
#include "firmware/xdsl/single_test_results.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/single_test_templates.h"
#include "firmware/xdsl/single_test_values.h"
#include "firmware/xdsl/swept_tests.h"

namespace firmware {

std::uint8_t CurrentTestCode = 0;
bool Measuring = false;
bool EditingFrequency = false;
bool StoredView = false;
std::uint8_t ServiceDisplay = 0;
std::int32_t ImpedanceIndex = 0;
std::uint8_t VoiceBandMode = 0;
std::int32_t SingleFrequency = 0;
std::uint8_t LevelUnitSetting = 0;
std::int32_t SpectrumSpan = 0;
std::int16_t SingleValues[kSingleValueCount] = {};

// Zero is only a start value here: a SingleFrequency of 0 lies below the ranges
// CheckSingleTestSettings accepts, and that check replaces it.
void InitSingleTestRunner() {
  CurrentTestCode = 0;
  Measuring = false;
  EditingFrequency = false;
  StoredView = false;
  ServiceDisplay = 0;
  ImpedanceIndex = 0;
  VoiceBandMode = 0;
  SingleFrequency = 0;
  LevelUnitSetting = 0;
  SpectrumSpan = 0;
  for (std::int16_t& v : SingleValues) v = 0;
}

namespace {

constexpr std::int32_t kPromptRow = 200;
constexpr std::uint8_t kValueRow = 95;
constexpr std::int32_t kValueX = 108;
constexpr std::int32_t kMarkerTop = 73;
constexpr std::uint8_t kMeasLed = 0x04;

using single_template::kEndOfTemplate;
using single_template::Left;
using single_template::Right;
using single_template::Text;
using single_template::Title;

// The templates hold the fixed labels only. DrawScreen puts the values beside them at coordinates
// of its own, such as the impedance at (170, 141), so a label moved here needs its value moved
// there.
constexpr TemplateText kReceivingTemplate[] = {
    Text(Title(), kTextReceiving),          Text(Right(164, 127), kTextInputL1Label),
    Text(Right(164, 141), kTextZLabel),     Text(Left(204, 141), kTextOhm),
    Text(Right(164, 155), kTextFrequencyLabel), Text(Left(204, 155), kTextKhz), kEndOfTemplate};
#define VKT_LINE_TEMPLATE(name, title)                                                              \
  constexpr TemplateText name[] = {Text(Title(), title),                Text(Right(164, 127), kTextLineLabel), \
                                   Text(Right(164, 141), kTextZLabel),  Text(Left(204, 141), kTextOhm),        \
                                   Text(Right(164, 155), kTextFrequencyLabel), Text(Left(204, 155), kTextKhz), \
                                   kEndOfTemplate};
VKT_LINE_TEMPLATE(kLossTemplate, kTextInsertionLoss)
VKT_LINE_TEMPLATE(kNextTemplate, kTextNearEndXtalk)
VKT_LINE_TEMPLATE(kBalanceTemplate, kTextBalanceTitle)
VKT_LINE_TEMPLATE(kReturnLossTemplate, kTextReturnLossTitle)
#undef VKT_LINE_TEMPLATE
constexpr TemplateText kImpedanceTemplate[] = {
    Text(Title(), kTextImpedance), Text(Right(164, 127), kTextLineLabel),
    Text(Right(164, 155), kTextFrequencyLabel), Text(Left(204, 155), kTextKhz), kEndOfTemplate};
constexpr TemplateText kNoiseTemplate[] = {
    Text(Title(), kTextNoiseLevel),
    Text(Right(164, 127), kTextInputL1Label),
    Text(Right(164, 141), kTextZLabel),
    Text(Left(204, 141), kTextOhm),
    Text(Right(164, 155), kTextWeightingFilterLabel),
    Text(Right(164, 169), kTextTimeDurationLabel),
    Text(Right(164, 183), kTextTimeLeftLabel),
    kEndOfTemplate};
constexpr TemplateText kImpulseTemplate[] = {
    Text(Title(), kTextImpulseNoise),
    Text(Right(160, 60), kTextImpulseCountLabel),
    Text(Right(160, 76), kTextTimeLeftLabel),
    Text(Left(100, 127), kTextInputL1Label),
    Text(Right(160, 141), kTextZLabel),
    Text(Left(204, 141), kTextOhm),
    Text(Right(160, 155), kTextThresholdLevelLabel),
    Text(Right(160, 169), kTextTimeDurationLabel),
    kEndOfTemplate};

// What differs between the one-frequency tests.
struct TestScreen {
  std::uint8_t code;
  const TemplateText* screen;
  void (*scale)(std::int32_t x, std::int32_t y);
  std::int32_t scaleX;
  std::int32_t markerBase;    // bar marker at base + value / 40
  std::int32_t underRange;    // below this the marker stops at the scale's end
  std::int32_t underOffset;
  std::int32_t helpPage;      // terminated; high impedance is the next page
  std::uint8_t sweptCode;     // F6 twin, 0 none
};
// In the rows with a marker base, markerBase + underOffset equals scaleX, and underOffset is
// underRange / 40. For receiving, -9200 / 40 = -230 and 267 - 230 = 37, the left end of the scale,
// so these numbers have to change together. The impedance row leaves them at zero because
// MoveMarker works out that position by itself.
constexpr TestScreen kScreens[] = {
    {kCodeReceiving, kReceivingTemplate, DrawReceiveLevelScale, 37, 267, -9200, -230, 2023, kCodeTenReceiving},
    {kCodeLoss, kLossTemplate, DrawLossScale, 52, 257, -8200, -205, 2026, 24},
    {kCodeNext, kNextTemplate, DrawLossScale, 52, 257, -8200, -205, 2027, kCodeSweptNext},
    {kCodeBalance, kBalanceTemplate, DrawBalanceScale, 77, 232, -6200, -155, 2028, 26},
    {kCodeReturnLoss, kReturnLossTemplate, DrawReturnLossScale, 77, 232, -6200, -155, 2029, 28},
    {kCodeImpedance, kImpedanceTemplate, DrawImpedanceScale, 57, 0, 0, 0, 2030, 30},
    {kCodeNoise, kNoiseTemplate, DrawNoiseLevelScale, 44, 274, -9200, -230, 2031, 0},
    {kCodeImpulseNoise, kImpulseTemplate, nullptr, 0, 0, 0, 0, 2033, 0},
};

const TestScreen* ScreenOf(std::uint8_t code) {
  for (const TestScreen& s : kScreens)
    if (s.code == code) return &s;
  return nullptr;
}

bool IsNoiseCode(std::uint8_t code) { return code == kCodeNoise || code == kCodeImpulseNoise; }
// The tests whose input can be terminated or high impedance; the F3 key, the help page and the
// power relay setting depend on it.
bool HasTermination(std::uint8_t code) { return code == kCodeReceiving || IsNoiseCode(code); }
// True in voice mode or below 10 kHz: outside voice mode the unit is 100 Hz, so 99 (9.9 kHz) is
// still low and 100 is not. It decides which impedances F4 offers and how the impedance marker is
// scaled.
bool VoiceOrLowBand() { return VoiceBandMode != 0 || SingleFrequency < 100; }
bool FollowsBand(std::uint8_t code) { return code != kCodeNoise && code != kCodeImpulseNoise; }

// An index outside the table gives the first entry, 1 s, instead of a read past the array.
std::int32_t DurationSeconds() {
  const bool known = NoiseDurationIndex >= 0 && NoiseDurationIndex < kNoiseDurationCount;
  return known ? NoiseDurations[NoiseDurationIndex] : NoiseDurations[0];
}

void DrawImpedanceField() {
  FillBox(170, 141, 4 * 8, CurrentFont.height, 0);
  DrawImpedanceValue(170, 141, ImpedanceIndex);
}

class SingleTestRun {
 public:
  explicit SingleTestRun(const TestScreen& screen) : s_(screen), code_(screen.code) {}

  void Run() {
    EditingFrequency = false;
    // A stored result keeps the line it was measured on.
    if (!StoredView) SingleLine = 0;
    DspCommandBlock.termination = InputTermination;
    DspCommandBlock.parameter14 = DspCommandBlock.parameter15 = 0;
    justSaved_ = false;
    FullRedraw();
    // The wait is skipped after a save and in the first turn of a stored view, where Measuring is
    // set, so that TakeResult can draw the values without a key.
    for (;;) {
      // Before Start, or after it stopped, nothing comes but a key.
      if (!Measuring && !justSaved_) WaitUntil(KeyPending);
      if (KeyPending()) {
        CurrentKey = GetKey();
        if (EditingFrequency)
          FrequencyEdit();
        else
          HandleKey();
        // The test is made on CurrentKey after the handler because the handlers change it:
        // FrequencyEdit clears an Esc that only ended the typing, and a sweep that does not return
        // 1 leaves an Esc here.
        if (CurrentKey == kKeyEsc || CurrentKey == kKeyPower) break;
        ShowStartPrompt(true);
      }
      TakeResult();
    }
    DspStop();
    // These tests put ImpedanceIndex back to what it was at the last FullRedraw, before the band
    // or the filter was applied. The others leave their impedance in place for the next test.
    if (code_ == kCodeImpedance || IsNoiseCode(code_)) ImpedanceIndex = keptImpedance_;
    Measuring = false;
    SetPowerRelays(0);
    SetLineRelays(0);
  }

 private:
  // Starts the screen over without a value, so F1 has nothing to save until the next result. The
  // impedance is kept before FitImpedanceToBand is called; the other way round, Run would restore
  // the fitted one.
  void FullRedraw() {
    if (code_ == kCodeImpedance || IsNoiseCode(code_)) keptImpedance_ = ImpedanceIndex;
    TxFrequency = RxFrequency = SingleFrequency;
    if (FollowsBand(code_)) FitImpedanceToBand(VoiceOrLowBand());
    hasValue_ = false;
    DrawScreen();
  }

  // Draws from the current settings and leaves hasValue_ alone, so the screen can be redrawn after
  // a save with F1 still offered.
  void DrawScreen() {
    DspCommandBlock.average = 7;
    if (!StoredView) SetPowerRelays(HasTermination(code_) ? 2 : 3);
    DrawScreenTemplate(s_.screen);
    // Tells MoveMarker that no marker stands on the new screen, so it does not erase at the old
    // position.
    markerX_ = -1;
    if (code_ == kCodeReceiving) {
      if (DebugFlag != 0) DrawLineLabel(146, 127, false);
    } else if (code_ == kCodeLoss || code_ == kCodeNext) {
      DrawLineLabel(180, 127, true);
    } else if (!IsNoiseCode(code_)) {
      DrawLineLabel(178, 127, false);
    }
    if (s_.scale) s_.scale(s_.scaleX, 71);
    if (code_ == kCodeNoise) {
      // Has to come before DrawImpedanceField below, which shows ImpedanceIndex.
      ImpedanceForFilter();
      DrawFilterName();
      DrawDurationAt(188, 169, DurationSeconds());
      DrawDurationAt(188, 183, DurationSeconds());
    } else if (code_ == kCodeImpulseNoise) {
      DrawDurationAt(186, 169, DurationSeconds());
      DrawDurationAt(168, 76, DurationSeconds());
      DrawImpulseThreshold();
    }
    DrawSoftKeys();
    if (!IsNoiseCode(code_)) DrawFrequency();
    if (code_ != kCodeImpedance) DrawImpedanceField();
    if (HasTermination(code_)) DrawTermination(178, 127);

    // Measuring serves here as a flag for one pass: it lets Run go on to TakeResult, which copies
    // the stored values and clears it again.
    if (StoredView) {
      Measuring = true;
    } else {
      Measuring = false;
      SetTextPosition(160, kPromptRow);
      DrawTextIdCentered(kTextPressStart);
    }
    if (justSaved_) Measuring = false;
    if (!StoredView) SetupSingleTestDsp();
    if (Measuring && !StoredView)
      StartReceiver();
    else
      DspStop();
  }

  // The labels mirror the conditions in HandleKey, so a key added or barred in one place needs the
  // same change in the other.
  void DrawSoftKeys() {
    if (hasValue_) DrawSoftKeyLabel(1, kTextSaveKey);
    if (StoredView) return;
    const bool highZ = XdslVariant != 0;
    switch (code_) {
      case kCodeReceiving:
        if (highZ) DrawSoftKeyLabel(3, kTextHighZKey);
        DrawSoftKeyLabel(4, kTextZKey);
        DrawSoftKeyLabel(5, kTextFreqKey);
        DrawSoftKeyLabel(6, kTextTenFrequenciesKey);
        break;
      case kCodeImpedance:
        DrawSoftKeyLabel(5, kTextFreqKey);
        DrawSoftKeyLabel(6, kTextSweepKey);
        break;
      case kCodeNoise:
        DrawSoftKeyLabel(2, kTextTimeKey);
        if (highZ) DrawSoftKeyLabel(3, kTextHighZKey);
        if (NoiseFilterIndex == 0) DrawSoftKeyLabel(4, kTextZKey);
        DrawSoftKeyLabel(5, kTextFilterKey);
        DrawSoftKeyLabel(6, kTextSpectrumKey);
        break;
      case kCodeImpulseNoise:
        DrawSoftKeyLabel(2, kTextTimeKey);
        if (highZ) DrawSoftKeyLabel(3, kTextHighZKey);
        DrawSoftKeyLabel(4, kTextZKey);
        DrawSoftKeyLabel(5, kTextThresholdKey);
        break;
      default:
        DrawSoftKeyLabel(4, kTextZKey);
        DrawSoftKeyLabel(5, kTextFreqKey);
        DrawSoftKeyLabel(6, kTextSweepKey);
        break;
    }
  }

  // Both branches print kHz: 1000 in voice mode gives 1.00, and 2500 in units of 100 Hz gives 250.
  static void DrawFrequency() {
    SetTextPosition(165, 155);
    if (VoiceBandMode != 0)
      LcdPrintf("%5.2f", TxFrequency * 0.001);
    else
      LcdPrintf("%5g", TxFrequency * 0.1);
  }

  static void DrawFilterName() {
    FillBox(175, 155, 109, CurrentFont.height, 0);
    SetTextPosition(175, 155);
    if (NoiseFilterIndex >= 0 && NoiseFilterIndex < kNoiseFilterCount)
      DrawTextId(kTextNone + static_cast<TextId>(NoiseFilterIndex));
  }

  static void DrawDurationAt(std::int32_t x, std::uint8_t y, std::int32_t seconds) {
    SetTextPosition(x, y);
    DrawDuration(seconds);
  }

  void ClearHintWithSelect() {
    ClearLine(kPromptRow);
    SetTextPosition(53, kPromptRow);
    DrawTextId(kTextSelectHint);
  }

  // The order of the F5 branches matters: the two noise tests are caught first, and the last F5
  // branch takes the remaining tests to the frequency entry.
  void HandleKey() {
    const std::uint8_t key = CurrentKey;
    const bool live = !StoredView;
    if (key == kKeyHelp) {
      // The high-impedance page follows the terminated one, for receiving 2024 after 2023.
      ShowHelp(s_.helpPage + (HasTermination(code_) && InputTermination != 1 ? 1 : 0));
    } else if (key == kKeyF1 && hasValue_) {
      // DrawScreen is called rather than FullRedraw, which would clear hasValue_. With justSaved_
      // set, the next TakeResult puts the kept values back on the redrawn screen.
      DspStop();
      Measuring = false;
      TxFrequency = RxFrequency = SingleFrequency;
      SaveSingleResult();
      justSaved_ = true;
      DrawScreen();
    } else if (key == kKeyF2 && live && IsNoiseCode(code_)) {
      DspStop();
      ClearHintWithSelect();
      const std::int32_t x = code_ == kCodeNoise ? 188 : 186;
      EditNoiseDuration(x, 169);
      if (code_ == kCodeNoise)
        DrawDurationAt(188, 183, DurationSeconds());
      else
        DrawDurationAt(168, 76, DurationSeconds());
      SettingsTail(false);
    } else if (key == kKeyF3 && live && HasTermination(code_) && XdslVariant != 0) {
      DspStop();
      ToggleInputTermination(178, 127);
      SettingsTail(true);
    } else if (key == kKeyF4 && live && code_ != kCodeImpedance && (code_ != kCodeNoise || NoiseFilterIndex == 0)) {
      DspStop();
      // The noise tests offer the indices from 0 up to ImpedanceChoiceMax. In the low band the
      // choice starts at 4 (600 ohm); above it, it stops at 3 (150 ohm).
      if (IsNoiseCode(code_))
        SelectImpedance(170, 141, 0, ImpedanceChoiceMax, true);
      else if (VoiceOrLowBand())
        SelectImpedance(170, 141, 4, ImpedanceChoiceMax, true);
      else
        SelectImpedance(170, 141, 0, 3, true);
      if (code_ == kCodeImpulseNoise) DrawImpulseThreshold();
      SettingsTail(true);
    } else if (key == kKeyF5 && live && code_ == kCodeImpulseNoise) {
      EditImpulseThreshold();
      SettingsTail(false);
    } else if (key == kKeyF5 && live && code_ == kCodeNoise) {
      ClearHintWithSelect();
      EditNoiseFilter(175, 155);
      DspCommandBlock.filter = NoiseFilterIndex;
      SettingsTail(false);
      // Done after SettingsTail because that may redraw the whole screen. F4 works in this test
      // only without a filter.
      if (NoiseFilterIndex == 0)
        DrawSoftKeyLabel(4, kTextZKey);
      else
        ClearSoftKeyLabel(4);
      ClearLine(kPromptRow);
    } else if (key == kKeyF5 && live) {
      ClearLine(kPromptRow);
      SetTextPosition(160, kPromptRow);
      DrawTextIdCentered(kTextEnterNewValue);
      FrequencyEdit();
    } else if (key == kKeyF6 && live && code_ == kCodeNoise) {
      // The code is set back only when the user returns to this screen. After Esc or the power key
      // it stays, and the key still in CurrentKey ends Run too.
      CurrentTestCode = kCodeNoiseSpectrum;
      RunNoiseSpectrum();
      if (CurrentKey == kKeyEsc || CurrentKey == kKeyPower) return;
      CurrentTestCode = code_;
      FullRedraw();
    } else if (key == kKeyF6 && live && s_.sweptCode != 0 && code_ != kCodeImpulseNoise) {
      CurrentTestCode = s_.sweptCode;
      Measuring = false;
      // A return other than 1 ends this test as well, by way of an Esc in CurrentKey. A power key
      // is kept, as it ends Run by itself.
      if (RunSweepTest() == 1) {
        FullRedraw();
      } else if (CurrentKey != kKeyPower) {
        CurrentKey = kKeyEsc;
      }
    } else if (key == '1' && DebugFlag != 0 && !IsNoiseCode(code_)) {
      DspStop();
      SingleLine = SingleLine == 0 ? 1 : 0;
      FullRedraw();
    } else if (key == kKeyStartStop && live) {
      Measuring = !Measuring;
      if (Measuring) {
        StartReceiver();
      } else {
        DspStop();
        // Stopping with a value keeps it on show for saving; without one the empty screen and its
        // start prompt come back.
        if (!hasValue_) FullRedraw();
      }
    }
  }

  // After a setting changed: a shown value that no measurement renews goes,
  // else the processor is set up anew and measures on.
  void SettingsTail(bool withGenerator) {
    if (hasValue_ && !Measuring) {
      FullRedraw();
      return;
    }
    // The old value belongs to the old setting, so F1 is barred until a new one arrives.
    hasValue_ = false;
    SetupSingleTestDsp();
    if (withGenerator) StartGenerator();
    if (Measuring)
      StartReceiver();
    else
      DspStop();
  }

  // The F5 key makes the first call, and Run makes one for each further key while EditingFrequency
  // is set. Measuring may go on meanwhile, so each call sets the processor up again for the
  // frequency returned.
  void FrequencyEdit() {
    EditingFrequency = true;
    SingleFrequency = EditFrequency(171, 155, SingleFrequency);
    const bool ended = CurrentKey == kKeyEnter || CurrentKey == kKeyEsc;
    if (ended) {
      EditingFrequency = false;
      ClearLine(kPromptRow);
    }
    if (code_ == kCodeImpedance) {
      ClearLine(46);
      DrawImpedanceScale(s_.scaleX, 71);
    }
    FitImpedanceToBand(VoiceOrLowBand());
    if (code_ != kCodeImpedance) DrawImpedanceField();
    hasValue_ = false;
    if (ended) {
      // Enter and Esc end only the entry here. Without this reset Run would see the Esc and leave
      // the test.
      CurrentKey = 0;
      if (!Measuring) FullRedraw();
    }
    if (Measuring) {
      SetupSingleTestDsp();
      StartGenerator();
      StartReceiver();
    }
  }

  void TakeResult() {
    std::int32_t* rx = DspResultBlock.rxlevel;
    if ((StoredView && Measuring) || justSaved_) {
      for (int i = 0; i < 10; ++i) rx[i] = SingleValues[i];
      Measuring = false;
    } else if (DspPollResult()) {
      // With the dB display the correction is taken off before the copy, so SingleValues holds the
      // level as shown and the branch above must not subtract it again.
      if (code_ == kCodeReceiving && LevelUnitSetting == 1) rx[0] -= ImpedanceCorrection(ImpedanceIndex);
      for (int i = 0; i < 10; ++i) SingleValues[i] = static_cast<std::int16_t>(rx[i]);
      // Results that arrive while a frequency is typed are shown but do not open F1.
      if (!EditingFrequency) {
        if (!hasValue_) DrawSoftKeyLabel(1, kTextSaveKey);
        hasValue_ = true;
      }
    } else {
      return;
    }
    justSaved_ = false;
    DrawSingleValue(kValueX, kValueRow, rx[0]);
    MoveMarker(rx[0]);
    if (IsNoiseCode(code_)) {
      // The third result word is the measuring time used so far: with 60 s set and 20 s gone, 40 s
      // are shown.
      const std::int32_t left = DurationSeconds() - rx[2];
      if (code_ == kCodeNoise) {
        DrawDurationAt(188, 183, left);
      } else {
        SetTextPosition(175, 60);
        // Padded to five places, so a smaller count wipes the digits of a larger one.
        LcdPrintf("%-5u", static_cast<unsigned>(rx[0]));
        DrawDurationAt(168, 76, left);
      }
      IdleTask();
      if (!StoredView && rx[2] != DspCommandBlock.time) {
        LedPortImage |= kMeasLed;
        WritePort(kLedPort, LedPortImage);
      }
    }
    if (!Measuring || StoredView) return;
    // A noise test is left running until its set time is reached; the others need a new start for
    // each reading.
    if (IsNoiseCode(code_)) {
      if (rx[2] == DspCommandBlock.time) {
        // The measuring time is over: the processor is stopped too, so no
        // reading arrives until Start asks for the next.
        Measuring = false;
        DspStop();
        SetTextPosition(160, kPromptRow);
        DrawTextIdCentered(kTextPressStart);
      }
    } else {
      StartReceiver();
    }
  }

  void MoveMarker(std::int32_t value) {
    if (code_ == kCodeImpulseNoise) return;
    std::int32_t x;
    if (code_ == kCodeImpedance) {
      const std::int32_t z = ImpedanceShown(value).ohms;
      // A pixel stands for 8 ohm in the low band and 2 ohm above it, counted leftwards from x =
      // 257. So 99 ohm gives 100 / 2 = 50 and x = 207, or 100 / 8 = 12 and x = 245 in the low
      // band.
      std::int32_t p = VoiceOrLowBand() ? (z + 1) / 8 : (z + 1) / 2;
      if (p < 0 || p > 200) p = 200;
      x = 257 - p;
    } else {
      // For receiving, -4000 lands at 267 - 100 = 167, while -9500 is held at 37.
      x = s_.markerBase + (value < s_.underRange ? s_.underOffset : value / 40);
    }
    // The old marker goes first; erased afterwards, an unchanged position would lose its new
    // marker.
    if (markerX_ >= 0) DrawVLine(markerX_, kMarkerTop, 10, 0);
    DrawVLine(x, kMarkerTop, 10, 1);
    markerX_ = x;
  }

  const TestScreen& s_;
  const std::uint8_t code_;
  bool hasValue_ = false;
  // Lasts from a save to the next TakeResult.
  bool justSaved_ = false;
  std::int32_t keptImpedance_ = 0;
  std::int32_t markerX_ = -1;
};

}  // namespace

void RunSingleTest() {
  const TestScreen* screen = ScreenOf(CurrentTestCode);
  if (!screen) return;
  SingleTestRun(*screen).Run();
}

}  // namespace firmware
