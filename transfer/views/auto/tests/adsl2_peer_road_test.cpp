// An ADSL2+ result fetched from the instrument peer over a pseudo-terminal
// opens its window; saved to a result file and loaded again it opens the
// same window. From the window the loss graph, the system parameters and
// the downstream PSD table and graph open as a user reaches them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/sample_instrument/sample_instrument.h"
#include "transfer/views/auto/psd_forms.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/auto/tests/adsl2_view_fixture.h"
#include "transfer/views/auto/tests/auto_peer_road.h"

namespace transfer {
namespace {

using namespace testing_records::adsl2;

constexpr uint8_t kAdsl2EntryKind = 10;

class Adsl2PeerRoadTest : public AutoPeerRoad<Adsl2ViewTest> {
 public:
  // Everything the window shows of the result.
  static std::string Shown(TResAdsl2Form& form) {
    std::string shown = form.Caption() + "|";
    for (gui::Edit* e : {&form.Edit1, &form.Edit2, &form.Edit3, &form.Edit4, &form.Edit5, &form.Edit6, &form.Edit7,
                         &form.Edit8, &form.Edit9, &form.Edit10, &form.Edit11, &form.Edit12}) {
      shown += e->Text() + "|";
    }
    for (int i = 0; i < form.ListView.ItemCount(); ++i) {
      const gui::ListItem* item = form.ListView.Item(i);
      shown += item->Caption();
      for (const std::string& s : item->SubItems()) shown += "," + s;
      shown += ";";
    }
    return shown;
  }
};

TEST_F(Adsl2PeerRoadTest, FetchedAndReloadedResultOpenTheSameWindowAndItsViews) {
  Change().Byte(kSystemCode, 141).Byte(kTova, 3).SignedWord(rec::kMusLevel, -35).SignedWord(rec::kAdluTone, 31);
  Change().Word(kLimitTone, 300).SignedWord(kLossMax, 6000).Word(kDsRate, 8000);
  Store(kAdsl2EntryKind, record, "Pair 9");
  auto* fetched = dynamic_cast<TResAdsl2Form*>(Fetch());
  ASSERT_NE(fetched, nullptr);
  EXPECT_EQ(fetched->Caption().rfind("Automatic Test Result: ", 0), 0u);
  EXPECT_EQ(fetched->Edit3.Text(), "Pair 9");
  EXPECT_EQ(fetched->Edit8.Text(), "FAIL") << "8000 kbit/s asked of a short band";
  EXPECT_EQ(fetched->Edit9.GetFont().Color, gui::clRed);
  EXPECT_EQ(fetched->ListView.ItemCount(), 25 + 1 + 25);
  EXPECT_EQ(fetched->ListView.Item(0)->Caption(), "7");
  EXPECT_EQ(fetched->SectionTable[2][1]->Text(), "Loss");
  EXPECT_EQ(fetched->SectionTable[4][0]->Text(), "PASS");
  EXPECT_EQ(AutoSlots.At(0)->ModifiedFlag, 0u);
  const std::string shown = Shown(*fetched);

  auto* loaded = dynamic_cast<TResAdsl2Form*>(SaveAndReload("fetched.Vkt2PRes"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded, fetched);
  EXPECT_EQ(Shown(*loaded), shown);

  ClickCell(*loaded, 3, 2);
  TGrAutoForm* graph = Graph(0);
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->Result1.Count(), 51);
  EXPECT_TRUE(graph->UpperToler.Active());

  std::vector<std::string> seen;
  gui::test::AnswerModal([&](gui::Form& f) {
    auto& sys = dynamic_cast<TSysAdsl2Form&>(f);
    seen.push_back(sys.Caption());
    EXPECT_TRUE(sys.Edit(19)->Visible());
    EXPECT_EQ(sys.Edit(19)->Text(), "3");
    EXPECT_TRUE(sys.Edit(21)->Visible()) << "the ADLU tone is the last upstream tone";
    EXPECT_EQ(sys.Edit(21)->Text(), "31");
    EXPECT_EQ(sys.Edit(20)->Visible(), Adsl2VersionLevel() != 0);
    sys.PsdButton.Click();
    f.SetModalResult(gui::mrOk);
  });
  gui::test::AnswerModal([&](gui::Form& f) {
    auto& psd = dynamic_cast<TPsdForm&>(f);
    seen.push_back(psd.Caption());
    EXPECT_EQ(psd.ListView.ItemCount(), 25 / 4 + 1);
    psd.GraphButton.Click();
    f.SetModalResult(gui::mrOk);
  });
  gui::test::AnswerModal([&](gui::Form& f) {
    auto& grPsd = dynamic_cast<TGrPsdForm&>(f);
    seen.push_back(grPsd.Caption());
    EXPECT_EQ(grPsd.Result.Count(), 26);
    f.SetModalResult(gui::mrOk);
  });
  loaded->SysparButton.Click();
  EXPECT_EQ(seen, (std::vector<std::string>{"System parameters", "Automatic Test Result: Downstream Tx Psd",
                                            "Graph: Automatic Test Result ---- Downstream Tx Psd"}));
  EXPECT_EQ(gui::test::Unanswered(), 0u);
  EXPECT_TRUE(autoCalls.errors.empty());
}

// The sample instrument's ADSL2+ test, run with its ADSL2+ set: the loss
// stays under the set's limits and the line carries more than the set
// asks (16384 and 1168 kbit/s), so it passes.
TEST_F(Adsl2PeerRoadTest, TheSampleInstrumentsTestPassesTheLimitsItRanWith) {
  link_.peer.Memory(vkt_testing::PeerFamily::Auto).clear();
  vkt_testing::FillSampleInstrument(link_.peer);
  auto* fetched = dynamic_cast<TResAdsl2Form*>(Fetch());
  ASSERT_NE(fetched, nullptr);
  EXPECT_EQ(fetched->Edit3.Text(), "SAMPLE ADSL2+");
  EXPECT_EQ(fetched->Edit8.Text(), "PASS");
  EXPECT_EQ(fetched->Edit9.Text(), "27136");
  EXPECT_EQ(fetched->Edit10.Text(), "1312");
}

}  // namespace
}  // namespace transfer
