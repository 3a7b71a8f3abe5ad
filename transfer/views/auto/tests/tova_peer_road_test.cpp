// A Tova result fetched from the instrument peer over a pseudo-terminal
// opens locked; codes from the program directory's codes file unlock it
// level by level; saved and reloaded it opens locked again.
#include <gtest/gtest.h>

#include <string>

#include "testing/sample_instrument/sample_instrument.h"
#include "transfer/views/auto/tests/auto_peer_road.h"
#include "transfer/views/auto/tests/tova_view_fixture.h"

namespace transfer {
namespace {

constexpr uint8_t kTovaEntryKind = 12;

// The views are registered again after the protocol's set-up.
class TovaPeerRoadTest : public AutoPeerRoad<TovaViewTest> {
 public:
  void SetUp() override {
    AutoPeerRoad<TovaViewTest>::SetUp();
    InitTovaViews();
  }
};

TEST_F(TovaPeerRoadTest, AFetchedType13ResultUnlocksByLevelAndReloadsLocked) {
  Store(kTovaEntryKind, record, "Pair 3");
  auto* fetched = dynamic_cast<TResTovaForm*>(Fetch());
  ASSERT_NE(fetched, nullptr);
  EXPECT_EQ(AutoSlots.At(0)->Record[rec::kKind], 13);
  EXPECT_EQ(fetched->Height(), 230);
  EXPECT_EQ(fetched->Edit3.Text(), "Pair 3");
  EXPECT_EQ(fetched->ResultText.Caption(), "Tova: 35.5 dB");
  EXPECT_EQ(fetched->StaticText10.Caption(), "Receiving at master end");
  EXPECT_EQ(fetched->Edit11.Text(), "150");
  EXPECT_EQ(fetched->Edit12.Text(), "0.40");
  EXPECT_FALSE(fetched->ListView.Visible());
  EXPECT_EQ(AnswerService(Services.TovaAccessLevel), 0);

  AnswerCodes({kLevel1Code});
  fetched->PwButton.Click();
  EXPECT_EQ(fetched->Height(), 580);
  EXPECT_TRUE(fetched->ListView.Visible());
  EXPECT_EQ(fetched->ListView.ItemCount(), 400);
  EXPECT_FALSE(fetched->OtherPanel.Visible());
  EXPECT_EQ(AnswerService(Services.TovaAccessLevel), 1) << "the print and export choice sees the level";
  ClickCell(*fetched, 1, 2);
  ASSERT_NE(Graph(0), nullptr);
  EXPECT_EQ(Graph(0)->Result1.Count(), 400);

  AnswerCodes({kLevel2Code});
  fetched->PwButton.Click();
  EXPECT_TRUE(fetched->OtherPanel.Visible());
  EXPECT_EQ(fetched->Edit(105)->Text(), "300");
  EXPECT_EQ(AnswerService(Services.TovaAccessLevel), 2);

  auto* loaded = dynamic_cast<TResTovaForm*>(SaveAndReload("fetched.Vkt2PRes"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded, fetched);
  EXPECT_EQ(loaded->Height(), 230);
  EXPECT_FALSE(loaded->ListView.Visible());
  EXPECT_EQ(loaded->ResultText.Caption(), "Tova: 35.5 dB");
  EXPECT_EQ(AnswerService(Services.TovaAccessLevel), 0);
  EXPECT_TRUE(autoCalls.errors.empty());
}

// The sample instrument's Tova result, the second automatic entry, with the
// codes file the sample writes: its printed codes open level 1, then the
// estimation parameters.
TEST_F(TovaPeerRoadTest, TheSampleInstrumentsTovaResultOpensWithTheCodesItPrints) {
  vkt_testing::InstrumentPeer& peer = link_.peer;
  peer.Memory(vkt_testing::PeerFamily::Auto).clear();
  vkt_testing::FillSampleInstrument(peer);
  ASSERT_TRUE(vkt_testing::WriteSampleTovaCodes(dir_ + "TovaCodes.txt"));
  ProtocolHooks.RunDirectoryWindow = [] { return GetSelectedEntry(1); };
  auto* fetched = dynamic_cast<TResTovaForm*>(Fetch());
  ASSERT_NE(fetched, nullptr);
  EXPECT_EQ(AutoSlots.At(0)->Record[rec::kKind], 13);
  EXPECT_EQ(fetched->Edit3.Text(), "SAMPLE TOVA");
  EXPECT_EQ(fetched->ResultText.Caption(), "Tova: 35.5 dB");
  EXPECT_EQ(fetched->Height(), 230);
  EXPECT_FALSE(fetched->ListView.Visible());

  AnswerCodes({vkt_testing::kSampleTovaLevel1Code});
  fetched->PwButton.Click();
  EXPECT_EQ(T().AccessLevel, 1);
  EXPECT_EQ(fetched->Height(), 580);
  EXPECT_TRUE(fetched->ListView.Visible());
  EXPECT_EQ(fetched->ListView.ItemCount(), 400);
  EXPECT_FALSE(fetched->OtherPanel.Visible());

  AnswerCodes({vkt_testing::kSampleTovaLevel2Code});
  fetched->PwButton.Click();
  EXPECT_EQ(T().AccessLevel, 2);
  EXPECT_TRUE(fetched->OtherPanel.Visible());
  EXPECT_EQ(fetched->Edit(105)->Text(), "300");
  EXPECT_TRUE(autoCalls.errors.empty());
}

}  // namespace
}  // namespace transfer
