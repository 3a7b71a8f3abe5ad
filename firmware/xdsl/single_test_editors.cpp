/*
 * Lets the user change the settings of a single test in place on the display and keeps the results
 * within their limits or tables. The frequency and level editors take a value and return the new
 * one, while the others write the shared settings directly. One edit can move a second setting:
 * the frequency decides VoiceBandMode, and the noise filter decides ImpedanceIndex. CurrentKey
 * carries the outcome back to the caller, so its value on return matters as much as the setting.
 */
#include "firmware/xdsl/single_test_editors.h"

#include <cstdio>

#include "firmware/core/device_identity.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/entry_widgets.h"
#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/single_test_values.h"

namespace firmware {

namespace {

constexpr std::uint8_t kNarrowSpace = 3;
constexpr std::int32_t kHintRow = 200;

bool IsUp(std::uint8_t key) { return key == kKeyUp || key == kKeyUpLong; }
bool IsDown(std::uint8_t key) { return key == kKeyDown || key == kKeyDownLong; }
bool EndsEdit(std::uint8_t key) { return key == kKeyEnter || key == kKeyEsc; }

void DrawHintCentred(TextId id) {
  SetTextPosition(160, kHintRow);
  DrawTextIdCentered(id);
}

// Steps grow with the frequency: 10 Hz below 4 kHz, 100 Hz below 10 kHz, 1 kHz below 100 kHz and
// 10 kHz from there on.
const std::int32_t kStepBounds[] = {4000, 10000, 100000};
const std::int32_t kSteps[] = {10, 100, 1000, 10000};

std::int32_t StepUp(std::int32_t hz) {
  for (int i = 0; i < 3; ++i)
    if (hz < kStepBounds[i]) return hz + kSteps[i];
  return hz + kSteps[3];
}
// A bound itself belongs to the finer step here but to the coarser one in StepUp. From 10000 the
// way down is 9900 and the way up 11000, so going up and down passes through the same values.
std::int32_t StepDown(std::int32_t hz) {
  for (int i = 0; i < 3; ++i)
    if (hz <= kStepBounds[i]) return hz - kSteps[i];
  return hz - kSteps[3];
}

}  // namespace

// Works in Hz inside and converts at both ends: the argument and the result are Hz in voice band
// mode and units of 100 Hz otherwise. The argument must therefore match the VoiceBandMode in force
// at the call. For example 250 becomes 25000 Hz, one step up makes 26000, and 260 is returned.
std::int32_t EditFrequency(std::int32_t x, std::int32_t y, std::int32_t frequency) {
  HighlightField(x, y, 4);
  std::int32_t hz = VoiceBandMode == 0 ? frequency * 100 : frequency;
  const std::uint8_t key = CurrentKey;
  if (IsUp(key)) {
    hz = StepUp(hz);
  } else if (IsDown(key)) {
    hz = StepDown(hz);
  } else if (DigitOfKey(key) != 255) {
    // The number is typed in kHz. The small addition keeps a decimal that binary cannot hold
    // exactly from being truncated to one Hz less.
    if (EditNumberFromKey(x, y, 4, kEditNumberPoint))
      hz = static_cast<std::int32_t>((ReadTypedNumber() + 0.00001) * 1000);
  }
  // Bandwidth is in kHz, and typed numbers and steps alike are held between 200 Hz and this top.
  const std::int32_t top = Bandwidth * 1000;
  if (hz > top) hz = top;
  if (hz < 200) hz = 200;
  // Above 10 kHz the value is cut down to the step grid: 12700 becomes 12000 and 125000 becomes
  // 120000.
  if (hz > 10000) hz = hz < 100000 ? hz / 1000 * 1000 : hz / 10000 * 10000;
  // Exactly 4000 still counts as voice band. The mode must change together with the returned
  // value, since it tells the unit of that value.
  VoiceBandMode = hz <= 4000 ? 1 : 0;
  SetTextPosition(x, y);
  LcdPrintf("    ");
  TextX = x;
  if (hz < 4000)
    LcdPrintf("%4.2f", hz * 0.001);
  else
    LcdPrintf("%4g", hz * 0.001);
  // Without Enter or Esc the key is used up and the highlight stays for the next call.
  if (EndsEdit(CurrentKey))
    HighlightField(x, y, 0);
  else
    CurrentKey = 0;
  // Above the voice band the field is drawn again from the units returned, so that it shows what
  // is really kept: 4150 Hz becomes 41 units and reads 4.1.
  if (hz <= 4000) return hz;
  const std::int32_t units = hz / 100;
  TextX = x;
  LcdPrintf("    ");
  TextX = x;
  LcdPrintf("%4g", units * 0.1);
  return units;
}

// Levels are in 0.01 dBm, so an arrow key moves by 0.1 dBm. The range reaches from TxLevelLimit
// down by 6 dB, or by 24 dB when XdslVariant is nonzero.
std::int32_t EditTransmitLevel(std::int32_t x, std::int32_t y, std::int32_t level) {
  const std::int32_t lower = TxLevelLimit - (XdslVariant != 0 ? 2400 : 600);
  const std::int32_t upper = TxLevelLimit;
  HighlightField(x, y, 5);
  const std::uint8_t key = CurrentKey;
  if (IsUp(key)) {
    level += 10;
  } else if (IsDown(key)) {
    level -= 10;
  } else if (DigitOfKey(key) != 255 || key == kKeyMinus) {
    // The minus key starts the number with its sign.
    if (key == kKeyMinus) {
      if (EditNumber(x, y, 5, kEditNumberPoint | kEditNumberMinus)) {
        const double v = ReadTypedNumber();
        // The cast truncates towards zero, so a negative number is first pushed slightly away from
        // it. If -4.1 came out just short of -410, the cast would give -409 and the rounding to
        // tenths below would make it -4.0 dBm.
        level = static_cast<std::int32_t>(v < 0 ? (v - 0.001) * 100 : v * 100);
      }
    } else if (EditNumberFromKey(x, y, 5, kEditNumberPoint)) {
      level = static_cast<std::int32_t>(ReadTypedNumber() * 100);
    }
  }
  if (level > upper) level = upper;
  if (level < lower) level = lower;
  level = level / 10 * 10;
  SetTextPosition(x, y);
  LcdPrintf("     ");
  TextX = x;
  LcdPrintf("%5g", level * 0.01);
  if (EndsEdit(CurrentKey))
    HighlightField(x, y, 0);
  else
    CurrentKey = 0;
  return level;
}

// Esc also returns 1, so a caller that must tell a cancelled choice from an accepted one has to
// look at CurrentKey, which Esc leaves at zero.
int SelectImpedance(std::int32_t x, std::int32_t y, std::int32_t min, std::int32_t max, bool hints) {
  if (hints) ClearLine(kHintRow);
  if (min == 4 && max == 4) {
    if (hints) {
      DrawHintCentred(kTextOnlyOver10kHz);
      DelayMs(4000);
      ClearLine(kHintRow);
    }
    return 0;
  }
  if (hints) DrawHintCentred(kTextSelectHint);
  HighlightField(x, y, 4);
  // Choice 3 is left out when XdslVariant is zero. Stepping down from min lands on max without
  // passing the skip in the loop, so max itself must not be 3.
  if (XdslVariant == 0 && max == 3) max = 2;
  const std::int32_t old = ImpedanceIndex;
  std::int32_t choice = old;
  for (;;) {
    const std::uint8_t key = WaitForKeys({kKeyUp, kKeyDown, kKeyEnter});
    if (key == kKeyEnter) break;
    if (key == kKeyEsc) {
      choice = old;
      CurrentKey = 0;
      break;
    }
    const int step = key == kKeyUp ? 1 : -1;
    choice += step;
    // The skip comes before the wrap tests, so a choice it pushes past either end still wraps.
    // With a max of 4, Up goes from 2 straight to 4.
    if (XdslVariant == 0 && choice == 3) choice += step;
    if (choice < min) choice = max;
    if (choice > max) choice = min;
    FillBox(x, y, 4 * 8, CurrentFont.height, 0);
    DrawImpedanceValue(x, y, choice);
  }
  ImpedanceIndex = choice;
  HighlightField(x, y, 0);
  FillBox(x, y, 4 * 8, CurrentFont.height, 0);
  DrawImpedanceValue(x, y, ImpedanceIndex);
  if (hints) ClearLine(kHintRow);
  return 1;
}

void DrawTermination(std::int32_t x, std::int32_t y) {
  SetTextPosition(x, y);
  DrawTextId(InputTermination == 1 ? kTextTerminated : kTextHighImpedance);
}

void ToggleInputTermination(std::int32_t x, std::int32_t y) {
  FillBox(x, y, 102, CurrentFont.height, 0);
  InputTermination = InputTermination == 1 ? 0 : 1;
  DrawTermination(x, y);
}

void ImpedanceForFilter() {
  switch (NoiseFilterIndex) {
    case 1:
    case 8: ImpedanceIndex = 4; break;
    case 2:
    case 3:
    case 4:
    case 5: ImpedanceIndex = 2; break;
    case 6:
    case 9: ImpedanceIndex = 0; break;
    case 7: ImpedanceIndex = 1; break;
    default: break;
  }
}

void EditNoiseFilter(std::int32_t x, std::int32_t y) {
  // ImpedanceForFilter overwrites the impedance at each step, so Esc has to bring back both
  // settings.
  const std::int32_t oldFilter = NoiseFilterIndex, oldImpedance = ImpedanceIndex;
  auto drawFields = [&] {
    FillBox(x, y, 109, CurrentFont.height, 0);
    SetTextPosition(x, y);
    // The filter names must be consecutive text ids starting at kTextNone, in the order of the
    // filter index.
    DrawTextId(kTextNone + static_cast<TextId>(NoiseFilterIndex));
    // The impedance field has a fixed place on the screen and does not move with x and y.
    FillBox(171, 141, 4 * 8, CurrentFont.height, 0);
    DrawImpedanceValue(171, 141, ImpedanceIndex);
  };
  HighlightBar(x, y, 109);
  for (;;) {
    const std::uint8_t key = WaitForKeys({kKeyUp, kKeyDown, kKeyEnter});
    if (key == kKeyEnter) break;
    if (key == kKeyEsc) {
      NoiseFilterIndex = oldFilter;
      ImpedanceIndex = oldImpedance;
      CurrentKey = 0;
      break;
    }
    // The filter wraps round at both ends, whereas the duration in EditNoiseDuration stops at
    // them.
    if (key == kKeyUp) NoiseFilterIndex = NoiseFilterIndex >= kNoiseFilterCount - 1 ? 0 : NoiseFilterIndex + 1;
    if (key == kKeyDown) NoiseFilterIndex = NoiseFilterIndex <= 0 ? kNoiseFilterCount - 1 : NoiseFilterIndex - 1;
    ImpedanceForFilter();
    drawFields();
  }
  HighlightBar(0, 0, 0);
  drawFields();
}

// Minutes are rounded up: 60 s reads 1 min and 61 s reads 2 min. The trailing spaces bring both
// units to the same number of characters.
void DrawDuration(std::int32_t seconds) {
  if (seconds < 60) {
    LcdPrintf("%2d", seconds);
    PutChar(kNarrowSpace);
    LcdPrintf("s   ");
  } else {
    LcdPrintf("%2d", (seconds + 59) / 60);
    PutChar(kNarrowSpace);
    LcdPrintf("min ");
  }
}

void EditNoiseDuration(std::int32_t x, std::int32_t y) {
  const std::int32_t old = NoiseDurationIndex;
  auto draw = [&] {
    FillBox(x, y, 45, CurrentFont.height, 0);
    SetTextPosition(x, y);
    const bool known = NoiseDurationIndex >= 0 && NoiseDurationIndex < kNoiseDurationCount;
    DrawDuration(known ? NoiseDurations[NoiseDurationIndex] : NoiseDurations[0]);
  };
  HighlightBar(x, y, 42);
  for (;;) {
    const std::uint8_t key = WaitForKeys({kKeyUp, kKeyDown, kKeyEnter});
    if (key == kKeyEnter) break;
    if (key == kKeyEsc) {
      NoiseDurationIndex = old;
      CurrentKey = 0;
      break;
    }
    if (key == kKeyUp && NoiseDurationIndex < kNoiseDurationCount - 1) ++NoiseDurationIndex;
    if (key == kKeyDown && NoiseDurationIndex > 0) --NoiseDurationIndex;
    draw();
  }
  HighlightBar(0, 0, 0);
  draw();
}

void DrawImpulseThreshold() {
  SetTextPosition(165, 155);
  LcdPrintf("%5.1f mV  ", LevelToMillivolts(ImpulseThreshold));
  LcdPrintf(" (%5.1f dBm)", ImpulseThreshold * 0.01);
}

// The threshold is typed in millivolts but kept in 0.01 dBm, limited to -60 to 0 dBm. The limits
// are applied after Esc too, to the old value.
void EditImpulseThreshold() {
  ClearLine(kHintRow);
  DrawHintCentred(kTextEnterNewValue);
  // The field ends only with Enter (typed or a full field) or Esc.
  const bool entered = EditNumber(165, 155, 5, kEditNumberPoint);
  ClearLine(kHintRow);
  if (entered)
    ImpulseThreshold = MillivoltsToLevel(ReadTypedNumber());
  else
    CurrentKey = 0;
  if (ImpulseThreshold < -6000) ImpulseThreshold = -6000;
  if (ImpulseThreshold > 0) ImpulseThreshold = 0;
  FillBox(165, 155, 320 - 165, CurrentFont.height, 0);
  DrawImpulseThreshold();
}

bool RangeIsLow(std::int32_t range) { return range == 0 || range == 7 || range == 8 || range == 9 || range == 10; }

// The list ends at the entry with id 0 and needs at least one entry before it, because the first
// value is the fallback.
void NormalizeChoice(std::int16_t* setting, const ChoiceItem* list) {
  for (const ChoiceItem* item = list; item->id != 0; ++item)
    if (item->value == *setting) return;
  *setting = static_cast<std::int16_t>(list[0].value);
}

void DrawChoiceText(std::int32_t value, const ChoiceItem* list) {
  for (const ChoiceItem* item = list; item->id != 0; ++item)
    if (item->value == value) {
      DrawTextId(item->id);
      return;
    }
}

void EditTransmitRange(std::int32_t x, std::int32_t y, std::int32_t width) {
  NormalizeChoice(&TransmitRange, kTransmitRangeList);
  HighlightBar(x, y, width);
  TransmitRange = static_cast<std::int16_t>(
      EditChoice(x, y, width, static_cast<std::uint16_t>(TransmitRange), kTransmitRangeList));
  HighlightBar(0, 0, 0);
}

void EditReceiveRange(std::int32_t x, std::int32_t y, std::int32_t width) {
  SelectLcdFont(kFontSmall);
  // Both range editors share TransmitRange but offer different lists, so a range left by the other
  // one may have no entry here and has to be replaced first.
  NormalizeChoice(&TransmitRange, kReceiveRangeList);
  HighlightBar(x, y, width);
  TransmitRange = static_cast<std::int16_t>(
      EditChoice(x, y, width, static_cast<std::uint16_t>(TransmitRange), kReceiveRangeList));
  HighlightBar(0, 0, 0);
  // The ten frequencies are filled from the range, so they are renewed even when the choice did
  // not change.
  FillTenFrequencies(TransmitRange);
  SelectLcdFont(kFontNormal);
}

void EditSweepRange(std::int32_t x, std::int32_t y) {
  // The cycle 7, 0-6, then 9 for the swept loss and crosstalk only.
  static constexpr std::int16_t kCycle[] = {7, 0, 1, 2, 3, 4, 5, 6, 9};
  const bool withVoice = CurrentTestCode == 24 || CurrentTestCode == kCodeSweptNext;
  const int length = withVoice ? 9 : 8;
  // A range outside the cycle counts as position 0. If 9 is left over from a test with the voice
  // entry, Up moves on to range 0 in a test without it.
  auto positionOf = [&](std::int16_t range) {
    for (int i = 0; i < length; ++i)
      if (kCycle[i] == range) return i;
    return 0;
  };
  const std::int16_t old = SweepRange;
  SelectLcdFont(kFontSmall);
  HighlightBar(x, y, 155);
  for (;;) {
    const std::uint8_t key = WaitForKeys({kKeyUp, kKeyDown, kKeyEnter});
    if (key == kKeyEnter) break;
    if (key == kKeyEsc) {
      SweepRange = old;
      CurrentKey = 0;
      break;
    }
    const int i = positionOf(SweepRange);
    // Adding length - 1 steps back without a negative remainder: from position 0 of 8 it gives 7,
    // which is range 6.
    SweepRange = kCycle[key == kKeyUp ? (i + 1) % length : (i + length - 1) % length];
    DrawSpanLabels(x, y, SweepRange);
  }
  HighlightBar(0, 0, 0);
  DrawSpanLabels(x, y, SweepRange);
  SelectLcdFont(kFontNormal);
}

void DrawLineLabel(std::int32_t x, std::int32_t y, bool withOther) {
  SetTextPosition(x, y);
  const bool l2 = SingleLine != 0;
  // The text ids of L1 and L2 must be neighbours, L1 first.
  DrawTextId(kTextLineL1 + (l2 ? 1 : 0));
  if (!withOther) return;
  PutChar(2);
  PutChar(26);
  PutChar(3);
  DrawTextId(kTextLineL1 + (l2 ? 0 : 1));
}

}  // namespace firmware
