// Shared set-up of the TDR window tests: a clean pipeline with the TDR
// opener and the comparison dialog connected, an MDI main window to hold
// the trace windows, an error reporter that ends a waiting comparison as
// the shell's message box does, and TDR records built field by field.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "common/lang_text.h"
#include "common/settings_values.h"
#include "gui/gui.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/decode/tdr_result.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/gr_tdr_form.h"
#include "transfer/views/spec_tdr_form.h"
#include "transfer/views/tdr_result_opener.h"
#include "transfer/views/tests/view_test_frame.h"

namespace transfer {

struct TdrCalls {
  std::vector<ErrorCode> errors;
  std::vector<int> busyStates;
  std::vector<int> shownStates;  // shown without letting messages run
  int disableCommands = 0;
  int updateCommands = 0;
  int curtains = 0;
  std::vector<gui::Bitmap> printed;  // window images handed to the report
};
inline TdrCalls tdrCalls;

// Distinct colours, so that every line of the window can be told apart.
inline constexpr gui::Color kResult1Color = 0x0000FF;
inline constexpr gui::Color kResult2Color = 0xFF0000;
inline constexpr gui::Color kResult3Color = 0x00A000;
inline constexpr gui::Color kCursorColor = 0x000000;
inline constexpr gui::Color kMarkerColor = 0x00C0C0;

class TdrViewTest : public ::testing::Test, public ViewTestFrame {
 public:
  static constexpr float kFactor = 0.67f;
  static constexpr int kMaxShowings = 20;
  // The kind byte by which result files tell the TDR and bridge layouts.
  static constexpr uint8_t kTdrFileMark = 5;
  static constexpr uint8_t kBridgeFileMark = 6;

  void SetUp() override {
    BeginViewTest();
    ResetResultDispatch();
    ResetNeighbourServices();
    InitTdrViews();
    tdrCalls = TdrCalls{};
    common::PortChoice = 1;
    common::GraphLineMode = 0;
    common::EconomyMode = 1;
    common::GraphColors[common::kTdrResult1Color] = kResult1Color;
    common::GraphColors[common::kTdrResult2Color] = kResult2Color;
    common::GraphColors[common::kTdrResult3Color] = kResult3Color;
    common::GraphColors[common::kTdrCursorColor] = kCursorColor;
    common::GraphColors[common::kTdrMarkerColor] = kMarkerColor;
    Shell.ReportError = [](ErrorCode code) {
      tdrCalls.errors.push_back(code);
      // After its message box the reporter ends a waiting comparison.
      if (TdrComparisonPending()) CallService(Services.RestoreCurrentRecord, 0);
    };
    Shell.SetBusyState = [](int state) { tdrCalls.busyStates.push_back(state); };
    Shell.ShowBusyState = [](int state) { tdrCalls.shownStates.push_back(state); };
    Shell.UpdateCommands = [] { ++tdrCalls.updateCommands; };
    ViewHooks.DisableCommands = [] { ++tdrCalls.disableCommands; };
    ViewHooks.ShowCurtain = [](int) {
      // The comparison loop shows its dialog until it answers 1; a test
      // whose steps run out would keep it going for ever.
      if (++tdrCalls.curtains > kMaxShowings) {
        ADD_FAILURE() << "the comparison dialog never ended";
        gui::test::AnswerModal(Cancel);
      }
    };
    ViewHooks.OutputWindowImage = [](gui::Form* window) {
      tdrCalls.printed.emplace_back();
      window->WindowImage(tdrCalls.printed.back());
    };
    MainWindow();
  }

  void TearDown() override {
    // The windows go as at program exit: freed without questions.
    ExitingFlag = 1;
    for (int i = 0; i < TdrSlots.Count(); ++i) {
      if (auto* form = dynamic_cast<TGrTdrForm*>(TdrSlots.At(i)->ResultWindow)) form->Close();
    }
    EndViewTest();
    common::SetDefaultColors();
  }

  // CurrentRecord as a fetched TDR record: kind 30 (TDR), 31 (LT) or 32
  // (XTALK), its mode, range, pulse and gain bytes, the velocity factor and
  // the first trace, sample i given by trace(i).
  static void NewRecord(uint8_t kind, uint8_t mode, uint8_t range, const std::function<int(int)>& trace,
                        float factor = kFactor) {
    CurrentRecord.fill(0);
    CurrentRecord[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Tdr);
    CurrentRecord[rec::kKind] = kTdrFileMark;
    CurrentRecord[rec::kResultKind] = kind;
    memcpy(&CurrentRecord[rec::kSoftwareVersion], "5.10", 4);
    Text(rec::kEntryObject, "Pair 3");
    Text(rec::kEntryOperator, "Jones");
    common::WriteU32BE(&CurrentRecord[rec::kEntryDateTime], 86400 * 40 + 3600 * 9 + 60 * 30);
    uint8_t* body = Body();
    body[tdr_body::kMode] = mode;
    body[tdr_body::kPulseCode] = 3;
    body[tdr_body::kRangeCode] = range;
    body[tdr_body::kGainStep] = 12;
    common::WriteF32BE(body + tdr_body::kVelocityFactor, factor);
    for (int i = 0; i < kTdrPoints; ++i) {
      common::WriteU16BE(body + tdr_body::kTrace1 + 2 * i, static_cast<uint16_t>(static_cast<int16_t>(trace(i))));
    }
  }
  static uint8_t* Body() { return &CurrentRecord[rec::kBody]; }
  static void Text(size_t offset, const char* text) { memcpy(&CurrentRecord[offset], text, strlen(text)); }

  // Opens CurrentRecord as the program does and gives the new window.
  static TGrTdrForm* Open() {
    const int before = TdrSlots.Count();
    OpenResultRecord();
    if (TdrSlots.Count() == before) return nullptr;
    return dynamic_cast<TGrTdrForm*>(TdrSlots.At(TdrSlots.Count() - 1)->ResultWindow);
  }

  // A plain TDR trace over 1 km whose samples rise with their index.
  static TGrTdrForm* OpenRamp() {
    NewRecord(30, 0, 3, [](int i) { return i; });
    return Open();
  }

  static TdrResultSlot& SlotOf(const TGrTdrForm& form) {
    for (int i = 0; i < TdrSlots.Count(); ++i) {
      if (TdrSlots.At(i)->ResultWindow == &form) return *TdrSlots.At(i);
    }
    ADD_FAILURE() << "the window has no slot";
    return *TdrSlots.At(0);
  }

  // The view of the trace the window shows: first point and count.
  static std::pair<int, int> View(const TGrTdrForm& form) {
    const TdrGraphBlock& g = SlotOf(form).GraphBlock;
    return {g.FirstIndex, g.PointCount};
  }

  static void Zoom(TGrTdrForm& form, int level) {
    form.UpDown.SetPosition(level);
    form.UpDownClick();
  }

  // Runs the comparison loop of the window with these steps for its
  // dialog; a step left over would make the loop show it for ever, so the
  // last one must end it with Cancel.
  static void RunSpecialMode(TGrTdrForm& form, std::vector<std::function<void(gui::Form&)>> steps) {
    for (auto& step : steps) gui::test::AnswerModal(step);
    form.SpecButtonClick();
  }
  static void Cancel(gui::Form&) { SpecTdrForm->CancelButton.Click(); }
};

}  // namespace transfer
