// A bridge result fetched from the instrument peer over a pseudo-terminal
// opens its window; saved to a result file and loaded again it opens the
// same window with the same texts.
#include <gtest/gtest.h>

#include <string>

#include "bridge_view_fixture.h"
#include "murray_peer_result.h"
#include "testing/sample_instrument/sample_instrument.h"
#include "transfer/store/result_file.h"
#include "transfer/views/tests/peer_road.h"

namespace transfer {
namespace {

using vkt_testing::PeerFamily;

using BridgePeerRoadTest = PeerRoad<BridgeViewTest, ResultFamily::Bridge>;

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

  const std::string path = files_ + "fetched.Vkt2PRes";
  ASSERT_EQ(SaveResultToFile(path.c_str(), false), 1);
  CurrentRecord.fill(0);
  ASSERT_EQ(LoadResultFromFile(path.c_str()), 1);
  TResBridgeForm* loaded = Open();
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded, fetched);
  EXPECT_EQ(Shown(*loaded), shown);
  EXPECT_TRUE(viewCalls.errors.empty());
}

// The sample instrument's Murray result: the fault on wire b at Lx/L 0.750
// of a 2.000 km pair lies 1.500 km out, and the strap 2.000 km.
TEST_F(BridgePeerRoadTest, TheSampleInstrumentsMurrayDistancesFollowFromItsRatio) {
  vkt_testing::FillSampleInstrument(link_.peer);
  SendIdentifyForGet();
  ASSERT_TRUE(link_.TickUntil([] { return BridgeSlots.Count() == 1 && TransferMode == kTransferNone; }));
  auto* fetched = dynamic_cast<TResBridgeForm*>(BridgeSlots.At(0)->ResultWindow);
  ASSERT_NE(fetched, nullptr);
  EXPECT_EQ(fetched->Edit1.Text(), "SAMPLE MURRAY");
  EXPECT_EQ(fetched->Edit14.Text(), "b");
  EXPECT_EQ(fetched->Edit21.Text(), "0.750 ");
  EXPECT_EQ(fetched->StaticText22.Caption(), "DTF");
  EXPECT_EQ(fetched->Edit22.Text(), "1.500 km");
  EXPECT_EQ(fetched->StaticText23.Caption(), "DTS");
  EXPECT_EQ(fetched->Edit23.Text(), "2.000 km");
  EXPECT_TRUE(viewCalls.errors.empty());
}

}  // namespace
}  // namespace transfer
