/*
 * Leads the technician through a chain of level measurements and gathers the differences as
 * correction words in a working image, which a save writes to the signal processor.
 * RunXdslYearlyCalibration runs the list and calls the chosen step through kXdslAdjustmentSteps; a
 * non-zero result closes the list. A measuring step starts the generator, takes its points with
 * RunPoint, puts accepted differences into Image and sets its flag in State.done. Those flags
 * force the order Tx level, Rx level, Rx gain, Tx gain, Tx response, Rx response, because later
 * measurements build on earlier values.
 */
#include "firmware/xdsl/xdsl_adjustment.h"

#include <cstdlib>
#include <cstring>

#include "common/bounded_text.h"
#include "firmware/core/clock.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/dsp_simulation.h"
#include "firmware/core/entry_widgets.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/menu_interpreter.h"
#include "firmware/core/service_code_check.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/xdsl_calibration.h"
#include "firmware/xdsl/xdsl_entries.h"
#include "firmware/xdsl/xdsl_frequency_plans.h"

namespace firmware {

namespace {

using namespace xdsl_image;
// The same array that xdsl_calibration.cpp reads and writes. Accepted values gather here and reach
// the processor with WriteXdslCalibrationImage; leaving without saving drops them, since the next
// start clears the array.
std::int32_t* const Image = XdslCalibrationImage;
XdslAdjustmentState& State = XdslAdjustment;

// Names of the access codes in the host's code file.
constexpr char kFactoryCode[] = "CALIBRATION_FACTORY";
constexpr char kUserCode[] = "CALIBRATION_USER";
constexpr char kUnlockCode[] = "XDSL_UNLOCK_AUTOMATIC";
constexpr char kReferenceCode[] = "XDSL_REFERENCE";
constexpr char kPartialCode[] = "XDSL_PARTIAL";
constexpr char kEraseCode[] = "XDSL_ERASE";

// Row counts of kXdslAdjustmentSteps without its end entry: the first seven rows run up to the
// save step, the ten add the three automatic steps. Adding or moving a step means checking both
// numbers.
constexpr int kVisibleSteps = 7;
constexpr int kAllSteps = 10;

// Blocks until a key comes and leaves it in CurrentKey, which the callers and Leaving test
// afterwards.
void WaitKey() {
  WaitUntil(KeyPending);
  CurrentKey = GetKey();
}

// The screen that sees Power does not consume it: the key stays in CurrentKey, so the callers up
// to the main loop find it there and return as well.
bool Leaving() { return CurrentKey == kKeyPower; }

// The screen's title: a step's text, with "CALIBRATION" after it for the
// guided steps.
void Title(TextId step, bool calibration = true) {
  // Both planes are wiped here, so the title has to be drawn before a step's other texts.
  ClearLayer(kPlane0);
  ClearLayer(kPlane1);
  SelectLcdFont(kFontNormal);
  SetTextPosition(40, 10);
  if (!calibration) {
    DrawTextId(step);
    return;
  }
  char text[kTextBufferSize];
  GetTextById(step, text, sizeof text);
  PrintTextId(kTextStepCalibration, text);
}

// "... must be done before this calibration", or a part that others
// depend on: explains and waits for a key.
std::uint8_t MustBeDoneFirst(TextId step, TextId missing, bool calibration = true) {
  // The 0 lets a step return this call's result directly, which keeps the list open with nothing
  // measured. The missing step's name is printed with "CALIBRATION" after it even when the title
  // goes without.
  Title(step, calibration);
  SetTextPosition(20, 70);
  char text[kTextBufferSize];
  GetTextById(missing, text, sizeof text);
  PrintTextId(kTextStepCalibration, text);
  SetTextPosition(20, 85);
  DrawTextId(kTextMustBeDoneBefore);
  SetTextPosition(20, 115);
  DrawTextId(kTextPressAnyKeyDot);
  WaitKey();
  return 0;
}

// A step is locked once a step measured with its value is done. Cancelling that later step clears
// its flag in EndStep and opens this one again: after a cancelled Rx level, the Tx level can be
// repeated.
std::uint8_t CannotRedo(TextId step) {
  Title(step);
  SetTextPosition(20, 70);
  DrawTextId(kTextPartCompleted);
  SetTextPosition(20, 85);
  DrawTextId(kTextOtherPartsDepend);
  SetTextPosition(20, 100);
  DrawTextId(kTextCannotRedo);
  SetTextPosition(20, 130);
  DrawTextId(kTextPressAnyKeyDot);
  WaitKey();
  return 0;
}

// The callers rely on DspCommandBlock keeping its fields between commands: they set what is needed
// once, then send several commands in a row from the same block.
void SendCommand(std::int32_t command, bool led) {
  DspCommandBlock.command = command;
  DspSendCommand(led);
}

// The level the instrument measures with a level command, in hundredths.
std::int32_t MeasureLevel(std::int32_t command) {
  // Waits for the result without a time limit. A reading of -0.35 dB comes back as -35.
  DspCommandBlock.average = 1;
  SendCommand(command, true);
  while (!DspPollResult()) {
  }
  return DspResultBlock.rxlevel[0];
}

// Hundredths from the typed text, truncated; false when it is no number.
bool TypedHundredths(std::int32_t& value) {
  char* end = nullptr;
  // Leaves value untouched when nothing could be parsed, as with an empty entry or a lone minus.
  // The cast cuts towards zero, so a product just below a whole number loses one hundredth: 0.29 *
  // 100.0 is slightly under 29 in binary and gives 28.
  const double v = std::strtod(InputBuffer, &end);
  if (end == InputBuffer) return false;
  value = static_cast<std::int32_t>(v * 100.0);
  return true;
}

// One point of a step. measureCommand 0: the technician types the measured
// level; otherwise the instrument measures it on F5 ("Start"). The signal
// is 0 dBm, or read relative to its level, so the reading is the
// difference. Returns 1 accepted (difference in
// `difference`), 0 cancelled, 2 left before anything was accepted.
struct PointSetup {
  TextId title;  // the step
  // The callback casts context back to its own type without a check, so the two must be set as a
  // pair: DrawTxGainTexts, for example, expects a plain int.
  void (*drawTexts)(const void* context);
  const void* context;
  std::int32_t measureCommand;
  // Limits of the accepted difference in hundredths, both inclusive: -70 and 70 accept -0.70 to
  // 0.70 dB.
  std::int32_t low, high;
  int oldWord;  // -1: no "Old:" value
  bool first;   // no value of this step accepted yet
};

// Clears rows 155, 170, 185 and 200, where the entry, the difference and the verdict stand, so
// that a retry starts with no remains of the former attempt. The instructions above stay.
void ClearEntryRows() {
  for (std::int32_t y = 155; y <= 205; y += 15) ClearLine(y);
  for (int slot = 1; slot <= 6; ++slot) ClearSoftKeyLabel(slot);
}

// The caller must have started the signal already; this function only draws, reads and asks. The
// title and instructions are drawn once, while the loop below repeats the entry part for a retry
// or a refused cancel. Result 0 comes only from a Yes to the cancel question; result 2 comes from
// Power, or from Esc at the first point.
int RunPoint(const PointSetup& p, std::int32_t& difference) {
  Title(p.title);
  p.drawTexts(p.context);
  if (!State.checkMode) {
    SetTextPosition(20, 140);
    // Equal limits are shown as one number, so -70 and 70 appear as 0.70; unequal ones are shown
    // as high and low.
    if (p.low == -p.high)
      PrintTextId(kTextAdjustableSymmetric, p.high / 100.0);
    else
      PrintTextId(kTextAdjustableRange, p.high / 100.0, p.low / 100.0);
    if (p.oldWord >= 0) {
      SetTextPosition(240, 170);
      PrintTextId(kTextOldValue, ReadImageWordFromDsp(p.oldWord) / 100.0);
    }
  }
  for (;;) {
    ClearEntryRows();
    std::int32_t measured = 0;
    if (p.measureCommand == 0) {
      SetTextPosition(20, 155);
      DrawTextId(kTextMeasuredLevel);
      SetTextPosition(180, 155);
      LcdPrintf("dBm");
      SetTextPosition(42, 170);
      DrawTextId(kTextDifferenceColon);
      SetTextPosition(180, 170);
      LcdPrintf("dBm");
      // Emptied first so that an earlier entry cannot be parsed as this point's level.
      std::memset(InputBuffer, 0, kInputBufferSize);
      const bool entered = EditNumber(125, 155, 7, kEditNumberPoint | kEditNumberMinus);
      // Power is tested before the entry result, so it leaves at once and does not end in the
      // cancel question.
      if (Leaving()) return 2;
      if (!entered) {
        // Nothing is lost by leaving at the first point, so no question is asked and result 2
        // keeps the step's flag. In partial mode the question comes here too, because a Yes
        // returns 0 and lets EndStep clear a flag that may have been set earlier.
        if (p.first && !State.partial) return 2;
        goto ask_cancel;
      }
      // Text that is no number starts the entry again with cleared rows.
      if (!TypedHundredths(measured)) continue;
    } else {
      DrawSoftKeyLabel(5, kTextStartKey);
      WaitKey();
      if (Leaving()) return 2;
      if (CurrentKey == kKeyEsc) {
        if (p.first && !State.partial) return 2;
        goto ask_cancel;
      }
      // Other keys redraw the entry rows and wait again, so no measurement runs without F5.
      if (CurrentKey != kKeyF5) continue;
      measured = MeasureLevel(p.measureCommand);
      SetTextPosition(20, 155);
      DrawTextId(kTextMeasuredLevel);
      SetTextPosition(125, 155);
      LcdPrintf("%.2f", measured / 100.0);
      SetTextPosition(180, 155);
      LcdPrintf("dBm");
      SetTextPosition(42, 170);
      DrawTextId(kTextDifferenceColon);
      SetTextPosition(180, 170);
      LcdPrintf("dBm");
    }
    // Written before the technician accepts, so a caller may use it only when the result is 1.
    difference = measured;
    ClearSoftKeyLabel(5);
    SetTextPosition(125, 170);
    LcdPrintf("%.2f", difference / 100.0);
    {
      // The block around this part limits the scope of inside: the goto statements above jump to
      // ask_cancel, and C++ does not allow a jump past an initialised variable into its scope.
      const bool inside = difference >= p.low && difference <= p.high;
      // A value outside the limits cannot be accepted, in Check mode either. With limits of 70, a
      // typed -0.75 becomes -75 and shows the failure text; F2 is then ignored, and F5, Esc or
      // Power are the ways on.
      if (inside) {
        DrawSoftKeyLabel(2, kTextAcceptKey);
        SetTextPosition(100, 205);
        DrawTextId(kTextToAcceptPressF2);
      } else {
        SetTextPosition(140, 185);
        DrawTextId(kTextFailedDot);
      }
      DrawSoftKeyLabel(5, kTextRetryKey);
      for (;;) {
        WaitKey();
        if (Leaving()) return 2;
        if (CurrentKey == kKeyF2 && inside) return 1;
        if (CurrentKey == kKeyF5) break;
        // Once a value has been read, Esc asks even at the first point.
        if (CurrentKey == kKeyEsc) goto ask_cancel;
      }
      continue;
    }
  ask_cancel:
    // No or Esc ends the inner loop and falls to the end of the outer one, so the point begins
    // anew and the value just read is discarded.
    ClearLine(205);
    SetTextPosition(100, 205);
    DrawTextId(kTextCancelQuestion);
    DrawSoftKeyLabel(2, kTextYes);
    DrawSoftKeyLabel(5, kTextNo);
    for (;;) {
      WaitKey();
      if (Leaving()) return 2;
      if (CurrentKey == kKeyF2) return 0;
      if (CurrentKey == kKeyF5 || CurrentKey == kKeyEsc) break;
    }
  }
}

// The step ends: the processor stopped, and on cancel the step's flag
// cleared even if it had been done before.
std::uint8_t EndStep(int result, XdslAdjustmentPart part) {
  // Reached after acceptance, cancel and leaving alike, so the generator is stopped on each of
  // these ways out. Result 2 keeps an earlier done flag. Words accepted before a cancel stay in
  // Image; the flag alone tells whether the step counts. The returned 0 keeps the list open.
  DspStop();
  if (result == 0) State.done[part] = 0;
  return 0;
}

// --- texts of the points ---

struct FrequencyText {
  TextId line;  // with "%4g" for the kHz
  double khz;
  int ohms;
};

// For points typed from an external level meter at L1, so the load resistance is shown as well.
void DrawFrequencyTexts(const void* context) {
  const auto* t = static_cast<const FrequencyText*>(context);
  SetTextPosition(20, 50);
  DrawTextId(kTextMeasureAbsoluteLevel);
  SetTextPosition(20, 65);
  PrintTextId(t->line, t->khz);
  SetTextPosition(20, 80);
  DrawTextId(kTextOnL1Connector);
  SetTextPosition(20, 95);
  PrintTextId(kTextOnLoadResistance, t->ohms);
  SetTextPosition(20, 110);
  DrawTextId(kTextUsingLevelMeter);
  SetTextPosition(20, 125);
  DrawTextId(kTextEnterMeasuredValue);
}

// For points the instrument reads itself over a loop from L1 to L2. It shares the context type
// with DrawFrequencyTexts but leaves ohms unused.
void DrawLoopTexts(const void* context) {
  const auto* t = static_cast<const FrequencyText*>(context);
  SetTextPosition(20, 50);
  DrawTextId(kTextConnectL1ToL2);
  SetTextPosition(20, 65);
  DrawTextId(kTextInstrumentMeasures);
  SetTextPosition(20, 80);
  PrintTextId(t->line, t->khz);
  SetTextPosition(20, 110);
  DrawTextId(kTextPressStartDot);
}

struct AttenuatorText {
  // The attenuation as a positive number. DrawAttenuatorTexts negates it for the input level, so 6
  // dB between L1 and L2 is announced as a signal of -6.
  int db;
  bool automatic;
};

void DrawAttenuatorTexts(const void* context) {
  const auto* t = static_cast<const AttenuatorText*>(context);
  SetTextPosition(20, 35);
  if (t->automatic) {
    DrawTextId(kTextConnectAttenuationBox);
    SetTextPosition(20, 50);
    DrawTextId(kTextAndRs232Connector);
  } else {
    PrintTextId(kTextConnectAttenuator, t->db);
    SetTextPosition(20, 50);
    DrawTextId(kTextBetweenL1AndL2);
  }
  SetTextPosition(20, 65);
  DrawTextId(kTextOutputIsL2);
  SetTextPosition(20, 80);
  DrawTextId(kTextInputIsL1);
  SetTextPosition(20, 95);
  DrawTextId(kTextImpedanceL1L2);
  SetTextPosition(20, 110);
  PrintTextId(kTextInputSignal100kHz, -t->db);
}

void DrawTxGainTexts(const void* context) {
  const int level = *static_cast<const int*>(context);
  SetTextPosition(20, 50);
  DrawTextId(kTextConnectL1ToL2);
  SetTextPosition(20, 65);
  DrawTextId(kTextInstrumentMeasures);
  SetTextPosition(20, 80);
  PrintTextId(kTextOutputSignal100kHz, level);
  SetTextPosition(20, 110);
  DrawTextId(kTextPressStartDot);
}

// The generator on one frequency of a row: circuit 2 into the row's load.
void StartSignal(std::int32_t circuit, std::int32_t impedanceCode, std::int32_t frequency, std::int32_t generator,
                 std::int32_t level) {
  // The three commands below take their parameters from this one block, so it is filled completely
  // before the first is sent. The line is set up first, then the generator is chosen, and only
  // then started.
  DspCommandBlock.circuit = circuit;
  DspCommandBlock.impedance = impedanceCode;
  DspCommandBlock.termination = 1;
  // Frequencies are in tenths of a kilohertz: the 1000 of the level steps is the 100.0 kHz in
  // their texts. Both ends are tuned alike because the loop measurements read back the
  // instrument's own signal.
  DspCommandBlock.txfreq = frequency;
  DspCommandBlock.rxfreq = frequency;
  DspCommandBlock.txlevel = level;
  SendCommand(kDspLineSetup, true);
  SendCommand(generator, true);
  SendCommand(kDspStartGenerator, true);
}

// Picks the word by impedance code and by the termination value in whole hundreds: code 2 with a
// value of 250 gives kTxGain + 64 + 2. A word outside the table yields 0, so no correction is
// applied and no foreign word is read.
std::int32_t TxGainCorrection(std::int32_t impedanceCode) {
  const std::int32_t word = kTxGain + 32 * impedanceCode + XdslTerminationValue() / 100;
  return word >= kTxGain && word < kTxGain + kTxGainWords ? Image[word] : 0;
}

// Known errors are subtracted so that the real output lands on the nominal level: with a Tx level
// word of 20 and no gain correction, -20 is requested. In the first step after a restart Image is
// still 0, so level 0 is requested and the typed reading is the plain error.
std::int32_t TxLevelFor(std::int32_t impedanceCode) { return -TxGainCorrection(impedanceCode) - Image[kTxLevel]; }

// --- the steps ---

std::uint8_t AdjustTxAbsoluteLevel() {
  constexpr TextId kTitle = kTextXdslStepTxLevel;
  // The Rx level is measured with the signal that this value corrects, so changing it afterwards
  // would make that result wrong.
  if (State.done[kPartRxLevel]) return CannotRedo(kTitle);
  const FrequencyText text{kTextOutputSignalAt, 100.0, 135};
  StartSignal(2, 2, 1000, kDspGeneratorHigh, TxLevelFor(2));
  std::int32_t difference = 0;
  // Measure command 0 makes RunPoint ask for a typed level, since the instrument cannot judge its
  // own output before its receiver is adjusted.
  const int r = RunPoint({kTitle, DrawFrequencyTexts, &text, 0, -70, 70, kTxLevel, true}, difference);
  if (r == 1) {
    Image[kTxLevel] = difference;
    State.done[kPartTxLevel] = 1;
  }
  return EndStep(r, kPartTxLevel);
}

std::uint8_t AdjustRxAbsoluteLevel() {
  constexpr TextId kTitle = kTextXdslStepRxLevel;
  // The loop reading can be blamed on the receiver only when the transmitter's error is already
  // known and taken out by TxLevelFor.
  if (!State.done[kPartTxLevel]) return MustBeDoneFirst(kTitle, kTextXdslStepTxLevel);
  if (State.done[kPartRxGain]) return CannotRedo(kTitle);
  const FrequencyText text{kTextInputSignalAt, 100.0, 135};
  StartSignal(2, 2, 1000, kDspGeneratorHigh, TxLevelFor(2));
  std::int32_t difference = 0;
  const int r =
      RunPoint({kTitle, DrawLoopTexts, &text, kDspTransmissionHigh, -100, 100, kRxLevel, true}, difference);
  if (r == 1) {
    Image[kRxLevel] = difference;
    // A second copy serves as the reference from which XdslSelfCalibration later takes its
    // difference.
    Image[kRxReference] = difference;
    State.done[kPartRxLevel] = 1;
  }
  return EndStep(r, kPartRxLevel);
}

std::uint8_t RunRxGain(bool automatic) {
  constexpr TextId kTitle = kTextXdslStepRxGain;
  if (!State.done[kPartRxLevel]) return MustBeDoneFirst(kTitle, kTextXdslStepRxLevel);
  if (State.done[kPartTxGain]) return CannotRedo(kTitle);
  // The attenuations 6 to 48 dB, one gain word each after the 0-dB word. The
  // processor reports the level relative to the gain range it measures in,
  // so the difference is the reading itself.
  int r = 1;
  // Point g uses an attenuator of 6 * g dB and fills word kRxGain + g: g = 3 means 18 dB and the
  // third word after the 0-dB one. The loop stops at the first point that is not accepted, and the
  // flag below needs all eight.
  for (int g = 1; g <= 8 && r == 1; ++g) {
    const AttenuatorText text{6 * g, automatic};
    StartSignal(2, 2, 1000, kDspGeneratorHigh, TxLevelFor(2));
    std::int32_t difference = 0;
    r = RunPoint({kTitle, DrawAttenuatorTexts, &text, kDspTransmissionHigh, -70, 70, kRxGain + g, g == 1},
                 difference);
    if (r == 1) Image[kRxGain + g] = difference;
  }
  if (r == 1) State.done[kPartRxGain] = 1;
  return EndStep(r, kPartRxGain);
}

// The step table holds functions without parameters, so each variant has its own entry. They
// differ in the connection texts; the measurement and the words written are the same.
std::uint8_t AdjustRxGain() { return RunRxGain(false); }
std::uint8_t AdjustRxGainAutomatic() { return RunRxGain(true); }

std::uint8_t AdjustTxGain() {
  constexpr TextId kTitle = kTextXdslStepTxGain;
  if (!State.done[kPartRxGain]) return MustBeDoneFirst(kTitle, kTextXdslStepRxGain);
  if (State.done[kPartTxResponse]) return CannotRedo(kTitle);
  // The reference level and 6, 12 and 18 dB below it, each read relative to
  // its own level; the words between are interpolated.
  int r = 1;
  // n counts decibels and is also the word's offset: n = 6 lowers the level by 600 hundredths and
  // fills kTxGainReference + 6.
  for (int n = 0; n <= 18 && r == 1; n += 6) {
    const int level = -n;
    StartSignal(2, 2, 1000, kDspGeneratorHigh, TxLevelFor(2) - 100 * n);
    std::int32_t difference = 0;
    r = RunPoint({kTitle, DrawTxGainTexts, &level, kDspTransmissionHigh, -50, 50, kTxGainReference + n,
                  n == 0},
                 difference);
    if (r == 1) Image[kTxGainReference + n] = difference;
  }
  if (r == 1) {
    // Done only after the four points are accepted, because the line between two of them needs
    // both ends. The points at 0, 6, 12 and 18 are left unchanged.
    InterpolateImageTable(0, 18, 6, kTxGainReference);
    State.done[kPartTxGain] = 1;
  }
  return EndStep(r, kPartTxGain);
}

// Every frequency of the plan, Tx typed by the technician or Rx measured by
// the instrument; the value goes into the row's table word of the index.
int RunFrequencyPlan(bool tx) {
  const TextId title = tx ? kTextXdslStepTxResponse : kTextXdslStepRxResponse;
  // Declared outside both loops, so it stands for the whole plan: after one accepted frequency,
  // Esc asks before the work is given up.
  bool first = true;
  // Check mode may take a different plan from Adjust mode. A row with first equal to 0 ends it,
  // which is why index 0 cannot begin a row.
  for (const XdslFrequencyPlanRow* row = XdslMeasurePlan(State.checkMode != 0); row->first != 0; ++row) {
    for (std::int32_t i = row->first; i <= row->last; i += row->step) {
      // The index i serves three purposes: times khzPerIndex it is the kilohertz shown, times
      // multiplier the frequency sent to the processor, and added to the row's table the word that
      // is filled.
      const FrequencyText text{tx ? kTextOutputSignalAt : kTextInputSignalAt,
                               i * static_cast<double>(row->khzPerIndex), static_cast<int>(row->ohms)};
      StartSignal(2, row->impedanceCode, row->multiplier * i, row->generator, TxLevelFor(row->impedanceCode));
      const int word = (tx ? row->txTable : row->rxTable) + i;
      std::int32_t difference = 0;
      // Tx points have fixed limits of 1.00 dB either way; Rx points take their limits and their
      // level command from the row.
      const int r = tx ? RunPoint({title, DrawFrequencyTexts, &text, 0, -100, 100, word, first}, difference)
                       : RunPoint({title, DrawLoopTexts, &text, row->levelCommands[1], row->low, row->high, word,
                                   first},
                                  difference);
      // The first point not accepted ends the plan, and its result goes on to EndStep.
      if (r != 1) return r;
      Image[word] = difference;
      first = false;
    }
  }
  return 1;
}

// The words between the adjusted points of the three Tx bands, and the
// high band's first words from the middle band.
void CompleteTxTables() {
  // Each span is first index, last index and distance of the adjusted points: {4, 10, 2} fills 5,
  // 7 and 9 from their neighbours.
  static constexpr int kSpans[4][3] = {{4, 10, 2}, {10, 20, 10}, {20, 100, 20}, {100, 200, 50}};
  for (const auto& s : kSpans) InterpolateImageTable(s[0], s[1], s[2], kTxLow);
  // The middle band's first span starts at 3, so word 3 is filled from 2 and 4. It replaces the
  // first entry of kSpans, which is why the next loop begins at 1.
  InterpolateImageTable(3, 10, 2, kTxMid);
  for (int k = 1; k < 4; ++k) InterpolateImageTable(kSpans[k][0], kSpans[k][1], kSpans[k][2], kTxMid);
  // One high-band index covers ten middle-band indices: high word 7 is middle word 70. This must
  // follow the middle band's interpolation, because 70 itself lies between the points 60 and 80,
  // and must precede the next line, which starts from high word 20.
  for (int w = 1; w <= 20; ++w) Image[kTxHigh + w] = Image[kTxMid + 10 * w];
  InterpolateImageTable(20, 140, 10, kTxHigh);
  InterpolateImageTable(140, Bandwidth / 10, 5, kTxHigh);
  // Middle word 5 is itself interpolated from 4 and 6, so this copy also depends on the calls
  // above.
  Image[kTxHigh] = Image[kTxMid + 5];
}

std::uint8_t AdjustTxFrequencyResponse() {
  constexpr TextId kTitle = kTextXdslStepTxResponse;
  if (!State.done[kPartTxLevel]) return MustBeDoneFirst(kTitle, kTextXdslStepTxLevel);
  if (!State.done[kPartTxGain]) return MustBeDoneFirst(kTitle, kTextXdslStepTxGain);
  if (State.done[kPartRxResponse]) return CannotRedo(kTitle);
  const int r = RunFrequencyPlan(true);
  if (r == 1) {
    // Check mode saves a record of the measured points and does not write the image to the
    // processor, so the words between them are not filled.
    if (!State.checkMode) CompleteTxTables();
    State.done[kPartTxResponse] = 1;
  }
  return EndStep(r, kPartTxResponse);
}

std::uint8_t AdjustRxFrequencyResponse() {
  constexpr TextId kTitle = kTextXdslStepRxResponse;
  if (!State.done[kPartRxLevel]) return MustBeDoneFirst(kTitle, kTextXdslStepRxLevel);
  if (!State.done[kPartTxResponse]) return MustBeDoneFirst(kTitle, kTextXdslStepTxResponse);
  // The end of the chain: no other step asks for this flag, so there is no test that refuses to
  // repeat it.
  const int r = RunFrequencyPlan(false);
  if (r == 1) State.done[kPartRxResponse] = 1;
  return EndStep(r, kPartRxResponse);
}

// The automatic Tx adjustment needs a reference instrument on the far end
// of the line; the demo's far end is no reference, so the device can only be
// adjusted by hand.
std::uint8_t AdjustTxAutomatic() {
  constexpr TextId kTitle = kTextXdslStepTxAutomatic;
  if (!State.done[kPartTxGain]) return MustBeDoneFirst(kTitle, kTextXdslStepTxGain, false);
  Title(kTitle, false);
  SetTextPosition(20, 70);
  DrawTextId(kTextThisInstrument);
  SetTextPosition(20, 85);
  DrawTextId(kTextOnlyManually);
  SetTextPosition(20, 115);
  DrawTextId(kTextPressAnyKeyDot);
  WaitKey();
  return 0;
}

std::uint8_t RunTxAutomaticReference() {
  Title(kTextXdslStepTxAutomaticRef, false);
  // Sets State.status from the header words that RestartAdjustment fetched. The test below looks
  // at the reference flag in Image, not at State.reference, which enters Image only on a save.
  EvaluateXdslCalibration(false);
  if (State.status != 0 || Image[kReferenceFlag] == 0) {
    SetTextPosition(20, 70);
    DrawTextId(kTextThisInstrument);
    SetTextPosition(20, 85);
    DrawTextId(kTextCannotBeReference);
    SetTextPosition(20, 115);
    DrawTextId(kTextPressAnyKeyDot);
    WaitKey();
    return 0;
  }
  SetTextPosition(20, 50);
  DrawTextId(kTextTxAutomaticReference);
  SetTextPosition(20, 80);
  DrawTextId(kTextCurrentFreq);
  SetTextPosition(20, 95);
  DrawTextId(kTextMeasuredLevel);
  do {
    WaitKey();
  } while (CurrentKey != kKeyEsc && !Leaving());
  return 0;
}

void PressAnyKey(std::int32_t y) {
  SetTextPosition(20, y);
  DrawTextId(kTextPressAnyKeyDot);
  WaitKey();
}

}  // namespace

// The order matters beyond this table: a row's index is its place on the screen, the visible
// counts cut the list from the end, and the done marks in DrawList have fixed heights that match
// the first six rows.
const XdslAdjustmentStep kXdslAdjustmentSteps[] = {
    {kTextXdslStepTxLevel, AdjustTxAbsoluteLevel},
    {kTextXdslStepRxLevel, AdjustRxAbsoluteLevel},
    {kTextXdslStepRxGain, AdjustRxGain},
    {kTextXdslStepTxGain, AdjustTxGain},
    {kTextXdslStepTxResponse, AdjustTxFrequencyResponse},
    {kTextXdslStepRxResponse, AdjustRxFrequencyResponse},
    {kTextXdslStepSaveAndExit, SaveXdslCalibration},
    {kTextXdslStepTxAutomatic, AdjustTxAutomatic},
    {kTextXdslStepTxAutomaticRef, RunTxAutomaticReference},
    {kTextXdslStepRxGainAuto, AdjustRxGainAutomatic},
    {0, nullptr},
};

// The read command delivers the image's address in the processor, and the word is then fetched
// from there. The word number is not checked. Afterwards DspCommandBlock.circuit is 1, so code
// that needs another circuit must set it again, as StartSignal does.
std::int32_t ReadImageWordFromDsp(int word) {
  DspCommandBlock.circuit = 0;
  SendCommand(kDspCalibrationMode, false);
  DspCommandBlock.command = kDspReadXdslCalibration;
  DspSendCommand(false);
  while (!DspPollResult()) {
  }
  DspCommandBlock.circuit = 1;
  SendCommand(kDspCalibrationMode, false);
  return DspReadRegister(DspResultBlock.addr + word);
}

void InterpolateImageTable(int first, int last, int step, int table) {
  // Refused arguments leave the table as it is. The bound includes one step past last, because the
  // upper neighbour of an index can lie beyond it.
  if (step <= 0 || first < 0 || table < 0 || table + last + step > kXdslImageWords) return;
  for (int i = first; i <= last; ++i) {
    // With step 10, word 10 at 40 and word 20 at 55, index 13 gets 40 + 15 * 3 / 10, and the 4.5
    // is cut to 4, giving 44. Multiples of step are skipped, so adjusted points survive repeated
    // calls.
    const int low = i - i % step;
    if (low == i) continue;
    const std::int32_t a = Image[table + low], b = Image[table + low + step];
    Image[table + i] = a + static_cast<std::int32_t>(static_cast<double>(b - a) * (i - low) / step);
  }
}

std::uint8_t SaveXdslCalibration() {
  const bool check = State.checkMode != 0;
  Title(check ? kTextSavingCalibrationResults : kTextSavingNewCalibrationData, false);
  // With no part done the screen is closed with 1; with some parts missing, 0 leads back to the
  // list so that they can be finished. In partial mode ReloadUnchangedImageParts can set the
  // missing flags.
  bool any = false, all = true;
  for (const std::uint8_t flag : State.done) {
    any = any || flag;
    all = all && flag;
  }
  if (!any) {
    SetTextPosition(20, 70);
    DrawTextId(check ? kTextNothingToSave : kTextNoChangesToSave);
    PressAnyKey(100);
    return 1;
  }
  if (!all) {
    SetTextPosition(10, 70);
    DrawTextId(kTextUncompletedCalibration);
    PressAnyKey(100);
    return 0;
  }
  // Check mode ends with the record alone; the calibration in the processor stays untouched.
  if (check) {
    BuildXdslCalibrationBody();
    StoreXdslCalibrationRecord();
    return 1;
  }
  SetTextPosition(20, 120);
  DrawTextId(kTextIfYouSayYes);
  SetTextPosition(20, 135);
  DrawTextId(kTextChangesTakeEffect);
  SetTextPosition(20, 175);
  DrawTextId(kTextSaveNewCalibrationData);
  DrawSoftKeyLabel(2, kTextYes);
  DrawSoftKeyLabel(5, kTextNo);
  for (;;) {
    WaitKey();
    if (CurrentKey == kKeyF2) break;
    if (CurrentKey == kKeyF5 || CurrentKey == kKeyEsc || Leaving()) return 0;
  }
  for (std::int32_t y = 120; y <= 175; y += 15) ClearLine(y);
  ClearLine(227);
  // Fills its words in Image, so it must run before the image is written.
  PrepareAutomaticTxTables();
  ReadClock();
  // These must agree with ExpectedBandwidthMarker in xdsl_calibration.cpp, or the freshly saved
  // image would be judged bad or uncalibrated.
  Image[kBandwidthMarker] = Bandwidth == 2200 ? 0x55AC : Bandwidth == 2100 ? 0x55AB : kValid;
  Image[kVariantMarker] = XdslVariant != 0 ? kValid : 0;
  Image[kTxGainMarker] = kValid;
  Image[kSavedMarker] = kValid;
  Image[kFormat] = kFormatWord;
  Image[kDate] = static_cast<std::int32_t>(ClockSeconds);
  Image[kCompletion] = State.partial ? kPartial : kValid;
  Image[kOrigin] = State.origin;
  // A factory save restarts the count at 1; a user save adds one to the count RestartAdjustment
  // fetched, so 3 becomes 4.
  Image[kSaveCounter] = State.origin == 0 ? 1 : Image[kSaveCounter] + 1;
  Image[kReferenceFlag] = State.reference;
  Image[kSaveInfoMarker] = kValid;
  WriteXdslCalibrationImage();
  SetTextPosition(20, 180);
  DrawTextId(kTextNewCalibrationDataSaved);
  DelayMs(1000);
  // A partial calibration is written to the processor but gets no record.
  if (!State.partial) {
    BuildXdslCalibrationBody();
    StoreXdslCalibrationRecord();
  }
  return 1;
}

namespace {

// The image's header words as the processor holds them; the rest of the
// working image starts at 0.
void RestartAdjustment() {
  DspCommandBlock.command = kDspReadXdslCalibration;
  DspSendCommand(false);
  while (!DspPollResult()) {
  }
  // Values from an earlier attempt must not act as corrections in TxLevelFor. The header words are
  // fetched back because the status line and the save counter need them.
  std::memset(XdslCalibrationImage, 0, sizeof XdslCalibrationImage);
  for (const int word : {kBandwidthMarker, kVariantMarker, kCompletion, kDate, kDateHigh, kSaveInfoMarker,
                         kSaveCounter, kOrigin, kReferenceFlag})
    Image[word] = ReadImageWordFromDsp(word);
  // Without the marker the three save words carry no meaning, so they get defaults; a user save
  // would then count on from 1 to 2.
  if (Image[kSaveInfoMarker] != kValid) {
    Image[kSaveCounter] = 1;
    Image[kOrigin] = 0;
    Image[kReferenceFlag] = 0;
  }
  std::memset(State.done, 0, sizeof State.done);
  SetPowerRelays(3);
  DspCommandBlock.termination = 1;
  SetLineRelays(1);
}

int StepCount() { return State.showAutomatic ? kAllSteps : kVisibleSteps; }

void DrawList(int current) {
  ClearLayer(kPlane0);
  ClearLayer(kPlane1);
  SelectLcdFont(kFontNormal);
  // Runs at each redraw, so the average and the calibration mode are set back whatever the last
  // step left behind.
  DspCommandBlock.average = 1;
  DspCommandBlock.circuit = 0;
  SendCommand(kDspCalibrationMode, false);
  SetTextPosition(60, 5);
  DrawTextId(kTextXdslYearlyCalibration);
  SetTextPosition(110, 20);
  if (State.checkMode) {
    DrawTextId(kTextCheckMode);
  } else {
    char ref[8] = "", origin[24];
    if (State.reference) GetTextById(kTextRefMark, ref, sizeof ref);
    GetTextById(State.origin == 0 ? kTextOriginFactory : kTextOriginUser, origin, sizeof origin);
    PrintTextId(kTextAdjustMode, ref, origin);
  }
  EvaluateXdslCalibration(true);
  // Indexed by part, not by list row, and the two orders differ: part 3 is marked at 120, beside
  // the fifth row, and part 5 at 105, beside the fourth.
  static constexpr std::int32_t kDoneRows[kXdslPartCount] = {60, 75, 90, 120, 135, 105};
  for (int i = 0; i < StepCount(); ++i) {
    SetTextPosition(40, 60 + 15 * i);
    DrawTextId(kXdslAdjustmentSteps[i].text);
  }
  for (int p = 0; p < kXdslPartCount; ++p) {
    if (!State.done[p]) continue;
    SetTextPosition(230, kDoneRows[p]);
    DrawTextId(kTextDoneMark);
  }
  if (State.checkMode) DrawSoftKeyLabel(6, kTextAdjustKey);
  if (State.partial) DrawSoftKeyLabel(1, kTextReuseKey);
  DrawMenuArrow(30, 60 + 15 * current);
}

// F in Check mode: the access code selects Adjust mode.
bool EnterAccessCode() {
  SetTextPosition(273, 200);
  DrawTextId(kTextCodePrompt);
  std::memset(InputBuffer, 0, kInputBufferSize);
  const bool entered = EditNumber(273, 212, 6, kEditNumberMasked);
  // Passing the text through a number drops leading zeros, so 0123 is compared as 123, and an
  // empty entry becomes 0.
  char digits[16];
  common::FormatText(digits, sizeof digits, "%ld", std::strtol(InputBuffer, nullptr, 10));
  // The typed code is wiped from the shared buffer at once, and the local copy before returning.
  std::memset(InputBuffer, 0, kInputBufferSize);
  bool changed = false;
  if (entered && CurrentKey == kKeyEnter) {
    // The factory code also shows the automatic steps. The user code leaves them hidden until the
    // unlock code is typed on the list.
    if (IsServiceCode(kFactoryCode, digits)) {
      State.checkMode = 0;
      State.origin = 0;
      State.showAutomatic = 1;
      changed = true;
    } else if (IsServiceCode(kUserCode, digits)) {
      State.checkMode = 0;
      State.origin = 1;
      changed = true;
    } else {
      SetTextPosition(262, 207);
      DrawTextId(kTextBadCode);
      DelayMs(2000);
    }
  }
  std::memset(digits, 0, sizeof digits);
  return changed;
}

// Digits typed on the list: the service codes of Adjust mode.
void ServiceSequence(char (&typed)[9], std::uint8_t key) {
  std::size_t n = std::strlen(typed);
  // A key that is no digit clears the sequence. A ninth digit clears it too but then becomes the
  // first digit of a new one, so the buffer keeps its end mark.
  if (key < '0' || key > '9' || n >= 8) {
    std::memset(typed, 0, sizeof typed);
    n = 0;
    if (key < '0' || key > '9') return;
  }
  typed[n] = static_cast<char>(key);
  // Comparison starts at five digits and is repeated with each further one up to eight. A sequence
  // that begins with 0 is not compared.
  if (State.checkMode || n + 1 < 5) return;
  const char* digits = typed[0] == '0' ? nullptr : typed;
  if (!digits) return;
  bool hit = true;
  if (IsServiceCode(kUnlockCode, digits))
    State.showAutomatic = 1;
  else if (State.origin == 0 && IsServiceCode(kReferenceCode, digits))
    State.reference = 1;
  else if (State.origin == 0 && IsServiceCode(kPartialCode, digits))
    State.partial = 1;
  else if (State.origin == 0 && IsServiceCode(kEraseCode, digits))
    EraseXdslCalibration();
  else
    hit = false;
  // Emptied after a match, so the next digit starts a new sequence and does not lengthen the old
  // one.
  if (hit) std::memset(typed, 0, sizeof typed);
}

}  // namespace

std::uint8_t RunXdslYearlyCalibration() {
  State.showAutomatic = 0;
  State.partial = 0;
  State.origin = 0;
  State.reference = 0;
  State.checkMode = 1;
  // XdslSelfCalibration sends its level offset with this same command; here 0 is sent, before any
  // step measures.
  DspCommandBlock.txlevel = 0;
  SendCommand(kDspAdjustmentMode, false);
  RestartAdjustment();
  int current = 0;
  char typed[9] = {};
  for (;;) {
    DrawList(current);
    WaitKey();
    // The steps and dialogs overwrite CurrentKey, while ServiceSequence below needs the key that
    // was pressed on the list.
    const std::uint8_t key = CurrentKey;
    if (Leaving()) break;
    if (key == kKeyUp || key == kKeyUpLong) {
      // Wraps round within the visible rows: with seven shown, Up from row 0 goes to row 6.
      current = current == 0 ? StepCount() - 1 : current - 1;
    } else if (key == kKeyDown || key == kKeyDownLong) {
      current = current + 1 >= StepCount() ? 0 : current + 1;
    } else if (key == kKeyEnter) {
      if (kXdslAdjustmentSteps[current].function() != 0) break;
      if (Leaving()) break;
    } else if (key == kKeyEsc) {
      if (ConfirmLeaveCalibration()) break;
    } else if (key == kKeyF1 && State.partial) {
      ReloadUnchangedImageParts();
    } else if (key == kKeyF6 && State.checkMode) {
      // A change of mode starts over, so differences measured in Check mode cannot be saved as
      // adjustment values.
      if (EnterAccessCode()) RestartAdjustment();
      if (Leaving()) break;
    }
    ServiceSequence(typed, key);
    if (Leaving()) break;
  }
  // The loop is left only by break, so this reset of the processor and the relays runs on every
  // way out.
  DspCommandBlock.circuit = 0;
  DspCommandBlock.gain = 0;
  SendCommand(kDspCalibrationMode, false);
  SetPowerRelays(0);
  return 0;
}

// GAIN CHECK and QTR48 set of the TEST MODE MENU need the attenuation box's
// serial link, which the demo has not: they return at once.
void GainCheck() {}
void Qtr48Set() {}

}  // namespace firmware
