/*
 * Keeps one set of DMM readings for the automatic test and shows it one line at a time.
 * DmmAutoTestMeasure fills DmmAutoTestResults with fixed readings for the bits set in its mask and
 * marks the rest as not measured. Only the insulation range codes are converted here to and from
 * the record's 3-byte field; the page draws whatever the shared results hold.
 */
#include "firmware/bridge/dmm_auto_test.h"

#include <algorithm>
#include <iterator>

#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/dmm_pages.h"
#include "firmware/bridge/page_drawing.h"
#include "firmware/bridge/value_entry.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/text_engine.h"

namespace firmware {

DmmAutoTestValues DmmAutoTestResults{};
std::uint8_t DmmAutoTestBusy = 0;

namespace {

// Lies just above the -20000 that marks a missing reading, so the test needs no exact float
// comparison.
constexpr float kShownAbove = -19999.0f;

using page::At;

bool ValidCode(int code) { return code >= 5 && code <= 10; }

void ClearResults() {
  DmmAutoTestValues& r = DmmAutoTestResults;
  std::fill(std::begin(r.capacitance), std::end(r.capacitance), kNoFloat);
  std::fill(std::begin(r.loopResistance), std::end(r.loopResistance), kNoFloat);
  std::fill(&r.insulation[0][0], &r.insulation[0][0] + 6, kNoFloat);
  std::fill(std::begin(r.rangeCodes), std::end(r.rangeCodes), static_cast<std::int8_t>(-1));
}

void RowLabel(std::int32_t y, TextId id) {
  At(160, y);
  DrawTextIdRight(id);
  LcdPrintf(":");
}

}  // namespace

void InitDmmAutoTest() {
  ClearResults();
  DmmAutoTestBusy = 0;
}

std::uint8_t DmmAutoTestMeasure(std::uint8_t mask) {
  DmmAutoTestBusy = 1;
  // The second of waiting is the chance to cancel. Start leaves before ClearResults, which is why
  // the earlier readings survive; another key is dropped.
  DelayMs(1000);
  if (KeyPending()) {
    if (GetKey() == kKeyStartStop) {
      DmmAutoTestBusy = 0;
      CurrentKey = kKeyStartStop;
      return 3;
    }
    CurrentKey = 0;
  }
  ClearResults();
  DmmAutoTestValues& r = DmmAutoTestResults;
  if (mask & 0x04) r.capacitance[0] = 1.0e-7f;
  if (mask & 0x20) r.capacitance[1] = 2.0e-7f;
  if (mask & 0x01) r.loopResistance[0] = 100.0f;
  if (mask & 0x08) r.loopResistance[1] = 200.0f;
  static constexpr float kInsulation[2][3] = {{1.0e6f, 3.0e8f, 2.0e7f}, {1.0e8f, 1.0e9f, 6.0e8f}};
  for (int line = 0; line < 2; ++line) {
    if (!(mask & (line == 0 ? 0x02 : 0x10))) continue;
    for (int k = 0; k < 3; ++k) {
      r.insulation[line][k] = kInsulation[line][k];
      r.rangeCodes[3 * line + k] = static_cast<std::int8_t>(5 + 3 * line + k);
    }
  }
  DmmAutoTestBusy = 0;
  return 0;
}

// Rewrites one nibble per byte and keeps the other, so the two lines can be packed in either
// order. Codes 5 and 8 share a byte as 0x58; an invalid code is stored as 0, which unpacks to -1.
void PackDmmRangeCodes(std::uint8_t* field, std::uint8_t line) {
  const int first = line == 0 ? 0 : 3;
  for (int k = 0; k < 3; ++k) {
    const int code = DmmAutoTestResults.rangeCodes[first + k];
    const auto nibble = static_cast<std::uint8_t>(ValidCode(code) ? code : 0);
    field[k] = line == 0 ? static_cast<std::uint8_t>((field[k] & 0x0F) | nibble << 4)
                         : static_cast<std::uint8_t>((field[k] & 0xF0) | nibble);
  }
}

void UnpackDmmRangeCodes(const std::uint8_t* field) {
  const auto code = [](int nibble) { return static_cast<std::int8_t>(ValidCode(nibble) ? nibble : -1); };
  for (int k = 0; k < 3; ++k) {
    DmmAutoTestResults.rangeCodes[k] = code(field[k] >> 4);
    DmmAutoTestResults.rangeCodes[3 + k] = code(field[k] & 0x0F);
  }
}

std::int32_t DmmInsulationRowY(int k) {
  static constexpr std::int32_t kRowOfValue[3] = {94, 122, 108};
  return kRowOfValue[k];
}

void ShowDmmAutoTestPage(std::uint8_t mask) {
  // Three bits belong to each line, the low three to L1 and the next three to L2.
  const bool line1 = mask & 0x07, line2 = mask & 0x38;
  if (!line1 && !line2) return;
  const int line = line1 ? 0 : 1;
  ClearLayer(kPlane0);
  DrawBatteryGauge();
  SelectLcdFont(kFontNormal);
  At(100, 22);
  DrawTextId(kTextDmm);
  At(250, 22);
  DrawTextIdRight(kTextLineLabel);
  LcdPrintf(" L%d", line + 1);
  if (line1 && line2) return;
  RowLabel(80, kTextDmmMutualCapacitance);
  RowLabel(94, kTextInsulationAb);
  RowLabel(108, kTextInsulationAe);
  RowLabel(122, kTextInsulationBe);
  RowLabel(136, kTextLoopResistance);
  const DmmAutoTestValues& r = DmmAutoTestResults;
  // The mask covers the capacitance bit of both lines, which is enough because a mask naming both
  // has already returned.
  if (mask & 0x24 && r.capacitance[line] > kShownAbove) {
    DrawDmmCapacitanceValue(r.capacitance[line], 168, 80);
    At(168, 80);
    LcdPrintf(" ");
  }
  if (mask & 0x12) {
    for (int k = 0; k < 3; ++k) {
      if (r.insulation[line][k] <= kShownAbove) continue;
      const std::int32_t row = DmmInsulationRowY(k);
      DrawDmmInsulationValue(r.insulation[line][k], 174, row);
      const int code = r.rangeCodes[3 * line + k];
      At(244, row);
      // Codes from 5 up are printed; the -1 of an unknown range shows as a star.
      if (code > 4.5)
        LcdPrintf("(%d)  ", code);
      else
        LcdPrintf("(*)  ");
    }
  }
  if (mask & 0x09 && r.loopResistance[line] > kShownAbove) DrawDmmLoopValue(r.loopResistance[line], 174, 136);
}

}  // namespace firmware
