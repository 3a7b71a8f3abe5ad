/*
 * Puts a record into CurrentRecord, opens it through the dispatcher with the real decoder and a
 * fake window, and compares the calls that window received, in order, with a fixed list. Input and
 * result both travel through globals: the record in CurrentRecord, the decoded slot in SingleSlots
 * and the open state in SingleResultsOpen. This state outlives a case, so the slots and the call
 * log are cleared before the next record is opened.
 */
#include "transfer/decode/single_result_open.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/common_init.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/decode/tests/single_record.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {
namespace {

namespace sb = single_body;

// What the opener asked of its window, in order.
struct FakeView : SingleResultView {
  void Close() override {}
  void ShowSingleResult() override {
    const SingleResultSlot* slot = ActiveSingle();
    Calls.push_back(std::string("show ") + slot->TestName + slot->ModeText);
  }
  void SetHeaderEdits(const ResultHeaderTexts& header) override {
    Calls.push_back(std::string("header ") + header.ObjectText);
    ActiveSingle()->ModifiedFlag = 1;  // as filling the remark edit does
  }
  void CompleteOpening() override { Calls.push_back("opened"); }
  std::vector<std::string> Calls;
};
FakeView view;

class SingleResultOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::InitCommon();
    InitResultRecord();
    ClearSlots();
    ResetShellHooks();
    ResetResultDispatch();
    ResetSingleViews();
    RegisterSingleDecoder(PrepareSingleResult);
    // The factory hands back the one static view, so its Calls carry over from earlier openings
    // unless they are cleared.
    RegisterSingleView(SingleWindowKind::Sweep, [](SingleResultSlot&) -> SingleResultView* { return &view; });
    view.Calls.clear();
  }
  void TearDown() override { ClearSlots(); }
};

TEST_F(SingleResultOpenTest, SpectraCarryTheirDetectorInTheModeText) {
  struct Case {
    uint8_t code, detector;
    const char* shown;
  };
  for (const Case& c : {Case{26, 1, "show Noise spectrum (Mode: Peak)"},
                        Case{24, 2, "show Spectrum analyzer (Mode: Average)"},
                        Case{24, 3, "show Spectrum analyzer"}, Case{13, 0, "show Insertion loss"}}) {
    ClearSlots();
    view.Calls.clear();
    SingleRecord record(c.code);
    record.Byte(sb::kDetectorMode, c.detector);
    // Six characters are copied without a terminator; the zeroed record supplies the NUL behind
    // them.
    memcpy(&record.Bytes[rec::kEntryObject], "Pair 9", 6);
    CurrentRecord = record.Bytes;
    OpenResultRecord();
    ASSERT_EQ(SingleSlots.Count(), 1);
    const SingleResultSlot& slot = *SingleSlots.At(0);
    EXPECT_EQ(view.Calls, (std::vector<std::string>{c.shown, "header Pair 9", "opened"}));
    EXPECT_EQ(slot.SweepWindow, &view);
    // SetHeaderEdits raised this flag during the opening, so 0 means the opener clears it after
    // that call.
    EXPECT_EQ(slot.ModifiedFlag, 0u) << "a freshly opened result is unmodified";
    EXPECT_EQ(SingleResultsOpen, 1u);
  }
}

}  // namespace
}  // namespace transfer
