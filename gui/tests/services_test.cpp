// Dialog scripts, canvas and images, printer, clipboard, drops and the
// desktop answers.
#include "gui/gui.h"
#include "gui/qt_bridge.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using namespace gui;
namespace fs = std::filesystem;

// Runs the toolkit's services against a scripted desktop: a test queues answers, the dialog or
// desktop call takes the next one, and test::Log keeps what was asked, in order. Tests that need
// the real message box or the desktop's own tools call test::Reset first to leave the scripts.
// Drawing, printing and clipboard tests check pixels and files instead. Files go into a directory
// named after the process id, which keeps parallel runs apart and is removed after each test.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::Begin();
    dir = fs::temp_directory_path() / ("gui_services_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// A message box shows some events after its call begins: looks for it
// until it is there, then hands it to act once.
std::unique_ptr<QTimer> WhenBoxShows(std::function<void(QMessageBox&)> act) {
  // MessageBox returns only after the box is answered, so act has to run from a timer inside the
  // box's own event loop. The caller must set this up before the call and keep the returned
  // pointer until after it: destroying the timer ends the search.
  auto timer = std::make_unique<QTimer>();
  timer->setInterval(5);
  // The lambda holds a plain pointer because ownership moves to the caller. The connection ends
  // with the timer, so the pointer cannot outlive its target.
  QTimer* t = timer.get();
  QObject::connect(t, &QTimer::timeout, [t, act = std::move(act)] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      // Stopped before act runs: act may let events through, and another tick would then call it a
      // second time.
      t->stop();
      act(*box);
      return;
    }
  });
  timer->start();
  return timer;
}

SaveDialog ExportDialog(const std::string& initialDir) {
  SaveDialog d;
  d.DefaultExt = "csv";
  // Description and pattern alternate between the bars, so this string offers two choices.
  d.Filter = "Csv files (*.csv)|*.csv|All files (*.*)|*.*";
  d.InitialDir = initialDir;
  d.Options = ofOverwritePrompt | ofHideReadOnly;
  d.Title = "Export to Csv file";
  return d;
}

TEST_F(ServicesTest, ScriptedSaveDialogReturnsItsPathWithTheDefaultExtension) {
  SaveDialog save = ExportDialog(dir.string());
  // The answer has no extension, so DefaultExt "csv" is appended: "result" comes back as
  // "result.csv".
  test::AnswerFile((dir / "result").string());
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, (dir / "result.csv").string());

  // An assertion rather than an expectation, because the next line indexes the log.
  ASSERT_EQ(test::Log().size(), 1u);
  const test::Asked& asked = test::Log()[0];
  EXPECT_EQ(asked.kind, test::Kind::SaveFile);
  EXPECT_EQ(asked.filter, "Csv files (*.csv)|*.csv|All files (*.*)|*.*");
  EXPECT_EQ(asked.defaultExt, "csv");
  EXPECT_EQ(asked.initialDir, dir.string());

  test::CancelFile();
  // This call uses up the queued cancel. The next one finds the queue empty, returns false as well
  // and is counted as unanswered.
  EXPECT_FALSE(save.Execute());
  EXPECT_FALSE(save.Execute());  // no answer left
  EXPECT_EQ(test::Unanswered(), 1u);
}

TEST_F(ServicesTest, OverwritePromptAsksBeforeTakingAnExistingFile) {
  const fs::path existing = dir / "old.csv";
  std::ofstream(existing) << "x";
  SaveDialog save = ExportDialog(dir.string());
  // Execute asks twice for an existing file, first for the path and then whether to overwrite, so
  // two answers are queued. Answering No makes Execute return false.
  test::AnswerFile(existing.string());
  test::AnswerMessageBox(IDNO);
  EXPECT_FALSE(save.Execute());
  test::AnswerFile(existing.string());
  test::AnswerMessageBox(IDYES);
  EXPECT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, existing.string());
  // Entry 0 is the file dialog of the first Execute, entry 1 the overwrite question that followed
  // it.
  EXPECT_EQ(test::Log()[1].kind, test::Kind::MessageBox);
  // The low four bits of the flags hold the set of buttons; the mask drops the icon and
  // default-button bits above them.
  EXPECT_EQ(test::Log()[1].flags & 0x0F, MB_YESNO);
}

TEST_F(ServicesTest, MessageBoxesTakeTheirAnswersAndAreLogged) {
  test::AnswerMessageBox(IDYES);
  EXPECT_EQ(MessageBox("Are You sure ?", "Query !", MB_YESNO | MB_ICONQUESTION), IDYES);
  EXPECT_EQ(MessageBox("Done", "Report !", MB_OK), IDOK);  // a notice needs no answer
  // A question without a scripted answer comes back as IDNO and adds to the unanswered count,
  // which the OK notice before it did not.
  EXPECT_EQ(MessageBox("Again ?", "Query !", MB_YESNO), IDNO);
  EXPECT_EQ(test::Unanswered(), 1u);
  ASSERT_EQ(test::Log().size(), 3u);
  EXPECT_EQ(test::Log()[0].text, "Are You sure ?");
  EXPECT_EQ(test::Log()[1].caption, "Report !");
}

// The real box, unscripted: the person presses whatever button is the
// default, e.g. with Return. A box without one is closed, so the test
// fails rather than waits.
TEST_F(ServicesTest, SecondButtonIsTheDefaultWhenAskedFor) {
  test::Reset();
  struct Case {
    unsigned flags;
    // The expected result is the second button of the set: No in both Yes/No sets, Cancel beside
    // OK.
    int result;
  } cases[] = {
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
  };
  for (const Case& c : cases) {
    // Lives to the end of this pass through the loop, so it covers the MessageBox call below, and
    // the next case starts with a new timer.
    auto press = WhenBoxShows([](QMessageBox& box) {
      if (QPushButton* pressed = box.defaultButton()) {
        pressed->click();
      } else {
        ADD_FAILURE() << "the box has no default button";
        box.done(0);
      }
    });
    EXPECT_EQ(MessageBox("Abort the upgrade?", "Upgrade", c.flags | MB_ICONQUESTION), c.result) << c.flags;
  }
}

// Qt's own texts follow the program's language: the standard buttons of a
// message box and the labels of the file dialog, and back to English.
TEST_F(ServicesTest, ToolkitTextsFollowTheLanguage) {
  test::Reset();
  const struct {
    const char* code;
    const char* yes;
    const char* no;
    const char* lookIn;
  } cases[] = {
      {"de", "&Ja", "&Nein", "Suchen in:"},
      {"ru", "&Да", "&Нет", "Перейти к:"},
      {"en", "&Yes", "&No", "Look in:"},
  };
  // The order matters: English comes last, so the tests that follow find the toolkit's texts in
  // English again.
  for (const auto& c : cases) {
    ASSERT_TRUE(SetToolkitLanguage(c.code)) << c.code;
    // Looks the text up in the installed translations directly, so no file dialog has to open.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(), c.lookIn) << c.code;
    std::string yes, no;
    auto look = WhenBoxShows([&](QMessageBox& box) {
      // The texts are copied out while the box is open, since its buttons may be gone once
      // MessageBox returns. The ampersand in the expected texts marks the shortcut letter.
      yes = box.button(QMessageBox::Yes)->text().toStdString();
      no = box.button(QMessageBox::No)->text().toStdString();
      box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(MessageBox("Delete existing movie?", "Warning", MB_YESNO), IDNO);
    EXPECT_EQ(yes, c.yes) << c.code;
    EXPECT_EQ(no, c.no) << c.code;
  }
}

// A message box writes its text and buttons in the font of the program's
// windows, whatever the desktop's font.
TEST_F(ServicesTest, AMessageBoxUsesTheFontOfTheWindows) {
  test::Reset();
  Form form;
  Label label(&form);
  label.SetCaption("Port");
  // A label on a form supplies the reference font, so the test names no family or size of its own.
  const QFont windows = label.peer().widget->font();
  QFont text, button;
  auto look = WhenBoxShows([&](QMessageBox& box) {
    // Qt gives the text label inside a QMessageBox this object name. Without a label of that name
    // findChild returns null.
    text = box.findChild<QLabel*>("qt_msgbox_label")->font();
    button = box.button(QMessageBox::Ok)->font();
    box.button(QMessageBox::Ok)->click();
  });
  MessageBox("The upgrade is complete.", "Upgrade", MB_OK | MB_ICONINFORMATION);
  for (const QFont& f : {text, button}) {
    EXPECT_EQ(f.family(), windows.family());
    // pixelSize() is -1 for a font set in points, so a box font set in points does not match a
    // window font set in pixels.
    EXPECT_EQ(f.pixelSize(), windows.pixelSize());
  }
}

TEST_F(ServicesTest, ColourAndPrinterSetupDialogs) {
  ColorDialog colours;
  test::AnswerColor(0x808000);
  test::CancelColor();
  EXPECT_TRUE(colours.Execute());
  EXPECT_EQ(colours.Color, 0x808000u);
  EXPECT_FALSE(colours.Execute());
  // A cancelled dialog leaves the colour of the earlier choice in place.
  EXPECT_EQ(colours.Color, 0x808000u);
  PrinterSetupDialog setup;
  test::AnswerPrinterSetup(true);
  EXPECT_TRUE(setup.Execute());
}

TEST_F(ServicesTest, CanvasDrawsLinesRectanglesAndTextOnABitmap) {
  // A new bitmap is white, which the checks of untouched pixels below rely on.
  Bitmap b(100, 60);
  Canvas& c = b.GetCanvas();
  c.Pen = Pen{clBlue, 1, PenStyle::Solid};
  c.MoveTo(0, 10);
  // Covers x from 0 to 49 and moves the pen position on to x = 50.
  c.LineTo(50, 10);
  c.Brush = Brush{clYellow, BrushStyle::Solid};
  c.Pen.Color = clRed;
  // The right and bottom edges are exclusive: the red outline runs from 60 to 79 across and from 0
  // to 19 down, with the yellow brush inside. Pixel (80, 20) therefore stays white.
  c.Rectangle(60, 0, 80, 20);
  EXPECT_EQ(b.Pixel(0, 10), clBlue);
  EXPECT_EQ(b.Pixel(49, 10), clBlue);
  EXPECT_EQ(b.Pixel(50, 10), clWhite);  // the end point is left out
  EXPECT_EQ(b.Pixel(60, 0), clRed);
  EXPECT_EQ(b.Pixel(79, 19), clRed);
  EXPECT_EQ(b.Pixel(70, 10), clYellow);
  EXPECT_EQ(b.Pixel(80, 20), clWhite);

  c.Font.Size = 10;
  const int narrow = c.TextWidth("ii");
  const int wide = c.TextWidth("WWWW");
  EXPECT_GT(wide, narrow);
  EXPECT_GT(c.TextHeight("X"), 8);
  // With a clear brush the text is drawn without filling its background.
  c.Brush.Style = BrushStyle::Clear;
  c.Font.Color = clBlack;
  c.TextOut(2, 30, "WWWW");
  // One fully black pixel inside the measured text box is enough, as smoothed edges may be grey.
  bool ink = false;
  for (int x = 2; x < 2 + wide && !ink; ++x) {
    for (int y = 30; y < 30 + c.TextHeight("W"); ++y) ink = ink || b.Pixel(x, y) == clBlack;
  }
  EXPECT_TRUE(ink);
}

TEST_F(ServicesTest, UpwardTextRisesFromItsBottomLeftCorner) {
  Bitmap b(60, 120);
  Canvas& c = b.GetCanvas();
  c.Font.Size = 10;
  c.Brush.Style = BrushStyle::Clear;
  c.Font.Color = clBlack;
  // One letter and then spaces: the letter is drawn first, so its ink
  // lies at the bottom of the turned text.
  const int letter = c.TextWidth("W");
  // The trailing spaces make the text much longer than its ink, so the position of the ink shows
  // which end of the text lies at the bottom.
  const int width = c.TextWidth("W      ");
  const int height = c.TextHeight("W");
  const int x = 10, y = 110;
  c.TextOutUp(x, y, "W      ");
  int inside = 0, outside = 0;
  for (int py = 0; py < 120; ++py) {
    for (int px = 0; px < 60; ++px) {
      if (b.Pixel(px, py) != clBlack) continue;
      // Turned upwards, the text's height runs across and its width runs up. A letter 14 wide and
      // 16 high at (10, 110) would fill columns 10 to 25 and rows 97 to 110.
      const bool inLetter = px >= x && px < x + height && py <= y && py > y - letter;
      (inLetter ? inside : outside) += 1;
    }
  }
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0);
  // Guards the test itself: were the spaces too narrow, a letter drawn from the wrong end could
  // still land inside the expected area.
  EXPECT_GT(width, 2 * letter);
}

TEST_F(ServicesTest, BitmapPixelsComeInAsRgbAndReadBackAsColours) {
  // The values are 0xRRGGBB, row by row from the top, so the fourth one is pixel (0, 1). A Color
  // keeps red in its lowest byte, which turns 0x112233 into 0x332211.
  const uint32_t pixels[] = {0xFF112233, 0x00A0B0C0, 0x00000000, 0x00FFFFFF, 0x00FF0000, 0x000000FF};
  Bitmap b;
  SetBitmapPixels(b, 3, 2, pixels);
  ASSERT_EQ(b.Width(), 3);
  ASSERT_EQ(b.Height(), 2);
  EXPECT_EQ(b.Pixel(0, 0), 0x332211u);  // the top byte is ignored
  EXPECT_EQ(b.Pixel(1, 0), 0xC0B0A0u);
  EXPECT_EQ(b.Pixel(2, 0), clBlack);
  EXPECT_EQ(b.Pixel(0, 1), clWhite);
  EXPECT_EQ(b.Pixel(1, 1), clRed);   // 0xFF0000 in, red
  EXPECT_EQ(b.Pixel(2, 1), clBlue);  // 0x0000FF in, blue
}

TEST_F(ServicesTest, MonochromeBitmapHoldsOnlyBlackAndWhite) {
  Bitmap b(40, 20);
  Canvas& c = b.GetCanvas();
  c.Brush = Brush{Color(0x404040), BrushStyle::Solid};
  c.FillRect(Rect{0, 0, 10, 10});  // dark grey, drawn before
  // Converts what is already drawn: the 0x404040 square becomes black. Later drawing is reduced in
  // the same way, so the 0xC0C0C0 square ends up white.
  b.SetMonochrome(true);
  c.Brush = Brush{Color(0xC0C0C0), BrushStyle::Solid};
  c.FillRect(Rect{10, 0, 20, 10});  // light grey, drawn after
  c.Brush.Style = BrushStyle::Clear;
  c.Font.Color = Color(0x606060);
  c.TextOut(20, 2, "W");  // smoothed text
  c.SetPixel(39, 19, clBlack);
  int black = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      const Color px = b.Pixel(x, y);
      ASSERT_TRUE(px == clBlack || px == clWhite) << x << "," << y;
      black += px == clBlack;
    }
  }
  EXPECT_EQ(b.Pixel(5, 5), clBlack);
  EXPECT_EQ(b.Pixel(15, 5), clWhite);
  EXPECT_EQ(b.Pixel(39, 19), clBlack);
  // The dark square gives 10 x 10 = 100 black pixels and SetPixel one more. Anything beyond 101
  // comes from the text, and more than five such pixels are required.
  EXPECT_GT(black, 100 + 1 + 5) << "the text left ink";
  // Copies and a new size keep the one bit per pixel.
  Bitmap copy = b;
  // Growing from 40 x 20 to 60 x 30 keeps the old picture at the top left. Pixel (50, 25) lies in
  // the added area, which has to be white.
  copy.SetSize(60, 30);
  EXPECT_TRUE(copy.Monochrome());
  EXPECT_EQ(copy.Pixel(5, 5), clBlack);
  EXPECT_EQ(copy.Pixel(50, 25), clWhite);
}

TEST_F(ServicesTest, DottedPenLeavesGaps) {
  Bitmap b(40, 5);
  Canvas& c = b.GetCanvas();
  c.Pen = Pen{clBlack, 1, PenStyle::Dot};
  c.MoveTo(0, 2);
  c.LineTo(40, 2);
  int set = 0;
  // Looks at 39 columns. A solid line would set them all, so the two limits prove both ink and
  // gaps without fixing the length of a dot.
  for (int x = 0; x < 39; ++x) set += b.Pixel(x, 2) == clBlack;
  EXPECT_GT(set, 5);
  EXPECT_LT(set, 35);
}

TEST_F(ServicesTest, WindowImageHoldsFrameCaptionAndControls) {
  Form form;
  form.SetBounds(0, 0, 300, 200);
  form.SetCaption("Graph");
  Panel panel(&form);
  panel.SetBounds(10, 10, 50, 50);
  panel.SetColor(clRed);
  panel.SetBevelOuter(Bevel::None);
  PaintBox box(&form);
  box.SetBounds(100, 10, 50, 50);
  // The blue comes only from this handler, so finding it in the image shows that taking the image
  // paints the box.
  box.OnPaint = [&](Component*) {
    box.GetCanvas().Brush.Color = clBlue;
    box.GetCanvas().FillRect(Rect{0, 0, 50, 50});
  };
  form.Show();
  Bitmap image;
  form.WindowImage(image);
  EXPECT_EQ(image.Width(), 300);
  EXPECT_EQ(image.Height(), 200);
  // The position of the client area within the image: one frame width from the left, and the frame
  // plus the caption bar from the top. Control positions are added to it, so x0 + 30 falls in the
  // panel, which spans 10 to 59.
  const int x0 = form.FrameWidth(), y0 = form.FrameWidth() + form.CaptionHeight();
  EXPECT_EQ(image.Pixel(x0 + 30, y0 + 30), clRed);
  EXPECT_EQ(image.Pixel(x0 + 120, y0 + 30), clBlue);
  EXPECT_NE(image.Pixel(x0 + 30, form.FrameWidth() + 2), clRed);  // the caption bar

  // The image goes through the clipboard and back, and must keep its size and exact colours.
  ASSERT_TRUE(CopyImageToClipboard(image));
  Bitmap pasted;
  ASSERT_TRUE(ClipboardImage(pasted));
  EXPECT_EQ(pasted.Width(), 300);
  EXPECT_EQ(pasted.Pixel(x0 + 30, y0 + 30), clRed);
}

TEST_F(ServicesTest, PrinterWritesPagesToAPdfFile) {
  Printer& printer = Printer::Get();
  const std::string pdf = (dir / "report.pdf").string();
  // With a PDF target the printer counts as present, even on a machine that has none.
  printer.SetPdfTarget(pdf);
  EXPECT_TRUE(printer.Present());
  printer.SetOrientation(PrinterOrientation::Portrait);
  ASSERT_TRUE(printer.BeginDoc());
  // 210 mm / 25.4 x 300 gives 2480 pixels, and 297 mm gives 3508.
  EXPECT_EQ(printer.PageWidth(), 2480);  // A4 at 300 dpi
  EXPECT_EQ(printer.PageHeight(), 3508);
  Canvas& c = printer.GetCanvas();
  EXPECT_EQ(c.PixelsPerInch(), 300);
  c.Font.Size = 10;
  const int lineHeight = c.TextHeight("X");
  // 10 / 72 x 300 is about 42 pixels; the lower limit leaves room for differences between fonts.
  EXPECT_GT(lineHeight, 35);  // 10 pt at 300 dpi
  c.TextOut(100, 100, "Page 1");
  printer.NewPage();
  // The canvas reference taken on the first page goes on working after NewPage.
  c.TextOut(100, 100, "Page 2");
  EXPECT_EQ(printer.PageNumber(), 2);
  printer.EndDoc();
  EXPECT_FALSE(printer.Printing());
  // Read after EndDoc, when the document has been finished.
  std::ifstream in(pdf, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(content.rfind("%PDF", 0), 0u);
  // The page tree of a PDF states its number of pages as /Count.
  EXPECT_NE(content.find("/Count 2"), std::string::npos);

  printer.SetOrientation(PrinterOrientation::Landscape);
  ASSERT_TRUE(printer.BeginDoc());
  EXPECT_EQ(printer.PageWidth(), 3508);
  printer.Abort();
  EXPECT_TRUE(printer.Aborted());
  // The aborted document used the same path as the finished one, so no file at all is left there.
  EXPECT_FALSE(fs::exists(pdf));
  // The printer is reached through a static Get, so orientation and target would otherwise carry
  // over into later tests.
  printer.SetOrientation(PrinterOrientation::Portrait);
  printer.SetPdfTarget("");
}

TEST_F(ServicesTest, WithoutAPrinterNoDocumentBegins) {
  Printer& printer = Printer::Get();
  printer.SetPdfTarget("");
  // With a default printer BeginDoc could start a real document, so the test runs only where there
  // is none.
  if (printer.Present()) GTEST_SKIP() << "this machine has a default printer";
  EXPECT_FALSE(printer.BeginDoc());
  EXPECT_FALSE(printer.Printing());
}

TEST_F(ServicesTest, DroppedFileNameIsCutToTheBuffer) {
  Form form;
  std::string got;
  struct Drop : Form {
    std::string* out = nullptr;
    void Dispatch(const Message& m) override {
      // Other messages are dropped here instead of being passed on to Form.
      if (m.Msg != WM_DROPFILES) return;
      // Room for seven characters and the terminating zero, so "/a/very/long/..." is cut to
      // "/a/very".
      char name[8];
      DroppedFileName(0, name, sizeof name);
      *out = name;
      FinishDrop();
    }
  } target;
  target.out = &got;
  target.DropFiles({"/ignored/while/not/accepting"});
  // A drop arrives as a posted message, so it has to be delivered before its effect, or its
  // absence, can be checked.
  DeliverPostedMessages();
  EXPECT_TRUE(got.empty());
  target.SetAcceptFiles(true);
  target.DropFiles({"/a/very/long/path/result.Vkt2PRes", "/second"});
  DeliverPostedMessages();
  EXPECT_EQ(got, "/a/very");
  // FinishDrop lets go of the dropped names, including the second one, which was not read.
  EXPECT_EQ(target.DroppedFileCount(), 0);
}

TEST_F(ServicesTest, SecondInstanceWithTheSameTitleIsSeen) {
  // The process id keeps test runs side by side from seeing each other's locks.
  const std::string title = "gui test instance " + std::to_string(::getpid());
  InstanceLock first(title);
  EXPECT_FALSE(first.AnotherInstanceRuns());
  {
    InstanceLock second(title);
    // The first lock is still held here, so the second object with the same title finds it.
    EXPECT_TRUE(second.AnotherInstanceRuns());
  }
  InstanceLock other(title + " other");
  EXPECT_FALSE(other.AnotherInstanceRuns());
  // A copy on another desktop runs as well.
  InstanceLock elsewhere(title, CurrentDisplayName() + "9");
  // The display name is part of what identifies a lock: the same title on another display does not
  // count as a running copy.
  EXPECT_FALSE(elsewhere.AnotherInstanceRuns());
}

TEST_F(ServicesTest, ALockThatCannotBeMadeLetsEveryCopyRunAndSaysSo) {
  // A lock directory under a regular file: no lock file can be made there,
  // whoever the test runs as.
  const fs::path file = dir / "plain";
  std::ofstream(file) << "x";
  const std::string impossible = (file / "sub").string();
  const std::string title = "gui test unmade lock " + std::to_string(::getpid());
  ::testing::internal::CaptureStderr();
  InstanceLock first(title, CurrentDisplayName(), impossible);
  InstanceLock second(title, CurrentDisplayName(), impossible);
  // The warning is written while the locks are constructed, so the capture spans both constructors
  // and ends before the checks.
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(first.AnotherInstanceRuns());
  // Without a lock file the first copy cannot be noticed, so the second reports no other instance
  // either.
  EXPECT_FALSE(second.AnotherInstanceRuns());
  EXPECT_NE(said.find("cannot be made; this copy runs without it."), std::string::npos) << said;
}

TEST_F(ServicesTest, DisplayModesHoldOnlyTheCurrentMode) {
  const std::vector<DisplayMode> modes = DisplayModes();
  ASSERT_EQ(modes.size(), 1u);
  EXPECT_EQ(modes[0].Width, ScreenWidth());
  EXPECT_EQ(modes[0].Height, ScreenHeight());
  EXPECT_TRUE(ChangeDisplayMode(modes[0], true));
  DisplayMode bigger = modes[0];
  // A mode wider than the one listed is refused, and the screen keeps its size.
  bigger.Width += 256;
  EXPECT_FALSE(ChangeDisplayMode(bigger, false));
  EXPECT_EQ(ScreenWidth(), modes[0].Width);
}

TEST_F(ServicesTest, OnlyWebAndMailAddressesAreOpened) {
  EXPECT_TRUE(OpenUrl("mailto:service@example.com?Subject=VKT2+ Transfer Program Ver 5.58"));
  EXPECT_TRUE(OpenUrl("https://example.com/"));
  EXPECT_FALSE(OpenUrl("file:///etc/passwd"));
  EXPECT_FALSE(OpenUrl("/usr/bin/xterm"));
  // Two entries for four calls: the refused addresses do not reach the log.
  ASSERT_EQ(test::Log().size(), 2u);
  EXPECT_EQ(test::Log()[0].kind, test::Kind::Url);
}

constexpr char kXlsxType[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

TEST_F(ServicesTest, FileHandlersAreScriptedAndOnlyExistingLocalFilesAreOpened) {
  // No answer is queued yet, so the result is empty, but the question is still logged as entry 0.
  EXPECT_EQ(DefaultFileHandler(kXlsxType), "");
  test::AnswerFileHandler("calc.desktop");
  EXPECT_EQ(DefaultFileHandler(kXlsxType), "calc.desktop");
  // Malformed types, such as one without a slash, with a leading dash, a space or a line break.
  // They are turned away before the desktop is asked and leave no log entry.
  for (const char* bad : {"", "text", "-x/y", "a/b c", "text/plain\n", "../../etc/passwd"}) {
    EXPECT_EQ(DefaultFileHandler(bad), "") << bad;
  }
  const std::string file = (dir / "book.xlsx").string();
  std::ofstream(file) << "x";
  EXPECT_TRUE(OpenLocalFile(file));
  // A relative path, a missing file and a directory are refused, again without a log entry.
  for (const std::string& bad : {std::string("book.xlsx"), (dir / "missing.xlsx").string(), dir.string()}) {
    EXPECT_FALSE(OpenLocalFile(bad)) << bad;
  }
  ASSERT_EQ(test::Log().size(), 3u);
  EXPECT_EQ(test::Log()[1].kind, test::Kind::FileHandler);
  EXPECT_EQ(test::Log()[1].text, kXlsxType);
  EXPECT_EQ(test::Log()[2].kind, test::Kind::LocalFile);
  EXPECT_EQ(test::Log()[2].text, file);
}

// Without scripts the desktop's own tools answer: stand-ins on PATH record
// what they were given, so no real program starts.
TEST_F(ServicesTest, TheDesktopIsAskedThroughXdgMimeAndOpensThroughXdgOpen) {
  test::Reset();
  const fs::path bin = dir / "bin";
  fs::create_directories(bin);
  // Writes an executable shell script into bin. The temporary stream closes at the end of its
  // statement, so the script is complete before anything runs it.
  auto tool = [&](const char* name, const std::string& body) {
    const fs::path p = bin / name;
    std::ofstream(p) << "#!/bin/sh\n" << body;
    fs::permissions(p, fs::perms::owner_all);
  };
  const std::string args = (dir / "args").string();
  tool("xdg-mime", "printf '%s\\n' \"$@\" > '" + args + "'\nprintf ' calc.desktop \\nsecond\\n'\n");
  const char* oldPath = getenv("PATH");
  // Copied into a string because the setenv below may invalidate the pointer from getenv.
  const std::string savedPath = oldPath ? oldPath : "";
  // PATH now holds nothing but bin, so the real tools are not found through it. The xdg-open
  // script below therefore calls mv by its full path.
  setenv("PATH", bin.c_str(), 1);
  EXPECT_EQ(DefaultFileHandler(kXlsxType), "calc.desktop");
  std::ifstream in(args);
  std::stringstream given;
  given << in.rdbuf();
  EXPECT_EQ(given.str(), std::string("query\ndefault\n") + kXlsxType + "\n");

  // Replaces the script with one that fails: a non-zero exit status gives an empty handler.
  tool("xdg-mime", "exit 4\n");
  EXPECT_EQ(DefaultFileHandler(kXlsxType), "");
  fs::remove(bin / "xdg-mime");
  EXPECT_EQ(DefaultFileHandler(kXlsxType), "") << "no xdg-mime";

  const std::string opened = (dir / "opened").string();
  // Writes to a .part file and then renames it, so the file waited for below appears complete. The
  // bar after each argument makes their number visible.
  tool("xdg-open", "printf '%s|' \"$@\" > '" + opened + ".part'; /bin/mv '" + opened + ".part' '" + opened + "'\n");
  const std::string file = (dir / "Postprocessor.xlsx").string();
  std::ofstream(file) << "x";
  EXPECT_TRUE(OpenLocalFile(file));
  // OpenLocalFile may return before the tool has run, so this polls for up to 500 x 10 ms = 5 s.
  for (int i = 0; i < 500 && !fs::exists(opened); ++i) ::usleep(10000);
  std::ifstream openedIn(opened);
  std::stringstream openedArgs;
  openedArgs << openedIn.rdbuf();
  // One path and one bar: the file was passed as a single argument.
  EXPECT_EQ(openedArgs.str(), file + "|");
  setenv("PATH", savedPath.c_str(), 1);
  // Turns the scripts back on after the Reset above.
  test::Begin();
}

TEST_F(ServicesTest, CursorIsASettingNotAStackAndOnlyTheHourGlassOverridesAControl) {
  Form form;
  PaintBox plot(&form);
  plot.SetMouseCursor(Cursor::Cross);
  EXPECT_EQ(plot.peer().widget->cursor().shape(), Qt::CrossCursor);
  // Set twice on purpose. Qt stacks its override cursors, so passing both calls straight on would
  // leave one behind after a single return to the default.
  SetCursor(Cursor::HourGlass);
  SetCursor(Cursor::HourGlass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  SetCursor(Cursor::Default);  // once is enough
  EXPECT_EQ(GetCursor(), Cursor::Default);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // The hourglass only covered the control's own cursor, which is still the cross.
  EXPECT_EQ(plot.peer().widget->cursor().shape(), Qt::CrossCursor);
}

TEST_F(ServicesTest, LocalTimeRunsOnTheVirtualClock) {
  Clock::UseVirtual(DateTime{2024, 2, 29, 23, 59, 58});
  // 2.5 s after 23:59:58 is half a second past midnight. 2024 is a leap year, so the day after 29
  // February is 1 March.
  Clock::Advance(2500);
  const DateTime now = Clock::LocalNow();
  EXPECT_EQ(now.Year, 2024);
  EXPECT_EQ(now.Month, 3);
  EXPECT_EQ(now.Day, 1);
  EXPECT_EQ(now.Second, 0);
  EXPECT_EQ(now.Millisecond, 500);
}

}  // namespace
