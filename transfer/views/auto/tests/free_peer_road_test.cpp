// A free-test result fetched from the instrument peer over a pseudo-terminal
// opens its window; saved to a result file and loaded again it opens the
// same window with the same texts on every page and the same graphs.
#include <gtest/gtest.h>

#include <string>

#include "transfer/views/auto/tests/auto_peer_road.h"
#include "transfer/views/auto/tests/dsl_page_texts.h"
#include "transfer/views/auto/tests/free_view_fixture.h"

namespace transfer {
namespace {

using namespace testing_records::dsl1;

constexpr uint8_t kFreeEntryKind = 7;

// Everything a page shows: caption, header edits, header cells, list rows.
std::string PageTexts(TResFreeForm& form) {
  std::string s = form.Caption() + "\n";
  for (gui::Edit* e : {&form.Edit1, &form.Edit2, &form.Edit3, &form.Edit4, &form.Edit5, &form.Edit6, &form.Edit7}) {
    s += e->Text() + "|";
  }
  for (int r = 0; r < 3; ++r) {
    s += "\n";
    for (int c = 0; c < form.HeaderRow(r).SectionCount(); ++c) s += form.HeaderRow(r).Section(c)->Text() + "|";
  }
  for (int i = 0; i < form.ListView.ItemCount(); ++i) {
    const gui::ListItem* item = form.ListView.Item(i);
    s += "\n" + item->Caption();
    for (const std::string& sub : item->SubItems()) s += "," + sub;
  }
  return s;
}

std::string Shown(TResFreeForm& form) { return DslShownPages<TResFreeForm>(form, PageTexts); }

using FreePeerRoadTest = AutoPeerRoad<FreeViewTest>;

TEST_F(FreePeerRoadTest, AFreeTestEntryShowsItsPagesAndGraphsAndReloadsTheSame) {
  // Line 2's balance at the slave differs from line 1's.
  const ResultRecord record = Record([](auto& b) { b.Words(CurveAt(kBalanceSlave, 1, 0), 55, 4550); });
  Store(kFreeEntryKind, record, "Cable 12");
  auto* fetched = dynamic_cast<TResFreeForm*>(Fetch());
  ASSERT_NE(fetched, nullptr);
  EXPECT_EQ(AutoSlots.At(0)->Record[rec::kKind], 9);
  EXPECT_EQ(AutoSlots.At(0)->ModifiedFlag, 0u);
  EXPECT_EQ(fetched->Edit3.Text(), "Cable 12");
  EXPECT_EQ(fetched->Caption(), "Automatic Test Result: System independent test-sequence");
  const std::string shown = Shown(*fetched);
  EXPECT_NE(shown.find("45.5"), std::string::npos);

  auto* loaded = dynamic_cast<TResFreeForm*>(SaveAndReload("free.Vkt2PRes"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded, fetched);
  EXPECT_EQ(ActiveFreeArea()->Page, 1u);
  EXPECT_EQ(Shown(*loaded), shown);

  FreeViewTest::ClickGraphCell(*loaded, 2);
  const GraphRequest& loss = ActiveAuto()->GraphRequests[0];
  ASSERT_NE(loss.Window, nullptr);
  EXPECT_STREQ(loss.Title, "Loss");
  EXPECT_STREQ(loss.Subtitle, "Line 1");
  loaded->NextButtonClick();
  loaded->NextButtonClick();
  ASSERT_EQ(ActiveFreeArea()->Page, 5u);
  FreeViewTest::ClickGraphCell(*loaded, 3);
  const GraphRequest& next = ActiveAuto()->GraphRequests[11];
  ASSERT_NE(next.Window, nullptr);
  EXPECT_STREQ(next.Title, "Next L1 -> L2");
  EXPECT_TRUE(autoCalls.errors.empty());
}

}  // namespace
}  // namespace transfer
