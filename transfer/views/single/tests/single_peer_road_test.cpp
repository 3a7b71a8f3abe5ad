// Single-test results fetched from the instrument peer over a
// pseudo-terminal open their windows: an insertion loss, saved to a result
// file and loaded again, opens the same window with the same texts; a sweep
// and a micro-interruption log open their graphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "single_view_fixture.h"
#include "transfer/store/result_file.h"
#include "transfer/views/single/gr_break_form.h"
#include "transfer/views/single/gr_sweep_form.h"
#include "transfer/views/single/res_break_form.h"
#include "transfer/views/single/res_sweep_form.h"
#include "transfer/views/tests/peer_road.h"

// gcc 12 at -O3 warns falsely of overlapping copies inside the standard
// library's string code that these tests inline; the copies are sound.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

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

class SinglePeerRoadTest : public PeerRoad<SingleViewTest, ResultFamily::Single> {
 public:
  // The instrument's first single-test entry: an insertion loss of 23.45 dB
  // on line 2 at 600 ohm and 1.02 kHz, as it stores it.
  void StoreInsertionLoss() {
    Store(Record(12)
              .Value(0, -2345)
              .Word(sb::kTestLine, 1)
              .Word(sb::kImpedanceCode, 4)
              .Word(sb::kTestFrequency, 1020)
              .Byte(sb::kFineFrequency, 1));
  }
  void Store(const SingleRecord& record) {
    const uint8_t code = record.Bytes[rec::kResultKind];
    vkt_testing::PeerResult result = vkt_testing::InstrumentPeer::MakeResult(PeerFamily::Single, code, "", 0, 1);
    std::copy_n(&record.Bytes[rec::kEntry], result.entry.size(), result.entry.begin());
    std::copy_n(&record.Bytes[rec::kBody], rec::kSingleTestBodySize, result.blocks[0].begin());
    link_.peer.Memory(PeerFamily::Single).push_back(result);
    CurrentRecord.fill(0);
  }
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

  const std::string path = files_ + "fetched.Vkt2PRes";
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

// The curve results: a swept insertion loss and a micro-interruption log
// open their windows and graphs, the graph drawn where the mapping says.
TEST_F(SinglePeerRoadTest, FetchedSweepAndBreakResultsOpenTheirGraphs) {
  SingleRecord loss = Record(13);
  // The fine axis of step code 9 needs no maximum frequency from the
  // instrument's identification: 12 points, n dB at point n.
  loss.Word(sb::kSweepStepCode, 9);
  for (int p = 1; p <= 12; ++p) loss.Value(19 + p, -100 * p);
  loss.Value(32, NoValue);
  Store(loss);
  SendIdentifyForGet();
  ASSERT_TRUE(link_.TickUntil([] { return SingleSlots.Count() == 1 && TransferMode == kTransferNone; }));
  auto* sweep = dynamic_cast<TResSweepForm*>(SingleSlots.At(0)->SweepWindow);
  ASSERT_NE(sweep, nullptr);
  EXPECT_EQ(sweep->ListView.ItemCount(), 5);
  sweep->GraphButton.Click();
  auto* graph = dynamic_cast<TGrSweepForm*>(SingleSlots.At(0)->SweepGraph.Window);
  ASSERT_NE(graph, nullptr);
  gui::Bitmap image(graph->Chart.Width(), graph->Chart.Height());
  graph->Chart.Draw(image.GetCanvas(), {0, 0, graph->Chart.Width(), graph->Chart.Height()});
  EXPECT_EQ(image.Pixel(graph->Result1.XToPixel(graph->Result1.XValue(6)), graph->Result1.YToPixel(7)),
            graph->Result1.Color());
  EXPECT_EQ(image.Pixel(graph->Cursor.XToPixel(graph->Result1.XValue(0)), graph->Cursor.YToPixel(40)),
            graph->Cursor.Color());

  link_.peer.Memory(PeerFamily::Single).clear();
  SingleRecord breaks = Record(28);
  breaks.Word(sb::kBreakDuration, 240).Long(sb::kBreakElapsed, 180 * 10000);
  breaks.Word(sb::kBreakIntervalRecords, 0x0009);
  Store(breaks);
  SendIdentifyForGet();
  ASSERT_TRUE(link_.TickUntil([] { return SingleSlots.Count() == 2 && TransferMode == kTransferNone; }));
  auto* form = dynamic_cast<TResBreakForm*>(SingleSlots.At(1)->BreakWindow);
  ASSERT_NE(form, nullptr);
  form->ListButton.Click();
  form->HeaderControl.ClickSection(form->SectionList[1]);
  auto* bars = dynamic_cast<TGrBreakForm*>(SingleSlots.At(1)->BreakGraphs[0].Window);
  ASSERT_NE(bars, nullptr);
  ASSERT_EQ(bars->Result.Count(), 3);
  gui::Bitmap barImage(bars->Chart.Width(), bars->Chart.Height());
  bars->Chart.Draw(barImage.GetCanvas(), {0, 0, bars->Chart.Width(), bars->Chart.Height()});
  EXPECT_EQ(barImage.Pixel(bars->Result.XToPixel(bars->Result.XValue(0)), bars->Result.YToPixel(9) + 2),
            bars->Cursor.Color())
      << "the cursor bar of row 1 over its bar of 9 interruptions";
  EXPECT_EQ(barImage.Pixel(bars->Result.XToPixel(bars->Result.XValue(1)), bars->Chart.LeftAxis.LastPixel() - 1),
            barImage.Pixel(bars->Result.XToPixel(bars->Result.XValue(1)) + 30, bars->Chart.LeftAxis.LastPixel() - 1))
      << "row 2 has no bar";
  EXPECT_TRUE(link_.peer.Violations().empty());
  EXPECT_TRUE(singleCalls.errors.empty());
}

}  // namespace
}  // namespace transfer
