// Automatic results fetched from the instrument peer over a pseudo-terminal,
// on top of a window test set-up: the program's side as the shell's
// operations leave it after a good identify (the automatic directory, whose
// window takes the first entry), a folder for result files, the peer's
// one stored result, its fetch, and its save and reload.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "common/file_blocks.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/protocol/directory_steps.h"
#include "transfer/protocol/tests/peer_link.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/store/result_file.h"
#include "transfer/store/result_names.h"
#include "transfer/views/auto/tests/auto_view_fixture.h"

namespace transfer {

template <typename ViewTest>
class AutoPeerRoad : public ViewTest {
 public:
  void SetUp() override {
    ViewTest::SetUp();
    InitTransferProtocol();
    InitPortManager();
    InitResultNames();
    ResetNeighbourServices();
    common::LastErrorCode = 0;
    ProtocolHooks.RequestChosenResult = [] {
      CurrentRecord[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Auto);
      TransferMode = kTransferGet;
      RequestDirectory();
    };
    ProtocolHooks.RunDirectoryWindow = [] { return GetSelectedEntry(0); };
    ASSERT_TRUE(link_.Open());
    // A folder of its own: tests run side by side, in other builds too.
    std::string pattern = ::testing::TempDir() + "vkt_auto_peer_road_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    files_ = pattern + "/";
  }
  void TearDown() override {
    link_.Close();
    ViewTest::TearDown();
    if (!files_.empty()) std::filesystem::remove_all(files_);
  }

  // The instrument's one automatic entry: the entry kind, the object and
  // the record's second-pair byte, then the record's parameter, cable-limit
  // and body blocks (the instrument writes each reply's code and status).
  void Store(uint8_t entryKind, const ResultRecord& record, const std::string& object = "") {
    vkt_testing::PeerResult result =
        vkt_testing::InstrumentPeer::MakeResult(vkt_testing::PeerFamily::Auto, entryKind, object, 0, 1);
    result.entry[rec::kAutoSecondPair - rec::kEntry] = record[rec::kAutoSecondPair];
    const size_t places[3] = {rec::kAutoTestParams, rec::kCableLimitBlock, rec::kBody};
    for (size_t i = 0; i < 3; ++i) {
      auto& block = result.blocks[i];
      std::copy(record.begin() + static_cast<long>(places[i] + 4),
                record.begin() + static_cast<long>(places[i] + block.size()), block.begin() + 4);
    }
    link_.peer.Memory(vkt_testing::PeerFamily::Auto).clear();
    link_.peer.Memory(vkt_testing::PeerFamily::Auto).push_back(result);
    CurrentRecord.fill(0);
  }

  // Fetches the stored entry; the window of its new slot, or null.
  ResultWindow* Fetch() {
    const int before = AutoSlots.Count();
    SendIdentifyForGet();
    EXPECT_TRUE(link_.TickUntil([before] { return AutoSlots.Count() == before + 1 && TransferMode == kTransferNone; }));
    EXPECT_TRUE(link_.peer.Violations().empty());
    EXPECT_TRUE(autoCalls.errors.empty());
    return AutoSlots.Count() == before + 1 ? AutoSlots.At(before)->Window : nullptr;
  }

  // Saves CurrentRecord to the file `name` of the folder, loads it again
  // and opens it; the window of its new slot, or null.
  ResultWindow* SaveAndReload(const std::string& name) {
    const int before = AutoSlots.Count();
    const std::string path = files_ + name;
    EXPECT_EQ(SaveResultToFile(path.c_str(), false), 1);
    CurrentRecord.fill(0);
    EXPECT_EQ(LoadResultFromFile(path.c_str()), 1);
    OpenResultRecord();
    EXPECT_TRUE(autoCalls.errors.empty());
    return AutoSlots.Count() == before + 1 ? AutoSlots.At(before)->Window : nullptr;
  }

  PeerLink link_;
  std::string files_;
};

}  // namespace transfer
