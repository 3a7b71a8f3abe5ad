/*
 * Opens ADSL2+ result records in the result form and checks what a user would see: list rows,
 * verdict texts and colours, page moves and graph windows. Change() edits the raw record,
 * OpenRecord() then decodes and shows it, so edits come first; a test that alters the decoded slot
 * through A() afterwards calls ShowResultPage() to have the form look again. Clicks on header
 * cells leave their outcome in the GraphRequests of ActiveAuto(). The tone range switch and the
 * language index are globals that steer what the form shows.
 */
#include "transfer/views/auto/res_adsl2_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/access_walk.h"
#include "transfer/views/auto/tests/adsl2_view_fixture.h"

namespace transfer {
namespace {

using namespace testing_records::adsl2;

// Tone n is stored at index n - 1 in two-byte words, so the loss of tone 40 is written at kLoss +
// 2 * 39. Its 4500 exceeds the limit of 4000, and the limit tone 100 lies above it. Tone 32
// belongs to neither band but has a loss, which gives it a row of its own between the two.
TEST_F(Adsl2ViewTest, TheTonePageListsBothBandsWithTheirTexts) {
  // Downstream tones 33 to 511, upstream 7 to 31; a failing loss at tone 40.
  Change().Word(kDsLast, 511).Word(kLimitTone, 100).SignedWord(kLossMax, 4000).SignedWord(kLoss + 2 * 39, 4500);
  TResAdsl2Form* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Caption(), "Automatic Test Result: " + std::string(ActiveAuto()->Header.SystemText));
  EXPECT_EQ(form->Width(), 759);
  EXPECT_EQ(form->ListView.ColumnCount(), 9);
  EXPECT_EQ(form->ListView.Width(), 558);
  // Upstream rows for indices 6 to 30, a loss row at 31, downstream 32 to 510.
  ASSERT_EQ(form->ListView.ItemCount(), 25 + 1 + 479);
  const gui::ListItem* up = form->ListView.Item(0);
  EXPECT_EQ(up->Caption(), "7");
  EXPECT_EQ(up->SubItems()[2], "") << "no remote-end values upstream";
  EXPECT_EQ(up->SubItems()[5], std::string(A().NoiseCentral.Texts[6]));
  const gui::ListItem* loss = form->ListView.Item(25);
  EXPECT_EQ(loss->Caption(), "32");
  EXPECT_EQ(loss->SubItems()[1], std::string(A().Loss.Texts[31]));
  for (int i = 2; i < 8; ++i) EXPECT_EQ(loss->SubItems()[i], "") << i;
  // Rows 0 to 24 are upstream and row 25 is the loss row, so downstream starts at row 26 with tone
  // 33; seven rows further is tone 40.
  const gui::ListItem* failed = form->ListView.Item(26 + 7);
  EXPECT_EQ(failed->Caption(), "40");
  EXPECT_EQ(failed->SubItemImage(1), 1) << "the failing loss carries the mark";
  EXPECT_EQ(failed->SubItemImage(0), -1);
  EXPECT_EQ(failed->SubItems()[7], "") << "no central-end values downstream";
  EXPECT_EQ(form->ListView.Item(26 + 478)->Caption(), "511");
  // The loss fails, so does the result; the capacities are black.
  EXPECT_EQ(form->Edit8.Text(), "FAIL");
  EXPECT_EQ(form->Edit8.GetFont().Color, gui::clRed);
  EXPECT_EQ(form->Edit9.Text(), std::string(A().DsCapacityText));
  EXPECT_EQ(form->Edit9.GetFont().Color, gui::clBlack);
  EXPECT_EQ(form->SectionTable[4][0]->Text(), "FAIL") << "the loss verdict cell";
  EXPECT_EQ(form->HeaderControl5.Left(), 120);
  EXPECT_EQ(form->HeaderControl1.Left(), 180);
  EXPECT_EQ(ActiveAuto()->ModifiedFlag, 0u);
}

// With the switch on, rows no longer depend on the bands: row i is index i, tone i + 1. Row 100
// therefore has both a remote and a central noise text, where the banded list leaves one end
// empty. The loss graph follows the same choice and starts at tone 1 with 511 points.
TEST_F(Adsl2ViewTest, TheFullToneRangeListsEveryIndexWithAllColumns) {
  FullToneRangeSwitch = 1;
  TResAdsl2Form* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->ListView.ItemCount(), 511);
  EXPECT_EQ(form->ListView.Item(0)->Caption(), "1");
  EXPECT_EQ(form->ListView.Item(510)->Caption(), "511");
  EXPECT_EQ(form->ListView.Item(100)->SubItems()[2], std::string(A().NoiseRemote.Texts[100]));
  EXPECT_EQ(form->ListView.Item(100)->SubItems()[5], std::string(A().NoiseCentral.Texts[100]));
  ClickCell(*form, 3, 2);
  ASSERT_NE(Graph(0), nullptr);
  EXPECT_EQ(ActiveAuto()->GraphRequests[0].PointCount, 511);
  EXPECT_EQ(ActiveAuto()->GraphRequests[0].ToneIndexes[0], 1);
}

// The rate is raised above the downstream capacity while no curve limit is set. That turns the
// downstream capacity red and fails the whole result, but leaves the upstream capacity in Edit10
// black.
TEST_F(Adsl2ViewTest, ACapacityFailureAloneIsRed) {
  Change().Word(kDsRate, 8000);
  TResAdsl2Form* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Edit9.GetFont().Color, gui::clRed);
  EXPECT_EQ(form->Edit10.GetFont().Color, gui::clBlack);
  EXPECT_EQ(form->Edit8.Text(), "FAIL");
}

// A passed result is shown black, its edit sized for the longer fail text
// of the language, so that a failed one fits as well.
TEST_F(Adsl2ViewTest, TheVerdictEditIsSizedForTheLongerVerdict) {
  TResAdsl2Form* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  // The order of the texts is not the order of LangIndex: index 2 picks the second text and index
  // 1 the third. With index 2 the longer verdict is "Ueberschr.", ten characters against seven,
  // although "Eingeh." is the one shown.
  const common::MultiLangText pass{"PASS", "Eingeh.", "PASS"};
  const common::MultiLangText fail{"FAIL", "Ueberschr.", "FAILED"};
  common::LangIndex = 2;
  form->ShowVerdict(true, pass, fail);
  EXPECT_EQ(form->Edit8.Text(), "Eingeh.");
  EXPECT_EQ(form->Edit8.GetFont().Color, gui::clBlack);
  EXPECT_EQ(form->Edit8.LongestText(), "Ueberschr.");
  common::LangIndex = 1;
  form->ShowVerdict(false, pass, fail);
  EXPECT_EQ(form->Edit8.Text(), "FAILED");
  EXPECT_EQ(form->Edit8.GetFont().Color, gui::clRed);
  EXPECT_EQ(form->Edit8.LongestText(), "FAILED");
  // The language index is global, so it goes back to 0 for the tests that run after this one.
  common::LangIndex = 0;
}

TEST_F(Adsl2ViewTest, PagesMoveOverAbsentPagesAndSetTheWidth) {
  TResAdsl2Form* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->NextButton.Enabled()) << "only page 1";
  EXPECT_FALSE(form->PrevButton.Enabled());
  // The DC flag is set in the decoded slot, not in the record, so the page has to be shown again
  // before the Next button learns that page 3 exists. Page 2 stays absent, and one click leads
  // from 1 to 3.
  A().Dc.LineHasDc = 1;
  form->ShowResultPage();
  ASSERT_TRUE(form->NextButton.Enabled());
  form->NextButton.Click();
  EXPECT_EQ(A().Page, 3u) << "page 2 absent";
  EXPECT_EQ(form->Width(), 589);
  EXPECT_TRUE(form->GroupBox3.Visible());
  EXPECT_FALSE(form->GroupBox2.Visible());
  EXPECT_FALSE(form->ListView.Visible());
  EXPECT_EQ(form->GroupBox3.Left(), form->GroupBox1.Left() + 40);
  EXPECT_THAT(gui::test::AccessProblems(*form), ::testing::IsEmpty()) << "DMM page";
  EXPECT_THAT(gui::test::AccessNameClashes(*form), ::testing::IsEmpty()) << "DMM page";
  form->PrevButton.Click();
  EXPECT_EQ(A().Page, 1u);
  EXPECT_EQ(form->Width(), 759);
  EXPECT_THAT(gui::test::AccessProblems(*form), ::testing::IsEmpty()) << "tone page";
  EXPECT_THAT(gui::test::AccessNameClashes(*form), ::testing::IsEmpty()) << "tone page";
  EXPECT_THAT(gui::test::AccessNameClashes(*form), ::testing::IsEmpty()) << "tone page";
  // The edits are looked up by their accessible names, so these lines also fail if a row or column
  // label stops contributing to the name.
  EXPECT_EQ(gui::test::AccessRole(*form, "Line capacity Down stream"), "EditableText");
  EXPECT_EQ(gui::test::AccessRole(*form, "Wideband noise Up stream"), "EditableText");
}

// A loss curve can be clicked whether or not it has a limit; the limit decides only the verdict
// text and the tolerance line of the graph. ClickCell counts rows and columns from one and
// SectionTable from zero, so cell 3, 2 is SectionTable[2][1].
TEST_F(Adsl2ViewTest, TheLossCellOpensItsGraphWithOrWithoutItsLimit) {
  for (const bool limit : {false, true}) {
    SCOPED_TRACE(limit ? "loss limit on" : "loss limit off");
    if (limit) Change().Word(kLimitTone, 300).SignedWord(kLossMax, 6000);
    TResAdsl2Form* form = OpenRecord();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->SectionTable[4][0]->Text(), limit ? "PASS" : "");
    EXPECT_TRUE(form->SectionTable[2][1]->AllowClick());
    ClickCell(*form, 3, 2);
    EXPECT_EQ(ActiveGraphRequest, 0);
    TGrAutoForm* graph = Graph(0);
    ASSERT_NE(graph, nullptr);
    const GraphRequest& r = ActiveAuto()->GraphRequests[0];
    EXPECT_EQ(r.UpperTolerPresent, limit ? 1u : 0u);
    // Upstream from tone 7, downstream to tone 57: 51 points from index 6.
    EXPECT_EQ(r.PointCount, 51);
    EXPECT_EQ(r.ToneIndexes[0], 7);
    EXPECT_EQ(graph->Caption(), "Graph: " + std::string(ActiveAuto()->Header.SystemText) + " ---- Line 1 - Loss");
    graph->CloseButton.Click();
    // The close has to go through before the second click, which must then get request 0 again and
    // not another number.
    DeliverMessages();
    ClickCell(*form, 3, 2);
    EXPECT_EQ(ActiveGraphRequest, 0);
    EXPECT_NE(Graph(0), nullptr) << "request 0 again";
  }
}

// On the tone page the request number is the column less 2: column 5 gives request 3 and column 8
// request 6. Both bands happen to have 25 tones here, 33 to 57 downstream and 7 to 31 upstream, so
// one count serves both cases.
TEST_F(Adsl2ViewTest, BitLoadingGraphsAreAreasOfTheirEnd) {
  TResAdsl2Form* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  const struct {
    int column, request;
    bool down;
  } cases[] = {{5, 3, true}, {8, 6, false}};
  for (const auto& c : cases) {
    ClickCell(*form, 3, c.column);
    TGrAutoForm* graph = Graph(c.request);
    ASSERT_NE(graph, nullptr) << c.column;
    EXPECT_TRUE(graph->SraffResult.Active());
    EXPECT_EQ(graph->SraffResult.Color(), c.down ? kFirstColor : kSecondColor);
    EXPECT_EQ(graph->SraffResult.Count(), 25);
    EXPECT_FALSE(graph->Result2.Active());
  }
  autoCalls.errors.clear();
  // A click that lacks its section or its header control must report error 25 once and not crash;
  // the list is cleared first so that just these two calls are counted.
  form->HeaderControlSectionClick(&form->HeaderControl3, nullptr);
  form->HeaderControlSectionClick(nullptr, form->SectionTable[2][1]);
  EXPECT_EQ(autoCalls.errors, (std::vector<ErrorCode>{25, 25}));
}

// The return loss is given for the remote end alone and the impedance for both ends, as a graph
// needs the pair. The one-sided return loss still fills its list column, while its header cell
// refuses the click.
TEST_F(Adsl2ViewTest, AReturnLossAtOneEndIsNotClickableWhileTheListShowsIt) {
  Change().Words(kReturnLossRemote, 88, 3000).Words(kGridBlocks[2], 88, 1200).Words(kGridBlocks[3], 88, 1300);
  Change().Word(kLimitTone, 300).SignedWord(kImpMax, 2000);
  TResAdsl2Form* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->NextButton.Enabled());
  form->NextButton.Click();
  ASSERT_EQ(A().Page, 2u);
  EXPECT_EQ(form->Width(), 759);
  EXPECT_EQ(form->ListView.ColumnCount(), 8);
  EXPECT_EQ(form->ListView.Width(), 498);
  EXPECT_FALSE(form->SectionTable[1][1]->AllowClick()) << "return loss at the remote end only";
  EXPECT_TRUE(form->SectionTable[1][2]->AllowClick()) << "impedance at both ends";
  ASSERT_GT(form->ListView.ItemCount(), 0);
  const gui::ListItem* row = form->ListView.Item(0);
  // Values are stored in hundredths: 3000 is shown as "30.0".
  EXPECT_EQ(row->SubItems()[1], "30.0");
  EXPECT_EQ(row->SubItems()[2], "") << "no central return loss";
  // Both impedances, 1200 and 1300, stay under the maximum of 2000. No minimum is set, and the
  // verdict must not wait for one; the return loss has no limit and so no verdict.
  EXPECT_EQ(form->SectionTable[3][2]->Text(), "PASS") << "impedance verdict with only the upper limit on";
  EXPECT_EQ(form->SectionTable[3][0]->Text(), "");
  ClickCell(*form, 2, 3);
  ASSERT_NE(Graph(8), nullptr);
  EXPECT_EQ(ActiveAuto()->GraphRequests[8].UpperTolerPresent, 1u);
  EXPECT_EQ(ActiveAuto()->GraphRequests[8].LowerTolerPresent, 0u);
}

}  // namespace
}  // namespace transfer
