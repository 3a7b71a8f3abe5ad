/*
 * Exercises the slot pools that hold opened results: reserving, committing, undoing, freeing and
 * finding by window. A reservation takes its pool from the family byte of CurrentRecord and leaves
 * its index in the pool's New...Slot variable; the window is stored there, and the commit then
 * ends the reservation. The Active... indices name the current slot or graph, with -1 for none,
 * and must not outlive what they point at. Pools, indices and shell hooks are global, so the
 * fixture resets them around each test.
 */
#include "transfer/store/result_slots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transfer/store/shell_hooks.h"
#include "transfer/store/tests/fake_window.h"

namespace transfer {
namespace {

// The hooks set in SetUp capture nothing and record into these two globals, which SetUp empties so
// that no test sees the calls of another.
std::vector<ErrorCode> errors;
int commandUpdates = 0;

class ResultSlotsTest : public ::testing::Test {
 protected:
  // ResetShellHooks has to come before the two hooks are assigned, or it would take them away
  // again.
  void SetUp() override {
    InitResultRecord();
    ClearSlots();
    ResetShellHooks();
    errors.clear();
    commandUpdates = 0;
    Shell.ReportError = [](ErrorCode code) { errors.push_back(code); };
    Shell.UpdateCommands = [] { ++commandUpdates; };
  }
  // The fake windows are locals of the test body and are gone by now, so no slot may keep a
  // pointer to them into the next test.
  void TearDown() override { ClearSlots(); }

  // A result of the family of CurrentRecord as the dispatcher leaves it:
  // reserved, committed and shown in a window.
  bool OpenWith(ResultFamily family, ResultWindow* window) {
    // The family must be in the record first, since both the reservation and the commit read it
    // from there. A refused reservation returns before any slot is touched.
    CurrentRecord[rec::kFamily] = static_cast<uint8_t>(family);
    if (!TryAllocSlotForFamily()) return false;
    // The window goes in between reservation and commit, while the New...Slot index still names
    // the slot. Single and Dmm fall to the default and ignore the argument, so tests of those
    // families set windows themselves or pass null.
    switch (family) {
      case ResultFamily::Auto: AutoSlots.At(NewAutoSlot)->Window = window; break;
      case ResultFamily::Tdr: TdrSlots.At(NewTdrSlot)->ResultWindow = window; break;
      case ResultFamily::Bridge: BridgeSlots.At(NewBridgeSlot)->ResultWindow = window; break;
      default: break;
    }
    CommitNewSlotForFamily();
    return true;
  }

  // Gives free places, then pool size: three TDR results with one freed again read "8 / 10".
  std::string FreeText(SlotPoolKind pool) {
    char text[16];
    FormatFreeCount(pool, text, sizeof text);
    return text;
  }
};

TEST_F(ResultSlotsTest, FullPoolsAreRefusedWithTheirErrorAndKeepTheirCount) {
  struct Case {
    ResultFamily family;
    SlotPoolKind pool;
    int size;
    ErrorCode error;
  };
  // Dmm results have no pool of their own here; they fill the bridge pool, which takes 20 where
  // the others take 10.
  for (const Case& c : {Case{ResultFamily::Auto, SlotPoolKind::Auto, 10, kErrorTooManyAuto},
                        Case{ResultFamily::Tdr, SlotPoolKind::Tdr, 10, kErrorTooManyTdr},
                        Case{ResultFamily::Single, SlotPoolKind::Single, 10, kErrorTooManySingle},
                        Case{ResultFamily::Dmm, SlotPoolKind::Bridge, 20, kErrorTooManyBridge}}) {
    ClearSlots();
    errors.clear();
    for (int i = 0; i < c.size; ++i) ASSERT_TRUE(OpenWith(c.family, nullptr));
    EXPECT_TRUE(errors.empty());
    // The attempt after the last place must fail, report exactly one error and leave the count at,
    // say, "0 / 10".
    EXPECT_FALSE(OpenWith(c.family, nullptr));
    EXPECT_EQ(errors, std::vector<ErrorCode>{c.error});
    EXPECT_EQ(FreeText(c.pool), "0 / " + std::to_string(c.size));
  }
}

TEST_F(ResultSlotsTest, FreeingCompactsThePoolAndClearsTheCurrentIndex) {
  FakeWindow w[3];
  for (auto& window : w) ASSERT_TRUE(OpenWith(ResultFamily::Tdr, &window));
  // Index 2 is the last of three slots. Once slot 0 goes, the others move down to 0 and 1, so a
  // kept 2 would point past the end; the index is therefore cleared.
  ActiveTdrSlot = 2;
  FreeTdrSlot(0);
  EXPECT_EQ(TdrSlots.Count(), 2);
  EXPECT_EQ(TdrSlots.At(0)->ResultWindow, &w[1]);
  EXPECT_EQ(TdrSlots.At(1)->ResultWindow, &w[2]);
  EXPECT_EQ(ActiveTdrSlot, -1);
  EXPECT_EQ(FreeText(SlotPoolKind::Tdr), "8 / 10");
  EXPECT_EQ(FreeText(SlotPoolKind::Auto), "10 / 10");
}

TEST_F(ResultSlotsTest, EmptyingAPoolClearsItsOpenFlag) {
  FakeWindow w;
  ASSERT_TRUE(OpenWith(ResultFamily::Bridge, &w));
  // OpenWith does not set this flag, so the test sets it by hand. Freeing the only slot must drop
  // it and update the commands once.
  BridgeResultsOpen = 1;
  FreeBridgeSlot(0);
  EXPECT_EQ(BridgeResultsOpen, 0u);
  EXPECT_EQ(commandUpdates, 1);
}

TEST_F(ResultSlotsTest, ACancelledGetLeavesTheOpenedResultAlive) {
  FakeWindow shown;
  CurrentRecord[rec::kFamily] = 0;
  ASSERT_TRUE(OpenWith(ResultFamily::Auto, &shown));
  ActiveAutoSlot = 0;

  // The get command learns that the pool has room, and a failing transfer
  // undoes again: neither may touch the open result.
  ASSERT_TRUE(TryAllocSlotForFamily());
  // The first call undoes the reservation just made. The second finds none left and must do
  // nothing, rather than take the committed slot 0 with its window.
  FreeNewSlotForFamily();
  FreeNewSlotForFamily();
  EXPECT_EQ(AutoSlots.Count(), 1);
  EXPECT_EQ(AutoSlots.At(0)->Window, &shown);
  EXPECT_EQ(shown.closed, 0);
  EXPECT_EQ(ActiveAutoSlot, 0);
  EXPECT_EQ(FreeText(SlotPoolKind::Auto), "9 / 10");
}

TEST_F(ResultSlotsTest, UndoSparesAReservationThatAlreadyHasAWindow) {
  FakeWindow w;
  CurrentRecord[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Single);
  ASSERT_TRUE(TryAllocSlotForFamily());
  SingleResultSlot* slot = SingleSlots.At(NewSingleSlot);
  slot->SingleTestCode = 13;
  // The slot is reserved but not committed. A window stored in it marks it as in use, so the undo
  // has to leave it in the pool.
  slot->SweepWindow = &w;
  FreeNewSlotForFamily();
  EXPECT_EQ(SingleSlots.Count(), 1);
}

TEST_F(ResultSlotsTest, FreeingClosesTheGraphWindowsFirst) {
  FakeWindow result, graphs[2];
  ASSERT_TRUE(OpenWith(ResultFamily::Auto, &result));
  AutoResultSlot* slot = AutoSlots.At(0);
  slot->GraphRequests[3].Window = &graphs[0];
  slot->GraphRequests[19].Window = &graphs[1];
  ActiveGraphRequest = 3;
  // A graph window that closes makes its request current, as its handler does.
  graphs[0].onClose = [&] { FindAutoGraphByWindow(&graphs[0]); };
  FreeAutoSlot(0);
  EXPECT_EQ(graphs[0].closed, 1);
  EXPECT_EQ(graphs[1].closed, 1);
  // Freeing a slot closes its graph windows but leaves the result window itself open.
  EXPECT_EQ(result.closed, 0);
  EXPECT_EQ(ActiveGraphRequest, -1);
  EXPECT_EQ(AutoSlots.Count(), 0);

  ASSERT_TRUE(OpenWith(ResultFamily::Auto, &result));
  AutoSlots.At(0)->GraphRequests[0].Window = &graphs[0];
  // With false as second argument the graph windows are left alone, so the count of closings stays
  // at the 1 from the first half.
  FreeAutoSlot(0, false);
  EXPECT_EQ(graphs[0].closed, 1);
}

TEST_F(ResultSlotsTest, FreeAllSlotsClosesTheSingleTestGraphsOfEachKind) {
  FakeWindow sweep, group[2], breaks[6];
  CurrentRecord[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Single);
  // The test code decides which graphs a slot owns: 13 has one sweep graph, 27 two group graphs
  // and 28 six break graphs. The slots land at indices 0, 1 and 2 in that order.
  for (uint8_t code : {13, 27, 28}) {
    ASSERT_TRUE(TryAllocSlotForFamily());
    SingleResultSlot* slot = SingleSlots.At(NewSingleSlot);
    slot->SingleTestCode = code;
    CommitNewSlotForFamily();
  }
  SingleSlots.At(0)->SweepGraph.Window = &sweep;
  for (int k = 0; k < 2; ++k) SingleSlots.At(1)->GroupGraphs[k].Window = &group[k];
  for (int k = 0; k < 6; ++k) SingleSlots.At(2)->BreakGraphs[k].Window = &breaks[k];

  // Finding a graph sets two indices, the slot that owns it and its place within that slot.
  FindSingleGraphByWindow(&breaks[4]);
  EXPECT_EQ(ActiveSingleSlot, 2);
  EXPECT_EQ(ActiveBreakGraph, 4);

  FreeAllSlots();
  EXPECT_EQ(sweep.closed, 1);
  for (auto& g : group) EXPECT_EQ(g.closed, 1);
  for (auto& b : breaks) EXPECT_EQ(b.closed, 1);
  EXPECT_EQ(SingleSlots.Count(), 0);
  EXPECT_EQ(ActiveSingleSlot, -1);
  EXPECT_EQ(ActiveBreakGraph, -1);
}

TEST_F(ResultSlotsTest, FindByWindowSetsTheCurrentSlotOnlyOnAMatch) {
  FakeWindow a, b, stranger;
  ASSERT_TRUE(OpenWith(ResultFamily::Auto, &a));
  ASSERT_TRUE(OpenWith(ResultFamily::Auto, &b));
  ActiveGraphRequest = 5;
  // A match also clears the graph index, because request 5 belonged to whatever slot was current
  // before. A stranger or a null window changes nothing.
  FindAutoSlotByWindow(&b);
  EXPECT_EQ(ActiveAutoSlot, 1);
  EXPECT_EQ(ActiveGraphRequest, -1);
  FindAutoSlotByWindow(&stranger);
  EXPECT_EQ(ActiveAutoSlot, 1);
  FindAutoSlotByWindow(nullptr);
  EXPECT_EQ(ActiveAutoSlot, 1);

  ASSERT_TRUE(OpenWith(ResultFamily::Bridge, &a));
  FindBridgeSlotByWindow(&a);
  EXPECT_EQ(ActiveBridgeSlot, 0);
}

TEST_F(ResultSlotsTest, UnknownFamilyReservesNothingSilently) {
  CurrentRecord[rec::kFamily] = 5;
  EXPECT_FALSE(TryAllocSlotForFamily());
  EXPECT_TRUE(errors.empty());
  // Undoing after a refused reservation must be harmless too, even for a family value without a
  // pool.
  FreeNewSlotForFamily();
}

TEST_F(ResultSlotsTest, DiscardLastAutoSlotClearsTheTypeAndKeepsGraphWindows) {
  FakeWindow graph;
  CurrentRecord[rec::kKind] = static_cast<uint8_t>(AutoTestType::Uk40);
  ASSERT_TRUE(OpenWith(ResultFamily::Auto, nullptr));
  ASSERT_TRUE(OpenWith(ResultFamily::Auto, nullptr));
  AutoSlots.At(1)->GraphRequests[0].Window = &graph;
  // Unlike FreeAutoSlot, this drops the slot without closing its graph windows, and it takes the
  // test type out of CurrentRecord as well.
  DiscardLastAutoSlot();
  EXPECT_EQ(AutoTypeOf(CurrentRecord), AutoTestType::None);
  EXPECT_EQ(AutoSlots.Count(), 1);
  EXPECT_EQ(graph.closed, 0);
}

}  // namespace
}  // namespace transfer
