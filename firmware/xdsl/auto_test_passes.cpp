// The runs of the automatic test program: the SHORT and LONG passes over the
// steps of a line and the single DISCRETE steps, with their marks in the
// step table.
#include <algorithm>
#include <optional>

#include "common/byte_order.h"
#include "firmware/bridge/dmm_auto_test.h"
#include "firmware/core/card_config.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/switch_adapter.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/auto_result_viewer.h"
#include "firmware/xdsl/auto_test_layout.h"
#include "firmware/xdsl/auto_test_program.h"
#include "firmware/xdsl/master_slave_link.h"
#include "firmware/xdsl/measurement_engine.h"

namespace firmware {

namespace {

constexpr std::uint8_t kGlyphDone = 12;
constexpr std::uint8_t kGlyphRunning = 136;
constexpr int kDmmHelpPage = 2132;

struct Cell {
  std::int32_t x;
  std::uint8_t y;
};
// In a repeated DISCRETE step the marks stand after "MEASURING".
std::optional<Cell> RepeatCell;

Cell MarkCell(std::uint8_t line, std::uint8_t row) {
  if (RepeatCell) return *RepeatCell;
  if (row >= 9) return {181, static_cast<std::uint8_t>(74 + 12 * row)};
  return {line ? 196 : 167, static_cast<std::uint8_t>(69 + 12 * row)};
}

// The spinner leaves its cell blank when it stops.
void StopSpinner() {
  BusySpinner(0);
  BusySpinner(1);
}

bool StartPressed() { return CurrentKey == kKeyStartStop; }

// The demo's far end answers at once; a Start the user pressed meanwhile
// stops the run as it would stop a measurement.
void MeasurePart(std::uint8_t step, std::uint8_t line, std::uint8_t part) {
  SetupAutoMeasurement(step, line, part);
  // CurrentKey is overwritten only when a key is waiting. Callers test StartPressed after this
  // call, and the test does not consume the key, so a Start stays in CurrentKey for whoever
  // handles the end of the run.
  if (KeyPending()) CurrentKey = GetKey();
}

// How many of the delivered values a step keeps: never more than the step's
// area holds, whatever count the far end reported.
int KeptCount(int stepWords) { return std::clamp(LinkResultCount, 0, stepWords); }

// The offset counts bytes, stepWords counts 16-bit words: 55 words fill 110 bytes. Words beyond
// the delivered count keep what the image held before. The cap in KeptCount is what stops a long
// delivery from running into the next step's area.
void CopyToBody(std::size_t offset, int stepWords) {
  const int n = KeptCount(stepWords);
  for (int i = 0; i < n; ++i)
    common::WriteU16LE(AutoBodyImage + offset + 2 * static_cast<std::size_t>(i),
                       static_cast<std::uint16_t>(LinkResultArea[i]));
}

// The viewer's buffers hold native words, not the little-endian bytes of the record. Callers run
// FillNoValue first, so a short or empty delivery leaves kNoValue in the rest of the curve.
void CopyToBuffer(std::int16_t* buffer, int stepWords) {
  const int n = KeptCount(stepWords);
  for (int i = 0; i < n; ++i) buffer[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(LinkResultArea[i]));
}

void FillNoValue(std::int16_t* buffer) { std::fill(buffer, buffer + kStepValueWords, kNoValue); }

void WriteFloat(std::size_t offset, float value) { common::WriteF32LE(AutoBodyImage + offset, value); }

// Offsets of a line's DMM floats and the range-code field by layout.
struct DmmPlaces {
  std::size_t capacitance, loopResistance, insulation, rangeCodes;
};
DmmPlaces DmmPlacesOf(std::uint8_t line) {
  const std::size_t base = IsAdslKind() ? auto_body::kAdslDmmFloats : kDslDmmFloats;
  return {base + 4u * line, base + 8 + 4u * line, base + 16 + 12u * line, base + 40};
}

// Passes call this before their first step, so a SHORT program, a missing DMM or a run that is
// broken off leaves kNoFloat instead of values from an earlier run. The range codes are not
// touched.
void ClearDmmFloats(std::uint8_t line) {
  const DmmPlaces p = DmmPlacesOf(line);
  WriteFloat(p.capacitance, kNoFloat);
  WriteFloat(p.loopResistance, kNoFloat);
  for (int k = 0; k < 3; ++k) WriteFloat(p.insulation + 4u * k, kNoFloat);
}

std::uint8_t DmmMask(std::uint8_t row, std::uint8_t line) {
  const std::uint8_t l1 = row == 6 ? kDmmCapacitanceL1 : row == 7 ? kDmmInsulationL1 : kDmmLoopL1;
  return line ? static_cast<std::uint8_t>(l1 << 3) : l1;
}

// Row 6 capacitance, 7 insulation, 8 loop resistance into the line's floats.
bool RunDmmRow(std::uint8_t line, std::uint8_t row) {
  MarkStepRunning(line, row);
  const std::uint8_t result = DmmAutoTestMeasure(DmmMask(row, line));
  MarkStepDone(line, row);
  const DmmPlaces p = DmmPlacesOf(line);
  if (row == 6) WriteFloat(p.capacitance, DmmAutoTestResults.capacitance[line]);
  if (row == 8) WriteFloat(p.loopResistance, DmmAutoTestResults.loopResistance[line]);
  if (row == 7) {
    for (int k = 0; k < 3; ++k) WriteFloat(p.insulation + 4u * k, DmmAutoTestResults.insulation[line][k]);
    PackDmmRangeCodes(AutoBodyImage + p.rangeCodes, line);
  }
  // Result 3 ends the run just as a Start does. The false travels up through RunDmmRows and makes
  // the whole pass return 0.
  return result != 3 && !StartPressed();
}

bool RunDmmRows(std::uint8_t line) {
  for (std::uint8_t row = 6; row <= 8; ++row)
    if (!RunDmmRow(line, row)) return false;
  return true;
}

// The loss step uses the opposite part from the noise steps: with MasterAtRemoteEnd 0, loss is
// part 1 and noise part 0, and with 1 they swap.
std::uint8_t AdslSinglePart(std::uint8_t step) {
  if (step == kStepAdslLoss) return MasterAtRemoteEnd == 0 ? 1 : 0;
  return MasterAtRemoteEnd == 0 ? 0 : 1;
}

std::uint8_t AdslSingleRow(std::uint8_t step) { return step == 18 ? 0 : step == 19 ? 1 : 2; }

// The table row of a part of the ADSL two-ended steps.
std::uint8_t AdslPairRow(std::uint8_t step, std::uint8_t part) {
  // Outside the DMM layout each step has two rows, the remote end above the central end. For the
  // first of these steps with MasterAtRemoteEnd 0, part 0 lands on row 4 and part 1 on row 3. This
  // agrees with the slot chosen in RunAdslStep, so mark and stored values belong to the same end.
  // MasterAtRemoteEnd must be 0 or 1.
  const std::uint8_t first = static_cast<std::uint8_t>(3 + 2 * (step - kStepAdslReturnLoss));
  // Both ends share one row here, 3 to 5, which leaves rows 6 to 8 for the DMM steps.
  if (DmmLayout) return static_cast<std::uint8_t>(3 + (step - kStepAdslReturnLoss));
  return part == 0 ? static_cast<std::uint8_t>(first + 1 - MasterAtRemoteEnd)
                   : static_cast<std::uint8_t>(first + MasterAtRemoteEnd);
}

std::size_t AdslPairArea(std::uint8_t step) { return step == 23 ? 3086 : step == 24 ? 3438 : 3790; }

bool RunAdslStep(std::uint8_t step, std::uint8_t line) {
  if (step == 18 || step == 19 || step == 21) {
    const std::uint8_t row = AdslSingleRow(step);
    MarkStepRunning(line, row);
    MeasurePart(step, line, AdslSinglePart(step));
    StopSpinner();
    // No delivered values means no done mark, and the cell stays blank, but the pass goes on.
    // Values that did arrive are kept even if Start was pressed, because the key is tested only
    // afterwards.
    if (LinkResultCount != 0) {
      const std::size_t area = step == 18 ? 14 : step == 19 ? 1038 : 2062;
      CopyToBody(area + 1024u * line, step == 21 ? 128 : 511);
      MarkStepDone(line, row);
    }
    return !StartPressed();
  }
  for (std::uint8_t part = 0; part < 2; ++part) {
    // Slot 0 always holds the remote end, slot 1 the central end.
    const std::uint8_t slot = part == 0 ? static_cast<std::uint8_t>(1 - MasterAtRemoteEnd) : MasterAtRemoteEnd;
    const std::uint8_t row = AdslPairRow(step, part);
    MarkStepRunning(line, row);
    MeasurePart(step, line, part);
    StopSpinner();
    if (LinkResultCount != 0) {
      CopyToBody(AdslPairArea(step) + 176u * slot + 352u * line, 88);
      MarkStepDone(line, row);
    }
    if (StartPressed()) return false;
  }
  return true;
}

struct DslRows {
  std::uint8_t part0, part1;
};
// The rows must match the program table in both layouts. With DmmLayout the two-ended steps shrink
// to one row each, so that 6 to 8 are free for RunDmmRow; rows 9 and 10 stay the same.
DslRows DslRowsOf(std::uint8_t step) {
  switch (step) {
    case kStepLoss: return {0, 0};
    case kStepNoise: return {1, 2};
    case kStepReturnLoss: return DmmLayout ? DslRows{3, 3} : DslRows{3, 4};
    case kStepImpedance: return DmmLayout ? DslRows{4, 4} : DslRows{5, 6};
    case kStepBalance: return DmmLayout ? DslRows{5, 5} : DslRows{7, 8};
    case kStepFext: return {9, 9};
    default: return {10, 10};
  }
}

std::size_t DslArea(std::uint8_t step, std::uint8_t line, std::uint8_t part) {
  const std::size_t p = 110u * part;
  switch (step) {
    case kStepLoss: return 14 + 110u * line;
    case kStepNoise: return 234 + 220u * line + p;
    case kStepReturnLoss: return 674 + 220u * line + p;
    case kStepImpedance: return 1114 + 220u * line + p;
    case kStepBalance: return 1554 + 220u * line + p;
    case kStepFext: return 1994 + p;
    default: return 2214 + p;
  }
}

bool RunDslStep(std::uint8_t step, std::uint8_t line) {
  const DslRows rows = DslRowsOf(step);
  const std::uint8_t measured = step == kStepFext || step == kStepNext ? 0 : line;
  // Return loss, impedance and balance rows count as done with both ends.
  const bool doneWithSecond = !DmmLayout && (rows.part0 == 3 || rows.part0 == 5 || rows.part0 == 7);
  MarkStepRunning(line, rows.part0);
  MeasurePart(step, measured, 0);
  StopSpinner();
  // Unlike in RunAdslStep, Start is tested before the copy, so the values of a part that was
  // broken off are not stored.
  if (StartPressed()) return false;
  if (LinkResultCount != 0) {
    CopyToBody(DslArea(step, line, 0), 55);
    if (!doneWithSecond) MarkStepDone(line, rows.part0);
  }
  // Loss has a single part and a single area per line, so there is no second end to measure.
  if (step == kStepLoss) return true;
  MarkStepRunning(line, rows.part1);
  MeasurePart(step, measured, 1);
  StopSpinner();
  if (StartPressed()) return false;
  if (LinkResultCount != 0) {
    CopyToBody(DslArea(step, line, 1), 55);
    MarkStepDone(line, rows.part1);
    if (doneWithSecond) MarkStepDone(line, rows.part0);
  }
  return true;
}

}  // namespace

void MarkStepRunning(std::uint8_t line, std::uint8_t row) {
  // The spinner has to stop before SpinnerX and SpinnerY move to the new cell, since stopping it
  // is what blanks the old one.
  StopSpinner();
  const Cell cell = MarkCell(line, row);
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  SetTextPosition(cell.x, cell.y);
  PutChar(kGlyphRunning);
  SpinnerX = static_cast<std::uint32_t>(cell.x);
  SpinnerY = cell.y;
  SleepMs(200);
}

void MarkStepDone(std::uint8_t line, std::uint8_t row) {
  // Stopping blanks the spinner's cell, normally this same one, so the done glyph has to be drawn
  // afterwards.
  StopSpinner();
  const Cell cell = MarkCell(line, row);
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  SetTextPosition(cell.x, cell.y);
  PutChar(kGlyphDone);
}

// Returns 1 when the program ran to its end and 0 when the far end is missing, Start was pressed
// or a DMM row ended the run. A 1 does not promise values for each step, as a step without a
// delivery does not fail the pass. Without a far end the record is left untouched.
std::uint8_t RunAdslProgramPass(std::uint8_t line, std::uint8_t program) {
  if (!FarEndPresent()) return 0;
  ClearDmmFloats(line);
  for (const std::uint8_t step : {kStepAdslLoss, kStepAdslNoiseRemote, kStepAdslNoiseCentral})
    if (!RunAdslStep(step, line)) return 0;
  if (program == kProgramShort) return 1;
  for (const std::uint8_t step : {kStepAdslReturnLoss, kStepAdslImpedance, kStepAdslBalance})
    if (!RunAdslStep(step, line)) return 0;
  if (!DmmLayout) return 1;
  return RunDmmRows(line) ? 1 : 0;
}

std::uint8_t RunDslProgramPass(std::uint8_t line, std::uint8_t program) {
  if (!FarEndPresent()) return 0;
  ClearDmmFloats(line);
  for (const std::uint8_t step : {kStepLoss, kStepNoise})
    if (!RunDslStep(step, line)) return 0;
  if (program == kProgramShort) return 1;
  for (const std::uint8_t step : {kStepReturnLoss, kStepImpedance, kStepBalance})
    if (!RunDslStep(step, line)) return 0;
  // Without the adapter or the card the pass still succeeds, and the DMM floats stay at kNoFloat.
  if (SwitchAdapterAvailable() && DmmCardFitted && !RunDmmRows(line)) return 0;
  return 1;
}

std::uint8_t RunTwoPairProgramPass(std::uint8_t line, std::uint8_t program) {
  const std::uint8_t result = RunDslProgramPass(line, program);
  const bool sequenceOnOneLine = IsSequenceKind() && LineFlag() == 0;
  if (result != 1 || program != kProgramLong || line != 0 || sequenceOnOneLine) return result;
  for (const std::uint8_t step : {kStepFext, kStepNext})
    if (!RunDslStep(step, line)) return 0;
  return 1;
}

namespace {

void BeginDiscrete(std::uint8_t repeat) {
  DiscreteRunning = 1;
  RepeatCell.reset();
  if (repeat) RepeatCell = Cell{static_cast<std::int32_t>(RepeatMarkX()), 110};
}

// The key is cleared first so that a Start which cut the measurement short is not mistaken for the
// key that closes the page. The page still opens then, with kNoValue for whatever was not
// measured. Its closing key remains in CurrentKey for the caller.
void EndDiscrete(std::uint8_t step) {
  StopSpinner();
  RepeatCell.reset();
  CurrentKey = 0;
  ShowAutoTestSummary(step, AutoCursorLine, StepValuesA, StepValuesB);
  DiscreteRunning = 0;
}

// Steps 27-29: the DMM row on the cursor line and its page until Esc. A
// Start that ended the measurement repeats the step where `repeatOnStart`.
void RunDmmDiscreteStep(std::uint8_t step, bool repeatOnStart) {
  // Steps 27, 28 and 29 become rows 6, 7 and 8, the numbering that DmmMask and the step table use.
  const auto row = static_cast<std::uint8_t>(step - kStepDmmCapacitance + 6);
  const std::uint8_t mask = DmmMask(row, AutoCursorLine);
  MarkStepRunning(AutoCursorLine, row);
  const std::uint8_t result = DmmAutoTestMeasure(mask);
  MarkStepDone(AutoCursorLine, row);
  StopSpinner();
  // This path does not go through EndDiscrete, so it must drop the repeat cell and clear
  // DiscreteRunning on its own exits. A cell left behind would draw later marks beside
  // "MEASURING".
  RepeatCell.reset();
  if (result == 3 || StartPressed()) {
    CurrentKey = repeatOnStart ? kKeyStartStop : 0;
    DiscreteRunning = 0;
    return;
  }
  ShowDmmAutoTestPage(mask);
  // Help returns to the loop; Esc and the power key leave it and stay in CurrentKey, so the caller
  // can act on them.
  for (;;) {
    CurrentKey = GetKey();
    if (CurrentKey == kKeyEsc || CurrentKey == kKeyPower) break;
    if (CurrentKey == kKeyHelp) ShowHelp(kDmmHelpPage);
  }
  DiscreteRunning = 0;
}

std::uint8_t AdslDiscreteStepOf(std::int8_t row) {
  if (DmmLayout) {
    constexpr std::uint8_t kSteps[] = {18, 19, 21, 23, 24, 25, 27, 28, 29};
    return kSteps[std::clamp<int>(row, 0, 8)];
  }
  // Two rows of the same step give the same number, so the cursor on either end measures both:
  // rows 3 and 4 are both step 23. Rows outside the table are clamped to its first or last entry.
  constexpr std::uint8_t kSteps[] = {18, 19, 21, 23, 23, 24, 24, 25, 25};
  return kSteps[std::clamp<int>(row, 0, 8)];
}

std::uint8_t DslDiscreteStepOf(std::int8_t row) {
  if (DmmLayout) {
    constexpr std::uint8_t kSteps[] = {1, 2, 2, 4, 5, 6, 27, 28, 29, 7, 8};
    return kSteps[std::clamp<int>(row, 0, 10)];
  }
  constexpr std::uint8_t kSteps[] = {1, 2, 2, 4, 4, 5, 5, 6, 6, 7, 8};
  return kSteps[std::clamp<int>(row, 0, 10)];
}

}  // namespace

void RunAdslDiscreteStep(std::uint8_t repeat) {
  BeginDiscrete(repeat);
  const std::uint8_t step = AdslDiscreteStepOf(AutoCursorRow);
  if (step >= kStepDmmCapacitance) {
    RunDmmDiscreteStep(step, false);
    return;
  }
  const std::uint8_t line = AutoCursorLine;
  FillNoValue(StepValuesA);
  if (step == 18 || step == 19 || step == 21) {
    MarkStepRunning(line, AdslSingleRow(step));
    MeasurePart(step, line, AdslSinglePart(step));
    CopyToBuffer(StepValuesA, StepWordCount(step));
  } else {
    FillNoValue(StepValuesB);
    // StepValuesA holds the remote end, StepValuesB the central end.
    std::int16_t* first = MasterAtRemoteEnd == 0 ? StepValuesA : StepValuesB;
    // Part 1 is measured first here, the reverse of the program pass. With MasterAtRemoteEnd 0 it
    // is the remote end and goes to StepValuesA, as slot 0 does in the record.
    std::int16_t* second = first == StepValuesA ? StepValuesB : StepValuesA;
    MarkStepRunning(line, AdslPairRow(step, 1));
    MeasurePart(step, line, 1);
    if (LinkResultCount != 0) CopyToBuffer(first, 88);
    if (!StartPressed()) {
      // A repeat has only the one cell after "MEASURING" for both ends, so its running mark simply
      // stays for the second part.
      if (!repeat) {
        MarkStepDone(line, AdslPairRow(step, 1));
        MarkStepRunning(line, AdslPairRow(step, 0));
      }
      MeasurePart(step, line, 0);
      if (LinkResultCount != 0) CopyToBuffer(second, 88);
    }
  }
  EndDiscrete(step);
}

void RunDslDiscreteStep(std::uint8_t repeat) {
  BeginDiscrete(repeat);
  const std::uint8_t step = DslDiscreteStepOf(AutoCursorRow);
  if (step >= kStepDmmCapacitance) {
    RunDmmDiscreteStep(step, true);
    return;
  }
  const std::uint8_t line = AutoCursorLine;
  const DslRows rows = DslRowsOf(step);
  FillNoValue(StepValuesA);
  MarkStepRunning(line, rows.part0);
  MeasurePart(step, line, 0);
  if (LinkResultCount != 0) CopyToBuffer(StepValuesA, 55);
  if (step != kStepLoss) {
    FillNoValue(StepValuesB);
    // A Start during the first part skips the second, and curve B stays at kNoValue.
    if (!StartPressed()) {
      if (!repeat) {
        MarkStepDone(line, rows.part0);
        MarkStepRunning(line, rows.part1);
      }
      MeasurePart(step, line, 1);
      if (LinkResultCount != 0) CopyToBuffer(StepValuesB, 55);
    }
  }
  if (step == kStepNoise) {
    const std::size_t area = 234 + 220u * ProgramLine;
    for (int i = 0; i < 55; ++i) {
      common::WriteU16LE(AutoBodyImage + area + 2 * i, static_cast<std::uint16_t>(StepValuesA[i]));
      common::WriteU16LE(AutoBodyImage + area + 110 + 2 * i, static_cast<std::uint16_t>(StepValuesB[i]));
    }
  }
  EndDiscrete(step);
}

}  // namespace firmware
