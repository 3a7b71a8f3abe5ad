#include "transfer/views/auto/res_adsl_form.h"

#include <gtest/gtest.h>

#include <string>

#include "gui/test_seam.h"
#include "transfer/shell/error_messages.h"
#include "transfer/views/auto/adsl_views.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/auto/tests/adsl_view_fixture.h"

namespace transfer {
namespace {

using namespace testing_records::adsl;

TEST_F(AdslViewTest, TheTonePageListsUpstreamThenDownstreamRowsOfItsLine) {
  // Line 2's downstream tones from index 100 on drown in noise, so its
  // capacity misses the rate that line 1 meets.
  Change().Word(kDsRate, 2000).Words(kNoiseRemote + kToneStride + 2 * 100, 150, -500);
  TResAdslForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(A().Page, 1u);
  EXPECT_EQ(form->Width(), 759);
  EXPECT_EQ(form->ListView.ColumnCount(), 9);
  EXPECT_EQ(form->ListView.Width(), 558);
  ASSERT_EQ(form->ListView.ItemCount(), 250) << "upstream 6..31 and downstream 32..255, no loss-only row";
  const gui::ListItem* up = form->ListView.Item(0);
  EXPECT_EQ(up->Caption(), "6");
  // This form writes a single space where a direction has no value, not an empty text, so the
  // comparison has to include it.
  EXPECT_EQ(up->SubItems()[2], " ") << "no remote-end values upstream";
  EXPECT_EQ(up->SubItems()[5], std::string(A().NoiseCentral[0].Texts[0]));
  // Tones 6 to 31 fill 26 rows, which puts the first downstream tone, 32, at row 26.
  const gui::ListItem* down = form->ListView.Item(26);
  EXPECT_EQ(down->Caption(), "32");
  EXPECT_EQ(down->SubItems()[4], "4");
  EXPECT_EQ(down->SubItems()[7], " ");
  EXPECT_EQ(form->Edit9.GetFont().Color, gui::clBlack);
  EXPECT_EQ(form->Edit8.Text(), "FAIL");
  EXPECT_EQ(form->Edit8.GetFont().Color, gui::clRed);
  EXPECT_EQ(form->SectionTable[1][0]->Text(), "Line 1");
  EXPECT_EQ(form->SectionTable[4][0]->Text(), "") << "no loss limit, no loss verdict";
  EXPECT_EQ(ActiveAuto()->ModifiedFlag, 0u);

  form->NextButtonClick();
  EXPECT_EQ(A().Page, 4u) << "line 1 has no grid and no DC page";
  EXPECT_EQ(form->SectionTable[1][0]->Text(), "Line 2");
  EXPECT_EQ(form->Edit9.Text(), std::string(A().DsCapacityText[1]));
  EXPECT_EQ(form->Edit9.GetFont().Color, gui::clRed) << "line 2's capacity is below its rate";
  EXPECT_FALSE(form->NextButton.Enabled());
  form->PrevButtonClick();
  EXPECT_EQ(A().Page, 1u);
}

// Row i is index i and tone i + 6, so the last row, 248, is tone 254. The graph takes the same 249
// points. The switch is global and is put back at the end.
TEST_F(AdslViewTest, TheFullToneRangeListsIndicesUpTo248) {
  FullToneRangeSwitch = 1;
  TResAdslForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->ListView.ItemCount(), 249);
  EXPECT_EQ(form->ListView.Item(248)->Caption(), "254");
  EXPECT_EQ(form->ListView.Item(100)->SubItems()[2], std::string(A().NoiseRemote[0].Texts[100]));
  ClickCell(*form, 3, 2);
  ASSERT_NE(Graph(0), nullptr);
  EXPECT_EQ(ActiveAuto()->GraphRequests[0].PointCount, 249);
  EXPECT_EQ(ActiveAuto()->GraphRequests[0].ToneIndexes[0], 6);
  FullToneRangeSwitch = 0;
}

TEST_F(AdslViewTest, OnlyTheLossIsClickableWhenItIsTheOnlyCurve) {
  for (const bool lossLimit : {false, true}) {
    SCOPED_TRACE(lossLimit);
    // Having no value in its first word is enough to make a noise curve count as absent.
    Change().SignedWord(kNoiseRemote, kNoValue).SignedWord(kNoiseCentral, kNoValue);
    if (lossLimit) Change().Word(kLimitTone, 100).SignedWord(kLossMax, 3000);
    // 4000 is above the limit of 3000, so the verdict is FAIL in the round with the limit and
    // empty in the round without it.
    Change().SignedWord(kLoss + 2 * 10, 4000);
    TResAdslForm* form = OpenRecord();
    ASSERT_NE(form, nullptr);
    // The decoder derives S/N and bits from any tone data; a slot that holds
    // the loss alone.
    for (auto* curve : {&A().SnrDown[0].Present, &A().SnrUp[0].Present, &A().BitsDown[0].Present,
                        &A().BitsUp[0].Present}) {
      *curve = 0;
    }
    // The flags were cleared behind the form's back, so the page is shown again to bring the
    // header cells in line with them.
    form->ShowResultPage();
    EXPECT_TRUE(form->SectionTable[2][1]->AllowClick()) << "Loss";
    for (int c = 3; c <= 8; ++c) EXPECT_FALSE(form->SectionTable[2][c - 1]->AllowClick()) << c;
    EXPECT_EQ(form->SectionTable[4][0]->Text(), lossLimit ? "FAIL" : "");
    form->Close();
    // The slot is emptied so that the second round decodes the changed record afresh.
    ClearSlots();
  }
}

TEST_F(AdslViewTest, GridVerdictsNeedTheirLimitsAndGraphsBothEnds) {
  // Line 1: all six grid blocks; line 2: only the remote return loss.
  testing_records::RecordBuilder b = Change();
  GridValues(b, 0, 1000);
  b.Words(kReturnLossRemote + kGridStride, 43, 1000);
  b.Word(kLimitTone, 300).SignedWord(kImpMax, 600).SignedWord(kReturnLossMin, 1500);
  TResAdslForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  form->NextButtonClick();
  ASSERT_EQ(A().Page, 2u);
  EXPECT_EQ(form->Width(), 759);
  EXPECT_EQ(form->ListView.Width(), 498);
  EXPECT_EQ(form->ListView.ItemCount(), A().GridCount);
  EXPECT_EQ(form->ListView.Item(0)->SubItemImage(1), 1) << "return loss 10 dB below 15";
  EXPECT_EQ(form->SectionTable[3][0]->Text(), "FAIL");
  EXPECT_EQ(form->SectionTable[3][2]->Text(), "PASS") << "the impedance maximum alone gives a verdict";
  EXPECT_EQ(form->SectionTable[3][4]->Text(), "") << "no balance limit";
  EXPECT_FALSE(form->HeaderControl5.Visible());
  ClickCell(*form, 2, 3);
  ASSERT_NE(Graph(8), nullptr);
  EXPECT_EQ(ActiveAuto()->GraphRequests[8].UpperTolerPresent, 1u);
  EXPECT_EQ(ActiveAuto()->GraphRequests[8].LowerTolerPresent, 0u);

  form->NextButtonClick();
  ASSERT_EQ(A().Page, 4u);
  form->NextButtonClick();
  ASSERT_EQ(A().Page, 5u);
  EXPECT_FALSE(form->SectionTable[1][1]->AllowClick()) << "return loss of line 2 has only its remote end";
  EXPECT_EQ(form->SectionTable[3][0]->Text(), "FAIL");
  EXPECT_EQ(form->SectionTable[3][1]->Text(), "");
}

TEST_F(AdslViewTest, GraphsOfBothLinesOpenSideBySide) {
  TResAdslForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  ClickCell(*form, 3, 2);
  TGrAutoForm* first = Graph(0);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(ActiveAuto()->GraphRequests[0].Subtitle, "Line 1");
  EXPECT_EQ(ActiveAuto()->GraphRequests[0].PointCount, 250);
  form->NextButtonClick();
  ASSERT_EQ(A().Page, 4u);
  ClickCell(*form, 3, 2);
  ASSERT_NE(Graph(10), nullptr);
  EXPECT_EQ(Graph(0), first) << "line 1's loss graph stays open";
  EXPECT_STREQ(ActiveAuto()->GraphRequests[10].Subtitle, "Line 2");
  EXPECT_EQ(ActiveAuto()->GraphRequests[10].Result1Values, A().Loss[1].Values);
  ClickCell(*form, 3, 8);
  ASSERT_NE(Graph(16), nullptr);
  // Column 8 is an upstream curve, so it has just the 26 points of tones 6 to 31.
  EXPECT_EQ(ActiveAuto()->GraphRequests[16].PointCount, 26);
  EXPECT_EQ(ActiveAuto()->GraphRequests[16].PlotMode, 1u);
}

// The record has no DC values, so ShowPage goes to these pages directly instead of through the
// buttons.
TEST_F(AdslViewTest, PagesThreeAndSixListNothingAndAClickThereIsAProgramError) {
  TResAdslForm* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  gui::HeaderSection* loss = form->SectionTable[2][1];
  for (uint32_t page : {3u, 6u}) {
    ShowPage(*form, page);
    EXPECT_FALSE(form->ListView.Visible()) << page;
    // The hidden list may still hold rows of an earlier page; without clearing it the count would
    // not show that the fill adds none.
    form->ListView.ClearItems();
    FillAdslResultList(*form, A());
    EXPECT_EQ(form->ListView.ItemCount(), 0);
    EXPECT_TRUE(form->GroupBox3.Visible());
    EXPECT_FALSE(form->GroupBox2.Visible());
    EXPECT_EQ(form->Width(), 589);
    EXPECT_EQ(form->StaticText100.Caption(), page == 3 ? "Line 1 ---- DMM" : "Line 2 ---- DMM");
  }
  autoCalls.errors.clear();
  // The section was taken from the tone page's table, but page 6 is now current and has no curves,
  // so the click must end in one program error.
  form->HeaderControlSectionClick(&form->HeaderControl3, loss);
  ASSERT_EQ(autoCalls.errors.size(), 1u);
  EXPECT_EQ(autoCalls.errors[0], kErrorProgram);
}

TEST_F(AdslViewTest, TheParameterViewsShowTheResultsTexts) {
  Change().Word(kLimitTone, 64).SignedWord(kLossMax, 2500);
  ASSERT_NE(OpenRecord(), nullptr);
  FillSysAdslForm(*SysAdslForm);
  EXPECT_EQ(SysAdslForm->Edit(1)->Text(), "32");
  EXPECT_EQ(SysAdslForm->Edit(2)->Text(), "6");
  EXPECT_EQ(SysAdslForm->Edit(9)->Text(), "384");
  EXPECT_EQ(SysAdslForm->Edit(18)->Text(), "SYSTEM");
  FillCabAdslForm(*CabAdslForm);
  EXPECT_EQ(CabAdslForm->Edit(0)->Text(), "64");
  // Each limit tone is also shown as a frequency: 64 tones of 4.3125 kHz are 276.0 kHz. The edits
  // are numbered in rows of 20, so 0, 20 and 40 belong to the first limit, and edit 1, the second
  // limit's tone, is blank because it was not set.
  EXPECT_EQ(CabAdslForm->Edit(20)->Text(), "276.0");
  EXPECT_EQ(CabAdslForm->Edit(1)->Text(), " ");
  EXPECT_EQ(CabAdslForm->Edit(40)->Text(), "25.0");
  EXPECT_EQ(CabAdslForm->Edit(60)->Text(), " ");
}

}  // namespace
}  // namespace transfer
