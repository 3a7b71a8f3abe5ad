// The sweep and spectrum windows and their graph: headings, list and
// parameter texts by test code, the curves with their clipping, and the
// cursor conduct all single-test graphs share.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gui/access_walk.h"
#include "single_view_fixture.h"
#include "transfer/views/single/gr_sweep_form.h"
#include "transfer/views/single/res_sweep_form.h"

namespace transfer {
namespace {

namespace sb = single_body;

// Both lists stand at namespace scope so that the hook lambdas reach them without a capture. SetUp
// empties them, or the size checked in the economy test would include windows printed by an
// earlier test.
std::vector<gui::Bitmap> printedOutput;
// Holds pointers for comparison only; the list owns no form.
std::vector<gui::Form*> printedStandalone;

// Adds two print recorders to the shared set-up: one hook keeps a picture of the window, the other
// notes only which form was handed over. TearDown is inherited, so windows a test leaves open are
// closed there.
class SweepFormTest : public SingleViewTest {
 public:
  void SetUp() override {
    // The base set-up goes first: it resets the dispatcher, connects the single-test views and
    // brings up the main window before the print hooks are put in place.
    SingleViewTest::SetUp();
    printedOutput.clear();
    printedStandalone.clear();
    // The picture has to be taken inside the hook: the form wears its print look only while it
    // prints, and the economy test checks that colours and buttons are back afterwards.
    ViewHooks.OutputWindowImage = [](gui::Form* w) {
      gui::Bitmap image;
      w->WindowImage(image);
      printedOutput.push_back(image);
    };
    ViewHooks.PrintWindowStandalone = [](gui::Form* w) { printedStandalone.push_back(w); };
    PrinterPresent = 1;
  }

  // Clicks the graph button and then looks in the active slot, not in the form, for the new
  // window. The form passed in must therefore belong to the active single-test result. The answer
  // is null when the slot has no sweep graph, which is why callers assert on it before use.
  static TGrSweepForm* Graph(TResSweepForm& form) {
    form.GraphButton.Click();
    return dynamic_cast<TGrSweepForm*>(ActiveSingle()->SweepGraph.Window);
  }
};

// Follows one loss record from the list window to the drawn graph. Stored values are hundredths of
// a dB with the sign turned, so -100 * 8 at point 8 becomes 8 dB on the curve.
TEST_F(SweepFormTest, LossResultShowsHeadingsListAndGraph) {
  TResSweepForm* form = Open<TResSweepForm>(SweepLossRecord());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Caption(), "Single Test Result: Insertion loss");
  ASSERT_EQ(form->HeaderControl.SectionCount(), 6);
  EXPECT_EQ(form->HeaderControl.Section(1)->Text(), "dB");
  EXPECT_EQ(form->HeaderControl.Width(), 360);
  EXPECT_EQ(form->ListView.ColumnCount(), 6);
  EXPECT_EQ(form->ListView.Width(), 357 + 5);
  ASSERT_EQ(form->ListView.ItemCount(), 5) << "12 points in three pairs a row";
  EXPECT_EQ(form->ListView.Item(0)->Caption(), "0.2");
  EXPECT_EQ(form->Height(), 415);
  EXPECT_EQ(form->ListView.Height(), 275);
  EXPECT_EQ(form->GraphButton.Caption(), "Graph.");
  EXPECT_EQ(form->CloseButton.Top(), form->GraphButton.Top() + 50);
  EXPECT_THAT(gui::test::AccessProblems(*form), testing::IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*form), testing::IsEmpty());

  TGrSweepForm* g = Graph(*form);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Caption(), "Graph: Insertion loss ---- Line  - L1 -> L2");
  EXPECT_EQ(g->Chart.LeftAxis.Maximum(), 82);
  EXPECT_EQ(g->Result1.Count(), 12);
  // Curve indexes start at 0, so index 2 is point 3. Its stored -9000 means 90 dB, which is cut to
  // the axis maximum of 82 for drawing only.
  EXPECT_DOUBLE_EQ(g->Result1.YValue(2), 82) << "90 dB is drawn at the top";
  EXPECT_FALSE(g->Result2.Active());
  EXPECT_FALSE(g->StaticText7.Visible());
  EXPECT_EQ(g->Panel3.Height(), 95);
  EXPECT_FALSE(g->Panel2.Visible() && g->StaticText10.Visible());
  EXPECT_EQ(g->Width() % 4, 0);
  EXPECT_EQ(g->StaticText2.Caption(), "Pair 17");
  EXPECT_THAT(gui::test::AccessProblems(*g), testing::IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*g), testing::IsEmpty());

  // The readout keeps the stored text of the clipped value.
  g->LeftRight.SetPosition(3);
  // The handler is called by hand after the position is set, so the readout is checked for exactly
  // this position: 3 steps of 0.2 kHz give 0.6 kHz.
  g->LeftRightClick();
  EXPECT_EQ(g->StaticText5.Caption(), "0.6 kHz");
  EXPECT_EQ(g->StaticText6.Caption(), "90.0 dB");

  // Drawn offscreen: the curve point and the cursor bar lie where the mapping says.
  g->LeftRight.SetPosition(5);
  g->LeftRightClick();
  // The bitmap has the size of the chart and the chart is drawn from its corner 0, 0, so the
  // pixels given by the series mapping can be used on the image unchanged.
  gui::Bitmap image(g->Chart.Width(), g->Chart.Height());
  g->Chart.Draw(image.GetCanvas(), {0, 0, g->Chart.Width(), g->Chart.Height()});
  // Index 7 is point 8 at 8 dB. It lies away from the cursor on point 5, so the bar cannot cover
  // the curve's colour here.
  EXPECT_EQ(image.Pixel(g->Result1.XToPixel(g->Result1.XValue(7)), g->Result1.YToPixel(g->Result1.YValue(7))),
            g->Result1.Color());
  // Cursor position 5 belongs to curve index 4. The bar is sampled at 20 dB because the curve
  // passes that point at 5 dB, so the colour found there is that of the bar.
  const int cx = g->Cursor.XToPixel(g->Result1.XValue(4));
  EXPECT_EQ(image.Pixel(cx, g->Cursor.YToPixel(20)), g->Cursor.Color());
}

// The cursor of the first graph is moved to 6 beforehand; a second window that took over the old
// position would then show 1.2 kHz instead of 0.2 kHz.
TEST_F(SweepFormTest, GraphAgainGivesAFreshWindowWithTheCursorOnPointOne) {
  TResSweepForm* form = Open<TResSweepForm>(SweepLossRecord());
  TGrSweepForm* first = Graph(*form);
  first->LeftRight.SetPosition(6);
  gui::Application::Instance()->ProcessMessages();
  TGrSweepForm* second = Graph(*form);
  ASSERT_NE(second, nullptr);
  gui::Application::Instance()->ProcessMessages();
  EXPECT_EQ(ActiveSingle()->SweepGraph.Window, second);
  EXPECT_EQ(second->LeftRight.Position(), 1);
  EXPECT_EQ(second->StaticText5.Caption(), "0.2 kHz");
  int graphs = 0;
  for (int i = 0; i < MainWindow().MDIChildCount(); ++i) {
    const gui::Form* child = MainWindow().MDIChildren(i);
    // A form that is already closing may still be listed as a child of the main window, so it is
    // left out of the count.
    if (dynamic_cast<const TGrSweepForm*>(child) && !child->Closing()) ++graphs;
  }
  EXPECT_EQ(graphs, 1) << "the old graph is gone";
}

// Each row gives a key, the cursor position before it and the one expected after it, on a curve of
// 12 points. Single steps stop at 1 and 12. Steps of ten are cut at the ends too: back from 12
// gives 2, but back from 10 would give 0 and so stays at 1.
TEST_F(SweepFormTest, KeysMoveTheCursorAsTabled) {
  TGrSweepForm* g = Graph(*Open<TResSweepForm>(SweepLossRecord()));
  ASSERT_NE(g, nullptr);
  struct Case {
    uint16_t key;
    int from, to;
  } cases[] = {
      {gui::VK_END, 1, 12}, {gui::VK_HOME, 9, 1},      {gui::VK_LEFT, 1, 1},      {91, 5, 4},
      {gui::VK_RIGHT, 12, 12}, {92, 5, 6},             {43, 2, 12},               {gui::VK_ADD, 1, 11},
      {gui::VK_INSERT, 11, 1}, {gui::VK_SUBTRACT, 12, 2}, {gui::VK_SUBTRACT, 10, 1}, {'A', 4, 4},
  };
  for (const Case& c : cases) {
    g->LeftRight.SetPosition(c.from);
    // The readout is emptied before each key, so any text found afterwards was written by that
    // key. This also proves a refresh where the position does not change, as with Left at 1.
    g->StaticText5.SetCaption("");
    uint16_t key = c.key;
    g->FormKeyDown(key);
    EXPECT_EQ(g->LeftRight.Position(), c.to) << "key " << c.key << " from " << c.from;
    if (c.key != 'A') {
      EXPECT_FALSE(g->StaticText5.Caption().empty()) << "key " << c.key << " refreshes";
    }
  }
  // The form sees the keys first.
  g->LeftRight.SetPosition(1);
  // Sent through the form instead of calling the handler, to show that the key arrives there
  // without the scroll bar having to take it.
  g->PressKey(gui::VK_END);
  EXPECT_EQ(g->LeftRight.Position(), 12);
}

TEST_F(SweepFormTest, AClickOnAPointSelectsTheIntervalStartingThere) {
  TGrSweepForm* g = Graph(*Open<TResSweepForm>(SweepLossRecord()));
  // Halfway between the first and last pixel of the left axis, so the click surely lies inside the
  // plot whatever the size of the window.
  const int y = (g->Chart.LeftAxis.FirstPixel() + g->Chart.LeftAxis.LastPixel()) / 2;
  const int x4 = g->Result1.XToPixel(g->Result1.XValue(4));
  g->ChartMouseDown(gui::MouseButton::Left, x4, y);
  EXPECT_EQ(g->LeftRight.Position(), 4) << "the pixel of point 5 starts interval 4";
  g->ChartMouseDown(gui::MouseButton::Right, g->Result1.XToPixel(g->Result1.XValue(8)), y);
  g->ChartMouseDown(gui::MouseButton::Left, x4, g->Chart.LeftAxis.LastPixel() + 1);
  EXPECT_EQ(g->LeftRight.Position(), 4) << "right button and clicks below the plot do nothing";
  bool handled = false;
  // The handler sets the flag to true, which marks the wheel turn as dealt with.
  g->ChartMouseWheel(handled);
  EXPECT_TRUE(handled);
}

// The reference curve is stored 240 values after the measured one: value 1 is paired with 241 and
// value 2 with 242. NoValue at 3 ends the curve after two points. The cursor starts on point 1, so
// the reference readout shows -2500 as -25.0 dBm.
TEST_F(SweepFormTest, SpectrumWithReferenceShowsTwoCurvesAndThreeReadouts) {
  SingleRecord r = Record(24);
  r.Word(sb::kSpanCode, 0).Byte(sb::kReferenceFlag, 1).Byte(sb::kDetectorMode, 1).Byte(sb::kLevelUnit, 0);
  r.Value(1, -2000).Value(2, -3000).Value(241, -2500).Value(242, -2600).Value(3, NoValue);
  TResSweepForm* form = Open<TResSweepForm>(r);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Caption(), "Single Test Result: Spectrum analyzer (Mode: Peak)");
  EXPECT_EQ(form->HeaderControl.Width(), 480);
  EXPECT_EQ(form->HeaderControl.Section(3)->Text(), "dBm");
  EXPECT_EQ(form->ListView.Width(), 477 + 21);
  EXPECT_EQ(form->ListView.Height(), form->Height() - 140);
  TGrSweepForm* g = Graph(*form);
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->Result2.Active());
  EXPECT_EQ(g->Result2.Count(), g->Result1.Count());
  EXPECT_EQ(g->Result2.Title(), "Reference");
  EXPECT_TRUE(g->StaticText7.Visible());
  EXPECT_EQ(g->StaticText7.Caption(), "-25.0 dBm");
  EXPECT_EQ(g->Panel3.Height(), 115);
  EXPECT_EQ(g->StaticText10.Caption(), "Input L1");
  EXPECT_EQ(g->StaticText15.Caption(), "Bandw.");
  EXPECT_EQ(g->StaticText21.Caption(), std::string(ActiveSingle()->PeakValueText) + "   dBm");

  // A later code-24 result without a known unit: no level unit, the headings
  // keep what the previous window set, the graph's title the empty text.
  r.Byte(sb::kLevelUnit, 2);
  // This window is opened only for what it leaves behind: unit 2 sets the headings to dBm/Hz, and
  // the next window, with unit 1, is expected to show them still. Without this step the kept
  // heading would be plain dBm.
  Open<TResSweepForm>(r);
  r.Byte(sb::kLevelUnit, 1);
  TResSweepForm* unknown = Open<TResSweepForm>(r);
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->HeaderControl.Section(1)->Text(), "dBm/Hz");
  EXPECT_STREQ(ActiveSingle()->SweepParamTexts[12], "");
  TGrSweepForm* ug = Graph(*unknown);
  EXPECT_EQ(ug->Chart.LeftAxis.Title(), "");
  // The peak text is read from the active slot, which now belongs to the last record opened; only
  // the ending after it differs from the dBm case.
  EXPECT_EQ(ug->StaticText21.Caption(), std::string(ActiveSingle()->PeakValueText) + " ");
}

TEST_F(SweepFormTest, ParameterPanelByCode) {
  // Impedance: nothing; load coil: only the coil text.
  TGrSweepForm* imp = Graph(*Open<TResSweepForm>(Record(19).Word(sb::kSweepStepCode, 9).Values(20, 22, 6000)));
  ASSERT_NE(imp, nullptr);
  EXPECT_FALSE(imp->Panel2.Visible());
  EXPECT_EQ(imp->Chart.LeftAxis.Maximum(), 400);
  EXPECT_EQ(imp->Caption(), "Graph: Impedance ---- Line  - L1");
  TGrSweepForm* coil = Graph(*Open<TResSweepForm>(Record(25)));
  ASSERT_NE(coil, nullptr);
  EXPECT_TRUE(coil->StaticText23.Visible());
  EXPECT_FALSE(coil->StaticText12.Visible());
  EXPECT_EQ(coil->StaticText23.Caption(), "No coil detected !");
  // The panel shrinks to its one visible text, with 5 pixels above it and 3 below.
  EXPECT_EQ(coil->Panel2.Height(), 5 + coil->StaticText23.Height() + 3);
}

// NoValue in the first value of the curve leaves it without points. The cursor range is then 1 to
// 1 and not 1 to 0, so End has a valid position to go to, while no cursor bar is drawn.
TEST_F(SweepFormTest, EmptyGraphHasACursorRangeOfOne) {
  TGrSweepForm* g = Graph(*Open<TResSweepForm>(Record(19).Word(sb::kSweepStepCode, 9).Value(20, NoValue)));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Result1.Count(), 0);
  EXPECT_EQ(g->LeftRight.Min(), 1);
  EXPECT_EQ(g->LeftRight.Max(), 1);
  uint16_t key = gui::VK_END;
  g->FormKeyDown(key);
  EXPECT_EQ(g->Cursor.Count(), 0);
}

// Compares the picture taken during printing with one taken afterwards, at the same pixels. White
// in the first and another colour in the second shows that the button was hidden for the print
// only.
TEST_F(SweepFormTest, EconomyPrintHandsOverAWhiteImageWithoutButtons) {
  TGrSweepForm* g = Graph(*Open<TResSweepForm>(SweepLossRecord()));
  common::EconomyMode = 1;
  const gui::Color before = g->Panel3.GetColor();
  g->PrintButtonClick(nullptr);
  // Economy mode is a global setting, so it is put back before the checks, where a failing
  // assertion would leave the test early.
  common::EconomyMode = 0;
  ASSERT_EQ(printedOutput.size(), 1u);
  gui::Bitmap screen;
  g->WindowImage(screen);
  // The picture is larger than the form's own size by its frame. Half of the extra width is taken
  // as the left border, while the extra height is counted wholly above the contents.
  const int dx = screen.Width() - g->Width(), dy = screen.Height() - g->Height();
  const int bx = g->Panel1.Left() + g->PrintButton.Left() + 10 + dx / 2;
  const int by = g->Panel1.Top() + g->PrintButton.Top() + 10 + dy;
  EXPECT_EQ(printedOutput[0].Pixel(bx, by), gui::clWhite);
  EXPECT_EQ(printedOutput[0].Pixel(g->Panel3.Left() + 2 + dx / 2, g->Panel3.Top() + 2 + dy), gui::clWhite);
  EXPECT_EQ(g->Panel3.GetColor(), before);
  EXPECT_TRUE(g->Panel1.Visible());
  EXPECT_NE(screen.Pixel(bx, by), gui::clWhite) << "the window looks as before";
  g->PrintButton.Click();
  EXPECT_EQ(printedStandalone, std::vector<gui::Form*>{g});
}

TEST_F(SweepFormTest, ActivationSetsOnlyTheSweepFlagAndCloseFreesTheBlock) {
  TResSweepForm* form = Open<TResSweepForm>(SweepLossRecord());
  TGrSweepForm* g = Graph(*form);
  // Another kind of graph is made active first, so the test can see FormActivate clear that flag
  // as well as set its own.
  SetActiveGraphWindow(GraphWindowKind::Tdr);
  g->FormActivate();
  EXPECT_EQ(GraphWindowActiveFlags.SweepGraphActive, 1u);
  EXPECT_EQ(GraphWindowActiveFlags.TdrGraphActive, 0u);
  EXPECT_EQ(ActiveSweepGraph, 0);
  g->CloseButtonClick();
  // Messages are processed before the slot is read, so that work put off by the close has been
  // done.
  gui::Application::Instance()->ProcessMessages();
  EXPECT_EQ(ActiveSingle()->SweepGraph.Window, nullptr);
  EXPECT_EQ(ActiveSweepGraph, -1);
}

TEST_F(SweepFormTest, AGraphThatCannotBeCreatedReportsError24) {
  TResSweepForm* form = Open<TResSweepForm>(SweepLossRecord());
  auto* saved = CreateSweepGraphForm;
  CreateSweepGraphForm = [] { return static_cast<TGrSweepForm*>(nullptr); };
  form->GraphButton.Click();
  // Restored before the checks, so later tests create real graphs again.
  CreateSweepGraphForm = saved;
  EXPECT_EQ(singleCalls.errors, std::vector<ErrorCode>{kErrorNoMemory});
  EXPECT_EQ(ActiveSingle()->SweepGraph.Window, nullptr);
}

}  // namespace
}  // namespace transfer
