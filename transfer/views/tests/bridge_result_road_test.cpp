#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bridge_view_fixture.h"
#include "common/tests/temp_dir.h"
#include "transfer/store/result_file.h"

namespace transfer {
namespace {

class BridgeRoadTest : public BridgeViewTest {
 public:
  void SetUp() override {
    BridgeViewTest::SetUp();
    dir_ = common_test::ScratchPath("vkt_bridge_road_") + "/";
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  std::string dir_;
};

// A Murray fault location with its cable, so that both columns, the
// temperature and the cable rows carry text.
void MurrayRecord() {
  BridgeViewTest::NewRecord(46, 100);
  BridgeViewTest::Value(0, 182.5f);
  BridgeViewTest::Value(1, 365.0f);
  BridgeViewTest::Value(2, 61.25f);
  BridgeViewTest::Value(3, 2.5e6f);
  BridgeViewTest::Value(4, 1.25f);
  common::WriteF32BE(BridgeViewTest::Body() + bridge_body::kCableTemperature, 12.0f);
  BridgeViewTest::CablePerMetre(0.0896f);
  BridgeViewTest::CableName("KX-04");
}

TEST_F(BridgeRoadTest, SavedAndLoadedResultOpensTheSameWindow) {
  MurrayRecord();
  TResBridgeForm* fetched = Open();
  ASSERT_NE(fetched, nullptr);
  const std::string shown = Shown(*fetched);
  EXPECT_EQ(fetched->Caption(), "Bridge Test Result: Fault location - Murray method");
  EXPECT_EQ(fetched->StaticText14.Caption(), "FAULTY WIRE");
  EXPECT_EQ(fetched->Edit14.Text(), "b");
  EXPECT_EQ(fetched->Edit21.Text(), "0.750 ");

  const std::string path = dir_ + "murray.Vkt2PRes";
  ASSERT_EQ(SaveResultToFile(path.c_str(), false), 1);
  CurrentRecord.fill(0);
  ASSERT_EQ(LoadResultFromFile(path.c_str()), 1);
  TResBridgeForm* loaded = Open();
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded, fetched);
  EXPECT_EQ(BridgeSlots.Count(), 2);
  EXPECT_EQ(Shown(*loaded), shown);
  EXPECT_TRUE(viewCalls.errors.empty());
}

}  // namespace
}  // namespace transfer
