/*
 * Runs the micro-interruption test on the single-test body. RunMicroInterruptions takes the keys,
 * StartSequence clears the body and fills it with the settings and the measured start level, and
 * the summary, list and graph read the results back from it. The choices and the flags hasData and
 * unsaved are shared state; Labels brings the choices into their lists, so it runs before they are
 * stored or measured with. Each interval is a 4-byte record of five packed counts, written by
 * SetIntervalCount and read by IntervalCount and the bars.
 */
#include "firmware/xdsl/micro_interruptions.h"

#include <cmath>
#include <cstring>

#include "common/byte_order.h"
#include "firmware/core/clock.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/entry_widgets.h"
#include "firmware/core/dsp_simulation.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/power_on.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_screen_helpers.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/other_single_tests.h"
#include "firmware/xdsl/single_test_results.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_templates.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

namespace ib = interruption_body;

// The texts of a list have consecutive ids counted from base; the cast brings them to the 16 bits
// of Choice16.
#define VKT_T(base, k) static_cast<std::uint16_t>((base) + (k))
// All times are multiples of 4 minutes, so 1/240 of them is a whole number of seconds: 4 gives 1
// s, 4320 gives 1080 s. A time below 4 would give a length of 0 and no intervals.
const Choice16 kInterruptionTimes[] = {
    {4, VKT_T(kTextMeasuringTimes, 0)},     {8, VKT_T(kTextMeasuringTimes, 1)},
    {12, VKT_T(kTextMeasuringTimes, 2)},    {24, VKT_T(kTextMeasuringTimes, 3)},
    {60, VKT_T(kTextMeasuringTimes, 4)},    {120, VKT_T(kTextMeasuringTimes, 5)},
    {240, VKT_T(kTextMeasuringTimes, 6)},   {480, VKT_T(kTextMeasuringTimes, 7)},
    {720, VKT_T(kTextMeasuringTimes, 8)},   {1440, VKT_T(kTextMeasuringTimes, 9)},
    {2880, VKT_T(kTextMeasuringTimes, 10)}, {4320, VKT_T(kTextMeasuringTimes, 11)},
    {0, 0}};
// The value 20 is also compared directly in ThresholdList, Labels and MeasureStartLevel, so a
// change here has to be made there too.
const Choice16 kInterruptionSignals[] = {{20, VKT_T(kTextTestSignals, 0)}, {820, VKT_T(kTextTestSignals, 1)}, {0, 0}};
const Choice16 kThresholds2kHz[] = {{300, VKT_T(kTextThresholds, 0)},
                                    {600, VKT_T(kTextThresholds, 1)},
                                    {1000, VKT_T(kTextThresholds, 2)},
                                    {2000, VKT_T(kTextThresholds, 3)},
                                    {0, 0}};
const Choice16 kThresholds82kHz[] = {
    {300, VKT_T(kTextThresholds, 0)}, {600, VKT_T(kTextThresholds, 1)}, {1000, VKT_T(kTextThresholds, 2)}, {0, 0}};
// Category 0 is a real value here, which is why the lists end on an id of 0 and not on a value of
// 0.
const Choice16 kCategoryChoices[] = {{0, VKT_T(kTextDurationCategories, 0)}, {1, VKT_T(kTextDurationCategories, 1)},
                                     {2, VKT_T(kTextDurationCategories, 2)}, {3, VKT_T(kTextDurationCategories, 3)},
                                     {4, VKT_T(kTextDurationCategories, 4)}, {0, 0}};
#undef VKT_T

void NormalizeChoice16(std::uint16_t* setting, const Choice16* list) {
  for (const Choice16* item = list; item->id != 0; ++item)
    if (item->value == *setting) return;
  *setting = list[0].value;
}

// A value that is not in the list draws nothing.
void DrawChoice16Text(std::uint16_t value, const Choice16* list) {
  for (const Choice16* item = list; item->id != 0; ++item)
    if (item->value == value) {
      DrawTextId(item->id);
      return;
    }
}

std::uint16_t EditChoice16(std::int32_t x, std::int32_t y, std::int32_t width, std::uint16_t value,
                           const Choice16* list) {
  // A value missing from the list leaves index at 0, so editing starts at the first entry. The
  // list needs at least one entry, since count is the divisor of the wrap below.
  int count = 0, index = 0;
  for (const Choice16* item = list; item->id != 0; ++item, ++count)
    if (item->value == value) index = count;
  HighlightBar(x, y, width);
  std::uint16_t chosen = value;
  for (;;) {
    FillBox(x, y, width, CurrentFont.height, 0);
    SetTextPosition(x, y);
    DrawTextId(list[index].id);
    const std::uint8_t key = WaitForKeys({kKeyUp, kKeyDown, kKeyEnter});
    if (key == kKeyEnter) {
      chosen = list[index].value;
      break;
    }
    if (key == kKeyEsc) break;
    // Up moves towards the end of the list and Down towards its start. Adding count before the
    // subtraction keeps the dividend from going negative: with 5 entries, Down at index 0 gives (0
    // + 4) % 5 = 4.
    index = key == kKeyUp ? (index + 1) % count : (index + count - 1) % count;
  }
  HighlightBar(0, 0, 0);
  FillBox(x, y, width, CurrentFont.height, 0);
  SetTextPosition(x, y);
  DrawChoice16Text(chosen, list);
  return chosen;
}

namespace {

using namespace single_template;

std::uint8_t* Body() { return SingleBodyImage; }
// The 32-bit fields lie at odd offsets of the body, so they are read through the byte-order helper
// and not through a pointer cast.
std::uint32_t Get32(std::size_t offset) { return common::ReadU32LE(Body() + offset); }
// There is no range check: i must lie in 0..239, where the last record starts at 123 + 4 * 239 =
// 1079.
std::uint8_t* Record(int i) { return Body() + ib::kIntervals + 4 * static_cast<std::size_t>(i); }

// Where mantissa and decade of category k sit in a 4-byte record: byte and
// shift of each.
struct PackedField {
  int mByte, mShift, dByte, dShift;
};
// Five times 4 + 2 bits fill 30 of the 32 bits. Category 1 has its decade in byte 0 and category 2
// its decade in byte 2, away from their mantissas; the two bits left over at the top of byte 3 are
// the flag.
constexpr PackedField kFields[ib::kCategories] = {
    {0, 0, 0, 4}, {1, 0, 0, 6}, {1, 4, 2, 0}, {2, 4, 2, 2}, {3, 0, 3, 4}};

}  // namespace

// Multiplies the mantissa by ten once per decade step. For category 1, a 3 in the low half of byte
// 1 and a 2 in the top bits of byte 0 give 3 * 10 * 10 = 300.
std::uint32_t IntervalCount(int interval, int category) {
  const std::uint8_t* r = Record(interval);
  const PackedField& f = kFields[category];
  const std::uint32_t m = (r[f.mByte] >> f.mShift) & 0x0F;
  std::uint32_t d = (r[f.dByte] >> f.dShift) & 0x03;
  std::uint32_t count = m;
  while (d-- > 0) count *= 10;
  return count;
}

// Tests the two bits of byte 3 that no category uses; either one set flags the interval.
bool IntervalFlagged(int interval) { return (Record(interval)[3] & 0xC0) != 0; }

void SetIntervalCount(int interval, int category, std::uint32_t count) {
  std::uint32_t d = 0;
  // The bound is 20 and not 16, so 16 to 19 stay in their decade and are cut to 15 below. Division
  // drops the remainder: 29 is stored as 2 x 10. The limit of 3 keeps the decade within its two
  // bits.
  while (count >= 20 && d < 3) {
    count /= 10;
    ++d;
  }
  const std::uint32_t m = count > 15 ? 15 : count;
  std::uint8_t* r = Record(interval);
  const PackedField& f = kFields[category];
  // Only the bits of this category are cleared and set, because the same bytes hold parts of other
  // categories and the flag.
  r[f.mByte] = static_cast<std::uint8_t>((r[f.mByte] & ~(0x0F << f.mShift)) | (m << f.mShift));
  r[f.dByte] = static_cast<std::uint8_t>((r[f.dByte] & ~(0x03 << f.dShift)) | (d << f.dShift));
}

// Weighs the counts of categories 1 to 3 with a fixed duration in seconds each; categories 0 and 4
// do not enter. In a 15 s interval, 3 of category 2 and 1 of category 3 give (0.3 + 4.3) / 15 =
// 0.31.
double IntervalLossRatio(int interval, double seconds) {
  if (IntervalFlagged(interval) || seconds <= 0) return 1.0;
  const double lost =
      IntervalCount(interval, 1) * 0.01 + IntervalCount(interval, 2) * 0.1 + IntervalCount(interval, 3) * 4.3;
  const double ratio = lost / seconds;
  return ratio > 1.0 ? 1.0 : ratio;
}

namespace {

// The length of one interval, taken from the minutes in the body and not from timeChoice; 60
// minutes give 15 s.
std::uint32_t IntervalSeconds() { return static_cast<std::uint32_t>(common::ReadU16LE(Body() + ib::kMinutes)) * 60 / 240; }

}  // namespace

// Elapsed time is in 0.1 ms, so dividing by 10000 gives seconds; an interval that is only partly
// covered is not counted. The test for a length of 0 guards the division when the body holds no
// measuring time.
int IntervalsShown() {
  const std::uint32_t length = IntervalSeconds();
  if (length == 0) return 0;
  const std::uint32_t n = Get32(ib::kElapsed) / 10000 / length;
  return n > ib::kIntervalCount ? ib::kIntervalCount : static_cast<int>(n);
}

void InterruptionRecorderHook(int) {}

namespace {

constexpr std::int32_t kMessageRow = 210;

// The test's choices and state; they stay while the program runs.
std::uint16_t timeChoice = 0, signalChoice = 0, thresholdChoice = 0;
// Follows from the signal: Labels sets 4 for the 2 kHz signal and 0 otherwise.
std::uint8_t impedanceChoice = 4;
// hasData tells that the body holds a result to show; unsaved tells that ConfirmDiscard must ask
// before it is dropped.
bool hasData = false, unsaved = false;

const Choice16* ThresholdList() { return signalChoice == 20 ? kThresholds2kHz : kThresholds82kHz; }

void ChoiceAt(std::uint16_t value, const Choice16* list, std::int32_t x, std::int32_t y) {
  SetTextPosition(x, y);
  DrawChoice16Text(value, list);
}
// Day-hh:mm:ss of a ClockSeconds value.
void PrintDayTime(std::uint32_t seconds) {
  LcdPrintf("%02lu-%02lu:%02lu:%02lu", static_cast<unsigned long>(seconds / 86400 % 100),
            static_cast<unsigned long>(seconds / 3600 % 24), static_cast<unsigned long>(seconds / 60 % 60),
            static_cast<unsigned long>(seconds % 60));
}

// Clears the screen and draws the fixed part of the summary, so it has to come before Values.
void Labels() {
  NormalizeChoice16(&timeChoice, kInterruptionTimes);
  // The signal is settled before the threshold because it selects the threshold list. After a
  // change from 2 kHz to 82 kHz a threshold of 2000 is no longer listed and becomes 300.
  NormalizeChoice16(&signalChoice, kInterruptionSignals);
  NormalizeChoice16(&thresholdChoice, ThresholdList());
  impedanceChoice = signalChoice == 20 ? 4 : 0;
  ClearThreePlanes();
  CentredAt(kTextMicroInterruptions, 150, 4);
  RightAt(kTextLineLabel, 160, 22);
  TextAt(kTextLineL1, 170, 22);
  DrawImpedanceValue(186, 22, impedanceChoice);
  TextAt(kTextOhm, 220, 22);
  RightAt(kTextTestSignalLabel, 160, 34);
  ChoiceAt(signalChoice, kInterruptionSignals, 170, 34);
  RightAt(kTextMeasTimeLabel, 160, 46);
  ChoiceAt(timeChoice, kInterruptionTimes, 170, 46);
  RightAt(kTextTimeLeftLabel, 160, 58);
  RightAt(kTextStartLevelLabel, 160, 70);
  RightAt(kTextThresholdLabel, 160, 82);
  ChoiceAt(thresholdChoice, ThresholdList(), 170, 82);
  RightAt(kTextCategoryLabel, 150, 104);
  TextAt(kTextCountLabel, 170, 104);
  for (int k = 0; k < ib::kCategories; ++k) {
    RightAt(kTextDurationCategories + static_cast<TextId>(k), 155, 116 + 12 * k);
    LcdPrintf(":");
  }
  RightAt(kTextRelativeDuration, 155, 180);
  LcdPrintf(":");
  RightAt(kTextErroredSecLabel, 160, 192);
}

void Values() {
  SetTextPosition(170, 70);
  LcdPrintf("%.1f ", common::ReadS16LE(Body() + ib::kStartLevel) * 0.01);
  DrawTextId(kTextDbm);
  const std::uint32_t elapsed = Get32(ib::kElapsed);
  // Minutes times 600000 gives units of 0.1 ms. The comparison below keeps the unsigned difference
  // from wrapping when the elapsed time reaches or passes the whole time.
  const std::uint64_t whole = static_cast<std::uint64_t>(timeChoice) * 600000;
  const std::uint64_t left = (whole > elapsed ? whole - elapsed : 0) / 10000;
  SetTextPosition(170, 58);
  LcdPrintf("%2lu:%02lu:%02lu", static_cast<unsigned long>(left / 3600), static_cast<unsigned long>(left / 60 % 60),
            static_cast<unsigned long>(left % 60));
  // Both times are in 0.1 ms, so their quotient is the lost share itself; without elapsed time
  // there is nothing to divide by.
  if (elapsed != 0) {
    SetTextPosition(170, 180);
    LcdPrintf("%.2E", static_cast<double>(Get32(ib::kTotalTime)) / elapsed);
  }
  // The percentage divides by whole seconds, so it is left out until one full second has elapsed.
  // 36 errored seconds in 3600 show as 1.0 %.
  if (elapsed / 10000 != 0) {
    SetTextPosition(170, 192);
    LcdPrintf("%5.1f %%  ", static_cast<double>(Get32(ib::kErroredSeconds)) / (elapsed / 10000) * 100);
  }
  for (int k = 0; k < ib::kCategories; ++k) {
    SetTextPosition(170, 116 + 12 * k);
    LcdPrintf("%4lu", static_cast<unsigned long>(Get32(ib::kCounts + 4 * static_cast<std::size_t>(k))));
  }
}

void Screen() {
  Labels();
  if (hasData) Values();
  // A stored result offers only the list and the graph; saving, starting and changing choices
  // belong to the live test.
  if (StoredView) {
    if (hasData) {
      DrawSoftKeyLabel(2, kTextListKey);
      DrawSoftKeyLabel(3, kTextGraphKey);
    }
    return;
  }
  CentredAt(kTextPressStart, 160, kMessageRow);
  if (hasData) {
    DrawSoftKeyLabel(1, kTextSaveKey);
    DrawSoftKeyLabel(2, kTextListKey);
    DrawSoftKeyLabel(3, kTextGraphKey);
  }
  DrawSoftKeyLabel(4, kTextTimeKey);
  DrawSoftKeyLabel(5, kTextThresholdKey);
  DrawSoftKeyLabel(6, kTextFreqKey);
}

// The level the far end sends, as the processor measures it at the start.
std::int32_t MeasureStartLevel() {
  // This is a reference to the shared command block, so each field set here goes out with the next
  // DspSendCommand. The line setup is sent and the relays are switched before the receive command
  // is filled in.
  DspCommandWords& block = DspCommandBlock;
  block.circuit = 0;
  block.impedance = impedanceChoice;
  block.termination = 1;
  block.command = kDspLineSetup;
  DspSendCommand(false);
  SetLineRelays(1);
  block.rxfreq = signalChoice;
  block.resolution = 0;
  block.average = 5;
  block.gain = 0;
  block.filter = 0;
  block.parameter14 = block.parameter15 = 0;
  block.command = signalChoice == 20 ? kDspSpectrumFilter0 : kDspReceiveLevelMid;
  DspSendCommand(true);
  while (!DspPollResult()) InterruptionRecorderHook(0);
  if (signalChoice != 20) return DspResultBlock.rxlevel[0];
  // For the 2 kHz signal the level is the highest of nine result registers, 76 to 84. If none is
  // above the starting value, -32000 is returned, which StartSequence rejects as out of range.
  std::int32_t level = -32000;
  for (std::int32_t a = 76; a <= 84; ++a) {
    const std::int32_t v = DspReadRegister(DspResultBlock.addr + a);
    if (v > level) level = v;
  }
  return level;
}

// Measures the start level and, if it is usable, prepares the body and the command block. hasData
// is cleared first, so a rejected level leaves no result to show, list or save.
void StartSequence() {
  hasData = false;
  Labels();
  // Clears the test's own part of the body, from the minutes to its end, and keeps the bytes
  // before it. This has to precede the writes below.
  std::memset(Body() + ib::kMinutes, 0, single_body::kSize - ib::kMinutes);
  common::WriteU16LE(Body() + ib::kMinutes, timeChoice);
  common::WriteU16LE(Body() + ib::kSignal, signalChoice);
  Body()[ib::kImpedance] = impedanceChoice;
  common::WriteU16LE(Body() + ib::kThreshold, thresholdChoice);
  CentredAt(kTextMeasuringStartLevel, 160, kMessageRow);
  const std::int32_t level = MeasureStartLevel();
  common::WriteU16LE(Body() + ib::kStartLevel, static_cast<std::uint16_t>(level));
  SetTextPosition(170, 70);
  LcdPrintf("%.1f ", static_cast<std::int16_t>(level) * 0.01);
  DrawTextId(kTextDbm);
  ClearLine(kMessageRow);
  // The level is in 0.01 dBm, so the accepted range is -30.00 to 3.00 dBm, both ends included.
  if (level >= -3000 && level <= 300) {
    ReadClock();
    common::WriteU32LE(Body() + ib::kStartTime, ClockSeconds);
    // The threshold becomes an absolute level: a start level of -1000 and a choice of 300 give
    // -1300, that is -13.00 dBm.
    DspCommandBlock.threshold = level - thresholdChoice;
    // The longest choice, 4320 minutes, makes 2592000000, which still fits an unsigned 32-bit
    // value.
    const std::uint32_t whole = static_cast<std::uint32_t>(timeChoice) * 600000u;
    common::WriteU32LE(Body() + ib::kElapsed, whole);
    DspCommandBlock.time = static_cast<std::int32_t>(whole);
    hasData = true;
    unsaved = true;
  } else {
    CentredAt(kTextLevelOutOfRange, 160, kMessageRow);
    BuzzerByte = 15;
    DelayMs(2000);
  }
}

// Runs the list and the graph in turn, as each hands over, until Esc.
void ShowViews(bool graphFirst) {
  bool graph = graphFirst;
  // Each view returns the mode it was left in, so counts or relative duration stay selected across
  // the change; 2 means leave both views.
  int mode = 0;
  for (;;) {
    mode = graph ? ShowInterruptionGraph(mode) : ShowInterruptionList(mode);
    if (mode == 2 || CurrentKey == kKeyPower) break;
    graph = !graph;
  }
}

void ChangeChoice(std::uint16_t* choice, std::int32_t x, std::int32_t y, std::int32_t width, const Choice16* list) {
  if (!ConfirmDiscard()) return;
  // ConfirmDiscard may have replaced the screen with its question, so the summary labels are drawn
  // again under the edit field.
  Labels();
  *choice = EditChoice16(x, y, width, *choice, list);
  // The result is dropped even if the editor was left with the old value.
  hasData = false;
}

}  // namespace

// Without a result, or once it is saved, the answer is 1 and nothing is drawn. Power counts as no
// but stays in CurrentKey, which makes RunMicroInterruptions end all the same.
int ConfirmDiscard() {
  if (!hasData || !unsaved) return 1;
  ClearThreePlanes();
  CentredAt(kTextUnsavedResultsLost, 160, 100);
  CentredAt(kTextContinueQuestion, 160, 120);
  DrawSoftKeyLabel(2, kTextYesKey);
  DrawSoftKeyLabel(5, kTextNoKey);
  for (;;) {
    InterruptionRecorderHook(0);
    CurrentKey = GetKey();
    if (CurrentKey == kKeyF2) return 1;
    if (CurrentKey == kKeyF5 || CurrentKey == kKeyPower) return 0;
  }
}

// Shows pages of 20 intervals, each row stamped with the start time plus its index times the
// interval length. 240 intervals make 12 pages, the last one starting at 220.
int ShowInterruptionList(int mode) {
  const int total = IntervalsShown();
  const std::uint32_t start = Get32(ib::kStartTime);
  const std::uint32_t length = IntervalSeconds();
  int first = 0;
  for (;;) {
    ClearThreePlanes();
    SelectLcdFont(kFontSmall);
    CentredAt(kTextInterruptionDistribution, 140, 2);
    TextAt(kTextTimeColumn, 20, 12);
    if (mode == 0)
      for (int k = 0; k < ib::kCategories; ++k) TextAt(kTextCategoryHeads + static_cast<TextId>(k), 70 + 50 * k, 12);
    else
      TextAt(kTextRelativeDuration, 80, 12);
    for (int r = 0; r < 20 && first + r < total; ++r) {
      const int i = first + r;
      const std::int32_t y = 24 + 10 * r;
      SetTextPosition(0, y);
      PrintDayTime(start + static_cast<std::uint32_t>(i) * length);
      if (IntervalFlagged(i)) {
        SetTextPosition(mode == 0 ? 70 : 90, y);
        LcdPrintf("-");
      } else if (mode == 0) {
        for (int k = 0; k < ib::kCategories; ++k) {
          SetTextPosition(70 + 50 * k, y);
          LcdPrintf("%4g", static_cast<double>(IntervalCount(i, k)));
        }
      } else {
        SetTextPosition(90, y);
        LcdPrintf("%.2E", IntervalLossRatio(i, length));
      }
    }
    SelectLcdFont(kFontNormal);
    DrawSoftKeyLabel(2, kTextGraphKey);
    // The key is labelled with the mode it switches to, not the one on screen.
    DrawSoftKeyLabel(3, mode == 0 ? kTextDurationKey : kTextCountLabel);
    if (first + 20 < total) DrawSoftKeyLabel(6, kTextPageDownKey);
    if (first > 0) DrawSoftKeyLabel(5, kTextPageUpKey);
    const std::uint8_t key = WaitForKeys({kKeyF2, kKeyF3, kKeyF5, kKeyF6, kKeyPower});
    if (key == kKeyEsc || key == kKeyPower) return 2;
    if (key == kKeyF2) return mode;
    if (key == kKeyF3) mode = 1 - mode;
    if (key == kKeyF5 && first > 0) first -= 20;
    if (key == kKeyF6 && first + 20 < total) first += 20;
  }
}

namespace {

// Draws one pixel column per interval, from the value's height down to the base line at 150.
void DrawBars(int mode, int category, int total) {
  for (int i = 0; i < total; ++i) {
    std::int32_t top;
    if (mode == 0) {
      if (IntervalFlagged(i)) {
        top = 31;
      } else {
        const std::uint8_t* r = Record(i);
        const PackedField& f = kFields[category];
        const std::int32_t m = (r[f.mByte] >> f.mShift) & 0x0F;
        const std::int32_t d = (r[f.dByte] >> f.dShift) & 0x03;
        if (m == 0) continue;
        // Each decade takes 14 steps of 2 pixels, because stored mantissas above decade 0 run from
        // 2 to 15. So 15 x 1 ends at 118 and 2 x 10 at 116, with no jump between decades; 15 x
        // 1000 ends at 34.
        top = 30 + 2 * (59 - 14 * d - m);
      }
    } else {
      const double ratio = IntervalLossRatio(i, IntervalSeconds());
      // Skips values at or below the base line and keeps 0 away from the logarithm.
      if (ratio <= 0.000001) continue;
      // A decade is 20 pixels: a ratio of 1 ends at 30, 0.1 at 50 and 0.00001 at 130, on the
      // dotted lines of the graph.
      top = static_cast<std::int32_t>(30 - 20 * std::log10(ratio));
    }
    if (top < 150) DrawVLine(41 + i, top, 150 - top, 1);
  }
}

}  // namespace

int ShowInterruptionGraph(int mode) {
  const int total = IntervalsShown();
  const std::uint32_t start = Get32(ib::kStartTime);
  const std::uint32_t length = IntervalSeconds();
  int category = 0, cursor = 0;
  for (;;) {
    ClearThreePlanes();
    SelectLcdFont(kFontSmall);
    CentredAt(kTextInterruptionDistribution, 140, 2);
    DrawFrame(40, 30, 242, 121, 1);
    if (mode == 0) {
      // These heights are where DrawBars ends the counts 15000, 2000, 200, 20 and 2, so the scales
      // must be changed together.
      for (const std::int32_t y : {34, 60, 88, 116, 144}) DrawDottedHLineGap(43, y, 236, 4, 1);
      TextAt(kTextCountLabel, 9, 16);
      const char* labels[] = {"15000", " 2000", "  200", "   20", "    2"};
      for (int k = 0; k < 5; ++k) {
        SetTextPosition(9, 30 + (k == 0 ? 0 : k == 1 ? 26 : k == 2 ? 54 : k == 3 ? 82 : 110));
        LcdPrintf("%s", labels[k]);
      }
    } else {
      for (const std::int32_t y : {50, 70, 90, 110, 130}) DrawDottedHLineGap(43, y, 236, 4, 1);
      TextAt(kTextRelativeDuration, 15, 16);
      for (int k = 0; k < 5; ++k) {
        SetTextPosition(15, 46 + 20 * k);
        LcdPrintf("1E-%d", k + 1);
      }
    }
    DrawBars(mode, category, total);
    CentredAt(kTextTimeColumn, 160, 157);
    SetTextPosition(10, 157);
    PrintDayTime(start);
    SetTextPosition(250, 157);
    // The right end shows the start of the last interval, hence one interval length is taken off
    // the whole time.
    PrintDayTime(start + static_cast<std::uint32_t>(timeChoice) * 60 - length);
    SelectLcdFont(kFontNormal);
    if (mode == 0) {
      RightAt(kTextCategoryLabel, 155, 176);
      LcdPrintf(":");
      TextAt(kTextDurationCategories + static_cast<TextId>(category), 170, 176);
    }
    RightAt(mode == 0 ? kTextCountLabel : kTextRelativeDuration, 155, 204);
    LcdPrintf(":");
    RightAt(kTextCursorLabel, 160, 190);
    DrawSoftKeyLabel(2, kTextListKey);
    DrawSoftKeyLabel(3, mode == 0 ? kTextDurationKey : kTextCountLabel);
    if (mode == 0) DrawSoftKeyLabel(4, kTextCategoryKey);
    // Moving the cursor repeats only this inner loop and leaves the bars alone; a change of mode
    // or category breaks out to redraw the whole graph.
    for (;;) {
      // The cursor triangles and the readout of the interval under it.
      const std::int32_t plane = DrawPlane;
      // The triangles have a plane of their own, so clearing it does not touch the bars. The
      // former plane is restored before the readout is drawn.
      DrawPlane = kPlane2;
      ClearLayer(kPlane2);
      for (int k = 0; k < 3; ++k) {
        // Rows of 1, 3 and 5 pixels form a triangle above and below the frame, with the tips at
        // column 41 + cursor, the one DrawBars uses for that interval.
        DrawHLine(41 + cursor - k, 29 - k, 2 * k + 1, 1);
        DrawHLine(41 + cursor - k, 151 + k, 2 * k + 1, 1);
      }
      DrawPlane = plane;
      const std::uint32_t at = start + static_cast<std::uint32_t>(cursor) * length;
      FillBox(170, 190, 150, CurrentFont.height, 0);
      DrawDate(at, 170, 190);
      DrawTime(at, 240, 190);
      LcdPrintf(":%02ld", static_cast<long>(at % 60));
      FillBox(170, 204, 150, CurrentFont.height, 0);
      SetTextPosition(170, 204);
      const bool inside = cursor < total;
      if (inside && IntervalFlagged(cursor))
        LcdPrintf(mode == 0 ? "-    " : "-        ");
      else if (mode == 0)
        LcdPrintf("%g    ", inside ? static_cast<double>(IntervalCount(cursor, category)) : 0.0);
      else
        LcdPrintf("%.2E", inside ? IntervalLossRatio(cursor, length) : 0.0);
      const std::uint8_t key = WaitForKeys(
          {kKeyF2, kKeyF3, kKeyF4, kKeyLeft, kKeyRight, kKeyLeftLong, kKeyRightLong, kKeyPower});
      if (key == kKeyEsc || key == kKeyPower) return 2;
      if (key == kKeyF2) return mode;
      const int last = total > 0 ? total - 1 : 0;
      if (key == kKeyLeft || key == kKeyLeftLong) cursor -= key == kKeyLeft ? 1 : 10;
      if (key == kKeyRight || key == kKeyRightLong) cursor += key == kKeyRight ? 1 : 10;
      // Steps of 10 may overshoot and are brought back to the ends: 10 left from interval 3 gives
      // -7 and then 0. With no intervals the cursor stays at 0 and the readout shows zero.
      cursor = cursor < 0 ? 0 : cursor > last ? last : cursor;
      if (key == kKeyF3) {
        mode = 1 - mode;
        break;
      }
      if (key == kKeyF4 && mode == 0) {
        category = EditChoice16(170, 176, 120, static_cast<std::uint16_t>(category), kCategoryChoices);
        break;
      }
    }
  }
}

// Serves both the live test and a stored result, chosen by StoredView. A stored result loads its
// settings into the shared choices, where they remain for a later live run.
void RunMicroInterruptions() {
  CurrentTestCode = kCodeInterruptions;
  if (StoredView) {
    timeChoice = common::ReadU16LE(Body() + ib::kMinutes);
    signalChoice = common::ReadU16LE(Body() + ib::kSignal);
    thresholdChoice = common::ReadU16LE(Body() + ib::kThreshold);
    impedanceChoice = Body()[ib::kImpedance];
  } else {
    SetPowerRelays(2);
  }
  unsaved = false;
  hasData = StoredView;
  Screen();
  // Kept from the start, so the shutdown at the end matches the way the test was entered.
  const bool live = !StoredView;
  for (;;) {
    WaitUntil([] {
      InterruptionRecorderHook(0);
      return KeyPending();
    });
    CurrentKey = GetKey();
    // A copy, because the calls below may overwrite CurrentKey while the chain is still choosing
    // by the key pressed.
    const std::uint8_t key = CurrentKey;
    if (key == kKeyPower) break;
    if (key == kKeyHelp) {
      ShowHelp(2021);
    } else if (key == kKeyEsc) {
      if (ConfirmDiscard()) break;
    } else if (key == kKeyStartStop && live) {
      if (ConfirmDiscard()) StartSequence();
    } else if (key == kKeyF1 && live && hasData) {
      // If saving fails, unsaved stays set and the question before discarding still comes.
      if (SaveSingleResult()) unsaved = false;
    } else if ((key == kKeyF2 || key == kKeyF3) && hasData) {
      ShowViews(key == kKeyF3);
    } else if (key == kKeyF4 && live) {
      ChangeChoice(&timeChoice, 170, 46, 44, kInterruptionTimes);
    } else if (key == kKeyF5 && live) {
      ChangeChoice(&thresholdChoice, 170, 82, 34, ThresholdList());
    } else if (key == kKeyF6 && live) {
      ChangeChoice(&signalChoice, 170, 34, 42, kInterruptionSignals);
    } else {
      // A key without a function here skips the redraw of the summary.
      continue;
    }
    // ConfirmDiscard can leave Power in CurrentKey, and then the test ends without drawing again.
    if (CurrentKey == kKeyPower) break;
    Screen();
  }
  if (live) {
    DspStop();
    SetLineRelays(0);
    SetPowerRelays(0);
  }
  // The caller sees only Power or Esc, whatever key was last pressed.
  CurrentKey = CurrentKey == kKeyPower ? kKeyPower : kKeyEsc;
}

void ShowStoredMicroInterruptions() { RunMicroInterruptions(); }

}  // namespace firmware
