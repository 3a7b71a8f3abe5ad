// Automatic results fetched from the instrument peer over a pseudo-terminal
// (the automatic directory): the peer's one stored result, its fetch, and
// its save and reload.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/file_blocks.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/store/result_file.h"
#include "transfer/views/auto/tests/auto_view_fixture.h"
#include "transfer/views/tests/peer_road.h"

namespace transfer {

template <typename ViewTest>
class AutoPeerRoad : public PeerRoad<ViewTest, ResultFamily::Auto> {
 public:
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
    this->link_.peer.Memory(vkt_testing::PeerFamily::Auto).clear();
    this->link_.peer.Memory(vkt_testing::PeerFamily::Auto).push_back(result);
    CurrentRecord.fill(0);
  }

  // Fetches the stored entry; the window of its new slot, or null.
  ResultWindow* Fetch() {
    const int before = AutoSlots.Count();
    SendIdentifyForGet();
    EXPECT_TRUE(this->link_.TickUntil([before] { return AutoSlots.Count() == before + 1 && TransferMode == kTransferNone; }));
    EXPECT_TRUE(this->link_.peer.Violations().empty());
    EXPECT_TRUE(autoCalls.errors.empty());
    return AutoSlots.Count() == before + 1 ? AutoSlots.At(before)->Window : nullptr;
  }

  // Saves CurrentRecord to the file `name` of the folder, loads it again
  // and opens it; the window of its new slot, or null.
  ResultWindow* SaveAndReload(const std::string& name) {
    const int before = AutoSlots.Count();
    const std::string path = this->files_ + name;
    EXPECT_EQ(SaveResultToFile(path.c_str(), false), 1);
    CurrentRecord.fill(0);
    EXPECT_EQ(LoadResultFromFile(path.c_str()), 1);
    OpenResultRecord();
    EXPECT_TRUE(autoCalls.errors.empty());
    return AutoSlots.Count() == before + 1 ? AutoSlots.At(before)->Window : nullptr;
  }
};

}  // namespace transfer
