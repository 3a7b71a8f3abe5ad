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
};

TEST_F(GrAutoFormTest, CursorKeysMoveAndRefreshTheReadout) {
  TGrAutoForm* g = OpenGraph(0);
  ASSERT_NE(g, nullptr);
  const struct {
    int start;
    uint16_t key;
    int end;
  } cases[] = {
      {5, gui::VK_END, kTestPoints}, {5, gui::VK_HOME, 1},  {1, gui::VK_LEFT, 1},  {5, 91, 4},
      {kTestPoints, gui::VK_RIGHT, kTestPoints}, {5, 92, 6}, {15, gui::VK_ADD, kTestPoints}, {5, 43, 15},
      {10, gui::VK_SUBTRACT, 1}, {11, gui::VK_INSERT, 1}, {15, 109, 5},   {5, 'A', 5},
  };
  for (const auto& c : cases) {
    g->LeftRight.SetPosition(c.start);
    g->StaticText6.SetCaption("stale");
    uint16_t key = c.key;
    g->FormKeyDown(key);
    EXPECT_EQ(g->LeftRight.Position(), c.end) << "key " << c.key << " from " << c.start;
    if (c.key != 'A') {
      EXPECT_EQ(g->StaticText6.Caption(), std::string(Area().KhzTexts[c.end - 1]) + " kHz") << "key " << c.key;
    }
  }
  g->LeftRight.SetPosition(3);
  g->LeftRightClick();
  EXPECT_EQ(g->StaticText5.Caption(), "n = 35");
  EXPECT_EQ(g->StaticText7.Caption(), std::string(Area().Curve1Texts[2]) + " dB");
  EXPECT_EQ(g->StaticText7.GetFont().Color, kFirstColor);
  EXPECT_EQ(g->StaticText8.Caption(), std::string(Area().Curve2Texts[2]) + " dB");
  EXPECT_EQ(g->Cursor.Count(), kTestPoints);
  EXPECT_EQ(g->Cursor.YValue(2), 50) << "the cursor bar rises at the cursor only";
  EXPECT_EQ(g->Cursor.YValue(3), 0);
  bool handled = false;
  g->ChartMouseWheel(handled);
  EXPECT_TRUE(handled);
}

TEST_F(GrAutoFormTest, CaptionWithAndWithoutSubtitle) {
  EXPECT_EQ(OpenGraph(0)->Caption(), "Graph: ADSL2+ Annex B ---- Line 1 - Return loss");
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
  EXPECT_EQ(g->StaticText7.GetFont().Color, kSecondColor);
  EXPECT_FALSE(g->StaticText8.Visible());
}

TEST_F(GrAutoFormTest, ACurvePointLandsOnThePixelTheMappingReports) {
  TGrAutoForm* g = OpenGraph(0);
  gui::Bitmap image(g->Chart.Width(), g->Chart.Height());
  g->Chart.Draw(image.GetCanvas(), {0, 0, g->Chart.Width(), g->Chart.Height()});
  const int x = g->Result2.XToPixel(g->XValue(*g->OwnRequest(), 10));
  const int y = g->Result2.YToPixel(Area().Curve2[10]);
  EXPECT_EQ(image.Pixel(x, y), kSecondColor);
  // The hatch of the lower limit rises from the plot bottom at each point.
  EXPECT_EQ(g->PointPixelX[6], g->Result1.XToPixel(39));
  EXPECT_EQ(image.Pixel(g->PointPixelX[6], g->LowerTolerPixelY[6] + 2), kLimitColor);
  EXPECT_EQ(HatchStep(1), 1);
  EXPECT_EQ(HatchStep(100), 1);
  EXPECT_EQ(HatchStep(512), 6);
  EXPECT_EQ(HatchStep(0), 0);
}

TEST_F(GrAutoFormTest, PointCountsPastTheWindowsArraysAreHeld) {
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
  int graphs = 0;
  for (int i = 0; i < MainWindow().MDIChildCount(); ++i) {
    const auto* child = dynamic_cast<TGrAutoForm*>(MainWindow().MDIChildren(i));
    graphs += child && child->Visible();
  }
  EXPECT_EQ(graphs, 1);

  second->FormActivate();
  EXPECT_EQ(GraphWindowActiveFlags.AutoGraphActive, 1u);
  second->CloseButtonClick();
  DeliverMessages();
  EXPECT_EQ(ActiveAuto()->GraphRequests[7].Window, nullptr);
  EXPECT_EQ(ActiveGraphRequest, -1);

  ActiveGraphRequest = 2;
  EXPECT_FALSE(WriteGraphRequest(kAbsentCurve, FillTestGraph));
  EXPECT_EQ(ActiveAuto()->GraphRequests[2].Window, nullptr) << "no empty window for an absent curve";

  CreateAutoGraphForm = [] { return static_cast<TGrAutoForm*>(nullptr); };
  ActiveGraphRequest = 2;
  EXPECT_FALSE(WriteGraphRequest(kBothCurves, FillTestGraph));
  EXPECT_EQ(autoCalls.errors, std::vector<ErrorCode>{24});
}

}  // namespace
}  // namespace transfer
