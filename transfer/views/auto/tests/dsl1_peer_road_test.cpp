// DSL one-pair and voice results fetched from the instrument peer over a
// pseudo-terminal open their windows; saved to a result file and loaded
// again each opens the same window with the same texts on every page.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "transfer/views/auto/tests/auto_peer_road.h"
#include "transfer/views/auto/tests/dsl_page_texts.h"
#include "transfer/views/auto/tests/dsl1_view_fixture.h"

namespace transfer {
namespace {

using namespace testing_records::dsl1;

constexpr uint8_t kDsl1EntryKind = 2, kVoiceEntryKind = 6;

// The pages the Next button reaches, each as all it shows.
std::string Shown(TResDslOnePairForm& form) {
  return DslShownPages<TResDslOnePairForm>(form, [](TResDslOnePairForm& f) { return DslPageTexts(f); });
}

class Dsl1PeerRoadTest : public AutoPeerRoad<Dsl1ViewTest> {
 public:
  // The record fetched as an entry of the kind, then saved and reloaded:
  // the fetched window, after checking that the reloaded one shows the same.
  TResDslOnePairForm* FetchSaveAndReload(uint8_t entryKind, const ResultRecord& record, const std::string& file) {
    Store(entryKind, record, "Pair 4");
    auto* fetched = dynamic_cast<TResDslOnePairForm*>(Fetch());
    if (!fetched) {
      ADD_FAILURE() << "no window fetched";
      return nullptr;
    }
    EXPECT_EQ(AutoSlots.At(0)->ModifiedFlag, 0u);
    const std::string shown = Shown(*fetched);
    auto* loaded = dynamic_cast<TResDslOnePairForm*>(SaveAndReload(file));
    EXPECT_NE(loaded, nullptr);
    EXPECT_NE(loaded, fetched);
    if (loaded) {
      EXPECT_EQ(typeid(*loaded), typeid(*fetched));
      EXPECT_EQ(Shown(*loaded), shown);
    }
    return fetched;
  }
};

TEST_F(Dsl1PeerRoadTest, ADslOnePairEntryShowsBothLinesAndReloadsTheSame) {
  // Loud noise at the master's end of line 1 cuts the slave-to-master rate.
  const ResultRecord record = Record(1, [](auto& b) { b.Words(CurveAt(kNoiseMaster, 0, 0), 55, -1000); });
  TResDslOnePairForm* form = FetchSaveAndReload(kDsl1EntryKind, record, "dsl1.Vkt2PRes");
  ASSERT_NE(dynamic_cast<TResDsl1Form*>(form), nullptr);
  EXPECT_EQ(form->Edit3.Text(), "Pair 4");
  EXPECT_EQ(form->Edit8.Text(), "FAIL");
  EXPECT_EQ(form->SectionTable[0][0]->Text(), "Line 1");
  EXPECT_EQ(form->ListView.ItemCount(), 10);
  EXPECT_EQ(form->ListView.Item(0)->Caption(), "20");
  EXPECT_EQ(form->Edit9.Text(), "184");
  EXPECT_EQ(form->Edit9.GetFont().Color, gui::clRed);
  EXPECT_EQ(form->Edit10.Text(), "1080");
  EXPECT_EQ(form->Edit10.GetFont().Color, gui::clBlack);
  ASSERT_TRUE(form->NextButton.Enabled());
  form->NextButtonClick();
  EXPECT_EQ(form->SectionTable[0][0]->Text(), "Line 2");
  EXPECT_EQ(form->Edit9.Text(), "1080");
  EXPECT_EQ(form->Edit9.GetFont().Color, gui::clBlack);
}

TEST_F(Dsl1PeerRoadTest, AVoiceEntryOfLineTwoOnlyReloadsTheSame) {
  // The second-pair byte travels in the directory entry.
  const ResultRecord record = Record(8, [](auto& b) { b.Byte(kLines, 1); });
  TResDslOnePairForm* form = FetchSaveAndReload(kVoiceEntryKind, record, "voice.Vkt2PRes");
  ASSERT_NE(dynamic_cast<TResVoiceForm*>(form), nullptr);
  EXPECT_EQ(AutoSlots.At(0)->Record[rec::kKind], 8);
  EXPECT_EQ(form->Edit9.Text(), "");
  EXPECT_EQ(form->ListView.Item(0)->Caption(), "0.3");
  EXPECT_EQ(form->ListView.Item(0)->SubItems()[0], "");
  ASSERT_TRUE(form->NextButton.Enabled());
  form->NextButtonClick();
  EXPECT_EQ(form->SectionTable[0][0]->Text(), "Line 2");
  EXPECT_EQ(form->Edit9.Text(), "87.7");
  EXPECT_EQ(form->Edit8.Text(), "PASS");
  EXPECT_FALSE(form->NextButton.Enabled());
}

}  // namespace
}  // namespace transfer
