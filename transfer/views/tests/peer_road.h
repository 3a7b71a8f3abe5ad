// Results fetched from the instrument peer over a pseudo-terminal, on top
// of a window test set-up: the program's side as the shell's operations
// leave it after a good identify (the directory of the family, whose
// window takes the first entry), and a folder of its own for result files.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "common/file_blocks.h"
#include "transfer/protocol/directory_steps.h"
#include "transfer/protocol/port_manager.h"
#include "transfer/protocol/tests/peer_link.h"
#include "transfer/protocol/transfer_protocol.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/store/result_names.h"

namespace transfer {

template <typename ViewTest, ResultFamily Family>
class PeerRoad : public ViewTest {
 public:
  void SetUp() override {
    ViewTest::SetUp();
    InitTransferProtocol();
    InitPortManager();
    InitResultNames();
    ResetNeighbourServices();
    common::LastErrorCode = 0;
    ProtocolHooks.RequestChosenResult = [] {
      CurrentRecord[rec::kFamily] = static_cast<uint8_t>(Family);
      TransferMode = kTransferGet;
      RequestDirectory();
    };
    ProtocolHooks.RunDirectoryWindow = [] { return GetSelectedEntry(0); };
    ASSERT_TRUE(link_.Open());
    // A folder of its own: tests run side by side, in other builds too.
    std::string pattern = ::testing::TempDir() + "vkt_peer_road_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    files_ = pattern + "/";
  }
  void TearDown() override {
    link_.Close();
    ViewTest::TearDown();
    if (!files_.empty()) std::filesystem::remove_all(files_);
  }

  PeerLink link_;
  std::string files_;
};

}  // namespace transfer
