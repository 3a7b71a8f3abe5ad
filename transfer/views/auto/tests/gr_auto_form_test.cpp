/*
 * Drives the graph window that belongs to an automatic result and checks its cursor, caption, area
 * mode, drawing, printing and lifetime. The fixture opens a result before any graph, because the
 * graph windows hang on the numbered requests of the active result; OpenGraph then fills one
 * request and returns its window. The graphPoints and graphSubtitle settings count at the next
 * opening, so a test changes them before it calls OpenGraph. Print output, errors and command
 * updates are read back from autoCalls.
 */
#include "transfer/views/auto/gr_auto_form.h"

#include <gtest/gtest.h>

#include <string>

#include "transfer/views/auto/tests/auto_view_fixture.h"

namespace transfer {
namespace {

class GrAutoFormTest : public AutoViewTest {
 protected:
  void SetUp() override {
    AutoViewTest::SetUp();
    graphPoints = kTestPoints;
    graphSubtitle = "Line 1";
    result = Open();
  }
  TResTestForm* result = nullptr;

  // The graph windows among the main window's MDI children.
  static int GraphChildren() {
    int graphs = 0;
    for (int i = 0; i < MainWindow().MDIChildCount(); ++i) {
      // The comparison adds 1 for a graph window and 0 for another kind of child.
      graphs += dynamic_cast<TGrAutoForm*>(MainWindow().MDIChildren(i)) != nullptr;
    }
    return graphs;
  }
};

// Keys reach the window as the keyboard gives them (the window previews
// them), and time moves on between strokes as a person types.
TEST_F(GrAutoFormTest, CursorKeysMoveAndRefreshTheReadout) {
  TGrAutoForm* g = OpenGraph(0);
  ASSERT_NE(g, nullptr);
  // Positions count from 1 and stop at both ends. The raw codes 91 and 92 step like Left and
  // Right; 43 and 109 move by ten like VK_ADD and VK_SUBTRACT. From 5 plus ten gives 15, while
  // from 11 it would give 21 and is held at kTestPoints; from 10 minus ten would give 0 and is
  // held at 1.
  const struct {
    int start;
    uint16_t key;
    int end;
  } cases[] = {
      {5, gui::VK_END, kTestPoints},
      {5, gui::VK_HOME, 1},
      {5, gui::VK_LEFT, 4},
      {1, gui::VK_LEFT, 1},
      {5, 91, 4},
      {1, 91, 1},
      {5, gui::VK_RIGHT, 6},
      {kTestPoints, gui::VK_RIGHT, kTestPoints},
      {5, 92, 6},
      {kTestPoints, 92, kTestPoints},
      {5, gui::VK_ADD, 15},
      {15, gui::VK_ADD, kTestPoints},
      {5, 43, 15},
      {11, 43, kTestPoints},
      {11, gui::VK_SUBTRACT, 1},
      {10, gui::VK_SUBTRACT, 1},
      {15, 109, 5},
      {11, gui::VK_INSERT, 1},
  };
  for (const auto& c : cases) {
    g->LeftRight.SetPosition(c.start);
    // At an end the position does not change, so only the overwritten caption can prove that the
    // key refreshed the readout.
    g->StaticText6.SetCaption("stale");
    g->PressKey(c.key);
    gui::Clock::Advance(100);
    EXPECT_EQ(g->LeftRight.Position(), c.end) << "key " << c.key << " from " << c.start;
    EXPECT_EQ(g->StaticText6.Caption(), std::string(Area().KhzTexts[c.end - 1]) + " kHz")
        << "key " << c.key << " from " << c.start << ": the readout is refreshed, at the ends too";
    // Series points count from 0 and cursor positions from 1, hence the minus one here and in the
    // text arrays.
    EXPECT_EQ(g->Cursor.YValue(c.end - 1), 50) << "key " << c.key;
  }
  // Another key leaves cursor and readout alone.
  g->LeftRight.SetPosition(5);
  g->StaticText6.SetCaption("stale");
  g->PressKey('A');
  gui::Clock::Advance(100);
  EXPECT_EQ(g->LeftRight.Position(), 5);
  EXPECT_EQ(g->StaticText6.Caption(), "stale");

  // The arrow buttons step the cursor and refresh every readout line.
  g->LeftRight.SetPosition(2);
  g->LeftRight.Press(gui::UpDownButton::Next);
  gui::Clock::Advance(100);
  EXPECT_EQ(g->LeftRight.Position(), 3);
  // The tone number is the position plus 32, so position 3 reads 35.
  EXPECT_EQ(g->StaticText5.Caption(), "n = 35");
  EXPECT_EQ(g->StaticText6.Caption(), std::string(Area().KhzTexts[2]) + " kHz");
  EXPECT_EQ(g->StaticText7.Caption(), std::string(Area().Curve1Texts[2]) + " dB");
  EXPECT_EQ(g->StaticText7.GetFont().Color, kFirstColor);
  EXPECT_EQ(g->StaticText8.Caption(), std::string(Area().Curve2Texts[2]) + " dB");
  EXPECT_EQ(g->StaticText8.GetFont().Color, kSecondColor);
  EXPECT_EQ(g->Cursor.Count(), kTestPoints);
  EXPECT_EQ(g->Cursor.YValue(2), 50) << "the cursor bar rises at the cursor only";
  EXPECT_EQ(g->Cursor.YValue(3), 0);
  g->LeftRight.Press(gui::UpDownButton::Prev);
  gui::Clock::Advance(100);
  EXPECT_EQ(g->StaticText5.Caption(), "n = 34");

  // A click inside the plot puts the cursor at the point left of it.
  const int x = (g->Result1.XToPixel(g->XValue(*g->OwnRequest(), 7)) +
                 g->Result1.XToPixel(g->XValue(*g->OwnRequest(), 8))) / 2;
  const int y = g->Result1.YToPixel(25);
  // The x lies halfway between points 7 and 8 counted from 0. The left one, point 7, is position
  // 8, and its tone is 8 + 32 = 40.
  g->ChartMouseDown(gui::MouseButton::Left, x, y);
  EXPECT_EQ(g->LeftRight.Position(), 8);
  EXPECT_EQ(g->StaticText5.Caption(), "n = 40");
  g->ChartMouseDown(gui::MouseButton::Left, x, g->Chart.Height() + 5);
  EXPECT_EQ(g->LeftRight.Position(), 8) << "below the plot nothing moves";
  bool handled = false;
  g->ChartMouseWheel(handled);
  EXPECT_TRUE(handled);
}

TEST_F(GrAutoFormTest, CaptionWithAndWithoutSubtitle) {
  EXPECT_EQ(OpenGraph(0)->Caption(), "Graph: ADSL2+ Annex B ---- Line 1 - Return loss");
  // An empty subtitle must take its " - " separator with it.
  graphSubtitle = "";
  EXPECT_EQ(OpenGraph(1)->Caption(), "Graph: ADSL2+ Annex B ---- Return loss");
}

TEST_F(GrAutoFormTest, AreaModeWithCurveTwoAloneFillsInItsColour) {
  TGrAutoForm* g = OpenGraph(0, kCurve2Area);
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->SraffResult.Active());
  EXPECT_EQ(g->SraffResult.Color(), kSecondColor);
  EXPECT_EQ(g->SraffResult.Title(), "Central");
  EXPECT_EQ(g->SraffResult.Count(), kTestPoints);
  EXPECT_FALSE(g->Result1.Active());
  EXPECT_FALSE(g->Result2.Active());
  EXPECT_FALSE(g->LowerToler.Active()) << "no limits in area mode";
  EXPECT_EQ(g->Chart.Legend.ColorWidth(), 5);
  // With one curve the first readout line takes over that curve's colour and the second is hidden;
  // with both curves the first line belongs to curve one.
  EXPECT_EQ(g->StaticText7.GetFont().Color, kSecondColor);
  EXPECT_FALSE(g->StaticText8.Visible());
}

TEST_F(GrAutoFormTest, ACurvePointLandsOnThePixelTheMappingReports) {
  TGrAutoForm* g = OpenGraph(0);
  gui::Bitmap image(g->Chart.Width(), g->Chart.Height());
  // The bitmap has the chart's size and the drawing starts at 0, 0, so the pixels the series
  // report can be looked up in it directly. Drawing comes first because the pixel arrays checked
  // below are read after it.
  g->Chart.Draw(image.GetCanvas(), {0, 0, g->Chart.Width(), g->Chart.Height()});
  const int x = g->Result2.XToPixel(g->XValue(*g->OwnRequest(), 10));
  const int y = g->Result2.YToPixel(Area().Curve2[10]);
  EXPECT_EQ(image.Pixel(x, y), kSecondColor);
  // The hatch of the lower limit rises from the plot bottom at each point.
  EXPECT_EQ(g->PointPixelX[6], g->Result1.XToPixel(39));
  // Pixel rows grow downwards, so two more than the limit's row lies just below the limit line,
  // inside the hatch. Index 6 is position 7, tone 39.
  EXPECT_EQ(image.Pixel(g->PointPixelX[6], g->LowerTolerPixelY[6] + 2), kLimitColor);
  EXPECT_EQ(HatchStep(1), 1);
  EXPECT_EQ(HatchStep(100), 1);
  EXPECT_EQ(HatchStep(512), 6);
  EXPECT_EQ(HatchStep(0), 0);
}

TEST_F(GrAutoFormTest, PointCountsPastTheWindowsArraysAreHeld) {
  // More points than the 512 the window holds: slider and curve stop at 512, and the drawing must
  // still run through.
  graphPoints = 600;
  TGrAutoForm* g = OpenGraph(0);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->LeftRight.Max(), 512);
  EXPECT_EQ(g->Result1.Count(), 512);
  gui::Bitmap image(g->Chart.Width(), g->Chart.Height());
  g->Chart.Draw(image.GetCanvas(), {0, 0, g->Chart.Width(), g->Chart.Height()});
}

TEST_F(GrAutoFormTest, PrintingWithoutSenderHandsAWhiteButtonlessImageToTheReport) {
  TGrAutoForm* g = OpenGraph(0);
  const gui::Color before = g->GetColor();
  // Without a sender the image goes to the report output; a real click on the button, further
  // down, prints the window standalone instead.
  g->PrintButtonClick(nullptr);
  ASSERT_EQ(autoCalls.output.size(), 1u);
  EXPECT_TRUE(autoCalls.standalone.empty());
  const gui::Bitmap& image = autoCalls.output[0];
  // Where the buttons stand on screen the image is white.
  const int bx = g->Panel1.Left() + g->PrintButton.Left() + 10;
  const int by = g->Panel1.Top() + g->PrintButton.Top() + 10;
  gui::Bitmap screen;
  g->WindowImage(screen);
  const int dx = screen.Width() - g->Width(), dy = screen.Height() - g->Height();
  // The window image can be larger than the window's own size. The extra width is split between
  // left and right, so half of it shifts x, while the whole extra height is counted above the
  // content.
  EXPECT_EQ(image.Pixel(bx + dx / 2, by + dy), gui::clWhite);
  EXPECT_EQ(g->GetColor(), before) << "colours come back";
  EXPECT_TRUE(g->Panel1.Visible());

  g->PrintButton.Click();
  ASSERT_EQ(autoCalls.standalone.size(), 1u);
  EXPECT_EQ(autoCalls.standalone[0], g);

  PrinterPresent = 0;
  EXPECT_FALSE(OpenGraph(1)->PrintButton.Enabled());
}

TEST_F(GrAutoFormTest, WritingARequestTwiceLeavesOneFreshWindow) {
  TGrAutoForm* first = OpenGraph(7);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(autoCalls.disableCommands, 1);
  TGrAutoForm* second = OpenGraph(7);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ActiveGraphRequest, 7);
  EXPECT_EQ(ActiveAutoSlot, 0);
  // Closing only marks the first window for release; the pending messages have to be delivered
  // before the count can drop to one.
  DeliverMessages();
  EXPECT_EQ(GraphChildren(), 1) << "the closed window is freed";

  second->FormActivate();
  EXPECT_EQ(GraphWindowActiveFlags.AutoGraphActive, 1u);
  second->CloseButton.Click();
  DeliverMessages();
  EXPECT_EQ(ActiveAuto()->GraphRequests[7].Window, nullptr);
  EXPECT_EQ(ActiveGraphRequest, -1);
  EXPECT_EQ(GraphChildren(), 0);

  // Closing the window reset the active request to -1, so it is chosen again by hand before
  // WriteGraphRequest, which works on the active one.
  ActiveGraphRequest = 2;
  EXPECT_FALSE(WriteGraphRequest(kAbsentCurve, FillTestGraph));
  EXPECT_EQ(ActiveAuto()->GraphRequests[2].Window, nullptr) << "no empty window for an absent curve";

  CreateAutoGraphForm = [] { return static_cast<TGrAutoForm*>(nullptr); };
  ActiveGraphRequest = 2;
  EXPECT_FALSE(WriteGraphRequest(kBothCurves, FillTestGraph));
  // The list holds this one code, so the absent curve above was refused without an error; only the
  // failed creation of a window reports one.
  EXPECT_EQ(autoCalls.errors, std::vector<ErrorCode>{24});
}

}  // namespace
}  // namespace transfer
