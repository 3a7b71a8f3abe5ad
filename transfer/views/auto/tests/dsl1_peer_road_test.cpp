// DSL one-pair and voice results fetched from the instrument peer over a
// pseudo-terminal open their windows; saved to a result file and loaded
// again each opens the same window with the same texts on every page.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "transfer/views/auto/tests/auto_peer_road.h"
#include "transfer/views/auto/tests/dsl1_view_fixture.h"

namespace transfer {
namespace {

using namespace testing_records::dsl1;

constexpr uint8_t kDsl1EntryKind = 2, kVoiceEntryKind = 6;

// Everything a page of the window shows: caption, header and summary edits
// with their colours, the header cells, the list rows with their marks.
std::string PageTexts(TResDslOnePairForm& form) {
  std::string s = form.Caption() + "\n";
  for (gui::Edit* e : {&form.Edit1, &form.Edit2, &form.Edit3, &form.Edit4, &form.Edit5, &form.Edit6, &form.Edit7,
                       &form.Edit8, &form.Edit9, &form.Edit10, &form.Edit11, &form.Edit12, &form.Edit13,
                       &form.Edit14, &form.Edit15, &form.Edit16}) {
    s += e->Text() + "/" + std::to_string(e->GetFont().Color) + "|";
  }
  for (int r = 0; r < 4; ++r) {
    s += "\n";
    for (int c = 0; c < form.HeaderRow(r).SectionCount(); ++c) s += form.HeaderRow(r).Section(c)->Text() + "|";
  }
  for (int i = 0; i < form.ListView.ItemCount(); ++i) {
    const gui::ListItem* item = form.ListView.Item(i);
    s += "\n" + item->Caption();
    for (size_t k = 0; k < item->SubItems().size(); ++k) {
      s += "," + item->SubItems()[k] + "/" + std::to_string(item->SubItemImage(static_cast<int>(k)));
    }
  }
  return s;
}

// The pages from the first to the last the Next button reaches, back on
// the first page at the end.
std::string Shown(TResDslOnePairForm& form) {
  std::string s = PageTexts(form);
  int pages = 1;
  for (; form.NextButton.Enabled(); ++pages) {
    form.NextButtonClick();
    s += "\n--\n" + PageTexts(form);
  }
  while (--pages > 0) form.PrevButtonClick();
  return s;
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
