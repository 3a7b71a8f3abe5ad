// Shared set-up of the bridge window tests: a clean pipeline with the
// bridge opener connected, an MDI main window to hold the result windows,
// recorded shell calls, and bridge records built field by field.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "common/lang_text.h"
#include "gui/gui.h"
#include "transfer/decode/bridge_body.h"
#include "transfer/decode/eng_value_text.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/bridge_result_opener.h"
#include "transfer/views/res_bridge_form.h"
#include "transfer/views/tests/view_test_frame.h"

namespace transfer {

struct ViewCalls {
  std::vector<ErrorCode> errors;
  std::vector<int> busyStates;
  std::vector<int> shownStates;  // shown without letting messages run
  int updateCommands = 0;
  int asked = 0;
  int keepOpen = 0;  // the answer of AskSaveModified
  std::vector<std::string> comments;
};
inline ViewCalls viewCalls;

class BridgeViewTest : public ::testing::Test, public ViewTestFrame {
 public:
  void SetUp() override {
    BeginViewTest();
    ResetResultDispatch();
    InitBridgeViews();
    viewCalls = ViewCalls{};
    Shell.ReportError = [](ErrorCode code) { viewCalls.errors.push_back(code); };
    Shell.SetBusyState = [](int state) { viewCalls.busyStates.push_back(state); };
    Shell.ShowBusyState = [](int state) { viewCalls.shownStates.push_back(state); };
    Shell.UpdateCommands = [] { ++viewCalls.updateCommands; };
    ViewHooks.AskSaveModified = [](uint32_t) {
      ++viewCalls.asked;
      return viewCalls.keepOpen;
    };
    ViewHooks.ShowComment = [](const char* comment) { viewCalls.comments.emplace_back(comment); };
    MainWindow();
  }

  void TearDown() override {
    // The windows go as at program exit: freed without questions.
    ExitingFlag = 1;
    for (int i = 0; i < BridgeSlots.Count(); ++i) {
      if (auto* form = dynamic_cast<TResBridgeForm*>(BridgeSlots.At(i)->ResultWindow)) form->Close();
    }
    EndViewTest();
    InitEngPrefixTable();
  }

  // CurrentRecord as a fetched bridge (4) or DMM (2) record of kind and sub
  // code, with its directory texts and the file mark of its family.
  static void NewRecord(uint8_t kind, uint8_t subCode, ResultFamily family = ResultFamily::Bridge) {
    CurrentRecord.fill(0);
    CurrentRecord[rec::kFamily] = static_cast<uint8_t>(family);
    CurrentRecord[rec::kKind] = 6;
    CurrentRecord[rec::kResultKind] = kind;
    Text(rec::kEntryObject, "Pair 17");
    Text(rec::kEntryOperator, "Smith");
    common::WriteU32BE(&CurrentRecord[rec::kEntryDateTime], 86400 * 3 + 3600 * 14 + 60 * 5 + 9);
    Text(rec::kRemark, "dry day");
    Text(rec::kComment, "joint box 4");
    Body()[bridge_body::kResultKind] = kind;
    Body()[bridge_body::kSubCode] = subCode;
  }
  static uint8_t* Body() { return &CurrentRecord[rec::kBody]; }
  static void Text(size_t offset, const char* text) { memcpy(&CurrentRecord[offset], text, strlen(text)); }
  static void Value(int i, float v) { common::WriteF32BE(Body() + bridge_body::kValues + 4 * i, v); }
  static void MarkBits(uint8_t bits) { Body()[bridge_body::kMarkBits] = bits; }
  static void CablePerMetre(float r) {
    common::WriteF32BE(Body() + bridge_body::kCable + cable_record::kResistancePerMetre, r);
  }
  static void CableName(const char* name) {
    memcpy(Body() + bridge_body::kCable + cable_record::kName, name, strlen(name));
  }

  // Opens CurrentRecord as the program does and gives the new window.
  static TResBridgeForm* Open() {
    OpenResultRecord();
    BridgeResultSlot* slot = ActiveBridge();
    return slot ? dynamic_cast<TResBridgeForm*>(slot->ResultWindow) : nullptr;
  }

  static std::vector<int> VisibleLabels(TResBridgeForm& form) {
    std::vector<int> shown;
    for (int k = 0; k < kBridgeRowLabels; ++k) {
      if (form.RowLabel(k).Visible()) shown.push_back(k);
    }
    return shown;
  }
  static std::vector<int> VisibleValues(TResBridgeForm& form) {
    std::vector<int> shown;
    for (int k = 0; k < kBridgeRowValues; ++k) {
      if (form.RowValue(k).Visible()) shown.push_back(k);
    }
    return shown;
  }

  // Everything the window shows, in one text, for comparing two windows.
  static std::string Shown(TResBridgeForm& form) {
    std::string s = form.Caption() + "|" + form.Edit1.Text() + "|" + form.Edit2.Text() + "|" + form.Edit3.Text() +
                    "|" + form.Edit4.Text() + "|" + form.Edit5.Text() + "|";
    auto place = [&s](const gui::Control& c) {
      s += std::to_string(c.Visible()) + "@" + std::to_string(c.Left()) + "," + std::to_string(c.Top()) + ";";
    };
    for (int k = 0; k < kBridgeRowLabels; ++k) {
      s += form.RowLabel(k).Caption();
      place(form.RowLabel(k));
    }
    for (int k = 0; k < kBridgeRowValues; ++k) {
      s += form.RowValue(k).Text();
      place(form.RowValue(k));
    }
    s += form.StaticText50.Caption();
    place(form.StaticText50);
    place(form.ResultPanel);
    s += std::to_string(form.ResultPanel.Width()) + "x" + std::to_string(form.ResultPanel.Height());
    return s;
  }
};

}  // namespace transfer
