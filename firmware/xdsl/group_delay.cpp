// GROUP DELAY DISTORTION: loss and group delay of a pair in the voice band,
// measured between two instruments. One transmits the test signal, the other
// receives and shows both curves; the receiver's result is kept as a
// single-test result.
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/entry_widgets.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_screen_helpers.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/other_single_tests.h"
#include "firmware/xdsl/single_test_editors.h"
#include "firmware/xdsl/single_test_results.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_templates.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

namespace {

using namespace single_template;

// Points i = 0..35 at (i + 2) x 100 Hz; the delays follow the losses in
// SingleValues.
constexpr int kPoints = 36;
// Losses occupy 0 to 35 and delays 40 to 75; the four places between them are not used by the
// curves. Point i has its delay at 40 + i.
constexpr int kDelayFirst = 40;
constexpr std::int32_t kPromptRow = 200;



// Guards both the F4 label and the F4 action, so the key works only when it is shown.
bool HasUserImpedance() { return ImpedanceChoiceMax > 4; }

void ClearGroupDelayValues() {
  for (int i = 0; i < kDelayFirst + kPoints; ++i) SingleValues[i] = kNoValue;
}

// Screen row of a loss in hundredths of a dB: 10 dB is 12 rows, and larger losses lie higher. A
// value of 1000 gives 126 - 24 + 0.5, cut to row 102. The limits 27 and 129 keep outliers inside
// the graph.
std::int32_t LossY(std::int32_t v) {
  const auto y = static_cast<std::int32_t>(126 - (v + 1000) * 0.012 + 0.5);
  return y < 27 ? 27 : y > 129 ? 129 : y;
}
// Screen row of a delay in thousandths of a ms, one row per 0.1 ms. The division is in whole
// numbers, so 1990 counts as 19 and gives row 109.
std::int32_t DelayY(std::int32_t v) {
  const auto y = static_cast<std::int32_t>(128 - v / 100 + 0.5);
  return y < 27 ? 27 : y > 128 ? 128 : y;
}

// 36 steps of 3 pixels from x, each joined to the one before.
void DrawCurve(std::int32_t x, int first, std::int32_t (*toY)(std::int32_t)) {
  std::int32_t previous = -1;
  for (int i = 0; i < kPoints; ++i) {
    const std::int32_t y = toY(SingleValues[first + i]);
    const std::int32_t px = x + 3 * i;
    DrawHLine(px, y, 3, 1);
    // The joining line includes both end rows: going from row 102 to 98 it starts at 98 and is 5
    // long. The first point has no predecessor, marked by -1.
    if (previous >= 0 && previous != y) {
      const std::int32_t top = previous < y ? previous : y;
      const std::int32_t bottom = previous < y ? y : previous;
      DrawVLine(px, top, bottom - top + 1, 1);
    }
    previous = y;
  }
}

// The list of one curve: three columns of 12 points.
void ShowCurveList(bool delay) {
  // Wipes the graphs as well, so HandleKey calls Screen after the list closes.
  ClearThreePlanes();
  CentredAt(delay ? kTextGroupDelayTitle : kTextModeLoss, 160, 10);
  for (int c = 0; c < 3; ++c) {
    TextAt(kTextKhz, 20 + 100 * c, 30);
    TextAt(delay ? kTextMs : kTextDb, 70 + 100 * c, 30);
  }
  DrawHLine(10, 43, 300, 1);
  DrawVLine(110, 30, 180, 1);
  DrawVLine(210, 30, 180, 1);
  for (int i = 0; i < kPoints; ++i) {
    // Points run down a column before moving right: i = 25 is 2.7 kHz, in column 2 and row 1, at x
    // 220, y 62.
    const std::int32_t x = (i / 12) * 100 + 20;
    const std::int32_t y = 50 + (i % 12) * 12;
    SetTextPosition(x, y);
    LcdPrintf("%3.1f", (i + 2) * 0.1);
    SetTextPosition(x + 40, y);
    const std::int32_t v = SingleValues[(delay ? kDelayFirst : 0) + i];
    if (delay)
      LcdPrintf("%7.3f", v * 0.001);
    else
      LcdPrintf("%7.1f", v * 0.01);
  }
  WaitForKeys({});
  CurrentKey = 0;
}

void Transmitter() {
  ClearLayer(kPlane0);
  FitImpedanceToBand(true);
  CentredAt(kTextTransmittingSignalFor, 160, 30);
  CentredAt(kTextGroupDelay, 160, 42);
  CentredAt(kTextMeasurementWord, 160, 54);
  SetTextPosition(150, 110);
  DrawTextIdRight(kTextOutputL1Label);
  DrawImpedanceValue(160, 110, ImpedanceIndex);
  TextAt(kTextOhm, 188, 110);
  if (HasUserImpedance()) DrawSoftKeyLabel(4, kTextZKey);
  SetPowerRelays(1);
  for (;;) {
    // A reference to the shared command block: fields set once stay in force for the later
    // commands, and only the command code changes between them.
    DspCommandWords& block = DspCommandBlock;
    block.circuit = 2;
    block.impedance = ImpedanceIndex;
    block.termination = 1;
    block.command = kDspLineSetup;
    DspSendCommand(false);
    SetLineRelays(13);
    // Sent in this order: line set-up, then group delay, then the generator start. The loop
    // repeats the whole sequence after a key, which is how a new impedance from F4 takes effect.
    for (const std::int32_t command : {kDspLineSetup, kDspGroupDelay, kDspStartGenerator}) {
      block.command = command;
      DspSendCommand(true);
    }
    const std::uint8_t key = WaitForKeys({kKeyF4});
    if (key == kKeyEsc || key == kKeyPower) break;
    if (key == kKeyF4 && HasUserImpedance()) SelectImpedance(160, 110, 4, ImpedanceChoiceMax, true);
  }
  // The signal is stopped before the relays are released.
  DspStop();
  SetLineRelays(0);
  SetPowerRelays(0);
}

// Shows both curves with a shared cursor, live or from a stored result. hasValue_ says whether
// there is something to draw, save or list; measuring_ says whether a test is running. StoredView
// turns off set-up, saving, starting and the impedance choice, leaving the lists and the cursor.
class Receiver {
 public:
  void Run() {
    CurrentTestCode = kCodeGroupDelay;
    InputTermination = 1;
    FitImpedanceToBand(true);
    if (!StoredView) SetUp();
    // A stored result is already in SingleValues, so its curves appear at once.
    hasValue_ = StoredView;
    Screen();
    for (;;) {
      if (measuring_ && !KeyPending()) {
        for (int i = 0; i < kPoints; ++i)
          SingleValues[i] = SingleValues[kDelayFirst + i] = static_cast<std::int16_t>(1000 + 100 * i);
        if (!hasValue_) {
          hasValue_ = true;
          Curves();
        }
        continue;
      }
      WaitUntil(KeyPending);
      CurrentKey = GetKey();
      // The leaving key stays in CurrentKey for the caller.
      if (CurrentKey == kKeyEsc || CurrentKey == kKeyPower) break;
      HandleKey();
    }
    DspStop();
    SetLineRelays(0);
    SetPowerRelays(0);
    ClearLayer(kPlane0);
  }

 private:
  static void SetUp() {
    SetPowerRelays(2);
    DspCommandWords& block = DspCommandBlock;
    block.circuit = 0;
    block.impedance = ImpedanceIndex;
    block.termination = 1;
    block.command = kDspLineSetup;
    DspSendCommand(false);
    SetLineRelays(13);
    // Set after the set-up command has gone out; they are in the block when the start key sends
    // the measuring command.
    block.gain = 0;
    block.average = 5;
  }

  void Screen() {
    ClearThreePlanes();
    DrawDottedGridBox(28, 26, 110, 105, 12, 12, 1);
    DrawAxisLabels(8, 23, 12, 70, -10, 3, 9);
    CentredAt(kTextModeLoss, 80, 12);
    TextAt(kTextDb, 13, 13);
    DrawDottedGridBox(190, 26, 110, 105, 10, 10, 1);
    DrawAxisLabels(175, 23, 10, 10, -1, 2, 11);
    CentredAt(kTextGroupDelayTitle, 245, 12);
    TextAt(kTextMs, 170, 13);
    SelectLcdFont(kFontSmall);
    for (const std::int32_t x : {28, 190}) {
      // The ends of the frequency axis: point 0 is 0.2 kHz and point 35 is 3.7 kHz.
      SetTextPosition(x, 135);
      LcdPrintf("0.2");
    }
    for (const std::int32_t x : {122, 284}) {
      SetTextPosition(x, 135);
      LcdPrintf("3.7");
    }
    TextAt(kTextKhz, 75, 135);
    TextAt(kTextKhz, 235, 135);
    SelectLcdFont(kFontNormal);
    TextAt(kTextCursorLabel, 102, 150);
    TextAt(kTextKhz, 195, 150);
    TextAt(kTextDb, 90, 165);
    TextAt(kTextMs, 280, 165);
    SetTextPosition(155, 182);
    DrawTextIdRight(kTextInputL1Label);
    DrawImpedanceValue(162, 182, ImpedanceIndex);
    TextAt(kTextOhm, 193, 182);
    if (!StoredView) {
      if (HasUserImpedance()) DrawSoftKeyLabel(4, kTextZKey);
      if (!hasValue_) CentredAt(kTextPressStart, 160, kPromptRow);
    }
    previousCursor_ = -1;
    Curves();
  }

  void Curves() {
    if (hasValue_ && !StoredView) DrawSoftKeyLabel(1, kTextSaveKey);
    ClearLayer(kPlane2);
    if (!StoredView && !hasValue_) {
      // Before a result exists the values are blanked, so none of an earlier test remain.
      ClearGroupDelayValues();
    } else {
      if (!StoredView) ClearLine(kPromptRow);
      DrawSoftKeyLabel(2, kTextListLossKey);
      DrawSoftKeyLabel(3, kTextListDelayKey);
      // DrawPlane is global, so it is saved and put back around the drawing.
      const std::int32_t plane = DrawPlane;
      DrawPlane = kPlane2;
      DrawCurve(29, 0, LossY);
      DrawCurve(191, kDelayFirst, DelayY);
      DrawPlane = plane;
    }
    previousCursor_ = -1;
    Cursor();
  }

  void Cursor() {
    // HandleKey moves the cursor without checking, and the range 0 to 35 is restored here: a step
    // right from 35 stays at 35.
    cursor_ = cursor_ < 0 ? 0 : cursor_ > kPoints - 1 ? kPoints - 1 : cursor_;
    const std::int32_t plane = DrawPlane;
    // The cursor has a plane of its own, apart from the curves on plane 2, so erasing the old
    // lines leaves the curves intact. Its x is the middle pixel of a point's 3-pixel step: point 0
    // covers 29 to 31 and the line stands at 30.
    DrawPlane = kPlane1;
    if (previousCursor_ >= 0) {
      DrawVLine(30 + 3 * previousCursor_, 27, 103, 0);
      DrawVLine(192 + 3 * previousCursor_, 27, 103, 0);
    }
    DrawVLine(30 + 3 * cursor_, 27, 103, 1);
    DrawVLine(192 + 3 * cursor_, 27, 103, 1);
    DrawPlane = plane;
    previousCursor_ = cursor_;
    // Each value field ends where its unit begins: "kHz" at x 195, "dB" at
    // 90, "ms" at 280.
    FillBox(165, 150, 195 - 165, CurrentFont.height, 0);
    SetTextPosition(165, 150);
    LcdPrintf("%3.1f", (cursor_ + 2) * 0.1);
    FillBox(40, 165, 90 - 40, CurrentFont.height, 0);
    FillBox(230, 165, 280 - 230, CurrentFont.height, 0);
    // Both value fields have been emptied by now, so without a result they stay blank.
    if (!hasValue_) return;
    SetTextPosition(40, 165);
    LcdPrintf("%7.1f", SingleValues[cursor_] * 0.01);
    SetTextPosition(230, 165);
    LcdPrintf("%7.3f", SingleValues[kDelayFirst + cursor_] * 0.001);
  }

  void HandleKey() {
    const std::uint8_t key = CurrentKey;
    const bool live = !StoredView;
    if (key == kKeyF1 && hasValue_ && live) {
      // Measuring ends before the save, so the values stay fixed while they are stored.
      DspStop();
      measuring_ = false;
      SaveSingleResult();
      Screen();
    } else if ((key == kKeyF2 || key == kKeyF3) && hasValue_) {
      ShowCurveList(key == kKeyF3);
      Screen();
    } else if (key == kKeyF4 && live && HasUserImpedance()) {
      SelectImpedance(162, 182, 4, ImpedanceChoiceMax, true);
      measuring_ = false;
      DspStop();
      SetUp();
      Screen();
    } else if (key == kKeyStartStop && live) {
      measuring_ = !measuring_;
      if (measuring_) {
        // Dropping the old result makes Screen blank the values and show the prompt until new ones
        // arrive. Stopping leaves hasValue_ alone, so the last curves remain.
        hasValue_ = false;
        DspCommandBlock.command = kDspGroupDelayAlt;
        DspSendCommand(true);
      } else {
        DspStop();
      }
      Screen();
    } else if (key == kKeyLeft || key == kKeyLeftLong) {
      --cursor_;
      Cursor();
    } else if (key == kKeyRight || key == kKeyRightLong) {
      ++cursor_;
      Cursor();
    }
  }

  bool hasValue_ = false;
  bool measuring_ = false;
  std::int32_t cursor_ = 0;
  std::int32_t previousCursor_ = -1;
};

}  // namespace

void RunGroupDelay() {
  if (!StoredView) {
    ClearThreePlanes();
    CentredAt(kTextGroupDelayMeasurement, 160, 20);
    CentredAt(kTextSelectFunction, 160, 65);
    TextAt(kTextF2Transmitter, 100, 100);
    TextAt(kTextF5Receiver, 100, 120);
    DrawSoftKeyLabel(2, kTextTxKey);
    DrawSoftKeyLabel(5, kTextRxKey);
    const std::uint8_t key = WaitForKeys({kKeyF2, kKeyF5});
    if (key == kKeyF2) Transmitter();
    // Only F5 goes on to the receiver; after Transmitter returns, key is still F2 and the function
    // ends here.
    if (key != kKeyF5) return;
  }
  Receiver().Run();
}

// Relies on StoredView being set before the call; that is what skips the choice between
// transmitter and receiver.
void ShowStoredGroupDelay() { RunGroupDelay(); }

}  // namespace firmware
