// The TDR trace window: what it shows when a record opens, its zoom, the
// cursor and marker by keys and clicks, the drawn picture and its print
// image.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/code_page.h"
#include "gui/access_walk.h"
#include "tdr_view_fixture.h"

namespace transfer {
namespace {

using GrTdrFormTest = TdrViewTest;

TEST_F(GrTdrFormTest, OpenedResultShowsItsSettingsAndTheWholeTrace) {
  TGrTdrForm* form = OpenRamp();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(TdrResultsOpen, 1u);
  EXPECT_EQ(form->Caption(), "Graph: Line 1 - TDR");
  EXPECT_EQ(form->StaticText2.Caption(), "Pair 3");
  EXPECT_EQ(form->StaticText3.Caption(), "10.02.2000  09:30:00");
  EXPECT_EQ(form->StaticText11.Caption(), "72");
  EXPECT_EQ(form->StaticText14.Caption(), "250");
  // The speed figures hang together: 0.670 x 300 = 201.0, and half of that is 100.5.
  EXPECT_EQ(form->StaticText17.Caption() + " " + form->StaticText18.Caption(), "1 km");
  EXPECT_EQ(form->StaticText20.Caption(), "0.670");
  EXPECT_EQ(form->StaticText22.Caption(), "201.0");
  EXPECT_EQ(form->StaticText25.Caption(), "100.5");
  EXPECT_TRUE(form->SpecButton.Enabled());
  EXPECT_EQ(View(*form), std::make_pair(0, 1001));
  // Cursor and marker positions count from 1, samples and metres from 0: position 1 is 0.0 m and
  // marker position 501 is 500.0 m. The difference shown at opening is therefore 500.0 m.
  EXPECT_EQ(form->LeftRight.Min(), 1);
  EXPECT_EQ(form->LeftRight.Max(), 1001);
  EXPECT_EQ(form->MarkerPos, 501);
  EXPECT_EQ(form->StaticText41.Caption(), "0.0 m");
  EXPECT_EQ(form->StaticText31.Caption(), "500.0 m");
  EXPECT_EQ(form->StaticText32.Caption(), "D: 500.0 m");
  EXPECT_EQ(form->Result1.Count(), 1001);
  EXPECT_FALSE(form->Result2.Active());
  EXPECT_EQ(form->Width() % 4, 0);
  // Centred in the main window's client area, 20 pixels down.
  const gui::Form& main = MainWindow();
  EXPECT_EQ(form->Left(), main.Left() + (main.ClientWidth() - form->Width()) / 2);
  EXPECT_EQ(form->Top(), main.Top() + (main.ClientHeight() - form->Height()) / 2 + 20);

  // The new window is the active one, its result the current one.
  EXPECT_TRUE(TdrGraphActive());
  // OpenTdrResultForm clears the flag, so a result opened in its own window leaves no comparison
  // pending.
  EXPECT_EQ(TdrSpecialPending, 0u);
  EXPECT_EQ(CurrentRecord, SlotOf(*form).Record);
}

TEST_F(GrTdrFormTest, CrosstalkAndLtResultsShowTheirCaptionsAndNoSpecialMode) {
  NewRecord(32, 3, 0, [](int) { return 0; });
  TGrTdrForm* xtalk = Open();
  ASSERT_NE(xtalk, nullptr);
  EXPECT_EQ(xtalk->Caption(), "Graph:  - TDR XTALK");
  EXPECT_FALSE(xtalk->SpecButton.Enabled());

  NewRecord(31, 8, 0, [](int) { return 0; });
  // The second trace is filled by hand, as 16-bit big-endian samples, two bytes a point; with it
  // present the window must activate Result2, which stayed inactive for the plain TDR result
  // above.
  for (int i = 0; i < kTdrPoints; ++i) common::WriteU16BE(Body() + tdr_body::kTrace2 + 2 * i, 100);
  TGrTdrForm* lt = Open();
  ASSERT_NE(lt, nullptr);
  EXPECT_EQ(lt->Caption(), "Graph: Line 1 - TDR LT");
  EXPECT_TRUE(lt->Result2.Active());
  ASSERT_EQ(lt->Result2.Count(), 1001);
  EXPECT_EQ(lt->Result2.ValueColor(0), kResult2Color);  // the colour of a stored Result 2
}

TEST_F(GrTdrFormTest, TitleAndButtonsSpeakTheChosenLanguage) {
  struct Case {
    uint8_t lang;
    const char* line1;
    const char* line2;
    const char* xtalkTitle;
    const char* special;
    const char* cursorPos;
    const char* graph;
    const char* print;
  };
  for (const Case& c : {Case{2, "Paar 1", "Paar 2", "TDR XTALK", "Weitere Funktionen", "Cursor", "Graph", "Drucken"},
                        Case{1, "Лини 1", "Лини 2", "TDR ВНЯТНЫЕ ПЕРЕХОДЫ", "Спец. режим", "Поз. курсора",
                             "График", "Печать"}}) {
    common::LangIndex = c.lang;
    // Captions hold single-byte text in the code page of the language, so the UTF-8 literals are
    // converted before comparing: a Cyrillic letter takes two bytes in UTF-8 and one in
    // Windows-1251.
    const auto local = [&c](const char* utf8) {
      return common::FromUtf8(utf8, c.lang == 1 ? common::CodePage::Windows1251 : common::CodePage::Windows1252);
    };
    TGrTdrForm* line1 = OpenRamp();
    ASSERT_NE(line1, nullptr);
    EXPECT_EQ(line1->Caption(), local(c.graph) + ": " + local(c.line1) + " - TDR");
    EXPECT_EQ(line1->SpecButton.Caption(), local(c.special));
    EXPECT_EQ(line1->CursorPosButton.Caption(), local(c.cursorPos));
    EXPECT_EQ(line1->PrintButton.Caption(), local(c.print));

    NewRecord(30, 1, 3, [](int i) { return i; });
    TGrTdrForm* line2 = Open();
    ASSERT_NE(line2, nullptr);
    EXPECT_EQ(line2->Caption(), local(c.graph) + ": " + local(c.line2) + " - TDR");

    NewRecord(32, 3, 0, [](int) { return 0; });
    TGrTdrForm* xtalk = Open();
    ASSERT_NE(xtalk, nullptr);
    EXPECT_EQ(xtalk->Caption(), local(c.graph) + ":  - " + local(c.xtalkTitle));
    // The three windows are closed within the pass, and the posted messages delivered, so that
    // their slots are free again before the next language opens three more.
    for (TGrTdrForm* form : {line1, line2, xtalk}) form->CloseButtonClick();
    gui::DeliverPostedMessages();
    gui::Application::Instance()->ProcessMessages();
  }
  common::LangIndex = 0;
}

TEST_F(GrTdrFormTest, RecordWithSettingsOutsideTheTablesOpensNoWindow) {
  // Every pass starts from a fresh record and spoils one byte, so each setting is shown to be
  // refused on its own. A refused record must also give back the slot reserved for it, hence the
  // count of 0.
  for (auto [offset, value] : {std::pair{tdr_body::kRangeCode, 8}, {tdr_body::kPulseCode, 9}, {tdr_body::kMode, 5}}) {
    NewRecord(30, 0, 3, [](int) { return 0; });
    Body()[offset] = static_cast<uint8_t>(value);
    EXPECT_EQ(Open(), nullptr) << "offset " << offset;
    EXPECT_EQ(TdrSlots.Count(), 0);
  }
  EXPECT_EQ(tdrCalls.errors, (std::vector<ErrorCode>{26, 26, 26}));
}

TEST_F(GrTdrFormTest, ZoomLevelsShowTheSampleRangesAroundTheMarker) {
  TGrTdrForm* form = OpenRamp();
  ASSERT_NE(form, nullptr);
  // A view reaches 250, 125, 62 or 31 samples to each side of the marker at levels 2 to 5: point
  // 500 at level 4 gives 438 to 562, 125 samples. At the left end the view is shifted and keeps
  // its width (point 9 at level 5 shows 0 to 62). At the right end it is cut short: point 990 at
  // level 4 starts at 928 and stops at 1000, 73 samples.
  struct Case {
    int markerPoint, level, first, count;
  } cases[] = {
      {500, 2, 250, 501}, {500, 3, 375, 251}, {500, 4, 438, 125}, {500, 5, 469, 63},
      {9, 5, 0, 63},      {1000, 2, 750, 251}, {0, 3, 0, 251},     {990, 4, 928, 73},
  };
  for (const Case& c : cases) {
    // Back to the whole trace first, so that no case depends on the view the previous one left.
    Zoom(*form, 1);
    form->MarkerPos = c.markerPoint + 1;
    Zoom(*form, c.level);
    EXPECT_EQ(View(*form), std::make_pair(c.first, c.count)) << c.markerPoint << " at level " << c.level;
    EXPECT_EQ(form->LeftRight.Min(), c.first + 1);
    EXPECT_EQ(form->LeftRight.Max(), c.first + c.count);
    // The axis spans the view, in metres (1 m per point over 1 km).
    EXPECT_DOUBLE_EQ(form->Chart.BottomAxis.Minimum(), c.first);
    // The last sample belongs to the view: first 250 and count 501 end at 750 m, which is cursor
    // position 751.
    EXPECT_DOUBLE_EQ(form->Chart.BottomAxis.Maximum(), c.first + c.count - 1);
    EXPECT_EQ(form->Result1.Count(), c.count);
  }
  Zoom(*form, 1);
  EXPECT_EQ(View(*form), std::make_pair(0, 1001));
  EXPECT_EQ(form->LeftRight.Max(), 1001);
  EXPECT_EQ(form->Result1.Count(), 1001);
}

TEST_F(GrTdrFormTest, KeysMoveTheCursorWithinTheView) {
  TGrTdrForm* form = OpenRamp();
  ASSERT_NE(form, nullptr);
  // The steps form one chain, each starting where the last one ended. The first three begin at
  // position 1 and must stay there. Code 92 moves on by one like the right arrow and 91 back by
  // one; 43 jumps ten like VK_ADD, 13 to 23. At 1001 further steps forward hold the end, and
  // VK_SUBTRACT goes back to 991.
  struct Step {
    uint16_t key;
    int position;
  } steps[] = {
      {gui::VK_LEFT, 1},   {gui::VK_SUBTRACT, 1}, {gui::VK_INSERT, 1}, {gui::VK_RIGHT, 2},  {92, 3},
      {gui::VK_ADD, 13},   {43, 23},              {91, 22},            {gui::VK_END, 1001}, {gui::VK_ADD, 1001},
      {gui::VK_RIGHT, 1001}, {gui::VK_SUBTRACT, 991}, {gui::VK_HOME, 1},
  };
  for (const Step& s : steps) {
    uint16_t key = s.key;
    form->FormKeyDown(key);
    EXPECT_EQ(form->LeftRight.Position(), s.position) << "key " << s.key;
  }
  form->LeftRight.SetPosition(251);
  uint16_t other = gui::VK_UP;
  form->FormKeyDown(other);
  EXPECT_EQ(form->LeftRight.Position(), 251);
  // One press moves the cursor to position 252, which is 251.0 m; the marker still stands at 500.0
  // m, so the difference is 249.0 m.
  form->LeftRight.Press(gui::UpDownButton::Next);
  EXPECT_EQ(form->StaticText41.Caption(), "251.0 m");
  EXPECT_EQ(form->StaticText32.Caption(), "D: 249.0 m");

  // The button brings the marker to the cursor, so both read 251.0 m and the difference drops to
  // zero.
  form->CursorPosButtonClick();
  EXPECT_EQ(form->MarkerPos, 252);
  EXPECT_EQ(form->StaticText31.Caption(), "251.0 m");
  EXPECT_EQ(form->StaticText32.Caption(), "D: 0.0 m");
}

TEST_F(GrTdrFormTest, ClickBetweenTwoSamplesTakesTheLowerOne) {
  TGrTdrForm* form = OpenRamp();
  ASSERT_NE(form, nullptr);
  // Zoomed in, neighbouring points lie several pixels apart.
  form->MarkerPos = 401;
  // Around point 400 level 5 shows the samples 369 to 431.
  Zoom(*form, 5);
  const int x400 = form->Result1.XToPixel(400), x401 = form->Result1.XToPixel(401);
  // With a gap of at least three pixels, x400 + 1 and x401 - 1 are different pixels, both strictly
  // between the samples.
  ASSERT_GT(x401 - x400, 2);
  const int y = (form->Chart.LeftAxis.FirstPixel() + form->Chart.LeftAxis.LastPixel()) / 2;

  // Moved away first, so that the right click has to bring the marker back to be seen working.
  form->MarkerPos = 380;
  form->ChartMouseDown(gui::MouseButton::Right, x401 - 1, y);  // nearer to 401
  EXPECT_EQ(form->MarkerPos, 401);
  // The marker series is indexed from the first sample in view, so point 400 is index 31 here.
  EXPECT_EQ(form->Marker.YValue(400 - 369), 2048);
  form->ChartMouseDown(gui::MouseButton::Left, x400 + 1, y);
  EXPECT_EQ(form->LeftRight.Position(), 401);
  EXPECT_EQ(form->StaticText41.Caption(), "400.0 m");

  // Outside the plot and with the middle button nothing moves.
  form->ChartMouseDown(gui::MouseButton::Left, form->Chart.BottomAxis.FirstPixel() - 1, y);
  // One pixel below the plot at a valid x. The middle click after it lies inside the plot, so
  // there the button alone decides.
  form->ChartMouseDown(gui::MouseButton::Right, x401 + 3, form->Chart.LeftAxis.LastPixel() + 1);
  form->ChartMouseDown(gui::MouseButton::Middle, x401 + 3, y);
  EXPECT_EQ(form->LeftRight.Position(), 401);
  EXPECT_EQ(form->MarkerPos, 401);
}

TEST_F(GrTdrFormTest, DrawnWindowShowsTheTraceWhereTheMappingPutsIt) {
  // A step from 1000 down to -500 halfway, and samples beyond the plot.
  NewRecord(30, 0, 3, [](int i) { return i < 500 ? 1000 : i < 900 ? -500 : -3000; });
  TGrTdrForm* form = Open();
  ASSERT_NE(form, nullptr);
  form->BringToFront();
  gui::Bitmap window;
  form->WindowImage(window);
  // The image holds the whole window, so frame and caption are added to the chart's place in the
  // client area.
  const int x0 = form->FrameWidth() + form->Chart.Left();
  const int y0 = form->FrameWidth() + form->CaptionHeight() + form->Chart.Top();
  auto pixel = [&](double metres, double value) {
    return window.Pixel(x0 + form->Result1.XToPixel(metres), y0 + form->Result1.YToPixel(value));
  };
  EXPECT_EQ(pixel(200, 1000), kResult1Color);
  EXPECT_EQ(pixel(700, -500), kResult1Color);
  // The two heights swapped: a plot filled with the trace colour would pass the two checks above
  // but not these.
  EXPECT_NE(pixel(200, -500), kResult1Color);
  EXPECT_NE(pixel(700, 1000), kResult1Color);
  // Samples below the plot run along its bottom edge.
  EXPECT_EQ(pixel(950, -2048), kResult1Color);
  // The limit applies to the drawing alone; the slot keeps the sample as it was recorded.
  EXPECT_EQ(SlotOf(*form).Trace1[950], -3000.0f);
  // The marker stands at point 500, the cursor at point 0.
  EXPECT_EQ(pixel(500, -1500), kMarkerColor);
  // At -1500 the trace is out of the way at both points: it runs at 1000 at point 0 and its step
  // at point 500 ends at -500. The colour found there is that of the vertical line.
  EXPECT_EQ(pixel(0, -1500), kCursorColor);
}

TEST_F(GrTdrFormTest, PrintImageLeavesOutTheButtonsAndWhitensInEconomyMode) {
  TGrTdrForm* form = OpenRamp();
  ASSERT_NE(form, nullptr);
  const gui::Color screen = form->Panel1.GetColor();
  // Economy mode comes first, so the second pass also shows that the whitened panel got its screen
  // colour back.
  for (uint32_t economy : {1u, 0u}) {
    common::EconomyMode = economy;
    // The hook stands in for the printer and looks at the window during the output, the one moment
    // when the buttons are hidden; after PrintButtonClick returns they are visible again.
    ViewHooks.OutputWindowImage = [](gui::Form* window) {
      auto* f = static_cast<TGrTdrForm*>(window);
      EXPECT_FALSE(f->Panel2.Visible());
      EXPECT_FALSE(f->SpecButton.Visible());
      tdrCalls.printed.emplace_back();
      f->WindowImage(tdrCalls.printed.back());
    };
    form->PrintButtonClick(nullptr);
    ASSERT_FALSE(tdrCalls.printed.empty());
    const gui::Bitmap& image = tdrCalls.printed.back();
    // A spot near the lower left corner of Panel1, shifted by frame and caption as the image
    // includes them.
    const int x = form->FrameWidth() + form->Panel1.Left() + 2;
    const int y = form->FrameWidth() + form->CaptionHeight() + form->Panel1.Top() + form->Panel1.Height() - 3;
    EXPECT_EQ(image.Pixel(x, y), economy ? gui::clWhite : screen) << "economy " << economy;
    EXPECT_TRUE(form->Panel2.Visible());
    EXPECT_TRUE(form->SpecButton.Visible());
    EXPECT_EQ(form->Panel1.GetColor(), screen);
  }
}

TEST_F(GrTdrFormTest, ClosingFreesTheSlotAndLetsNoMessagesRun) {
  TGrTdrForm* form = OpenRamp();
  ASSERT_NE(form, nullptr);
  // Taken after opening, so that busy states set on the way in do not count against the closing.
  const size_t busyBefore = tdrCalls.busyStates.size();
  form->CloseButtonClick();
  // The slot is checked after the posted messages have been delivered, and form is not used again
  // from here on.
  gui::DeliverPostedMessages();
  gui::Application::Instance()->ProcessMessages();
  EXPECT_EQ(TdrSlots.Count(), 0);
  EXPECT_EQ(TdrResultsOpen, 0u);
  EXPECT_EQ(tdrCalls.busyStates.size(), busyBefore);
  // Closing reports idle once, through the call that shows the state without running messages; the
  // unchanged busyStates rules out the other one.
  EXPECT_EQ(tdrCalls.shownStates, std::vector<int>{kBusyIdle});
}

}  // namespace
}  // namespace transfer

namespace transfer {
namespace {

TEST_F(GrTdrFormTest, TheTraceWindowAndItsDialogHaveNamedControls) {
  TGrTdrForm* form = OpenRamp();
  ASSERT_NE(form, nullptr);
  EXPECT_THAT(gui::test::AccessProblems(*form), ::testing::IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*form), ::testing::IsEmpty());
  // The checks inside the callback run only if the dialog appears; without this flag a dialog that
  // stayed away would let the test pass.
  bool walked = false;
  // The callback receives the dialog while it is showing and has to end it, here with Cancel.
  RunSpecialMode(*form, {[&walked](gui::Form& dialog) {
                   walked = true;
                   EXPECT_THAT(gui::test::AccessProblems(dialog), ::testing::IsEmpty());
                   EXPECT_THAT(gui::test::AccessNameClashes(dialog), ::testing::IsEmpty());
                   Cancel(dialog);
                 }});
  EXPECT_TRUE(walked);
}

}  // namespace
}  // namespace transfer
