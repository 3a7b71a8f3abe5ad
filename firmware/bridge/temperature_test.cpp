/*
 * Turns the probe's resistance in BridgeValues[0] into a temperature and shows it live, as a
 * result page and on take-over, converting it afresh each time. A live run hands RunBridgePasses a
 * frame, a prompt, a measuring step and a holding step. The last two share one flag, which decides
 * whether the result may be saved and taken over. A byte in the body image keeps the choice of
 * note rows for a later redraw.
 */
#include "firmware/bridge/temperature_test.h"

#include <cmath>

#include "firmware/bridge/attention_messages.h"
#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_pages.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/page_drawing.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"

namespace firmware {

namespace {

using namespace page;

constexpr BridgeTestCode kTemperatureTest = 29;
constexpr BridgeTestCode kNoTemperatureTest = 25;
constexpr std::uint8_t kProbeCode = 1;
// Above 300 no value is drawn at all; outside -20 to 60 the value is still drawn along with its
// warning.
constexpr double kNoProbeAbove = 300.0, kLowest = -20.0, kHighest = 60.0;

void DrawNoteRows(std::uint8_t takenOver) {
  ClearLine(198);
  ClearLine(210);
  CentredAt(takenOver ? kTextTemperatureHasBeenSet : kTextSetTemperatureToThe, 160, 198);
  CentredAt(takenOver ? kTextMeasuredValue : kTextMeasuredValueByF3, 160, 210);
}

}  // namespace

double ProbeTemperature(float resistance) {
  // With r0 = 100 and r100 = 140, a reading of 110 gives 10 * 100 / 40 = 25 degrees. The two
  // resistances must differ, since their difference is the divisor.
  const double r0 = BridgeCalibrationSet.probeR0, r100 = BridgeCalibrationSet.probeR100;
  return (resistance - r0) * 100.0 / (r100 - r0);
}

void TakeOverProbeTemperature() {
  CableTemperature = ProbeTemperature(BridgeValues[0]);
  BridgeBodyImage[bridge_body::kTemperatureTaken] = 1;
  DrawNoteRows(1);
}

void DrawTemperatureFrame() {
  CentredAt(kTextTemperatureMeasurement, 160, 13);
  TextAt(kTextTemperatureLabel, 101, 95);
  PrintAt("T", 226, 95);
  DrawBridgeConnection(60, 85, 6, ' ');
}

void DrawTemperatureValue(double temperature) {
  PrintAt("=", 234, 95);
  const char sign = SignCharacter(static_cast<float>(temperature));
  if (sign != ' ') PutChar(static_cast<std::uint8_t>(sign));
  LcdPrintf("%3.1f%s   ", std::fabs(temperature), CelsiusText);
}

void RunCableTemperatureTest() {
  bool valid = false;
  const auto measure = [&] {
    const int status = MeasureBridgePass(kProbeCode);
    // Cleared on every pass that fails, so hold never offers an earlier pass's value.
    valid = status == 1;
    if (status == 1) {
      const double t = ProbeTemperature(BridgeValues[0]);
      if (t > kNoProbeAbove) {
        valid = false;
        ShowNoProbe();
      } else {
        if (t < kLowest) {
          valid = false;
          ShowTemperatureTooLow();
        } else if (t > kHighest) {
          valid = false;
          ShowTemperatureTooHigh();
        }
        DrawTemperatureValue(t);
      }
    }
    return status;
  };
  const auto hold = [&](std::uint8_t status) {
    if (valid) {
      DrawSoftKeyLabel(1, kTextSaveKey);
      DrawSoftKeyLabel(3, kTextTemperatureTakeOverKey);
      DrawNoteRows(0);
      // The image may still carry a 1 from an earlier take-over, which would make a later redraw
      // claim this value was set.
      BridgeBodyImage[bridge_body::kTemperatureTaken] = 0;
      RunBridgeResultScreen(kTemperatureTest, NoRedraw, NoRedraw, status, 0, 0, 0, 0, 1, 1);
    } else {
      RunBridgeResultScreen(kNoTemperatureTest, NoRedraw, NoRedraw, status, 0, 0, 0, 0, 1, 0);
    }
  };
  RunBridgePasses(kTemperatureTest, DrawTemperatureFrame, PromptConnectProbe, measure, hold);
}

void ShowBridgeTemperatureResult(std::uint8_t stored) {
  BeginPage();
  DrawTemperatureFrame();
  DrawTemperatureValue(ProbeTemperature(BridgeValues[0]));
  DrawNoteRows(BridgeBodyImage[bridge_body::kTemperatureTaken]);
  if (stored)
    WaitForEsc();
  else
    DrawSoftKeyLabel(3, kTextTemperatureTakeOverKey);
}

}  // namespace firmware
