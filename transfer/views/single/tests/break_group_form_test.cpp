// The micro-interruption and group-delay windows and their graphs: the two
// views and their headings, the bars and their self-drawn axis, and the
// loss and delay curves of a group-delay result.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gui/access_walk.h"
#include "single_view_fixture.h"
#include "transfer/views/single/gr_break_form.h"
#include "transfer/views/single/gr_group_form.h"
#include "transfer/views/single/res_break_form.h"
#include "transfer/views/single/res_group_form.h"

namespace transfer {
namespace {

namespace sb = single_body;

using BreakFormTest = SingleViewTest;

// The window opens in the summary view with its list already filled but hidden. Switching to the
// list and back must leave the total and the three rows as they were.
TEST_F(BreakFormTest, SummaryAndListViewsKeepTheirTexts) {
  TResBreakForm* form = Open<TResBreakForm>(BreakRecord());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Caption(), "Single Test Result: Micro interruption ---- Line  - L1, " +
                                 std::string(ActiveSingle()->Break.BreakImpedanceText) + " Ohm");
  EXPECT_TRUE(form->Panel1.Visible());
  EXPECT_FALSE(form->ListView.Visible());
  EXPECT_EQ(form->StaticText30.Caption(), "Test signal");
  ASSERT_EQ(form->ListView.ItemCount(), 3);
  EXPECT_EQ(form->Panel2.GetFont().Name, "Courier New");
  EXPECT_THAT(gui::test::AccessProblems(*form), testing::IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*form), testing::IsEmpty());

  // A heading click in the summary view does nothing.
  form->HeaderControlSectionClick(&form->HeaderControl, form->SectionList[1]);
  // Neither a graph nor an error may result, so the click is ignored before the section is looked
  // up.
  EXPECT_EQ(ActiveSingle()->BreakGraphs[0].Window, nullptr);
  EXPECT_TRUE(singleCalls.errors.empty());

  // Kept from before the switch, to compare with the text after the return to the summary.
  const std::string total = form->StaticText53.Caption();
  form->ListButton.Click();
  EXPECT_EQ(form->ViewMode, 1);
  EXPECT_TRUE(form->ListView.Visible());
  EXPECT_FALSE(form->Panel1.Visible());
  EXPECT_EQ(form->Height(), 480);
  EXPECT_EQ(form->ListView.Height(), 480 - 175);
  form->SummaryButton.Click();
  EXPECT_EQ(form->StaticText53.Caption(), total);
  EXPECT_EQ(form->ListView.ItemCount(), 3);
  // Heading 0 is the time and has no graph; heading i from 1 to 6 belongs to BreakGraphs[i - 1].
  EXPECT_EQ(form->HeaderControl.SectionCount(), 7);
  EXPECT_FALSE(form->SectionList[0]->AllowClick()) << "Time is not clickable";
  EXPECT_TRUE(form->SectionList[6]->AllowClick());
}

TEST_F(BreakFormTest, CountGraphDrawsItsBarsAndFiveLabelledGridLines) {
  TResBreakForm* form = Open<TResBreakForm>(BreakRecord());
  // Headings react in the list view alone, so the test has to switch to it before it clicks one.
  form->ListButtonClick();
  form->HeaderControl.ClickSection(form->SectionList[1]);
  auto* g = dynamic_cast<TGrBreakForm*>(ActiveSingle()->BreakGraphs[0].Window);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Result.Title(), "0.3 ms - 3 ms");
  ASSERT_EQ(g->Result.Count(), 3);
  // The plotted values differ from the counts at both ends: 1 is plotted as 1.1, and an overflow
  // is held at 15000, which is also the value of the last tick below.
  EXPECT_DOUBLE_EQ(g->Result.YValue(0), 1.1) << "one interruption";
  EXPECT_DOUBLE_EQ(g->Result.YValue(1), 15000) << "an overflowed count";
  EXPECT_DOUBLE_EQ(g->Result.YValue(2), 0);
  // Ten characters is the length of a date such as 04.01.2000; the test checks the length and not
  // the day.
  EXPECT_EQ(g->StaticText5.Caption().size(), 10u) << "the date";
  EXPECT_EQ(g->StaticText7.Caption(), "1");
  EXPECT_THAT(gui::test::AccessProblems(*g), testing::IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*g), testing::IsEmpty());

  // The chart is drawn into a bitmap first, because the tick and pixel checks below read what the
  // drawing leaves behind.
  gui::Bitmap image(g->Chart.Width(), g->Chart.Height());
  g->Chart.Draw(image.GetCanvas(), {0, 0, g->Chart.Width(), g->Chart.Height()});
  ASSERT_EQ(g->TickCount, 6);
  EXPECT_FLOAT_EQ(g->TickValues[5], 15000);
  // The cursor bar of row 1 stands where the mapping puts it.
  const int x = g->Cursor.XToPixel(g->Result.XValue(0));
  // Row 1 is plotted at just 1.1, so the cursor's colour this near to the start of the left axis
  // shows that the cursor bar is not limited to the height of the row's own bar.
  EXPECT_EQ(image.Pixel(x, g->Chart.LeftAxis.FirstPixel() + 3), g->Cursor.Color());
  // A dotted grid line at 20 counts, between the bars.
  const int row = g->TickRows[2];
  // The loop looks at 40 pixels of the grid row. A solid line would make all 40 black and a
  // missing one none, so 6 to 39 black pixels pass as dotted.
  int black = 0;
  for (int px = g->Chart.BottomAxis.FirstPixel() + 20; px < g->Chart.BottomAxis.FirstPixel() + 60; ++px) {
    black += image.Pixel(px, row) == gui::clBlack;
  }
  EXPECT_GT(black, 5);
  EXPECT_LT(black, 40) << "dotted";

  // Reopening the kind replaces only that graph.
  form->HeaderControl.ClickSection(form->SectionList[6]);
  // Heading 1 is clicked a second time while the graph of heading 6 is open. Pending messages are
  // then processed, so that the checks see the windows after any posted close has run.
  form->HeaderControl.ClickSection(form->SectionList[1]);
  gui::Application::Instance()->ProcessMessages();
  EXPECT_NE(ActiveSingle()->BreakGraphs[5].Window, nullptr);
  EXPECT_NE(ActiveSingle()->BreakGraphs[0].Window, nullptr);
}

TEST_F(BreakFormTest, RelativeDurationGraphLabelsFiveTicksInExponentForm) {
  TResBreakForm* form = Open<TResBreakForm>(BreakRecord());
  form->ListButtonClick();
  // The last heading, 6, opens the last graph, BreakGraphs[5].
  form->HeaderControl.ClickSection(form->SectionList[6]);
  auto* g = dynamic_cast<TGrBreakForm*>(ActiveSingle()->BreakGraphs[5].Window);
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->Chart.LeftAxis.Logarithmic());
  EXPECT_EQ(g->Chart.LeftAxis.Title(), "Rel. duration");
  gui::Bitmap image(g->Chart.Width(), g->Chart.Height());
  g->Chart.Draw(image.GetCanvas(), {0, 0, g->Chart.Width(), g->Chart.Height()});
  // Seven ticks here against six in the count graph. Ticks 1 to 5 run from 1.0e-5 to 0.1, a span
  // of four decades.
  ASSERT_EQ(g->TickCount, 7);
  EXPECT_FLOAT_EQ(g->TickValues[1], 1.0e-5f);
  EXPECT_FLOAT_EQ(g->TickValues[5], 0.1f);
  // Pixel rows count downwards, so the larger value has the smaller row number.
  EXPECT_LT(g->TickRows[5], g->TickRows[1]) << "larger values higher up";
  // Zero has no place on a logarithmic axis, so a row without interruptions is plotted at 1.0e-6
  // instead.
  EXPECT_FLOAT_EQ(static_cast<float>(g->Result.YValue(2)), 1.0e-6f) << "no interruptions: clipped onto the axis";
}

TEST_F(BreakFormTest, ResultWithoutRowsDrawsAnEmptyGraph) {
  SingleRecord r = Record(28);
  // The record gets a duration but no elapsed time, and its result has no rows.
  r.Word(sb::kBreakDuration, 240);
  TResBreakForm* form = Open<TResBreakForm>(r);
  form->ListButtonClick();
  form->HeaderControl.ClickSection(form->SectionList[2]);
  auto* g = dynamic_cast<TGrBreakForm*>(ActiveSingle()->BreakGraphs[1].Window);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Result.Count(), 0);
  // With no rows the axis still spans 0 to 1 and the LeftRight control still has a maximum of 1,
  // so neither range collapses to nothing.
  EXPECT_EQ(g->Chart.BottomAxis.Minimum(), 0);
  EXPECT_EQ(g->Chart.BottomAxis.Maximum(), 1);
  EXPECT_EQ(g->LeftRight.Max(), 1);
  gui::Bitmap image(g->Chart.Width(), g->Chart.Height());
  // Nothing is compared after this call; the test passes when drawing a chart without points
  // returns normally.
  g->Chart.Draw(image.GetCanvas(), {0, 0, g->Chart.Width(), g->Chart.Height()});
}

TEST_F(BreakFormTest, ASectionOutsideTheHeadingsReportsError25) {
  TResBreakForm* form = Open<TResBreakForm>(BreakRecord());
  form->ListButtonClick();
  // The handler is called directly, since the time heading does not allow clicks and a null
  // section cannot come from a click on a heading. Both calls must report 25.
  form->HeaderControlSectionClick(&form->HeaderControl, form->SectionList[0]);
  form->HeaderControlSectionClick(&form->HeaderControl, nullptr);
  EXPECT_EQ(singleCalls.errors, (std::vector<ErrorCode>{25, 25}));
  // CreateBreakGraphForm is a global function pointer. It is swapped for a creator that returns
  // null and put back right after the click; an ASSERT in between could leave the test early and
  // keep the null creator for later tests.
  auto* saved = CreateBreakGraphForm;
  CreateBreakGraphForm = [] { return static_cast<TGrBreakForm*>(nullptr); };
  form->HeaderControlSectionClick(&form->HeaderControl, form->SectionList[3]);
  CreateBreakGraphForm = saved;
  // The list still holds the two errors from above, so just the newest one is compared.
  EXPECT_EQ(singleCalls.errors.back(), kErrorNoMemory);
}

using GroupFormTest = SingleViewTest;

TEST_F(GroupFormTest, LossAndDelayHeadingsOpenTheirGraphs) {
  TResGroupForm* form = Open<TResGroupForm>(GroupDelayRecord());
  ASSERT_NE(form, nullptr);
  // The header is as wide as the sum of its section widths.
  EXPECT_EQ(form->HeaderControl1.Width(), 360);
  EXPECT_EQ(form->HeaderControl2.Section(2)->Text(), "ms");
  EXPECT_EQ(form->ListView.Height(), 460 - 200);
  EXPECT_THAT(gui::test::AccessProblems(*form), testing::IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*form), testing::IsEmpty());
  const int points = ActiveSingle()->PointCount;
  // The checks below read the delay curve at index 1, which needs two points or more.
  ASSERT_GT(points, 1);

  // Headings 1 and 4 both lead to the loss graph in GroupGraphs[0], and heading 2 to the delay
  // graph in GroupGraphs[1].
  form->HeaderControl1.ClickSection(form->SectionList1[4]);
  auto* loss = dynamic_cast<TGrGroupForm*>(ActiveSingle()->GroupGraphs[0].Window);
  ASSERT_NE(loss, nullptr);
  EXPECT_EQ(loss->Chart.LeftAxis.Minimum(), -10);
  EXPECT_EQ(loss->Chart.LeftAxis.Maximum(), 82);
  EXPECT_EQ(loss->Result.Title(), "Loss");

  form->HeaderControl1.ClickSection(form->SectionList1[2]);
  auto* delay = dynamic_cast<TGrGroupForm*>(ActiveSingle()->GroupGraphs[1].Window);
  ASSERT_NE(delay, nullptr);
  EXPECT_EQ(delay->Chart.LeftAxis.Maximum(), 10);
  EXPECT_EQ(delay->Result.Count(), points);
  // The point's 12 ms lies above the axis maximum of 10, so it is plotted at 10.
  EXPECT_DOUBLE_EQ(delay->Result.YValue(1), 10) << "12 ms at the top";
  delay->LeftRight.SetPosition(2);
  delay->LeftRightClick();
  // The expected label comes from the slot's own texts, so it does not depend on the clipped plot
  // value.
  EXPECT_EQ(delay->StaticText6.Caption(), std::string(ActiveSingle()->YTexts[42]) + " ms");

  // Reopening the loss graph leaves the delay graph open.
  form->HeaderControl1.ClickSection(form->SectionList1[1]);
  gui::Application::Instance()->ProcessMessages();
  // Comparing with the pointer from before shows that the same window is still there and not a new
  // one in its place.
  EXPECT_EQ(ActiveSingle()->GroupGraphs[1].Window, delay);
  EXPECT_NE(ActiveSingle()->GroupGraphs[0].Window, nullptr);

  // Activation sets only the group flag; the commands are updated.
  const int updates = singleCalls.updateCommands;
  // Called directly, so the test does not depend on which window has the focus.
  delay->FormActivate();
  EXPECT_EQ(GraphWindowActiveFlags.GroupGraphActive, 1u);
  // Both flags are unsigned, so a sum of 0 means that each of them is 0.
  EXPECT_EQ(GraphWindowActiveFlags.SweepGraphActive + GraphWindowActiveFlags.BreakGraphActive, 0u);
  // 1 is the index of the delay graph in GroupGraphs.
  EXPECT_EQ(ActiveGroupGraph, 1);
  EXPECT_GT(singleCalls.updateCommands, updates);

  // The section is a valid loss heading of HeaderControl1 but is passed with HeaderControl2, so
  // the handler has to search the sections of the header it is given. The list holds exactly one
  // error, which also shows that the steps above reported none.
  form->HeaderControlSectionClick(&form->HeaderControl2, form->SectionList1[1]);
  EXPECT_EQ(singleCalls.errors, std::vector<ErrorCode>{25}) << "a section the header does not hold";
}

}  // namespace
}  // namespace transfer
