/*
 * Sends records of the different families through OpenResultRecord and checks which slot, window,
 * error and busy state result. The test puts a record into the global CurrentRecord and registers
 * a decoder; the dispatcher allocates a slot, calls the decoder, and the decoder opens a window on
 * the active slot. Fake views and replaced shell hooks write what happens into the variables
 * below. Slots, hooks and decoders are global too, so the fixture resets them all before each
 * test.
 */
#include "transfer/decode/result_dispatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/bounded_text.h"
#include "transfer/decode/auto_result_types.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {
namespace {

// The hooks and decoders are free functions or lambdas without captures, so they leave their
// traces in these variables.
std::vector<ErrorCode> errors;
std::vector<int> busyStates;
int curtainHidden = 0;
int decoderCalls = 0;
int traceTaken = 0;
int uk40Shown = 0;
bool comparisonWaiting = false;
bool windowCreation = true;
AutoTestType decodedType = AutoTestType::None;

// Stands in for a result window. Besides the latest text of each edit it keeps the order of the
// calls, because some tests depend on when the page is shown. Close only counts, since the views
// are static objects that no one may delete.
class FakeView : public AutoResultView {
 public:
  void Close() override { ++closed; }
  void ShowResultPage() override { order.push_back("page"); }
  void SetHeaderEdit(int edit, const char* text) override {
    edits[edit] = text;
    order.push_back("edit" + std::to_string(edit));
  }
  int closed = 0;
  std::map<int, std::string> edits;
  std::vector<std::string> order;
};

// One more than there are slots, so a window wrongly made for the refused eleventh result would
// still get a valid element.
FakeView views[kAutoSlotCount + 1];
int viewsMade = 0;

// Returning null plays the part of a window that could not be created.
AutoResultView* CreateView(AutoResultSlot&) { return windowCreation ? &views[viewsMade++] : nullptr; }

// Reads the type from the slot, not from CurrentRecord, so a test sees what a decoder sees. It
// ignores the outcome of opening the window and still returns true, so a failed window has to be
// cleaned up by the code that opens it.
bool OpeningDecoder() {
  ++decoderCalls;
  decodedType = AutoTypeOf(ActiveAuto()->Record);
  OpenAutoResultWindow({CreateView, HeaderEditSet::Standard, nullptr, nullptr});
  return true;
}

// Accepts the record without opening a window, for tests that only need to know whether decoding
// was reached.
bool CountingDecoder() {
  ++decoderCalls;
  return true;
}

bool RejectingDecoder() {
  ++decoderCalls;
  return false;
}

class ResultDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitResultRecord();
    ClearSlots();
    // Must come before the hooks are assigned below, or it would remove them again.
    ResetShellHooks();
    ResetResultDispatch();
    errors.clear();
    busyStates.clear();
    curtainHidden = decoderCalls = traceTaken = uk40Shown = viewsMade = 0;
    comparisonWaiting = false;
    windowCreation = true;
    for (auto& v : views) v = FakeView{};
    Shell.ReportError = [](ErrorCode code) { errors.push_back(code); };
    Shell.SetBusyState = [](int state) { busyStates.push_back(state); };
    Shell.HideCurtain = [] { ++curtainHidden; };
    TdrComparison.IsWaiting = [] { return comparisonWaiting; };
    TdrComparison.TakeTrace = [](const ResultRecord&) { ++traceTaken; };
  }
  // The slots point to the fake views, so they are emptied before another test reuses those.
  void TearDown() override { ClearSlots(); }

  // Sets only the two bytes the dispatcher chooses by; the rest keeps the defaults of
  // InitResultRecord.
  void Record(ResultFamily family, uint8_t kind) {
    CurrentRecord[rec::kFamily] = static_cast<uint8_t>(family);
    CurrentRecord[rec::kKind] = kind;
  }
};

TEST_F(ResultDispatcherTest, AnAutomaticResultOpensWithItsHeaderTexts) {
  RegisterAutoDecoder(AutoTestType::Adsl2, OpeningDecoder);
  Record(ResultFamily::Auto, 11);
  // The literal is split because the hex escape would otherwise swallow the digit 1. The byte 0x84
  // is shown as "d=", which makes "ADSL2+d=1".
  common::WriteFixedText(&CurrentRecord[rec::kAutoSystemName], 34, "ADSL2+\x84" "1");
  common::WriteFixedText(&CurrentRecord[rec::kAutoObject], 17, "LINE7");
  common::WriteFixedText(&CurrentRecord[rec::kRemark], rec::kRemarkSize, "remark");
  // The serial fills its field without a terminator, so it is compared with memcmp below.
  memset(&CurrentRecord[rec::kInstrument1Serial], 'S', 16);
  OpenResultRecord();

  ASSERT_EQ(AutoSlots.Count(), 1);
  EXPECT_EQ(ActiveAutoSlot, 0);
  // Once the window is open the slot no longer counts as new, so a later cancel cannot free it.
  EXPECT_EQ(NewAutoSlot, -1);
  const AutoResultSlot& slot = *ActiveAuto();
  EXPECT_EQ(slot.Window, &views[0]);
  EXPECT_EQ(slot.ModifiedFlag, 0u);
  EXPECT_EQ(AutoResultsOpen, 1u);
  EXPECT_STREQ(slot.Header.SystemText, "ADSL2+d=1");
  EXPECT_STREQ(slot.Header.RemarkText, "remark");
  EXPECT_EQ(memcmp(slot.Header.Instrument1Id, "SSSSSSSSSSSSSSSS", 16), 0);
  EXPECT_EQ(views[0].edits[1], "ADSL2+d=1");
  EXPECT_EQ(views[0].edits[3], "LINE7");
  EXPECT_EQ(views[0].edits[4], "remark");
  // The test sets no date, so this is the default of the initialised record.
  EXPECT_EQ(views[0].edits[6], "01.01.2000");
  // The page is shown before any header text is set; the quick test below does it the other way
  // round.
  EXPECT_EQ(views[0].order.front(), "page");
  EXPECT_EQ(busyStates, (std::vector<int>{kBusyWorking, kBusyIdle}));
  EXPECT_TRUE(errors.empty());

  // A get that is then cancelled or fails leaves this result alone.
  ASSERT_TRUE(TryAllocSlotForFamily());
  FreeNewSlotForFamily();
  // The second call finds no new slot and must not fall back on the active one, which holds the
  // open result.
  FreeNewSlotForFamily();
  EXPECT_EQ(AutoSlots.Count(), 1);
  EXPECT_EQ(views[0].closed, 0);
}

TEST_F(ResultDispatcherTest, Version501TypeZeroOpensAsUk) {
  RegisterAutoDecoder(AutoTestType::Uk, OpeningDecoder);
  Record(ResultFamily::Auto, 0);
  memcpy(&CurrentRecord[rec::kSoftwareVersion], "5.01b   ", 8);
  OpenResultRecord();
  // The decoder already sees the corrected type in the slot, and CurrentRecord agrees with it.
  EXPECT_EQ(decodedType, AutoTestType::Uk);
  EXPECT_EQ(AutoTypeOf(CurrentRecord), AutoTestType::Uk);
}

// An automatic kind the dispatcher knows but has no decoder for reports lack of memory, while an
// unknown kind or a decoder that returns false reports the result as not available.
TEST_F(ResultDispatcherTest, ResultsThatCannotBeShownLeaveNoSlot) {
  struct Case {
    ResultFamily family;
    uint8_t kind;
    ResultDecoder decoder;  // registered for the family when set
    ErrorCode error;
  };
  const Case cases[] = {
      {ResultFamily::Single, 13, nullptr, kErrorNoMemory},
      {ResultFamily::Tdr, 30, nullptr, kErrorNoMemory},
      {ResultFamily::Dmm, 60, nullptr, kErrorNoMemory},
      {ResultFamily::Auto, 1, nullptr, kErrorNoMemory},
      {ResultFamily::Auto, 5, nullptr, kErrorResultNotAvailable},
      {ResultFamily::Auto, 10, RejectingDecoder, kErrorResultNotAvailable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Errors and registered decoders would carry over from row to row, so the fixture is set up
    // anew for each.
    SetUp();
    if (c.decoder) RegisterAutoDecoder(static_cast<AutoTestType>(c.kind), c.decoder);
    Record(c.family, c.kind);
    OpenResultRecord();
    // Comparing the whole list also catches a second report of the same failure.
    EXPECT_EQ(errors, std::vector<ErrorCode>{c.error});
    EXPECT_EQ(AutoSlots.Count() + SingleSlots.Count() + TdrSlots.Count() + BridgeSlots.Count(), 0);
    EXPECT_EQ(busyStates.back(), kBusyIdle);
  }
}

TEST_F(ResultDispatcherTest, AWindowThatCannotBeCreatedFreesItsSlot) {
  RegisterAutoDecoder(AutoTestType::Dsl1, OpeningDecoder);
  windowCreation = false;
  Record(ResultFamily::Auto, 1);
  OpenResultRecord();
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorNoMemory});
  EXPECT_EQ(AutoSlots.Count(), 0);
  EXPECT_EQ(AutoResultsOpen, 0u);
}

TEST_F(ResultDispatcherTest, TheEleventhAutomaticResultIsRefused) {
  RegisterAutoDecoder(AutoTestType::Dsl1, OpeningDecoder);
  Record(ResultFamily::Auto, 1);
  for (int i = 0; i < kAutoSlotCount; ++i) OpenResultRecord();
  EXPECT_TRUE(errors.empty());
  OpenResultRecord();
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorTooManyAuto});
  EXPECT_EQ(AutoSlots.Count(), kAutoSlotCount);
  EXPECT_EQ(curtainHidden, 1);
  // The refused record never reaches the decoder, as its slot is requested first.
  EXPECT_EQ(decoderCalls, kAutoSlotCount);
}

TEST_F(ResultDispatcherTest, Uk40IsShownModallyAndKeepsNoSlot) {
  ShowUk40Result = [] { ++uk40Shown; };
  Record(ResultFamily::Auto, 16);
  OpenResultRecord();
  EXPECT_EQ(uk40Shown, 1);
  EXPECT_EQ(AutoSlots.Count(), 0);
  // The kind is taken out of the record after the display, so the record no longer names an
  // automatic result.
  EXPECT_EQ(AutoTypeOf(CurrentRecord), AutoTestType::None);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ResultDispatcherTest, TheWaitingComparisonTakesTdrRecordsOnly) {
  comparisonWaiting = true;
  RegisterTdrDecoder(CountingDecoder);
  Record(ResultFamily::Tdr, 30);
  OpenResultRecord();
  // The trace goes straight to the comparison; the registered decoder is not called and no slot is
  // used.
  EXPECT_EQ(traceTaken, 1);
  EXPECT_EQ(decoderCalls, 0);
  EXPECT_EQ(TdrSlots.Count(), 0);

  // The comparison is still waiting, so a record of another family is refused with its own error
  // instead of being opened as usual.
  Record(ResultFamily::Single, 13);
  OpenResultRecord();
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorNotTdrResult});
  EXPECT_EQ(SingleSlots.Count(), 0);
  EXPECT_EQ(busyStates.back(), kBusyIdle);
}

TEST_F(ResultDispatcherTest, OlderRecordsAreConvertedBeforeDecoding) {
  RegisterSingleDecoder(CountingDecoder);
  Record(ResultFamily::OldSingle, 4);
  // In the older layout the result kind is the first byte of the entry and the object text follows
  // it; conversion moves both to their current places.
  CurrentRecord[rec::kOldEntry] = 27;
  common::WriteFixedText(&CurrentRecord[rec::kOldEntry + 1], 17, "OLD");
  OpenResultRecord();
  ASSERT_EQ(SingleSlots.Count(), 1);
  const SingleResultSlot& slot = *ActiveSingle();
  EXPECT_EQ(slot.Record[rec::kResultKind], 27);
  // The family keeps its older value after the conversion, because the readers of raw values still
  // choose by it.
  EXPECT_EQ(slot.Record[rec::kFamily], static_cast<uint8_t>(ResultFamily::OldSingle));
  EXPECT_STREQ(slot.Header.ObjectText, "OLD");
  EXPECT_EQ(decoderCalls, 1);
}

TEST_F(ResultDispatcherTest, QuickTestShowsItsPageAfterTheValueEdits) {
  // Static, so that the lambda can reach it without a capture; the next line clears what an
  // earlier run left in it.
  static FakeView quick;
  quick = FakeView{};
  RegisterAutoDecoder(AutoTestType::Quick, [] {
    // The last function fills in the value edits. It runs after the header edits and before the
    // page is shown, so the page appears with all its texts in place.
    return OpenAutoResultWindow({[](AutoResultSlot&) -> AutoResultView* { return &quick; }, HeaderEditSet::Quick,
                                 nullptr, [](AutoResultSlot&, AutoResultView& v) { v.SetHeaderEdit(11, "value"); }});
  });
  Record(ResultFamily::Auto, 15);
  OpenResultRecord();
  EXPECT_EQ(quick.order, (std::vector<std::string>{"edit3", "edit4", "edit5", "edit6", "edit7", "edit11", "page"}));
}

}  // namespace
}  // namespace transfer
