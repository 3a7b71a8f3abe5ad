// Charts drawn offscreen into bitmaps and onto a PDF printer page, checked
// by pixel against the mapping the chart reports.
#include "chart/chart.h"
#include "gui/gui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using gui::Color;
namespace fs = std::filesystem;

constexpr Color kTrace = 0x2080E0;   // none of the chart's own colours
constexpr Color kOther = 0xA03010;
constexpr Color kHook = 0x10C040;

// A form with one chart of 600 x 410 pixels and axes of 0..100 and 0..10, the ranges the tests
// reckon with unless they set their own. The members exist before SetUp runs; chart is declared
// after form because it takes the form as its parent, and so it is destroyed before it.
class ChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gui::test::Begin();
    form.SetBounds(0, 0, 700, 500);
    chart.SetBounds(5, 8, 600, 410);
    chart.BottomAxis.SetMinMax(0, 100);
    chart.LeftAxis.SetMinMax(0, 10);
  }

  // The bitmap has the chart's own size and the drawing starts at 0, 0. So a pixel asked from the
  // mapping after the drawing, when it refers to the window, is also the pixel in the image; the
  // tests below depend on that.
  gui::Bitmap Drawn() {
    gui::Bitmap image(chart.Width(), chart.Height());
    chart.Draw(image.GetCanvas(), gui::Rect{0, 0, chart.Width(), chart.Height()});
    return image;
  }

  static int CountColour(const gui::Bitmap& image, Color colour) {
    int n = 0;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) n += image.Pixel(x, y) == colour;
    }
    return n;
  }

  gui::Form form;
  chart::Chart chart{&form};
};

// PlotRect excludes its right and bottom edges while the axes report the last pixel inside the
// plot, hence the - 1 on those two sides.
TEST_F(ChartTest, AxesMapTheirEndsToThePlotEdges) {
  const gui::Rect plot = chart.PlotRect();
  EXPECT_GT(plot.Width(), 400);
  EXPECT_GT(plot.Height(), 300);
  EXPECT_EQ(chart.BottomAxis.FirstPixel(), plot.Left);
  EXPECT_EQ(chart.BottomAxis.LastPixel(), plot.Right - 1);
  EXPECT_EQ(chart.LeftAxis.FirstPixel(), plot.Top);
  EXPECT_EQ(chart.LeftAxis.LastPixel(), plot.Bottom - 1);

  EXPECT_EQ(chart.BottomAxis.ValueToPixel(0), plot.Left);
  EXPECT_EQ(chart.BottomAxis.ValueToPixel(100), plot.Right - 1);
  EXPECT_EQ(chart.LeftAxis.ValueToPixel(0), plot.Bottom - 1);  // the minimum sits at the bottom
  EXPECT_EQ(chart.LeftAxis.ValueToPixel(10), plot.Top);
  // With an even number of columns the middle falls between two pixels, so half a pixel either way
  // is allowed.
  EXPECT_NEAR(chart.BottomAxis.ValueToPixel(50), (plot.Left + plot.Right - 1) / 2.0, 0.5);
  EXPECT_LT(chart.BottomAxis.ValueToPixel(-10), plot.Left);  // outside the range, outside the plot
  EXPECT_LT(chart.LeftAxis.ValueToPixel(1e300), plot.Top);   // far, but still a number
}

TEST_F(ChartTest, APointOfEverySeriesKindLandsAtTheMappedPixel) {
  chart::LineSeries thin(chart);
  chart::LineSeries thick(chart);
  thick.SetPenWidth(2);
  chart::PointSeries points(chart);
  chart::AreaSeries area(chart);
  chart::BarSeries bars(chart);
  bars.SetBarWidthPercent(1);
  // A bar one pixel wide is all outline, so the outline has to carry the trace colour; the fill
  // would not show.
  bars.SetOutlineColor(kTrace);
  struct Case {
    const char* kind;
    chart::Series* series;
  } cases[] = {{"line", &thin}, {"line of width 2", &thick}, {"point", &points}, {"area", &area}, {"bar", &bars}};
  for (const Case& c : cases) {
    // All five series share the chart. Just one is active in each round, so the colour found
    // cannot come from another kind.
    for (const Case& other : cases) other.series->SetActive(other.series == c.series);
    c.series->Clear();
    // The values run through 2..8, inside the axis range. Points 3, 10 and 17, checked below, all
    // have the value 5, as each leaves 3 when divided by 7; their x is 15, 50 and 85.
    for (int i = 0; i <= 20; ++i) c.series->Add(i * 5.0, 2 + (i % 7), kTrace);
    const gui::Bitmap image = Drawn();
    for (int i : {3, 10, 17}) {
      const int x = c.series->XToPixel(i * 5.0), y = c.series->YToPixel(2 + (i % 7));
      EXPECT_EQ(image.Pixel(x, y), kTrace) << c.kind << " point " << i;
    }
  }
}

TEST_F(ChartTest, StairsRunLevelToTheNextXThenStepWhileALineRunsStraight) {
  chart::LineSeries line(chart);
  line.Add(0, 0, kTrace);
  line.Add(100, 10, kTrace);
  // The line rises from corner to corner, so (50, 5) lies on it and the bottom row at x 50 does
  // not. Stairs turn both answers round: they stay at value 0 up to x 100 and climb in the last
  // column.
  const int xMid = line.XToPixel(50), yMid = line.YToPixel(5);
  const int yLow = line.YToPixel(0) - 1;  // just above the bottom row
  const int xEnd = line.XToPixel(100);

  gui::Bitmap linear = Drawn();
  EXPECT_EQ(linear.Pixel(xMid, yMid), kTrace);
  EXPECT_NE(linear.Pixel(xMid, line.YToPixel(0)), kTrace);
  EXPECT_NE(linear.Pixel(xEnd, yMid), kTrace);

  line.SetStairs(true);
  gui::Bitmap stairs = Drawn();
  EXPECT_NE(stairs.Pixel(xMid, yMid), kTrace);
  EXPECT_EQ(stairs.Pixel(xMid, line.YToPixel(0)), kTrace);  // level at the first value
  EXPECT_EQ(stairs.Pixel(xEnd, yMid), kTrace);              // then the step at the second x
  EXPECT_NE(stairs.Pixel(xMid, yLow), kTrace);
}

TEST_F(ChartTest, ValuesAtOrBelowZeroSitAtTheBottomOfALogarithmicAxis) {
  chart.LeftAxis.SetLogarithmic(true);
  chart.LeftAxis.SetMinMax(1e-6, 1);
  const int bottom = chart.LeftAxis.LastPixel(), top = chart.LeftAxis.FirstPixel();
  // Zero and negative values have no logarithm and are pinned to the bottom row. The 1e-7 below
  // does have one, so it lands a decade under the minimum, outside the plot.
  EXPECT_EQ(chart.LeftAxis.ValueToPixel(0), bottom);
  EXPECT_EQ(chart.LeftAxis.ValueToPixel(-3), bottom);
  EXPECT_EQ(chart.LeftAxis.ValueToPixel(1e-6), bottom);
  EXPECT_EQ(chart.LeftAxis.ValueToPixel(1), top);
  // 1e-3 is three of the six decades up from 1e-6, which puts it in the middle of the plot.
  EXPECT_NEAR(chart.LeftAxis.ValueToPixel(1e-3), (top + bottom) / 2.0, 0.5);
  EXPECT_GT(chart.LeftAxis.ValueToPixel(1e-7), bottom);  // below the minimum: under the plot

  // A minimum of 0 starts the axis at 1, so a count of 1 would lie on the
  // bottom and the graphs raise it to 1.1.
  chart.LeftAxis.SetMinMax(0, 15000);
  EXPECT_EQ(chart.LeftAxis.ValueToPixel(1), chart.LeftAxis.LastPixel());
  EXPECT_LT(chart.LeftAxis.ValueToPixel(1.1), chart.LeftAxis.LastPixel());
  EXPECT_EQ(chart.LeftAxis.ValueToPixel(15000), chart.LeftAxis.FirstPixel());

  // The same value 0 has two outcomes: the dot is drawn on the last row, while the bar is skipped.
  // Two bars at 70 % of half the plot are each 35 units wide, so the one at 80 starts near 62.5
  // and reaches neither the probe at 50 nor the one at 20.
  chart::PointSeries points(chart);
  points.Add(50, 0, kTrace);
  chart::BarSeries bars(chart);
  bars.SetOutlineColor(kOther);
  bars.Add(20, 0, kOther);  // at the bottom: no bar
  bars.Add(80, 200, kOther);
  const gui::Bitmap image = Drawn();
  EXPECT_EQ(image.Pixel(points.XToPixel(50), chart.LeftAxis.LastPixel()), kTrace);
  EXPECT_NE(image.Pixel(bars.XToPixel(20), chart.LeftAxis.LastPixel()), kOther);
  EXPECT_EQ(image.Pixel(bars.XToPixel(80), chart.LeftAxis.LastPixel()), kOther);
}

TEST_F(ChartTest, BarsOfOnePercentAreFullHeightCursorLinesOnePixelWide) {
  chart.BottomAxis.SetMinMax(0, 1000);
  chart::BarSeries cursor(chart);
  cursor.SetBarWidthPercent(1);
  cursor.SetOutlineColor(kTrace);
  // 1001 points on a chart 600 pixels wide leave less than a pixel for each, and the bar width is
  // raised to 1. Only point 400 has a height, the axis maximum, so its line spans the whole plot.
  for (int i = 0; i <= 1000; ++i) cursor.Add(i, i == 400 ? 10 : 0, kTrace);
  const gui::Bitmap image = Drawn();
  const int x = cursor.XToPixel(400);
  for (int y = chart.LeftAxis.FirstPixel(); y <= chart.LeftAxis.LastPixel(); ++y) {
    ASSERT_EQ(image.Pixel(x, y), kTrace) << y;
  }
  const int mid = cursor.YToPixel(5);
  EXPECT_NE(image.Pixel(x - 1, mid), kTrace);
  EXPECT_NE(image.Pixel(x + 1, mid), kTrace);
  // One column of the plot's height and nothing else: a single pixel from the other 1000 bars
  // would change the count.
  EXPECT_EQ(CountColour(image, kTrace), chart.PlotRect().Height());  // the other bars draw nothing
}

TEST_F(ChartTest, AfterDrawHookDrawsOverItsSeriesAndUnderTheLaterOnes) {
  chart::LineSeries first(chart);
  chart::LineSeries later(chart);
  for (int x = 0; x <= 100; x += 10) {
    first.Add(x, 5, kTrace);
    later.Add(x, 2, kOther);
  }
  gui::Rect plotInHook;
  int calls = 0;
  // The block reaches from value 6 down to 1 between x 40 and 60, so it covers the rows of both
  // curves, 5 and 2. As later was created after first, it is drawn over the block again.
  first.OnAfterDrawValues = [&](chart::Series& sender, gui::Canvas& canvas) {
    ++calls;
    EXPECT_EQ(&sender, &first);
    plotInHook = chart.PlotRect();
    canvas.Brush.Color = kHook;
    canvas.FillRect(gui::Rect{sender.XToPixel(40), sender.YToPixel(6), sender.XToPixel(60), sender.YToPixel(1)});
  };
  const gui::Bitmap image = Drawn();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(plotInHook.Left, chart.PlotRect().Left);
  EXPECT_EQ(image.Pixel(first.XToPixel(50), first.YToPixel(5)), kHook);   // over its own series
  EXPECT_EQ(image.Pixel(later.XToPixel(50), later.YToPixel(2)), kOther);  // under the later one

  first.SetActive(false);  // an inactive series draws nothing and calls no hook
  const gui::Bitmap without = Drawn();
  // Still the one call from the first drawing.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(CountColour(without, kHook), 0);
  EXPECT_EQ(CountColour(without, kTrace), 0);
}

// Draws the chart into a bitmap of screen size and onto a page, then compares the plot's edges and
// one mapped point after allowing for the page's origin and scale.
TEST_F(ChartTest, AnImageAndAPrinterPageGetTheSameLayout) {
  chart.BottomAxis.SetTitle("kHz");
  chart.LeftAxis.SetTitle("dBm/Hz");
  chart.LeftAxis.SetMinMax(-110, -30);
  chart.SetMargins(0, 10, 0, 0);
  chart::LineSeries line(chart);
  // The curve stays between -100 and -40, inside the axis range of -110..-30.
  for (int i = 0; i <= 100; ++i) line.Add(i, -70 + 30 * std::sin(i / 10.0), kTrace);
  struct Seen {
    gui::Rect plot;
    int x = 0, y = 0;
  };
  Seen seen;
  // The page's mapping can be read only while the page is being drawn, so the hook records it.
  // Each drawing overwrites seen, which is why it is copied to onImage and onPage in turn.
  line.OnAfterDrawValues = [&](chart::Series& s, gui::Canvas&) {
    seen = {chart.PlotRect(), s.XToPixel(37), s.YToPixel(-52)};
  };

  const gui::Bitmap image = Drawn();
  const Seen onImage = seen;
  EXPECT_EQ(image.Pixel(line.XToPixel(50), line.YToPixel(line.YValue(50))), kTrace);

  // The process id keeps test processes that run side by side from writing to the same file.
  const fs::path pdf = fs::temp_directory_path() / ("chart_page_" + std::to_string(::getpid()) + ".pdf");
  gui::Printer& printer = gui::Printer::Get();
  printer.SetPdfTarget(pdf.string());
  printer.SetOrientation(gui::PrinterOrientation::Landscape);
  ASSERT_TRUE(printer.BeginDoc());
  const double scale = gui::Printer::kDpi / 96.0;
  // An origin away from 0, different in x and y, reveals a mapping that drops or swaps the offset.
  const int left = 150, top = 200;
  chart.Draw(printer.GetCanvas(), gui::Rect{left, top, left + static_cast<int>(std::lround(600 * scale)),
                                            top + static_cast<int>(std::lround(410 * scale))});
  printer.EndDoc();
  // The printer is reached through a static Get and outlives this test, so its target and
  // orientation are put back.
  printer.SetPdfTarget("");
  printer.SetOrientation(gui::PrinterOrientation::Portrait);
  const Seen onPage = seen;

  auto expectScaled = [&](int page, int screen, int origin, const char* what) {
    // The screen value was rounded before it is scaled up here, while the page rounds its own
    // positions, so a difference of up to 2 device pixels passes.
    EXPECT_NEAR(page - origin, screen * scale, 2.0) << what;
  };
  expectScaled(onPage.plot.Left, onImage.plot.Left, left, "plot left");
  expectScaled(onPage.plot.Top, onImage.plot.Top, top, "plot top");
  expectScaled(onPage.plot.Right, onImage.plot.Right, left, "plot right");
  expectScaled(onPage.plot.Bottom, onImage.plot.Bottom, top, "plot bottom");
  expectScaled(onPage.x, onImage.x, left, "mapped x");
  expectScaled(onPage.y, onImage.y, top, "mapped y");
  // Outside a drawing the mapping is the window's again.
  EXPECT_EQ(chart.PlotRect().Left, onImage.plot.Left);

  std::ifstream in(pdf, std::ios::binary);
  std::string head(4, '\0');
  // A PDF file begins with these four bytes. The check shows that a document was written, not what
  // is on its page.
  in.read(head.data(), 4);
  EXPECT_EQ(head, "%PDF");
  in.close();
  fs::remove(pdf);
}

TEST_F(ChartTest, HiddenAxesAndMarginsGiveThePlotTheirRoomButTheLegendTakesNone) {
  // A legend with an entry stands over the plot, at its right: a drawing
  // lays the plot out the same with the legend and without it.
  chart::LineSeries listed(chart);
  listed.SetColor(kTrace);
  listed.SetTitle("Result");
  gui::Rect drawnPlot;
  // The hook runs for an active series even without points; that is how the plot's place is read
  // from an otherwise empty chart.
  listed.OnAfterDrawValues = [&](chart::Series&, gui::Canvas&) { drawnPlot = chart.PlotRect(); };
  const gui::Bitmap image = Drawn();  // no points: the colour seen is the legend box's
  const gui::Rect withLegend = drawnPlot;
  // The range starts inverted, so the first hit sets both ends. If the colour is nowhere, boxRight
  // stays -1 and the ASSERT below stops the test.
  int boxLeft = image.Width(), boxRight = -1;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.Pixel(x, y) != kTrace) continue;
      boxLeft = std::min(boxLeft, x);
      boxRight = std::max(boxRight, x);
    }
  }
  ASSERT_GE(boxRight, 0);
  EXPECT_GT(boxLeft, (withLegend.Left + withLegend.Right) / 2);
  EXPECT_LT(boxRight, withLegend.Right);
  chart.Legend.SetVisible(false);
  Drawn();
  EXPECT_EQ(drawnPlot.Left, withLegend.Left);
  EXPECT_EQ(drawnPlot.Top, withLegend.Top);
  EXPECT_EQ(drawnPlot.Right, withLegend.Right);
  EXPECT_EQ(drawnPlot.Bottom, withLegend.Bottom);
  listed.OnAfterDrawValues = nullptr;

  // With no margins and both axes hidden nothing takes room, and the plot is the whole 600 x 410.
  chart.SetMargins(0, 0, 0, 0);
  chart.BottomAxis.SetVisible(false);
  chart.LeftAxis.SetVisible(false);
  const gui::Rect bare = chart.PlotRect();
  EXPECT_EQ(bare.Left, 0);
  EXPECT_EQ(bare.Top, 0);
  EXPECT_EQ(bare.Right, chart.Width());
  EXPECT_EQ(bare.Bottom, chart.Height());

  chart.SetMargins(0, 10, 0, 0);
  EXPECT_EQ(chart.PlotRect().Top, 41);  // 10 % of 410

  // Titles and labels take room on a visible axis.
  chart.LeftAxis.SetVisible(true);
  const int labelsOnly = chart.PlotRect().Left;
  EXPECT_GT(labelsOnly, 10);
  chart.LeftAxis.SetTitle("dB");
  EXPECT_GT(chart.PlotRect().Left, labelsOnly);
  // The axis itself stays visible: without labels and with an empty title it takes no room.
  chart.LeftAxis.SetLabels(false);
  chart.LeftAxis.SetTitle("");
  EXPECT_EQ(chart.PlotRect().Left, 0);
}

TEST_F(ChartTest, LabelValuesFollowTheIncrement) {
  struct Case {
    const char* what;
    double min, max, increment;
    bool log;
    double length;
    std::vector<double> expected;
  } cases[] = {
      {"whole range: the two ends", 12.3, 1234.5, 1234.5 - 12.3, false, 120, {12.3, 1234.5}},
      {"more than the range: the two ends", 0, 3600, 10000, false, 120, {0, 3600}},
      {"fixed increment from the minimum", 0, 82, 20, false, 120, {0, 20, 40, 60, 80}},
      {"automatic: multiples of a round step", -110, -30, 0, false, 120, {-100, -80, -60, -40}},
      {"logarithmic: the decades", 1e-6, 1, 0, true, 200, {1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1}},
      {"logarithmic, crowded: every second decade", 1e-6, 1, 0, true, 120, {1e-6, 1e-4, 1e-2, 1}},
  };
  // Scale, range and increment are all set for each case, as the axis keeps them from the case
  // before. The two logarithmic cases differ only in length: 200 has room for all seven decades,
  // 120 for every second one.
  for (const Case& c : cases) {
    chart.LeftAxis.SetLogarithmic(c.log);
    chart.LeftAxis.SetMinMax(c.min, c.max);
    chart.LeftAxis.SetIncrement(c.increment);
    const std::vector<double> got = chart.LeftAxis.LabelValues(c.length, 20);
    // An ASSERT, because the loop below reads expected[i] for each value got and would run past
    // its end if there were too many.
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    // The tolerance grows with the value: about 1.2e-6 at 1234.5, but 1e-9 at 1e-6, still fine
    // enough to tell the decades apart.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-9 * (1 + std::abs(c.expected[i]))) << c.what;
  }
  chart.LeftAxis.SetLogarithmic(false);
  chart.LeftAxis.SetMinMax(0, 1);
  chart.LeftAxis.SetIncrement(1e-9);  // far denser than the pixels: thinned out, no endless loop
  // The range holds a billion such steps; about one label per pixel of the length is the most
  // allowed.
  EXPECT_LE(chart.LeftAxis.LabelValues(120, 20).size(), 122u);

  EXPECT_EQ(chart.LeftAxis.LabelText(12.3), "12.3");
  EXPECT_EQ(chart.LeftAxis.LabelText(1234.5), "1234.5");
  // A value that rounds to 0 must lose its minus sign too.
  EXPECT_EQ(chart.LeftAxis.LabelText(-0.0001), "0");
  EXPECT_EQ(chart.LeftAxis.LabelText(20), "20");
}

TEST_F(ChartTest, MinorGridLinesStandBetweenTheLabelsOfTheBottomAxis) {
  chart.BottomAxis.SetIncrement(100);  // labels at the ends only
  // With both main grids off, the silver found in the columns checked comes from the minor lines
  // alone; the count of 0 before they are switched on confirms it.
  chart.LeftAxis.SetGrid(false);
  chart.BottomAxis.SetGrid(false);
  auto silverIn = [&](const gui::Bitmap& image, int x) {
    int n = 0;
    for (int y = chart.LeftAxis.FirstPixel(); y <= chart.LeftAxis.LastPixel(); ++y) n += image.Pixel(x, y) == gui::clSilver;
    return n;
  };
  const int x25 = chart.BottomAxis.ValueToPixel(25), x50 = chart.BottomAxis.ValueToPixel(50);
  EXPECT_EQ(silverIn(Drawn(), x50), 0);
  chart.BottomAxis.SetMinorGrid(true);
  const gui::Bitmap image = Drawn();
  // Lines at 25 and 50 but none at 40 fit a gap between labels split into quarters, and rule out
  // tenths. More than 20 silver pixels are enough, far fewer than the plot's height, so a broken
  // line passes as well.
  EXPECT_GT(silverIn(image, x25), 20);
  EXPECT_GT(silverIn(image, x50), 20);
  EXPECT_EQ(silverIn(image, chart.BottomAxis.ValueToPixel(40)), 0);
}

TEST_F(ChartTest, LegendListsTheActiveSeriesShownInIt) {
  chart::LineSeries listed(chart);
  listed.SetColor(kTrace);
  listed.SetTitle("Result");
  // The two ways to stay out of the legend: this series is active but not shown in it, the next
  // would be shown but is not active.
  chart::LineSeries unlisted(chart);
  unlisted.SetColor(kOther);
  unlisted.SetShowInLegend(false);
  chart::LineSeries inactive(chart);
  inactive.SetColor(kHook);
  inactive.SetActive(false);
  chart.SetMargins(3, 10, 3, 4);

  const gui::Bitmap image = Drawn();  // no points: any colour seen is the legend's
  EXPECT_GT(CountColour(image, kTrace), 20);
  EXPECT_EQ(CountColour(image, kOther), 0);
  EXPECT_EQ(CountColour(image, kHook), 0);

  chart.Legend.SetColorWidth(5);
  // The box shrinks from its default width of 15 to 5, so fewer pixels carry the colour.
  EXPECT_LT(CountColour(Drawn(), kTrace), CountColour(image, kTrace));
  chart.Legend.SetVisible(false);
  EXPECT_EQ(CountColour(Drawn(), kTrace), 0);
}

TEST_F(ChartTest, BackgroundIsTheWindowColourUnlessMadeWhite) {
  const gui::Rect plot = chart.PlotRect();
  gui::Bitmap image = Drawn();
  // The default margins, 3 % of 600 and 4 % of 410, are 18 and about 16 pixels, so (1, 1) lies
  // outside the plot and shows the chart's background.
  EXPECT_EQ(image.Pixel(1, 1), gui::clBtnFace);
  EXPECT_EQ(image.Pixel(plot.Left + 1, plot.Top + 1), gui::clBtnFace);
  EXPECT_EQ(image.Pixel(plot.Left - 1, plot.Top + 5), gui::clBlack);  // the plot's frame

  chart.SetColor(gui::clWhite);  // economy mode
  chart.SetBackColor(gui::clWhite);
  image = Drawn();
  EXPECT_EQ(image.Pixel(1, 1), gui::clWhite);
  EXPECT_EQ(image.Pixel(plot.Left + 1, plot.Top + 1), gui::clWhite);
}

TEST_F(ChartTest, TheWindowShowsTheChartWithACrossHairCursor) {
  EXPECT_EQ(chart.MouseCursor(), gui::Cursor::Cross);
  chart::LineSeries line(chart);
  line.SetPenWidth(2);
  // Both probes below, (35, 3.5) and (80, 8), are points of this series, so they do not depend on
  // how a slanted segment is rounded between points.
  for (int x = 0; x <= 100; x += 5) line.Add(x, x / 10.0, kTrace);
  form.Show();
  gui::Bitmap window;
  form.WindowImage(window);
  // The window's image includes its frame and caption, while the mapping counts from the chart's
  // own corner. Both offsets and the chart's place on the form must be added.
  const int x0 = form.FrameWidth() + chart.Left(), y0 = form.FrameWidth() + form.CaptionHeight() + chart.Top();
  EXPECT_EQ(window.Pixel(x0 + line.XToPixel(35), y0 + line.YToPixel(3.5)), kTrace);
  EXPECT_EQ(window.Pixel(x0 + line.XToPixel(80), y0 + line.YToPixel(8)), kTrace);
}

}  // namespace
