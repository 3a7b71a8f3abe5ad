/*
 * Takes a bridge result through a result file and back and compares the windows it opens. The
 * fixture supplies the record in CurrentRecord and a scratch directory for the files. Both tests
 * open a window, keep its content as one text, save, zero CurrentRecord, load and open again; the
 * second text must equal the first. One starts from a record in memory, the other from a file put
 * together byte by byte in a shorter layout.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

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
    // Emptied first, so that a file left by an earlier run cannot pass for one saved now.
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
  // Zeroed, so that whatever the second window shows must have come from the file.
  CurrentRecord.fill(0);
  ASSERT_EQ(LoadResultFromFile(path.c_str()), 1);
  TResBridgeForm* loaded = Open();
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded, fetched);
  EXPECT_EQ(BridgeSlots.Count(), 2);
  EXPECT_EQ(Shown(*loaded), shown);
  EXPECT_TRUE(viewCalls.errors.empty());
}

// The bytes of CurrentRecord's parts one after the other, closed by their
// 8-bit sum: one block of a result file.
void AppendBlock(std::vector<uint8_t>& file, std::initializer_list<std::pair<size_t, size_t>> parts) {
  // The sum wraps at 256: bytes 200 and 100 give 300, stored as 44.
  uint8_t sum = 0;
  for (const auto& [offset, size] : parts) {
    for (size_t i = 0; i < size; ++i) {
      file.push_back(CurrentRecord[offset + i]);
      sum = static_cast<uint8_t>(sum + CurrentRecord[offset + i]);
    }
  }
  file.push_back(sum);
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(BridgeRoadTest, KindSevenFileWithoutCustomerFieldsOpensAgainAfterSaving) {
  MurrayRecord();
  CurrentRecord[rec::kKind] = 7;
  std::vector<uint8_t> file;
  // Four parts share one sum here, while comment and remark below are blocks of their own, so the
  // file is its parts plus three sum bytes.
  AppendBlock(file, {{rec::kKind, 1}, {rec::kEntry, rec::kResultEntrySize}, {rec::kBody, rec::kBridgeDmmBodySize},
                     {rec::kInstrumentInfo, rec::kInstrumentInfoSize}});
  AppendBlock(file, {{rec::kComment, rec::kCommentSize}});
  AppendBlock(file, {{rec::kRemark, rec::kRemarkSize}});
  ASSERT_EQ(file.size(), kBridgeFileNoInfoSize);
  const std::string older = dir_ + "older.Vkt2PRes";
  // The stream is a temporary and closes at the end of this statement, so the bytes are on file
  // before the load below.
  std::ofstream(older, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                               static_cast<std::streamsize>(file.size()));

  CurrentRecord.fill(0);
  ASSERT_EQ(LoadResultFromFile(older.c_str()), 1);
  TResBridgeForm* first = Open();
  ASSERT_NE(first, nullptr);
  const std::string shown = Shown(*first);
  EXPECT_EQ(first->Edit14.Text(), "b");

  const std::string saved = dir_ + "saved.Vkt2PRes";
  ASSERT_EQ(SaveResultToFile(saved.c_str(), false), 1);
  const std::vector<uint8_t> savedBytes = FileBytes(saved);
  // Saving writes the full-size layout although the record came from the shorter one; the kind,
  // first byte of the first block, stays 7.
  ASSERT_EQ(savedBytes.size(), kBridgeFileSize);
  EXPECT_EQ(savedBytes[0], 7);
  CurrentRecord.fill(0);
  ASSERT_EQ(LoadResultFromFile(saved.c_str()), 1);
  TResBridgeForm* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Shown(*again), shown);
  EXPECT_TRUE(viewCalls.errors.empty());
}

}  // namespace
}  // namespace transfer
