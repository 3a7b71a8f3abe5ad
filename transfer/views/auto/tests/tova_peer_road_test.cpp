// A Tova result fetched from the instrument peer over a pseudo-terminal
// opens locked; codes from the program directory's codes file unlock it
// level by level; saved and reloaded it opens locked again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "common/file_blocks.h"
#include "transfer/protocol/directory_steps.h"
#include "transfer/protocol/tests/peer_link.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/store/result_file.h"
#include "transfer/store/result_names.h"
#include "transfer/views/auto/tests/tova_view_fixture.h"

namespace transfer {
namespace {

using vkt_testing::PeerFamily;

constexpr uint8_t kTovaEntryKind = 12;

class TovaPeerRoadTest : public TovaViewTest {
 public:
  void SetUp() override {
    TovaViewTest::SetUp();
    InitTransferProtocol();
    InitPortManager();
    InitResultNames();
    ResetNeighbourServices();
    InitTovaViews();
    common::LastErrorCode = 0;
    ProtocolHooks.RequestChosenResult = [] {
      CurrentRecord[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Auto);
      TransferMode = kTransferGet;
      RequestDirectory();
    };
    ProtocolHooks.RunDirectoryWindow = [] { return GetSelectedEntry(0); };
    ASSERT_TRUE(link_.Open());
  }
  void TearDown() override {
    link_.Close();
    TovaViewTest::TearDown();
  }

  void StoreResult() {
    vkt_testing::PeerResult result =
        vkt_testing::InstrumentPeer::MakeResult(PeerFamily::Auto, kTovaEntryKind, "Pair 3", 0, 1);
    const size_t at[] = {rec::kAutoTestParams, rec::kCableLimitBlock, rec::kBody};
    for (size_t b = 0; b < 3; ++b) {
      std::copy_n(record.begin() + static_cast<long>(at[b]), result.blocks[b].size(), result.blocks[b].begin());
    }
    link_.peer.Memory(PeerFamily::Auto).push_back(result);
    CurrentRecord.fill(0);
  }

  PeerLink link_;
};

TEST_F(TovaPeerRoadTest, AFetchedType13ResultUnlocksByLevelAndReloadsLocked) {
  StoreResult();
  SendIdentifyForGet();
  ASSERT_TRUE(link_.TickUntil([] { return AutoSlots.Count() == 1 && TransferMode == kTransferNone; }));
  EXPECT_TRUE(link_.peer.Violations().empty());
  EXPECT_TRUE(autoCalls.errors.empty());
  auto* fetched = dynamic_cast<TResTovaForm*>(AutoSlots.At(0)->Window);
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

  const std::string path = dir_ + "fetched.Vkt2PRes";
  ASSERT_EQ(SaveResultToFile(path.c_str(), false), 1);
  CurrentRecord.fill(0);
  ASSERT_EQ(LoadResultFromFile(path.c_str()), 1);
  OpenResultRecord();
  auto* loaded = dynamic_cast<TResTovaForm*>(ActiveAuto()->Window);
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded, fetched);
  EXPECT_EQ(loaded->Height(), 230);
  EXPECT_FALSE(loaded->ListView.Visible());
  EXPECT_EQ(loaded->ResultText.Caption(), "Tova: 35.5 dB");
  EXPECT_EQ(AnswerService(Services.TovaAccessLevel), 0);
  EXPECT_TRUE(autoCalls.errors.empty());
}

}  // namespace
}  // namespace transfer
