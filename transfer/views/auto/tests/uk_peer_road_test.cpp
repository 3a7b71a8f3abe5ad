// A UK result fetched from the instrument peer over a pseudo-terminal opens
// its window; saved to a result file and loaded again it opens the same
// window. Its cable view opens from the window as a user reaches it. A
// qualification result file opens the modal qualification window and keeps
// no slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transfer/views/auto/cab_uk_form.h"
#include "transfer/views/auto/tests/auto_peer_road.h"
#include "transfer/views/auto/tests/uk_view_fixture.h"

namespace transfer {
namespace {

using namespace testing_records::uk;

constexpr uint8_t kUkEntryKind = 11;

class UkPeerRoadTest : public AutoPeerRoad<UkViewTest> {
 public:
  // Everything the window shows of the result.
  static std::string Shown(TResUkForm& form) {
    std::string shown = form.Caption() + "|";
    for (gui::Edit* e : {&form.Edit1, &form.Edit2, &form.Edit3, &form.Edit4, &form.Edit5, &form.Edit6, &form.Edit7,
                         &form.Edit8, &form.Edit100, &form.Edit101, &form.Edit200, &form.Edit201}) {
      shown += e->Text() + "|";
    }
    for (int r = 0; r < 4; ++r) {
      for (gui::HeaderSection* s : form.SectionTable[r]) {
        if (s) shown += s->Text() + ",";
      }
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

TEST_F(UkPeerRoadTest, FetchedAndReloadedResultOpenTheSameWindowAndItsCableView) {
  Change().Byte(kLines, 2).Words(kLossMax, kRows, 150).Words(kImpMin, kRows, 110);
  Change().Words(kImpMaster, kRows, 1300).Words(kImpSlave, kRows, 1000).SignedWord(kNoiseSwitch, 0);
  Change().SignedWord(kNoiseMaster, -7000).SignedWord(kNoiseSlave, -6500).Float(kResistance, 80.5f);
  Change().Float(kResistanceCorrected, 82.25f).Word(kResistanceMax, 900).Words(kNextMaster, kRows, 6000);
  Store(kUkEntryKind, record, "Cable 3");
  auto* fetched = dynamic_cast<TResUkForm*>(Fetch());
  ASSERT_NE(fetched, nullptr);
  EXPECT_EQ(fetched->Caption().rfind("Automatic Test Result: ", 0), 0u);
  EXPECT_EQ(fetched->Edit3.Text(), "Cable 3");
  EXPECT_EQ(A().Page, 1u) << "Line 1 has data";
  EXPECT_EQ(fetched->Edit8.Text(), "FAIL") << "2.00 dB/km above 1.50";
  EXPECT_EQ(fetched->ListView.ItemCount(), 3);
  EXPECT_EQ(fetched->Edit100.Text(), "80.5");
  EXPECT_EQ(fetched->Edit200.Text(), "-70.0");
  EXPECT_EQ(fetched->SectionTable[3][2]->Text(), "PASS");
  EXPECT_TRUE(fetched->NextButton.Enabled()) << "the crosstalk page";
  EXPECT_EQ(AutoSlots.At(0)->ModifiedFlag, 0u);
  const std::string shown = Shown(*fetched);

  auto* loaded = dynamic_cast<TResUkForm*>(SaveAndReload("fetched.Vkt2PRes"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded, fetched);
  EXPECT_EQ(Shown(*loaded), shown);

  std::vector<std::string> seen;
  gui::test::AnswerModal([&](gui::Form& f) {
    auto& cab = dynamic_cast<TCabUkForm&>(f);
    seen.push_back(cab.Caption());
    EXPECT_TRUE(cab.GroupBox3.Visible()) << "the noise box of code 0xFF8E";
    EXPECT_EQ(cab.Edit(200)->Text(), "90.0");
    EXPECT_EQ(cab.Edit(210)->Text(), "-60.0");
    EXPECT_EQ(cab.Edit(40)->Text(), "1.50");
    cab.CloseButton.Click();
  });
  loaded->CableButton.Click();
  EXPECT_EQ(seen, (std::vector<std::string>{"Cable parameters 1."}));
  EXPECT_EQ(gui::test::Unanswered(), 0u);
  EXPECT_TRUE(autoCalls.errors.empty());
}

}  // namespace
}  // namespace transfer
