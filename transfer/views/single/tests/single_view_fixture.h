// Shared set-up of the single-test window tests: a clean pipeline with the
// single-test views connected, an MDI main window to hold the result
// windows, recorded shell calls, and records built field by field.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "common/lang_text.h"
#include "gui/gui.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/decode/tests/single_record.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/single/res_one_form.h"
#include "transfer/views/single/single_result_views.h"
#include "transfer/views/tests/view_test_frame.h"

namespace transfer {

struct SingleViewCalls {
  std::vector<ErrorCode> errors;
  std::vector<uint32_t> askedFlags;  // the modified flag each question was about
  int keepOpen = 0;                  // the answer of AskSaveModified
  std::vector<std::string> comments;
  int updateCommands = 0;
};
inline SingleViewCalls singleCalls;

class SingleViewTest : public ::testing::Test, public ViewTestFrame {
 public:
  void SetUp() override {
    BeginViewTest();
    ResetResultDispatch();
    InitSingleViews();
    singleCalls = SingleViewCalls{};
    Shell.ReportError = [](ErrorCode code) { singleCalls.errors.push_back(code); };
    Shell.UpdateCommands = [] { ++singleCalls.updateCommands; };
    ViewHooks.AskSaveModified = [](uint32_t modified) {
      singleCalls.askedFlags.push_back(modified);
      return modified == 1 ? singleCalls.keepOpen : 0;
    };
    ViewHooks.ShowComment = [](const char* comment) { singleCalls.comments.emplace_back(comment); };
    MainWindow();
  }

  void TearDown() override {
    // The windows go as at program exit: freed without questions.
    ExitingFlag = 1;
    for (int i = 0; i < SingleSlots.Count(); ++i) {
      CloseSweepGraphWindow(i);
      CloseGroupGraphWindows(i);
      CloseBreakGraphWindows(i);
    }
    for (int i = 0; i < SingleSlots.Count(); ++i) {
      if (auto* form = dynamic_cast<gui::Form*>(SingleResultWindow(*SingleSlots.At(i)))) form->Close();
    }
    EndViewTest();
  }

  // A fetched single-test record of code with its directory texts.
  static SingleRecord Record(uint8_t code) {
    SingleRecord record(code);
    Text(record, rec::kEntryObject, "Pair 17");
    Text(record, rec::kEntryOperator, "Smith");
    record.Long(rec::kEntryDateTime, 86400 * 3 + 3600 * 14 + 60 * 5 + 9);
    Text(record, rec::kRemark, "dry day");
    Text(record, rec::kComment, "joint box 4");
    return record;
  }
  static void Text(SingleRecord& record, size_t offset, const char* text) {
    memcpy(&record.Bytes[offset], text, strlen(text));
  }

  // Insertion loss over 12 points 0.2 kHz apart: n dB at point n, point 3
  // at 90 dB above the axis.
  static SingleRecord SweepLossRecord() {
    SingleRecord r = Record(13);
    r.Word(rec::kMaxFrequency, 440).Word(single_body::kSweepStepCode, 0);
    for (int w = 1; w <= 12; ++w) r.Value(w, -100 * w);
    r.Value(3, -9000).Value(13, NoValue);
    return r;
  }

  // Four hours in rows of one minute, three rows elapsed: row 0 holds one
  // interruption of the first category, row 1 is invalid (overflowed
  // counts), row 2 holds none.
  static SingleRecord BreakRecord() {
    SingleRecord r = Record(28);
    r.Word(single_body::kBreakDuration, 240).Long(single_body::kBreakElapsed, 180 * 10000);
    r.Long(single_body::kBreakStartTime, 86400);
    r.Word(single_body::kBreakIntervalRecords + 0, 0x0001);
    r.Word(single_body::kBreakIntervalRecords + 6, 0x4000);
    return r;
  }

  // Three points of group delay: loss n dB and delay n ms at point n, the
  // delay of point 2 at 12 ms above the axis.
  static SingleRecord GroupDelayRecord() {
    SingleRecord r = Record(27);
    for (int i = 0; i < 3; ++i) r.Value(i, 100 * (i + 1)).Value(i + 40, 100 * (i + 1));
    r.Value(41, 12000).Value(3, NoValue).Value(43, NoValue);
    return r;
  }

  // Opens the record as the program does and gives the new window.
  template <typename Form = TResOneForm>
  static Form* Open(const SingleRecord& record) {
    CurrentRecord = record.Bytes;
    OpenResultRecord();
    SingleResultSlot* slot = ActiveSingle();
    return slot ? dynamic_cast<Form*>(SingleResultWindow(*slot)) : nullptr;
  }
};

}  // namespace transfer
