// The DSL two-pair window over records built at the instrument's offsets,
// opened as the dispatcher opens them.
#include <gmock/gmock.h>

#include <cstring>

#include "gui/access_walk.h"
#include "gui/test_seam.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/auto/tests/dsl2_view_fixture.h"

namespace transfer {
namespace {

using namespace testing_records::dsl1;
using testing_records::dsl2::CrosstalkAt;
using testing_records::dsl2::kFextMin;
using testing_records::dsl2::kFextSlave;
using testing_records::dsl2::kNextMaster;
using testing_records::dsl2::kNextMin;
using testing_records::dsl2::kNextSlave;

// Marks the four crosstalk curves as not measured by overwriting the first word of each with
// kNoValue; the other points keep their values. The inner using directive brings in kFextMaster,
// which the declarations at the top leave out.
void NoCrosstalk(testing_records::RecordBuilder& b) {
  using namespace testing_records::dsl2;
  for (size_t c : {kFextMaster, kFextSlave, kNextMaster, kNextSlave}) b.SignedWord(c, kNoValue);
}

// Every page is centred in the main window, not moved down.
// A line page is 805 wide by design, and 24 pixels more for the summary as
// wide as the button grid under it, grown to "See Cable par.".
constexpr int kLinePageWidth = 829;

// The first page opens centred; the other pages keep the window where it
// stands.
void ExpectCentred(const gui::Form& form, int width) {
  // The left edge is computed from kLinePageWidth and not from the width passed in, because later
  // pages keep the window's position. A 589 wide page therefore stands (829 - 589) / 2 = 120
  // pixels left of its own centre. The top edge does follow the form's current height.
  const gui::Form& main = AutoViewTest::MainWindow();
  EXPECT_EQ(form.Width(), width);
  EXPECT_EQ(form.Left(), main.Left() + (main.ClientWidth() - kLinePageWidth) / 2);
  EXPECT_EQ(form.Top(), main.Top() + (main.ClientHeight() - form.Height()) / 2);
}

// Flattens a list row into its caption followed by "text/image" for each cell, so one matcher
// checks values and marks together. "50.0/1" is a marked value, "60.0/0" an unmarked one.
std::vector<std::string> Row(const gui::ListItem& item) {
  std::vector<std::string> row{item.Caption()};
  for (size_t k = 0; k < item.SubItems().size(); ++k) {
    row.push_back(item.SubItems()[k] + "/" + std::to_string(item.SubItemImage(static_cast<int>(k))));
  }
  return row;
}

// Neither line has values here, yet page 1 still opens with its frequency rows and empty cells,
// and Next jumps straight to the crosstalk page.
TEST_F(Dsl2ViewTest, CrosstalkWithoutLinesShowsEmptyLinePagesAndTheCrosstalkPage) {
  TResDsl2Form* form = Open([](auto& b) {
    // Record words hold hundredths: 6000 sets the NEXT minimum to 60.0 and 5000 puts NEXT at the
    // slave to 50.0. The change is made at point 1, so point 0 stays within the limit.
    b.Byte(kLines, 3).Words(kNextMin, 12, 6000).SignedWord(CrosstalkAt(kNextSlave, 1), 5000);
  });
  ASSERT_NE(form, nullptr);
  // The overall verdict covers the whole result, so an empty line page shows the crosstalk failure
  // too.
  EXPECT_EQ(form->Edit8.Text(), "FAIL");
  EXPECT_EQ(form->Edit9.Text(), "");
  ASSERT_EQ(form->ListView.ItemCount(), 10);
  EXPECT_EQ(form->ListView.Item(0)->SubItems()[0], "");
  EXPECT_FALSE(form->PrevButton.Enabled());
  ASSERT_TRUE(form->NextButton.Enabled());

  form->NextButtonClick();
  EXPECT_EQ(ActiveDsl2Area()->Page, 5u);
  ExpectCentred(*form, 589);
  EXPECT_EQ(form->Edit8.Text(), "FAIL");
  EXPECT_EQ(form->Edit8.GetFont().Color, gui::clRed);
  EXPECT_TRUE(form->GroupBox3.Visible());
  EXPECT_FALSE(form->GroupBox2.Visible() || form->GroupBox4.Visible());
  EXPECT_EQ(form->Edit17.Text(), "-54.0");
  EXPECT_EQ(form->Edit19.Text(), "-54.0");
  EXPECT_EQ(form->Edit20.Hint(), "Fext L1 -> L2 Slave");
  // FEXT master, FEXT slave, NEXT master, NEXT slave: the NEXT failure
  // marks its own column only.
  ASSERT_EQ(form->ListView.ItemCount(), 10);
  // The NEXT master value of 60.0 equals the minimum and stays unmarked; the slave's 50.0 lies
  // below it and gets image 1.
  EXPECT_THAT(Row(*form->ListView.Item(1)), ::testing::ElementsAre("40", "60.0/0", "60.0/0", "60.0/0", "50.0/1"));
  EXPECT_EQ(form->ListView.Item(0)->SubItemImage(3), 0);
  // FEXT has no minimum in this record, so its verdict cell stays empty instead of saying PASS.
  EXPECT_EQ(Verdict(*form, 1), "");
  EXPECT_EQ(Verdict(*form, 3), "PASS");
  EXPECT_EQ(Verdict(*form, 4), "FAIL");
  EXPECT_EQ(form->SectionTable[0][0]->Text(), "Rx Master");
  EXPECT_EQ(form->SectionTable[2][1]->Text(), "L1 -> L2");
  // The tables, the list and the groups in their places.
  EXPECT_EQ(form->HeaderControl1.Left(), 60);
  EXPECT_EQ(form->HeaderControl1.Width(), 240);
  EXPECT_EQ(form->HeaderControl2.Left(), 0);
  EXPECT_EQ(form->HeaderControl3.Width(), 300);
  EXPECT_EQ(form->HeaderControl4.Left(), 60);
  EXPECT_EQ(form->ListView.Width(), 321);
  EXPECT_EQ(form->GroupBox3.Left(), 346);
  EXPECT_EQ(form->GroupBox3.Top(), form->GroupBox1.Top() + form->GroupBox1.Height() + 5);
  EXPECT_EQ(form->ButtonPanel.Left(), form->Width() - form->ButtonPanel.Width() - 30);
  EXPECT_EQ(form->ButtonPanel.Top(), form->Height() - 125 - 55);
  EXPECT_FALSE(form->NextButton.Enabled());
  EXPECT_THAT(gui::test::AccessProblems(*form), ::testing::IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*form), ::testing::IsEmpty());

  // Line 2's page, not offered, shows empty texts too.
  ActiveDsl2Area()->Page = 3;
  // Setting Page directly reaches a page the buttons pass over. ShowResultPage has to draw it
  // without values, down to the last of the nine value cells.
  form->ShowResultPage();
  EXPECT_EQ(form->Edit9.Text(), "");
  EXPECT_EQ(form->Edit8.Text(), "FAIL");
  EXPECT_EQ(form->ListView.Item(0)->SubItems()[8], "");

  ActiveDsl2Area()->Page = 5;
  // The button works from the Page stored in the result area, not from what was last drawn: page 5
  // was set without a redraw, and the step back still lands on page 1.
  form->PrevButtonClick();
  EXPECT_EQ(ActiveDsl2Area()->Page, 1u);
}

// The even pages hold DC values and drop out of the sequence when none were measured, which leaves
// 1, 3 and 5.
TEST_F(Dsl2ViewTest, WithoutDcValuesThePagesRunOneThreeFiveAndBack) {
  TResDsl2Form* form = Open();
  ASSERT_NE(form, nullptr);
  ExpectCentred(*form, kLinePageWidth);
  EXPECT_EQ(form->GroupBox2.Left(), 626);
  // Nine value columns of 60 give the 540 of the verdict row. With the frequency column and 21
  // more pixels the list is 621 wide, and the button panel starts 5 pixels after it at 626.
  EXPECT_EQ(form->ListView.Width(), 621);
  EXPECT_EQ(form->HeaderControl4.Left(), 60);
  EXPECT_EQ(form->HeaderControl4.Width(), 540);
  EXPECT_EQ(form->ButtonPanel.Left(), 626);
  EXPECT_EQ(form->ButtonPanel.Top(), form->Height() - 125 - 55);
  EXPECT_EQ(form->Edit8.Text(), "PASS");
  EXPECT_EQ(form->Edit9.Text(), "1080");
  // Pages expected after two steps forward and two steps back, starting from page 1.
  const uint32_t expected[] = {3, 5, 3, 1};
  for (int i = 0; i < 4; ++i) {
    if (i < 2) {
      form->NextButtonClick();
    } else {
      form->PrevButtonClick();
    }
    EXPECT_EQ(ActiveDsl2Area()->Page, expected[i]);
    EXPECT_EQ(form->Edit8.Text(), "PASS");
  }
  form->NextButtonClick();
  EXPECT_EQ(form->SectionTable[0][0]->Text(), "Line 2");
  ExpectCentred(*form, kLinePageWidth);

  // A resize by the user keeps the list's bottom 43 pixels above the
  // window's.
  const int height = form->Height();
  gui::test::ResizeByUser(*form, form->Width(), height + 60);
  // Queued messages have to run before the layout is read. The list's bottom is then compared with
  // the height the window really has, which may exceed the one asked for.
  DeliverMessages();
  EXPECT_GE(form->Height(), height + 60);
  EXPECT_EQ(form->ListView.Top() + form->ListView.Height(), form->Height() - 43);
}

TEST_F(Dsl2ViewTest, LineOneOnlyDisablesBothButtons) {
  TResDsl2Form* form = Open([](auto& b) {
    b.Byte(kLines, 0);
    NoCrosstalk(b);
  });
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->SectionTable[0][0]->Text(), "Line 1");
  EXPECT_FALSE(form->NextButton.Enabled());
  EXPECT_FALSE(form->PrevButton.Enabled());
}

TEST_F(Dsl2ViewTest, GraphCellsFollowTheirCurvesAndVerdictCellsTheirLimits) {
  TResDsl2Form* form = Open([](auto& b) {
    b.SignedWord(CurveAt(kNoiseSlave, 0, 0), kNoValue).Words(kReturnLossMin, 12, 2500);
  });
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->SectionTable[1][1]->AllowClick());   // loss without a limit
  EXPECT_FALSE(form->SectionTable[1][2]->AllowClick());  // one noise curve
  EXPECT_EQ(Verdict(*form, 1), "");
  EXPECT_EQ(Verdict(*form, 2), "");
  EXPECT_EQ(Verdict(*form, 3), "");
  EXPECT_EQ(Verdict(*form, 4), "FAIL");
  // List cells are counted without the frequency caption, so cell 3 belongs to the same column as
  // Verdict 4, the return loss.
  EXPECT_EQ(form->ListView.Item(0)->SubItemImage(3), 1);
  EXPECT_EQ(form->ListView.Item(0)->SubItemImage(0), 0);

  // Click counts rows and columns from one, while SectionTable counts from zero: (2, 2) is
  // SectionTable[1][1], the loss cell. Its graph goes to request 0, since a line's five graphs
  // start at column 2.
  Click(*form, 2, 2);
  const GraphRequest& loss = ActiveAuto()->GraphRequests[0];
  ASSERT_NE(loss.Window, nullptr);
  EXPECT_EQ(loss.UpperTolerPresent, 0u);
  EXPECT_STREQ(loss.Result1Legend, "Cable loss");

  Click(*form, 2, 4);
  const ResultWindow* lineOne = ActiveAuto()->GraphRequests[2].Window;
  ASSERT_NE(lineOne, nullptr);
  form->NextButtonClick();
  EXPECT_TRUE(form->SectionTable[1][2]->AllowClick());  // line 2 has both noise curves
  EXPECT_EQ(Verdict(*form, 2), "");
  Click(*form, 2, 4);
  const GraphRequest& lineTwo = ActiveAuto()->GraphRequests[7];
  ASSERT_NE(lineTwo.Window, nullptr);
  EXPECT_STREQ(lineTwo.Subtitle, "Line 2");
  EXPECT_EQ(lineTwo.LowerTolerPresent, 1u);
  // lineTwo refers to the request slot itself, which the next click rewrites, so the old window's
  // address is copied beforehand. It is used for comparison and not dereferenced, as the window
  // may be gone by then.
  const ResultWindow* first = lineTwo.Window;
  Click(*form, 2, 4);
  // Messages left over from the replaced window run here. They must not clear the slot that
  // already holds its successor.
  DeliverMessages();
  EXPECT_NE(ActiveAuto()->GraphRequests[7].Window, nullptr);
  EXPECT_NE(ActiveAuto()->GraphRequests[7].Window, first);
  EXPECT_EQ(ActiveAuto()->GraphRequests[2].Window, lineOne);
}

// Crosstalk concerns both lines, so its graphs carry no line subtitle and use requests 10 and 11,
// behind the two blocks of five.
TEST_F(Dsl2ViewTest, CrosstalkGraphsBelongToBothLines) {
  TResDsl2Form* form = Open([](auto& b) { b.Words(kFextMin, 12, 5000); });
  ASSERT_NE(form, nullptr);
  form->NextButtonClick();
  form->NextButtonClick();
  ASSERT_EQ(ActiveDsl2Area()->Page, 5u);
  ASSERT_TRUE(form->SectionTable[1][1]->AllowClick());
  Click(*form, 2, 2);
  const GraphRequest& fext = ActiveAuto()->GraphRequests[10];
  ASSERT_NE(fext.Window, nullptr);
  EXPECT_STREQ(fext.Subtitle, "");
  EXPECT_STREQ(fext.Title, "Fext L1 -> L2");
  EXPECT_STREQ(fext.Result1Legend, "Rx Master");
  EXPECT_STREQ(fext.Result2Legend, "Rx Slave");
  EXPECT_EQ(fext.YMin, 0.0f);
  EXPECT_EQ(fext.YMax, 102.0f);
  EXPECT_EQ(fext.LowerTolerPresent, 1u);
  // The record's 5000 arrives in the graph as 50.0.
  EXPECT_EQ(fext.LowerTolerValues[0], 50.0f);
  Click(*form, 2, 3);
  const GraphRequest& next = ActiveAuto()->GraphRequests[11];
  ASSERT_NE(next.Window, nullptr);
  EXPECT_STREQ(next.Result1Legend, "Master");
  // The record sets a minimum for FEXT and none for NEXT, so the second graph draws no limit.
  EXPECT_EQ(next.LowerTolerPresent, 0u);

  // Without the FEXT at the slave the FEXT cell does not react.
  form = Open([](auto& b) { b.SignedWord(kFextSlave, kNoValue); });
  ASSERT_NE(form, nullptr);
  form->NextButtonClick();
  form->NextButtonClick();
  // One missing curve disables the cell even though the master's FEXT is still there; NEXT is
  // judged on its own pair.
  EXPECT_FALSE(form->SectionTable[1][1]->AllowClick());
  EXPECT_TRUE(form->SectionTable[1][2]->AllowClick());
}

// strncpy fills the rest of the field with zeros, so nothing of an earlier text remains. The text
// must be shorter than the field, or no terminator is written.
void Put(char* field, size_t size, const char* text) { std::strncpy(field, text, size); }
// Takes the size from the field itself, which works for a char array but not for a pointer.
#define PUT(field, text) Put(field, sizeof field, text)

TEST_F(Dsl2ViewTest, DcPageShowsItsLinesValuesUnderLineOnesUnits) {
  TResDsl2Form* form = Open();
  ASSERT_NE(form, nullptr);
  Dsl2ResultArea& a = *ActiveDsl2Area();
  // The DC values are written into the result area after opening. The flag alone puts page 4 into
  // the page sequence.
  a.Lines[1].Dmm.LineHasDc = 1;
  PUT(a.Lines[0].Dmm.CapacitanceUnit, "nF");
  PUT(a.Lines[1].Dmm.CapacitanceUnit, "pF");
  PUT(a.Lines[0].Dmm.InsulationUnits[1], "MOhm");
  PUT(a.Lines[1].Dmm.CapacitanceText, "47.0");
  PUT(a.Lines[1].Dmm.InsulationTexts[2], "0.5");
  // The flag has the same index as the text "0.5" above, and turns that one value red.
  a.Lines[1].Dmm.InsulationLow[2] = 1;
  a.Page = 4;
  form->ShowResultPage();
  EXPECT_TRUE(form->GroupBox4.Visible());
  EXPECT_FALSE(form->GroupBox2.Visible() || form->GroupBox3.Visible() || form->ListView.Visible());
  EXPECT_EQ(form->GroupBox4.StaticText100.Caption(), "Line 2 ---- DMM");
  EXPECT_EQ(form->GroupBox4.Edit100.Text(), "47.0");
  EXPECT_EQ(form->GroupBox4.StaticText102.Caption(), "nF");
  EXPECT_EQ(form->GroupBox4.StaticText107.Caption(), "MOhm");
  EXPECT_EQ(form->GroupBox4.Edit102.Text(), "0.5");  // row "Fae": the third path
  EXPECT_EQ(form->GroupBox4.Edit102.GetFont().Color, gui::clRed);
  ExpectCentred(*form, 589);
  // The DC page leaves 20 pixels to the right of the buttons, where the crosstalk page leaves 30.
  EXPECT_EQ(form->ButtonPanel.Left(), form->Width() - form->ButtonPanel.Width() - 20);
  EXPECT_EQ(form->ButtonPanel.Top(), form->Height() - 125 - 120);
  EXPECT_TRUE(form->NextButton.Enabled() && form->PrevButton.Enabled());
  form->PrevButtonClick();
  EXPECT_EQ(a.Page, 3u);
}

TEST_F(Dsl2ViewTest, ParameterViewsShowTheCrosstalkMinimaOfAllRows) {
  ASSERT_NE(Open([](auto& b) {
    // Six of the twelve NEXT minima are set. kFextMin + 22 is a byte offset, so with two bytes to
    // a word it reaches index 11, the last FEXT minimum.
    b.Word(kLimitFreq, 1000).Words(kNextMin, 6, 5000).SignedWord(kFextMin + 22, 3000);
  }),
            nullptr);
  FillCabDsl2Form(*CabDsl2Form);
  EXPECT_EQ(CabDsl2Form->Edit(20)->Text(), "1000");
  EXPECT_EQ(CabDsl2Form->Edit(140)->Text(), "50.0");
  // NEXT minima start at field 140, so the sixth stands in 145 and the first one not set in 146.
  // FEXT starts at 160, which puts index 11 in field 171.
  EXPECT_EQ(CabDsl2Form->Edit(145)->Text(), "50.0");
  // A minimum that was not set shows as one space, not as an empty text.
  EXPECT_EQ(CabDsl2Form->Edit(146)->Text(), " ");
  EXPECT_EQ(CabDsl2Form->Edit(160)->Text(), " ");
  EXPECT_EQ(CabDsl2Form->Edit(171)->Text(), "30.0");
  EXPECT_EQ(CabDsl2Form->Edit(51)->Text(), " ");
  FillSysDsl2Form(*SysDsl2Form);
  EXPECT_EQ(SysDsl2Form->Edit(1)->Text(), "20");
  // The limit frequency of 1000 appears here as well as in field 20 of the cable view, both taken
  // from the same record word.
  EXPECT_EQ(SysDsl2Form->Edit(4)->Text(), "1000");
  EXPECT_EQ(SysDsl2Form->StaticText(2)->Caption(), "kHz");
}

}  // namespace
}  // namespace transfer
