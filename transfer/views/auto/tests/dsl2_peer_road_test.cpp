// A DSL two-pair result fetched from the instrument peer over a
// pseudo-terminal opens its window; saved to a result file and loaded again
// it opens the same window with the same texts on every page.
#include <gtest/gtest.h>

#include <string>

#include "transfer/views/auto/tests/auto_peer_road.h"
#include "transfer/views/auto/tests/dsl_page_texts.h"
#include "transfer/views/auto/tests/dsl2_view_fixture.h"

namespace transfer {
namespace {

using namespace testing_records::dsl1;
using testing_records::dsl2::CrosstalkAt;
using testing_records::dsl2::kFextMaster;
using testing_records::dsl2::kFextMin;

constexpr uint8_t kDsl2EntryKind = 3;

// The pages the Next button reaches, each as all it shows.
std::string Shown(TResDsl2Form& form) {
  return DslShownPages<TResDsl2Form>(
      form, [](TResDsl2Form& f) { return DslPageTexts(f, {&f.Edit17, &f.Edit18, &f.Edit19, &f.Edit20}); });
}

using Dsl2PeerRoadTest = AutoPeerRoad<Dsl2ViewTest>;

TEST_F(Dsl2PeerRoadTest, ATwoPairEntryShowsItsPagesAndReloadsTheSame) {
  // Loud noise at the master's end of line 2 cuts its slave-to-master rate;
  // one FEXT point below its minimum fails the crosstalk.
  const ResultRecord record = Record([](auto& b) {
    b.Words(CurveAt(kNoiseMaster, 1, 0), 55, -1000).Words(kFextMin, 12, 5500);
    b.SignedWord(CrosstalkAt(kFextMaster, 3), 5000);
  });
  Store(kDsl2EntryKind, record, "Pair 7/8");
  auto* fetched = dynamic_cast<TResDsl2Form*>(Fetch());
  ASSERT_NE(fetched, nullptr);
  EXPECT_EQ(AutoSlots.At(0)->Record[rec::kKind], 3);
  EXPECT_EQ(AutoSlots.At(0)->ModifiedFlag, 0u);
  EXPECT_EQ(ActiveDsl2Area()->Page, 1u);
  EXPECT_EQ(fetched->Edit3.Text(), "Pair 7/8");
  EXPECT_EQ(fetched->Edit8.Text(), "FAIL");
  EXPECT_EQ(fetched->SectionTable[0][0]->Text(), "Line 1");
  EXPECT_EQ(fetched->Edit9.Text(), "1080");
  const std::string shown = Shown(*fetched);

  auto* loaded = dynamic_cast<TResDsl2Form*>(SaveAndReload("dsl2.Vkt2PRes"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded, fetched);
  EXPECT_EQ(ActiveDsl2Area()->Page, 1u);
  EXPECT_EQ(Shown(*loaded), shown);

  loaded->NextButtonClick();
  EXPECT_EQ(loaded->Edit9.Text(), "184");
  EXPECT_EQ(loaded->Edit9.GetFont().Color, gui::clRed);
  loaded->NextButtonClick();
  ASSERT_EQ(ActiveDsl2Area()->Page, 5u);
  EXPECT_EQ(loaded->ListView.Item(3)->SubItemImage(0), 1);
  loaded->HeaderControlSectionClick(&loaded->HeaderControl2, loaded->SectionTable[1][1]);
  const GraphRequest& fext = ActiveAuto()->GraphRequests[10];
  ASSERT_NE(fext.Window, nullptr);
  EXPECT_STREQ(fext.Title, "Fext L1 -> L2");
  EXPECT_TRUE(autoCalls.errors.empty());
}

}  // namespace
}  // namespace transfer
