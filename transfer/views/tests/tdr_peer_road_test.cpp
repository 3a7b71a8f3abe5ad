// The comparison's get: while the dialog waits, hidden and modal, a TDR
// result fetched from the instrument peer over a pseudo-terminal goes into
// the ticked stored trace instead of a window of its own; one measured
// over another range is refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "tdr_view_fixture.h"
#include "transfer/protocol/directory_steps.h"
#include "transfer/protocol/tests/peer_link.h"
#include "transfer/shell/error_messages.h"
#include "transfer/store/result_names.h"

namespace transfer {
namespace {

using vkt_testing::PeerFamily;

class TdrPeerRoadTest : public TdrViewTest {
 public:
  void SetUp() override {
    TdrViewTest::SetUp();
    InitTransferProtocol();
    InitPortManager();
    InitResultNames();
    // As the shell's operations do after a good identify in the comparison:
    // no family question, the TDR directory at once, whose window gets the
    // first entry.
    ProtocolHooks.RequestChosenResult = [] {
      ASSERT_TRUE(TdrComparisonPending());
      CurrentRecord[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Tdr);
      TransferMode = kTransferGet;
      RequestDirectory();
    };
    ProtocolHooks.RunDirectoryWindow = [] { return GetSelectedEntry(0); };
    ViewHooks.GetResultFromInstrument = SendIdentifyForGet;
    link.peer.Memory(PeerFamily::Tdr).clear();
    ASSERT_TRUE(link.Open());
  }
  void TearDown() override {
    link.Close();
    TdrViewTest::TearDown();
  }

  // CurrentRecord as the instrument's first TDR entry.
  static void StoreInInstrument() {
    vkt_testing::PeerResult result = vkt_testing::InstrumentPeer::MakeResult(PeerFamily::Tdr, 30, "", 0, 1);
    std::copy_n(&CurrentRecord[rec::kEntry], result.entry.size(), result.entry.begin());
    std::copy_n(&CurrentRecord[rec::kBody], result.blocks[0].size(), result.blocks[0].begin());
    link.peer.Memory(PeerFamily::Tdr).push_back(result);
  }

  // The dialog's steps: Get other into Result 4, then the main window's
  // timer until the transfer has ended the showing.
  static void GetIntoResult4(gui::Form& f) {
    SpecTdrForm->GetOtherRadioButton.Click();
    SpecTdrForm->R24.Click();
    SpecTdrForm->OkButton.Click();
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(link.TickUntil([&f] { return f.ModalResult() != gui::mrNone; }));
    EXPECT_EQ(TransferMode, kTransferNone);
  }

  static inline PeerLink link;
};

TEST_F(TdrPeerRoadTest, FetchedTraceGoesIntoTheTickedStoredTrace) {
  NewRecord(30, 1, 3, [](int i) { return 800 - i; });
  StoreInInstrument();
  TGrTdrForm* form = OpenRamp();
  ASSERT_NE(form, nullptr);
  TdrResultSlot& slot = SlotOf(*form);
  for (float& v : slot.StoredTraces[0]) v = 11;
  slot.StoredPresent[0] = 1;
  form->FormActivate();
  ASSERT_EQ(TdrSpecialPending, 1u);
  const ResultRecord before = CurrentRecord;

  RunSpecialMode(*form, {GetIntoResult4});
  EXPECT_TRUE(link.peer.Violations().empty());
  EXPECT_TRUE(tdrCalls.errors.empty());
  ASSERT_EQ(slot.StoredPresent[2], 1u);
  for (int i = 0; i < kTdrPoints; ++i) ASSERT_EQ(slot.StoredTraces[2][i], 800 - i) << "point " << i;
  EXPECT_EQ(slot.StoredTraces[0][0], 11);
  EXPECT_EQ(slot.StoredPresent[1] + slot.StoredPresent[3], 0u);
  EXPECT_EQ(TdrSlots.Count(), 1);
  EXPECT_EQ(CurrentRecord, before);
  EXPECT_TRUE(form->ResultM4.Active());
  EXPECT_EQ(form->ResultM4.Count(), 1001);
}

TEST_F(TdrPeerRoadTest, FetchedTraceOfAnotherRangeIsRefused) {
  NewRecord(30, 0, 5, [](int) { return 3; });
  StoreInInstrument();
  TGrTdrForm* form = OpenRamp();
  ASSERT_NE(form, nullptr);
  TdrResultSlot& slot = SlotOf(*form);
  const ResultRecord before = CurrentRecord;

  RunSpecialMode(*form, {GetIntoResult4, [&before](gui::Form&) {
                           EXPECT_EQ(CurrentRecord, before);
                           Cancel(*SpecTdrForm);
                         }});
  EXPECT_EQ(tdrCalls.errors, std::vector<ErrorCode>{kErrorTdrParameters});
  EXPECT_EQ(slot.StoredPresent[2], 0u);
  EXPECT_EQ(TdrSlots.Count(), 1);
  EXPECT_EQ(CurrentRecord, before);
  EXPECT_EQ(TdrSpecialPending, 0u);
}

}  // namespace
}  // namespace transfer
