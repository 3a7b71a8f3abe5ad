/*
 * Turns message numbers into the two-row messages of the bridge tests. The message functions hand
 * Show a pair of text ids and a Wait, and the Wait decides whether anything is drawn, how long it
 * is held and whether it is cleared afterwards. FarEndAuto is the state shared with the rest of
 * the bridge code, and the far-end prompts refresh it as they run.
 */
#include "firmware/bridge/attention_messages.h"

#include "firmware/bridge/measuring_banner.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"

namespace firmware {

namespace {

enum class Wait { kStays, kThreeSeconds, kFarEndCheck };

struct Attention {
  TextId top;  // 0: the row stays as it is
  TextId bottom;
  Wait wait;
};

constexpr std::uint8_t kTopRow = 48;
constexpr std::uint8_t kBottomRow = 60;

void DrawRow(TextId id, std::uint8_t y) {
  if (id == 0) return;
  SetTextPosition(160, y);
  DrawTextIdCentered(id);
}

// Draws over whatever the rows hold, without clearing them first. A message with top 0 therefore
// keeps the old upper row while it stands, but the clearing after a three-second wait wipes both
// rows.
void Show(const Attention& message) {
  if (message.wait == Wait::kFarEndCheck) {
    // The answer is kept in FarEndAuto before it is tested, so it is up to date even when the
    // prompt is skipped. Messages with another Wait leave FarEndAuto alone.
    FarEndAuto = QueryFarEndControl();
    if (FarEndAuto != 0) return;
  }
  DrawRow(message.top, kTopRow);
  DrawRow(message.bottom, kBottomRow);
  if (message.wait == Wait::kThreeSeconds) {
    DelayMs(3000);
    ClearAttentionRows();
  }
}

}  // namespace

// The rows start 12 apart, so a box 24 high from kTopRow takes in both.
void ClearAttentionRows() { FillBox(0, kTopRow, 319, 24, 0); }

void AttentionReducedAccuracy() { Show({0, 1190, Wait::kThreeSeconds}); }
void AttentionReducedAccuracyFa0Fb0() { Show({1100, 1191, Wait::kThreeSeconds}); }
void ShowAttention() { Show({1100, 1101, Wait::kThreeSeconds}); }
void AttentionDisturbingVoltage() { Show({0, 1102, Wait::kThreeSeconds}); }
void ShowStrapOpen() { Show({1100, 1107, Wait::kStays}); }
void ShowCheckConnection() { Show({0, 1175, Wait::kStays}); }
void PromptOpenFarEnds() { Show({1095, 1096, Wait::kFarEndCheck}); }
void PromptJoinFarEnds() { Show({1104, 1097, Wait::kFarEndCheck}); }
void PromptJoinFarEndsStart() { Show({1104, 1193, Wait::kFarEndCheck}); }
void PromptJoinThreeWires() { Show({1104, 1187, Wait::kFarEndCheck}); }
void PromptJoinWiresGround() { Show({1104, 1547, Wait::kFarEndCheck}); }
void PromptConnectProbe() { Show({1279, 0, Wait::kStays}); }
void ShowTemperatureTooLow() { Show({1281, 1282, Wait::kStays}); }
void ShowNoProbe() { Show({1283, 1284, Wait::kStays}); }
void ShowTemperatureTooHigh() { Show({1285, 1286, Wait::kStays}); }
void AttentionCalibrationCompleted() { Show({0, 1195, Wait::kThreeSeconds}); }
void AttentionCalibrationNotCompleted() { Show({0, 1196, Wait::kThreeSeconds}); }
void ShowReadjustEnabled() { Show({800, 801, Wait::kStays}); }
void ShowCodeIncorrect() { Show({802, 804, Wait::kStays}); }
void ShowCodeMissing() { Show({803, 804, Wait::kStays}); }
void ShowResistanceNotCalibrated() { Show({1245, 804, Wait::kStays}); }
void ShowDcVoltageNotCalibrated() { Show({1254, 804, Wait::kStays}); }
void ShowDmmVoltagesNotCalibrated() { Show({kTextVoltagesNotCalibrated, 804, Wait::kStays}); }
void Show100nFNotCalibrated() { Show({kText100nFNotCalibrated, 804, Wait::kStays}); }

// Does not go through Show, whose timed wait is 3 s and ends by clearing the rows.
void ShowNewValueStored() {
  ClearAttentionRows();
  DrawRow(1238, kBottomRow);
  DelayMs(5000);
}

}  // namespace firmware
