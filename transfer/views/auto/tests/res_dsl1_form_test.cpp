// DSL one-pair and voice windows over records built at the instrument's
// offsets, opened as the dispatcher opens them.
#include <gmock/gmock.h>

#include "gui/access_walk.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/auto/tests/dsl1_view_fixture.h"

namespace transfer {
namespace {

using namespace testing_records::dsl1;

// Both line pages are centred in the main window, not moved down; 790 wide
// by design, and 24 pixels more for the summary as wide as the button grid
// under it, grown to "See Cable par.".
constexpr int kLinePageWidth = 814;

// The left edge is worked out from the expected width and the top from the form's own height, so a
// wrong width is reported once by the first check and does not shift the second. The division
// drops a half pixel: a client width of 1001 leaves 187, and the form starts 93 pixels in.
void ExpectCentred(const gui::Form& form) {
  const gui::Form& main = AutoViewTest::MainWindow();
  EXPECT_EQ(form.Width(), kLinePageWidth);
  EXPECT_EQ(form.Left(), main.Left() + (main.ClientWidth() - kLinePageWidth) / 2);
  EXPECT_EQ(form.Top(), main.Top() + (main.ClientHeight() - form.Height()) / 2);
}

TEST_F(Dsl1ViewTest, LineTwoOnlyShowsAnEmptyFirstPageAndTheLineOnThird) {
  TResDslOnePairForm* form = Open(1, [](auto& b) { b.Byte(kLines, 1).Word(kBitRate, 1088); });
  ASSERT_NE(form, nullptr);
  EXPECT_NE(dynamic_cast<TResDsl1Form*>(form), nullptr);
  ExpectCentred(*form);
  EXPECT_EQ(form->GroupBox2.Left(), 611);
  EXPECT_EQ(form->ListView.Width(), 606);
  ASSERT_EQ(form->ListView.ItemCount(), 10);
  EXPECT_EQ(form->ListView.Item(0)->Caption(), "20");
  EXPECT_EQ(form->ListView.Item(0)->SubItems()[0], "");
  EXPECT_EQ(form->Edit9.Text(), "");
  EXPECT_EQ(Verdict(*form, 1), "");
  EXPECT_TRUE(form->NextButton.Enabled());
  EXPECT_EQ(form->Edit9.Hint(), "Line capacity Slave->Master");
  form->NextButtonClick();
  EXPECT_EQ(ActiveDsl1Area()->Page, 3u);
  ExpectCentred(*form);
  EXPECT_EQ(form->Edit9.Text(), "1080");
  // The capacity of 1080 is below the bit rate of 1088, which colours it red and fails the result
  // without a curve limit being set.
  EXPECT_EQ(form->Edit9.GetFont().Color, gui::clRed);
  EXPECT_EQ(form->Edit8.Text(), "FAIL");
  EXPECT_EQ(form->ListView.Item(1)->SubItems()[0], "0.0");
  EXPECT_EQ(form->SectionTable[0][0]->Text(), "Line 2");
  EXPECT_FALSE(form->NextButton.Enabled());
  EXPECT_FALSE(form->PrevButton.Enabled());  // line 1 absent
}

// Removing the first value of the slave's return loss makes that curve absent. The master's curve
// still misses the minimum of 2500, so the verdict is FAIL, but the header cell cannot be clicked
// with one end missing. The impedance has both ends and a minimum alone, which is enough for PASS.
TEST_F(Dsl1ViewTest, VerdictCellsFollowTheirLimitsAndBothEnds) {
  TResDslOnePairForm* form = Open(1, [](auto& b) {
    b.Byte(kLines, 0).Words(kReturnLossMin, 12, 2500).Words(kImpMin, 12, 50);
    b.SignedWord(CurveAt(kReturnLossSlave, 0, 0), kNoValue);
  });
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->NextButton.Enabled());
  EXPECT_EQ(Verdict(*form, 1), "");  // loss without a limit
  EXPECT_EQ(Verdict(*form, 2), "");  // noise never
  EXPECT_EQ(Verdict(*form, 4), "FAIL");
  EXPECT_EQ(Verdict(*form, 5), "");
  EXPECT_EQ(Verdict(*form, 6), "PASS");
  EXPECT_TRUE(form->SectionTable[1][1]->AllowClick());
  EXPECT_FALSE(form->SectionTable[1][3]->AllowClick());
  // The failed return loss marks its column only; noise never is marked.
  const gui::ListItem* row = form->ListView.Item(0);
  // Image 1 is the failure mark and image 0 means no mark.
  EXPECT_EQ(row->SubItemImage(3), 1);
  EXPECT_EQ(row->SubItemImage(1), 0);
  EXPECT_EQ(row->SubItemImage(5), 0);
  EXPECT_EQ(form->Edit9.GetFont().Color, gui::clBlack);
  // Screen readers read an empty verdict cell by the column above it.
  EXPECT_THAT(gui::test::AccessProblems(*form), ::testing::IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*form), ::testing::IsEmpty());
  EXPECT_EQ(form->SectionTable[3][0]->AccessibleName(), "Qualification: Loss Master");
  EXPECT_EQ(form->SectionTable[3][2]->AccessibleName(), "Qualification: Noise Slave");
  // A cell that shows a verdict, here FAIL, needs no substitute name, so its accessible name stays
  // empty.
  EXPECT_EQ(form->SectionTable[3][3]->AccessibleName(), "");
  EXPECT_EQ(form->ListView.Hint(), "List");

  Click(*form, 2, 2);
  TGrAutoForm* loss = Graph(0);
  ASSERT_NE(loss, nullptr);
  EXPECT_EQ(ActiveAuto()->GraphRequests[0].UpperTolerPresent, 0u);
  Click(*form, 2, 5);
  // Column 5 is request 3, the column less 2. The graph gets the one tolerance that was set, the
  // minimum.
  const GraphRequest& imp = ActiveAuto()->GraphRequests[3];
  EXPECT_EQ(imp.LowerTolerPresent, 1u);
  EXPECT_EQ(imp.UpperTolerPresent, 0u);
}

TEST_F(Dsl1ViewTest, BalanceOnPageThreeOpensRequestNineAndASecondClickReplacesIt) {
  TResDslOnePairForm* form = Open(8);
  ASSERT_NE(dynamic_cast<TResVoiceForm*>(form), nullptr);
  EXPECT_EQ(form->ListView.Item(0)->Caption(), "0.3");
  form->NextButtonClick();
  Click(*form, 2, 6);
  const GraphRequest& r = ActiveAuto()->GraphRequests[9];
  ASSERT_NE(r.Window, nullptr);
  EXPECT_STREQ(r.Subtitle, "Line 2");
  EXPECT_FLOAT_EQ(r.XValues[0], 300.0f);
  // This pointer is kept for comparing addresses and must not be followed after the second click,
  // which replaces the window.
  const ResultWindow* first = r.Window;
  Click(*form, 2, 6);
  DeliverMessages();
  EXPECT_NE(ActiveAuto()->GraphRequests[9].Window, nullptr);
  EXPECT_NE(ActiveAuto()->GraphRequests[9].Window, first);
}

// The loss limit is written 22 bytes into its table, at entry 11, and appears in edit 40 + 11 =
// 51, with 1500 shown as "15.0". The frequency row starts at edit 20 and has no edit for entry 11,
// hence the null at 31. The voice views count in Hz where the DSL one-pair view uses kHz.
TEST_F(Dsl1ViewTest, ParameterViewsShowTheTablesInTheirUnits) {
  ASSERT_NE(Open(8, [](auto& b) { b.Word(kLimitFreq, 1000).SignedWord(kLossMax + 22, 1500); }), nullptr);
  FillSysDsl1Form(*SysVoiceForm);
  EXPECT_EQ(SysVoiceForm->Edit(1)->Text(), "300");
  EXPECT_EQ(SysVoiceForm->StaticText(2)->Caption(), "Hz");
  EXPECT_EQ(SysVoiceForm->Edit(4)->Text(), "10.0");
  FillCabDsl1Form(*CabVoiceForm);
  EXPECT_EQ(CabVoiceForm->StaticText(2)->Caption(), "Hz");
  EXPECT_EQ(CabVoiceForm->Edit(20)->Text(), "1000");
  EXPECT_EQ(CabVoiceForm->Edit(21)->Text(), " ");
  EXPECT_EQ(CabVoiceForm->Edit(51)->Text(), "15.0");
  EXPECT_EQ(CabVoiceForm->Edit(31), nullptr);
  EXPECT_EQ(CabDsl1Form->StaticText(2)->Caption(), "kHz");
}

}  // namespace
}  // namespace transfer
