/*
 * Drives the shared frame of the automatic result windows through a small form with three test
 * pages, covering opening, remark edits, closing, activation, paging, header clicks and program
 * exit. The tests start with Open, which fills a new slot, makes it the current one and shows its
 * window. They then mostly call the form's handlers directly and read the outcome from the slot
 * store, CurrentRecord and the calls recorded in autoCalls. Closing takes effect through messages,
 * so they are delivered before the slots are checked.
 */
#include "transfer/views/auto/auto_result_form.h"

#include <gtest/gtest.h>

#include <string>

#include "transfer/views/auto/tests/auto_view_fixture.h"

namespace transfer {
namespace {

using AutoResultFormTest = AutoViewTest;

const uint8_t* Remark(const ResultRecord& r) { return r.data() + rec::kRemark; }

TEST_F(AutoResultFormTest, OpeningShowsTheHeaderAndLeavesTheResultUnmodified) {
  TResTestForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(ActiveAuto()->ModifiedFlag, 0u) << "filling the remark edit does not count as a change";
  EXPECT_EQ(form->Edit4.Text(), "as found");
  EXPECT_EQ(form->Edit3.Text(), "Pair 12");
  EXPECT_EQ(form->Caption(), "Automatic Test Result: ADSL2+ Annex B");
  EXPECT_EQ(form->StaticText8.Caption(), "Qualification");
  EXPECT_EQ(form->CloseButton.Caption(), "Close");
  EXPECT_TRUE(form->Edit1.ReadOnly());
  EXPECT_FALSE(form->Edit4.ReadOnly());
}

// The edit takes 80 of the 83 typed characters, so bytes 0 to 79 hold the text and byte 80 its
// terminator. Slot record and CurrentRecord are separate copies, and an edit has to reach both.
TEST_F(AutoResultFormTest, TheRemarkGoesIntoTheSlotAndTheCurrentRecordWhole) {
  TResTestForm* form = Open();
  const std::string remark(80, 'r');
  form->Edit4.SetText("");
  form->Edit4.TypeText(remark + "cut");
  for (const ResultRecord* r : {&ActiveAuto()->Record, &CurrentRecord}) {
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Remark(*r))), remark);
    EXPECT_EQ(Remark(*r)[80], 0);
  }
  EXPECT_EQ(ActiveAuto()->ModifiedFlag, 1u);
  EXPECT_STREQ(ActiveAuto()->Header.RemarkText, "as found") << "the header text stays as loaded";

  // The flag is cleared so that the 1 expected below can come only from emptying the edit. The
  // whole field must be zero, since a terminator alone would leave the rest of the old 80
  // characters in the record.
  ActiveAuto()->ModifiedFlag = 0;
  form->Edit4.SetText("");
  for (const ResultRecord* r : {&ActiveAuto()->Record, &CurrentRecord}) {
    for (size_t i = 0; i < rec::kRemarkSize; ++i) ASSERT_EQ(Remark(*r)[i], 0) << i;
  }
  EXPECT_EQ(ActiveAuto()->ModifiedFlag, 1u);
}

// The window being closed is not the current one, so a close that read the active slot would ask
// with flag 1 instead of 0. Freeing slot 0 moves the second result down to index 0.
TEST_F(AutoResultFormTest, ClosingAsksAboutTheClosingWindowsOwnResult) {
  TResTestForm* first = Open("first");
  TResTestForm* second = Open("second");
  ActiveAuto()->ModifiedFlag = 1;  // the second, current result was edited
  first->CloseButtonClick();
  DeliverMessages();
  ASSERT_EQ(autoCalls.askedFlags.size(), 1u);
  EXPECT_EQ(autoCalls.askedFlags[0], 0u) << "the unmodified first result closes without a question";
  ASSERT_EQ(AutoSlots.Count(), 1);
  EXPECT_EQ(AutoSlots.At(0)->Window, second) << "the close button closed its own window";

  // A modified close answered No keeps window, slot and graphs.
  second->FormActivate();
  // OpenGraph writes into the active slot, which is why the second window is activated first.
  TGrAutoForm* graph = OpenGraph(3);
  ASSERT_NE(graph, nullptr);
  autoCalls.keepOpen = 1;
  second->CloseButtonClick();
  DeliverMessages();
  ASSERT_EQ(AutoSlots.Count(), 1);
  EXPECT_EQ(AutoSlots.At(0)->Window, second);
  EXPECT_EQ(AutoSlots.At(0)->GraphRequests[3].Window, graph);
  EXPECT_TRUE(second->Visible());

  autoCalls.keepOpen = 0;
  second->CloseButtonClick();
  DeliverMessages();
  EXPECT_EQ(AutoSlots.Count(), 0) << "Yes frees the slot with its graphs";
  EXPECT_EQ(AutoResultsOpen, 0u);
}

TEST_F(AutoResultFormTest, ActivationMakesTheSlotCurrent) {
  TResTestForm* first = Open("first");
  Open("second");
  SetActiveGraphWindow(GraphWindowKind::Auto);
  // The text goes into slot 0 while slot 1 is current, so it can be shown only if activation reads
  // the record of its own slot.
  std::strcpy(reinterpret_cast<char*>(AutoSlots.At(0)->Record.data() + rec::kComment), "noisy pair");
  std::string shown;
  static std::string* comment = &shown;
  ViewHooks.ShowComment = [](const char* text) { *comment = text; };
  // A leftover request number of the other window, which activation must reset to -1.
  ActiveGraphRequest = 4;
  first->FormActivate();
  EXPECT_EQ(ActiveAutoSlot, 0);
  EXPECT_EQ(ActiveGraphRequest, -1);
  EXPECT_EQ(CurrentRecord, AutoSlots.At(0)->Record);
  EXPECT_EQ(shown, "noisy pair");
  EXPECT_EQ(GraphWindowActiveFlags.AutoGraphActive, 0u);
}

TEST_F(AutoResultFormTest, RussianSwitchesTheCharacterSetOnEveryBuild) {
  TResTestForm* form = Open();
  common::LangIndex = 1;
  form->ShowResultPage();
  EXPECT_EQ(form->GetCharset(), 204);
  form->NextButtonClick();
  EXPECT_EQ(form->GetCharset(), 204);
  common::LangIndex = 0;
  form->ShowResultPage();
  EXPECT_EQ(form->GetCharset(), 0);
}

TEST_F(AutoResultFormTest, PagesAreBuiltInPlaceAndPagingSkipsAbsentPages) {
  TResTestForm* form = Open();
  // Centred across the client area of the main window: a client 1000 wide and a form 759 wide give
  // an offset of 120. Vertically the form sits 20 below the centre.
  auto left = [form] { return MainWindow().Left() + (MainWindow().ClientWidth() - form->Width()) / 2; };
  const int top = MainWindow().Top() + (MainWindow().ClientHeight() - form->Height()) / 2 + 20;
  EXPECT_EQ(form->Left(), left());
  EXPECT_EQ(form->Top(), top);
  // Page 2 is narrower, so centring again on a page change would move the window away from 5, 5.
  form->SetBounds(5, 5, form->Width(), form->Height());

  // Page 1: two header rows under the header group, then the list.
  EXPECT_TRUE(form->HeaderControl1.Visible());
  EXPECT_TRUE(form->HeaderControl2.Visible());
  EXPECT_FALSE(form->HeaderControl3.Visible());
  EXPECT_EQ(form->HeaderControl1.Top(), 107);
  EXPECT_EQ(form->HeaderControl2.Top(), 124);
  // Cells of 100, 80 and 60 make up the first row; the second has two of 120.
  EXPECT_EQ(form->HeaderControl1.Width(), 240);
  gui::HeaderSection* s = form->SectionTable[0][0];
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Text(), "Loss");
  // Equal minimum and maximum keep the section from being resized.
  EXPECT_EQ(s->MinWidth(), 100);
  EXPECT_EQ(s->MaxWidth(), 100);
  EXPECT_EQ(s->GetAlignment(), gui::Alignment::Center);
  EXPECT_TRUE(s->AllowClick());
  // A cell without a text of its own asks VerdictCell, which counts from 1 while SectionTable
  // counts from 0: [0][1] is row 1, column 2. With no verdict it stays empty.
  EXPECT_EQ(form->SectionTable[0][1]->Text(), "PASS");
  EXPECT_EQ(form->SectionTable[0][2]->Text(), "");
  EXPECT_FALSE(form->SectionTable[1][0]->AllowClick());
  EXPECT_TRUE(form->ListView.Visible());
  EXPECT_EQ(form->ListView.ColumnCount(), 3);
  EXPECT_EQ(form->ListView.Width(), 241);
  EXPECT_EQ(form->ListView.Top(), 141);
  EXPECT_EQ(form->ListView.Height(), form->Height() - 141 - 43);
  EXPECT_EQ(form->Width(), 759);
  EXPECT_EQ(form->ButtonPanel.Top(), form->Height() - 195 - 75);
  EXPECT_FALSE(form->PrevButton.Enabled());
  EXPECT_TRUE(form->NextButton.Enabled());

  form->NextButtonClick();
  EXPECT_EQ(Area().Page, 2u);
  EXPECT_EQ(form->Left(), 5) << "a moved window stays where it was moved on a page change";
  EXPECT_EQ(form->Top(), 5);
  EXPECT_FALSE(form->ListView.Visible());
  EXPECT_EQ(form->Width(), 589);

  // With only page 3 present Next goes from page 1 straight to 3 and back.
  Area().Present[0] = Area().Present[1] = 0;
  Area().Page = 1;
  form->NextButtonClick();
  EXPECT_EQ(Area().Page, 3u);
  EXPECT_FALSE(form->NextButton.Enabled());
  // Called directly although the button is disabled, so the handler itself must hold the limit.
  form->NextButtonClick();
  EXPECT_EQ(Area().Page, 3u) << "the last page stays";
  // Page 1 is marked absent too, yet Prev still ends there.
  form->PrevButtonClick();
  EXPECT_EQ(Area().Page, 1u);
  form->PrevButtonClick();
  EXPECT_EQ(Area().Page, 1u);
}

// The row comes from the header control that sent the click, and the section is then looked up in
// that row alone. Positions are reported from 1, so [1][1] arrives as (2, 2).
TEST_F(AutoResultFormTest, ASectionClickIsTracedToItsRowAndColumn) {
  TResTestForm* form = Open();
  form->HeaderControl2.ClickSection(form->SectionTable[1][1]);
  ASSERT_EQ(autoCalls.clicks.size(), 1u);
  EXPECT_EQ(autoCalls.clicks[0], std::make_pair(2, 2));
  form->HeaderControlSectionClick(&form->HeaderControl1, form->SectionTable[1][1]);
  EXPECT_EQ(autoCalls.clicks.size(), 1u);
  EXPECT_EQ(autoCalls.errors, std::vector<ErrorCode>{25}) << "a section not built in that row";
}

TEST_F(AutoResultFormTest, WhileExitingCloseFreesNothingAndAsksNothing) {
  TResTestForm* form = Open();
  ActiveAuto()->ModifiedFlag = 1;
  ExitingFlag = 1;
  // Starts as None so that Free must have been set by FormClose. The slot stays in the store even
  // though its result is modified.
  gui::CloseAction action = gui::CloseAction::None;
  form->FormClose(action);
  EXPECT_EQ(action, gui::CloseAction::Free);
  EXPECT_TRUE(autoCalls.askedFlags.empty());
  EXPECT_EQ(AutoSlots.Count(), 1);
  ExitingFlag = 0;
}

}  // namespace
}  // namespace transfer
