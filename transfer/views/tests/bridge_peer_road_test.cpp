// A bridge result fetched from the instrument peer over a pseudo-terminal
// opens its window; saved to a result file and loaded again it opens the
// same window with the same texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bridge_view_fixture.h"
#include "common/tests/temp_dir.h"
#include "murray_peer_result.h"
#include "common/file_blocks.h"
#include "transfer/protocol/directory_steps.h"
#include "transfer/protocol/tests/peer_link.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/store/result_file.h"
#include "transfer/store/result_names.h"

namespace transfer {
namespace {

using vkt_testing::PeerFamily;

class BridgePeerRoadTest : public BridgeViewTest {
 public:
  void SetUp() override {
    BridgeViewTest::SetUp();
    InitTransferProtocol();
    InitPortManager();
    InitResultNames();
    ResetNeighbourServices();
    common::LastErrorCode = 0;
    // As the shell's operations do after a good identify: the bridge
    // directory, whose window gets the first entry.
    ProtocolHooks.RequestChosenResult = [] {
      CurrentRecord[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Bridge);
      TransferMode = kTransferGet;
      RequestDirectory();
    };
    ProtocolHooks.RunDirectoryWindow = [] { return GetSelectedEntry(0); };
    ASSERT_TRUE(link_.Open());
    dir_ = common_test::ScratchPath("vkt_bridge_peer_road_") + "/";
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    link_.Close();
    BridgeViewTest::TearDown();
  }

  PeerLink link_;
  std::string dir_;
};

TEST_F(BridgePeerRoadTest, FetchedAndReloadedResultOpenTheSameWindow) {
  link_.peer.Memory(PeerFamily::Bridge).push_back(MurrayPeerResult());
  SendIdentifyForGet();
  ASSERT_TRUE(link_.TickUntil([] { return BridgeSlots.Count() == 1 && TransferMode == kTransferNone; }));
  EXPECT_TRUE(link_.peer.Violations().empty());
  EXPECT_TRUE(viewCalls.errors.empty());
  auto* fetched = dynamic_cast<TResBridgeForm*>(BridgeSlots.At(0)->ResultWindow);
  ASSERT_NE(fetched, nullptr);
  EXPECT_EQ(fetched->Caption(), "Bridge Test Result: Fault location - Murray method");
  EXPECT_EQ(fetched->Edit1.Text(), "Pair 17");
  EXPECT_EQ(fetched->Edit2.Text(), "Smith");
  EXPECT_EQ(fetched->StaticText14.Caption(), "FAULTY WIRE");
  EXPECT_EQ(fetched->Edit14.Text(), "b");
  EXPECT_EQ(fetched->StaticText21.Caption(), "Lx/L");
  EXPECT_EQ(fetched->Edit21.Text(), "0.750 ");
  EXPECT_EQ(BridgeSlots.At(0)->ModifiedFlag, 0u);
  const std::string shown = Shown(*fetched);

  const std::string path = dir_ + "fetched.Vkt2PRes";
  ASSERT_EQ(SaveResultToFile(path.c_str(), false), 1);
  CurrentRecord.fill(0);
  ASSERT_EQ(LoadResultFromFile(path.c_str()), 1);
  TResBridgeForm* loaded = Open();
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded, fetched);
  EXPECT_EQ(Shown(*loaded), shown);
  EXPECT_TRUE(viewCalls.errors.empty());
}

}  // namespace
}  // namespace transfer
