// An insertion-loss result fetched from the instrument peer over a
// pseudo-terminal opens its window; saved to a result file and loaded again
// it opens the same window with the same texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "common/file_blocks.h"
#include "single_view_fixture.h"
#include "transfer/protocol/directory_steps.h"
#include "transfer/protocol/tests/peer_link.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/store/result_file.h"
#include "transfer/store/result_names.h"

namespace transfer {
namespace {

using vkt_testing::PeerFamily;
namespace sb = single_body;

// Everything the window shows, in one text, for comparing two windows.
std::string Shown(TResOneForm& form) {
  std::string s = form.Caption() + "|" + form.ResultPanel.Caption() + "|" + form.Edit1.Text() + "|" +
                  form.Edit2.Text() + "|" + form.Edit3.Text() + "|" + form.Edit4.Text() + "|" + form.Edit5.Text();
  for (int r = 1; r <= 6; ++r) {
    const TResOneForm::ParamRow row = form.Row(r);
    for (const gui::StaticText* t : {row.Label, row.Value, row.Unit}) {
      if (t) s += "|" + std::to_string(t->Visible()) + t->Caption();
    }
  }
  return s + "|" + std::to_string(form.Width()) + "x" + std::to_string(form.Height());
}

class SinglePeerRoadTest : public SingleViewTest {
 public:
  void SetUp() override {
    SingleViewTest::SetUp();
    InitTransferProtocol();
    InitPortManager();
    InitResultNames();
    ResetNeighbourServices();
    common::LastErrorCode = 0;
    // As the shell's operations do after a good identify: the single-test
    // directory, whose window gets the first entry.
    ProtocolHooks.RequestChosenResult = [] {
      CurrentRecord[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Single);
      TransferMode = kTransferGet;
      RequestDirectory();
    };
    ProtocolHooks.RunDirectoryWindow = [] { return GetSelectedEntry(0); };
    ASSERT_TRUE(link_.Open());
    dir_ = ::testing::TempDir() + "vkt_single_peer_road/";
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    link_.Close();
    SingleViewTest::TearDown();
  }

  // The instrument's first single-test entry: an insertion loss of 23.45 dB
  // on line 2 at 600 ohm and 1.02 kHz, as it stores it.
  void StoreInsertionLoss() {
    SingleRecord record = Record(12)
                              .Value(0, -2345)
                              .Word(sb::kTestLine, 1)
                              .Word(sb::kImpedanceCode, 4)
                              .Word(sb::kTestFrequency, 1020)
                              .Byte(sb::kFineFrequency, 1);
    vkt_testing::PeerResult result = vkt_testing::InstrumentPeer::MakeResult(PeerFamily::Single, 12, "", 0, 1);
    std::copy_n(&record.Bytes[rec::kEntry], result.entry.size(), result.entry.begin());
    std::copy_n(&record.Bytes[rec::kBody], rec::kSingleTestBodySize, result.blocks[0].begin());
    link_.peer.Memory(PeerFamily::Single).push_back(result);
    CurrentRecord.fill(0);
  }

  PeerLink link_;
  std::string dir_;
};

TEST_F(SinglePeerRoadTest, FetchedAndReloadedResultOpenTheSameWindow) {
  StoreInsertionLoss();
  SendIdentifyForGet();
  ASSERT_TRUE(link_.TickUntil([] { return SingleSlots.Count() == 1 && TransferMode == kTransferNone; }));
  EXPECT_TRUE(link_.peer.Violations().empty());
  EXPECT_TRUE(singleCalls.errors.empty());
  auto* fetched = dynamic_cast<TResOneForm*>(SingleSlots.At(0)->OneFreqWindow);
  ASSERT_NE(fetched, nullptr);
  EXPECT_EQ(fetched->Caption(), "Single Test Result: Insertion loss");
  EXPECT_EQ(fetched->ResultPanel.Caption(), "23.5 dB");
  EXPECT_EQ(fetched->StaticText10.Caption(), "Line ");
  EXPECT_EQ(fetched->StaticText11.Caption(), "L1 -> L2");
  EXPECT_EQ(fetched->StaticText13.Caption(), "600");
  EXPECT_EQ(fetched->StaticText14.Caption(), "Ohm");
  EXPECT_EQ(fetched->StaticText16.Caption(), "1.02");
  EXPECT_EQ(fetched->StaticText17.Caption(), "kHz");
  EXPECT_EQ(fetched->Edit1.Text(), "Pair 17");
  EXPECT_EQ(SingleSlots.At(0)->ModifiedFlag, 0u);
  const std::string shown = Shown(*fetched);

  const std::string path = dir_ + "fetched.Vkt2PRes";
  ASSERT_EQ(SaveResultToFile(path.c_str(), false), 1);
  EXPECT_EQ(std::filesystem::file_size(path), kSingleFileSize);
  CurrentRecord.fill(0);
  ASSERT_EQ(LoadResultFromFile(path.c_str()), 1);
  OpenResultRecord();
  ASSERT_EQ(SingleSlots.Count(), 2);
  auto* loaded = dynamic_cast<TResOneForm*>(SingleSlots.At(1)->OneFreqWindow);
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded, fetched);
  EXPECT_EQ(Shown(*loaded), shown);
  EXPECT_TRUE(singleCalls.errors.empty());
}

}  // namespace
}  // namespace transfer
