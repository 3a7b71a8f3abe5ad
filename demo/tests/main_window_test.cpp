// The demo window offscreen: the front panel, the display as the firmware
// composes it, the keys from buttons and keyboard, the menus and the copy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "demo/panel_pictures.h"
#include "demo/tests/demo_fixture.h"
#include "firmware/core/init_keys.h"
#include "firmware/core/lcd_model.h"
#include "firmware/core/movie.h"
#include "gui/access_walk.h"
#include "gui/bitmap.h"
#include "gui/clock.h"
#include "gui/system.h"

namespace demo::testing {
namespace {

using firmware::PanelKeyIndex;

// A picture with on pixels in every combination of the three planes.
void DrawTestPlanes() {
  // The left half and the band overlap below y = 100, so there are areas with neither plane, with
  // one of them and with both.
  firmware::LcdFillRect(0, 0, 160, 240, true, 0);       // plane 0: left half
  firmware::LcdFillRect(0, 100, 320, 140, true, 1);     // plane 1: a band across
  // The line crosses x = 160, so it lies over planes 0 and 1 together on the left and over plane 1
  // alone on the right.
  firmware::LcdLine(10, 120, 300, 120, true, 2);        // plane 2: a line inside the band
  // The last pixel of the display, which shows up a picture that is cut short or shifted by one.
  firmware::LcdPutPixel(319, 239, true, 0);
  firmware::LcdBacklight(1);
  firmware::LcdContrast(1);
}

// Every pixel of image at (left, top), scaled, is the firmware's composition.
void ExpectShowsComposition(const gui::Bitmap& image, int left, int top, int scale) {
  // One buffer serves all calls and is composed anew in each. It reflects the firmware's state at
  // this moment, so nothing may be drawn between rendering the image and this check.
  static firmware::DisplayImage expected;
  firmware::ComposeDisplayImage(expected);
  int wrong = 0;
  for (int y = 0; y < firmware::kLcdHeight * scale; ++y) {
    for (int x = 0; x < firmware::kLcdWidth * scale; ++x) {
      // The integer divisions map a block of scale by scale pixels to one source pixel: at scale
      // 2, (5, 3) reads entry 1 * 320 + 2 = 322.
      const std::uint32_t argb = expected[static_cast<std::size_t>((y / scale) * firmware::kLcdWidth + x / scale)];
      // Swaps red and blue and drops the alpha byte, since the firmware composes ARGB and the
      // window's colours have red lowest: 0xFF112233 becomes 0x332211.
      const gui::Color colour = ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
      // Every wrong pixel is counted, but only the first three are described, so a wholly wrong
      // picture does not flood the output. The count goes up only when the colours differ.
      if (image.Pixel(left + x, top + y) != colour && ++wrong <= 3)
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << image.Pixel(left + x, top + y)
                      << " instead of " << colour;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Looks only at the outermost ring of pixels; callers check what lies inside it with an inset of
// 1.
void ExpectBlackBorder(const gui::Bitmap& image) {
  for (int x = 0; x < image.Width(); ++x) {
    EXPECT_EQ(image.Pixel(x, 0), gui::clBlack);
    EXPECT_EQ(image.Pixel(x, image.Height() - 1), gui::clBlack);
  }
  for (int y = 0; y < image.Height(); ++y) {
    EXPECT_EQ(image.Pixel(0, y), gui::clBlack);
    EXPECT_EQ(image.Pixel(image.Width() - 1, y), gui::clBlack);
  }
}

gui::Bitmap Rendered(LcdWindow& display) {
  gui::Bitmap image(display.Width(), display.Height());
  display.PaintTo(image.GetCanvas());
  return image;
}

// Lists the top level of the bar only, left to right, with the "&" of the shortcut letters. Hidden
// items such as a Continue with nothing to resume are left out.
std::vector<std::string> VisibleBarCaptions(MainWindow& window) {
  std::vector<std::string> captions;
  for (gui::MenuItem* item : window.MenuBar().Items()->Items())
    if (item->Visible()) captions.push_back(item->Caption());
  return captions;
}

using DemoWindowTest = DemoTest;

TEST_F(DemoWindowTest, ShowsThePanelWithItsKeysAndLeds) {
  Open(false);
  EXPECT_TRUE(window->Showing());
  EXPECT_EQ(window->Caption(), "VKT2+  demo");
  EXPECT_EQ(window->ClientWidth(), 575);
  EXPECT_EQ(window->ClientHeight(), 370);
  EXPECT_FALSE(window->HasMaximizeBox());
  EXPECT_GE(window->Left(), 0);
  EXPECT_GE(window->Top(), 0);

  std::set<std::string> names;
  for (PanelKeyIndex i = 0; i < firmware::kPanelKeyCount; ++i) {
    const firmware::PanelKey& key = firmware::kPanelKeys[static_cast<std::size_t>(i)];
    gui::PictureButton& button = window->KeyButton(i);
    SCOPED_TRACE(i);
    EXPECT_TRUE(button.Showing());
    EXPECT_EQ(button.Left(), key.x);
    EXPECT_EQ(button.Top(), key.y);
    EXPECT_EQ(button.Width(), 36);
    EXPECT_EQ(button.Height(), 36);
    EXPECT_EQ(button.AccessibleName(), kPanelKeyNames[i]);
    // A set drops duplicates, so two keys sharing a name would bring the count below 28.
    names.insert(button.AccessibleName());
  }
  EXPECT_EQ(names.size(), 28u) << "every key is found by a name of its own";
  EXPECT_EQ(window->KeyButton(0).AccessibleName(), "Power");
  EXPECT_EQ(window->KeyButton(27).AccessibleName(), "Start/Stop");

  for (int led = 0; led < 2; ++led) {
    gui::StaticText& shown = window->Led(led);
    EXPECT_EQ(shown.Left(), firmware::kLedEntries[led].x);
    EXPECT_EQ(shown.Top(), firmware::kLedEntries[led].y);
    EXPECT_EQ(shown.Width(), 12);
    EXPECT_EQ(shown.Height(), 6);
    EXPECT_EQ(shown.GetColor(), gui::clBlack);
  }
  // The call goes to the firmware, not to the window, so this covers the whole way through the
  // host. The other LED is read as well, to catch a mixed-up index.
  firmware::SetLed(1, true);
  EXPECT_EQ(window->Led(1).GetColor(), gui::clLime);
  EXPECT_EQ(window->Led(0).GetColor(), gui::clBlack);
  firmware::SetLed(1, false);
  EXPECT_EQ(window->Led(1).GetColor(), gui::clBlack);
}

TEST_F(DemoWindowTest, DisplayShowsTheFirmwareComposition) {
  struct Case {
    bool displayMode;
    int left, top, width, height;
  };
  // The border is added outside the picture: 80 - 1 = 79 and 320 + 2 = 322. The display contents
  // therefore stay at the same place on the panel in both modes.
  for (const Case& c : {Case{false, 80, 38, 320, 240}, Case{true, 79, 37, 322, 242}}) {
    SCOPED_TRACE(c.displayMode ? "display mode" : "normal mode");
    // The second pass must not start with the planes that the first one drew.
    firmware::InitHardwareLayer();
    Open(c.displayMode);
    LcdWindow& display = window->Display();
    EXPECT_EQ(display.Left(), c.left);
    EXPECT_EQ(display.Top(), c.top);
    EXPECT_EQ(display.Width(), c.width);
    EXPECT_EQ(display.Height(), c.height);

    DrawTestPlanes();
    const int inset = c.displayMode ? 1 : 0;
    gui::Bitmap shown = Rendered(display);
    ExpectShowsComposition(shown, inset, inset, 1);
    if (c.displayMode) ExpectBlackBorder(shown);
    // The overlay set and back: the normal screen comes back unchanged.
    firmware::LcdSelectLayerSet(1);
    // Drawn in plane 3 while the other set is selected, so planes 0 to 2 keep the test picture for
    // the check after switching back.
    firmware::LcdPutPixel(5, 5, true, 3);
    ExpectShowsComposition(Rendered(display), inset, inset, 1);
    firmware::LcdSelectLayerSet(0);
    ExpectShowsComposition(Rendered(display), inset, inset, 1);
  }
}

TEST_F(DemoWindowTest, MagnifiedDisplayDoublesEveryPixelAndToggles) {
  Open(false);
  DrawTestPlanes();
  window->RunCommand(firmware::kMenuDisplay);
  MagnifiedDisplay* magnified = window->Magnified();
  ASSERT_NE(magnified, nullptr);
  EXPECT_EQ(magnified->Caption(), "Demo  Display");
  EXPECT_EQ(magnified->ClientWidth(), 640);
  EXPECT_EQ(magnified->ClientHeight(), 480);
  EXPECT_EQ(magnified->Left(), 0);
  EXPECT_EQ(magnified->Top(), 0);
  // Opening the view also moves the main window, away from the view at the top left corner.
  EXPECT_EQ(window->Left(), 220);
  EXPECT_EQ(window->Top(), 180);
  ExpectShowsComposition(Rendered(magnified->Display), 0, 0, 2);

  // The same command closes the view when it is open. The pointer taken above must not be used
  // from here on.
  window->RunCommand(firmware::kMenuDisplay);
  EXPECT_EQ(window->Magnified(), nullptr);
  // Closed by its own close box, the view is forgotten and opens again.
  window->RunCommand(firmware::kMenuDisplay);
  ASSERT_NE(window->Magnified(), nullptr);
  window->Magnified()->Close();
  EXPECT_EQ(window->Magnified(), nullptr);
  window->RunCommand(firmware::kMenuDisplay);
  EXPECT_NE(window->Magnified(), nullptr);
}

TEST_F(DemoWindowTest, PanelButtonClickPushesItsKey) {
  Open(false);
  // A sample of soft key, digits, Enter, Esc and Start/Stop. The power key is left out because it
  // rewrites the ring, and it is checked on its own below.
  for (PanelKeyIndex key : {1, 10, 19, 23, 25, 27}) {
    firmware::ClearKeyRing();
    window->KeyButton(key).Click();
    EXPECT_EQ(QueuedKeys(), std::vector<PanelKeyIndex>{key}) << key;
    EXPECT_FALSE(window->KeyButton(key).Down());
  }
  // The power key replaces the ring by fifteen Esc and the power key.
  window->KeyButton(10).Click();
  // The digit queued just before must be gone afterwards, which tells replacing the ring from
  // adding to it.
  window->KeyButton(0).Click();
  std::vector<PanelKeyIndex> expected(15, firmware::kPanelEsc);
  expected.push_back(firmware::kPanelPower);
  EXPECT_EQ(QueuedKeys(), expected);
}

TEST_F(DemoWindowTest, HeldButtonRepeatsOnTheClock) {
  Open(false);
  // An arrow: a key at the press, after 500 ms and every 100 ms, and from
  // 1100 ms on the long press.
  gui::PictureButton& up = window->KeyButton(firmware::kPanelUp);
  up.Press();
  EXPECT_TRUE(up.Down());
  // Normal keys come at 0, 500, 600, 700, 800, 900 and 1000 ms, which makes seven, and long
  // presses at 1100 and 1200 ms, which makes two.
  gui::Clock::Advance(1200);
  up.Release();
  // Time goes on after the release to show that the repeat timer has stopped; a key more would
  // break the comparison.
  gui::Clock::Advance(1000);
  std::vector<PanelKeyIndex> expected(7, firmware::kPanelUp);
  expected.insert(expected.end(), 2, firmware::kPanelUp + firmware::kLongPressOffset);
  EXPECT_EQ(QueuedKeys(), expected);

  // A digit gives one key however long it is held.
  firmware::ClearKeyRing();
  window->KeyButton(14).Press();
  gui::Clock::Advance(3000);
  window->KeyButton(14).Release();
  EXPECT_EQ(QueuedKeys(), std::vector<PanelKeyIndex>{14});
}

TEST_F(DemoWindowTest, PcKeyboardGoesThroughThePanelTable) {
  Open(false);
  int unmapped = 0;
  // Counts the strokes that the panel table does not take and that therefore go on to the window.
  window->OnKeyDown = [&](gui::Component*, std::uint16_t&, gui::ShiftState) { ++unmapped; };
  struct Case {
    gui::KeyStroke stroke;
    std::vector<PanelKeyIndex> keys;
  };
  // A stroke is virtual key, character and repeat count. Backspace acts as the Left key, upper and
  // lower case S are the same, and "?" and "." are found by character alone, with virtual key 0.
  const Case cases[] = {
      {{gui::VK_F1, 0, 1}, {1}},
      {{gui::VK_F1 + 5, 0, 1}, {6}},
      {{gui::VK_RETURN, '\r', 1}, {23}},
      {{gui::VK_BACK, '\b', 1}, {22}},
      {{gui::VK_ESCAPE, 0x1B, 1}, {25}},
      {{gui::VK_DOWN, 0, 1}, {26}},
      {{'5', '5', 1}, {14}},
      {{'S', 's', 1}, {27}},
      {{'S', 'S', 1}, {27}},
      {{0, '?', 1}, {9}},
      {{0, '.', 1}, {21}},
      {{gui::VK_LEFT, 0, 8}, {22 + firmware::kLongPressOffset}},  // a repeat count as the long press
      {{'X', 'x', 1}, {}},
  };
  for (const Case& c : cases) {
    // Needed in each round, as the comparison takes in everything waiting in the ring.
    firmware::ClearKeyRing();
    window->Keyboard().Type(c.stroke);
    EXPECT_EQ(QueuedKeys(), c.keys) << "virtual key " << c.stroke.VirtualKey << " character " << int{c.stroke.Character};
  }
  EXPECT_EQ(unmapped, 1) << "only the unmapped key reaches the window's own handling";
}

TEST_F(DemoWindowTest, MenuBarFollowsTheMode) {
  Open(false);
  EXPECT_EQ(VisibleBarCaptions(*window), (std::vector<std::string>{"&File", "&Help"}));
  EXPECT_NE(window->CommandItem(firmware::kMenuMoviePlay), nullptr);
  EXPECT_EQ(window->CommandItem(firmware::kMenuCopy), nullptr);
  // Replaces the first window and host, so item pointers from before this call are no longer
  // valid.
  Open(true);
  EXPECT_EQ(VisibleBarCaptions(*window), (std::vector<std::string>{"&File", "&Copy", "&Help"}));
  EXPECT_EQ(window->CommandItem(firmware::kMenuMoviePlay), nullptr);
}

TEST_F(DemoWindowTest, MovieItemsCarryTheirCheckMarks) {
  Open(false);
  gui::MenuItem* play = window->CommandItem(firmware::kMenuMoviePlay);
  gui::MenuItem* record = window->CommandItem(firmware::kMenuMovieRecord);
  // There is no movie file yet, so playing fails with a message and the item must not stay
  // checked.
  play->Choose();
  EXPECT_FALSE(play->Checked());
  ASSERT_EQ(gui::test::Log().size(), 1u);
  EXPECT_EQ(gui::test::Log()[0].text, "Movie not found.");
  EXPECT_EQ(gui::test::Log()[0].caption, "Warning");

  record->Choose();
  EXPECT_TRUE(record->Checked());
  // Gives the recording a key to store; the second choice of Record then ends it, and the file it
  // leaves lets Play succeed below.
  window->KeyButton(12).Click();
  record->Choose();
  EXPECT_FALSE(record->Checked());

  play->Choose();
  EXPECT_TRUE(play->Checked());
  EXPECT_FALSE(record->Checked());
  play->Choose();
  EXPECT_FALSE(play->Checked());
}

TEST_F(DemoWindowTest, ContinueShowsWhileTheKeyFileIsPaused) {
  // 255 marks a pause: reading queues 10 and stops, the first Continue queues 11 and stops again,
  // and the second queues 12 and reaches the end.
  WriteFile("init.dat", {10, 255, 11, 255, 12});
  Open(true);
  // The item is in the bar from the start and merely hidden, so it can be fetched before any file
  // is read.
  gui::MenuItem* resume = window->CommandItem(firmware::kMenuContinue);
  firmware::ReadInitKeys();
  EXPECT_EQ(VisibleBarCaptions(*window), (std::vector<std::string>{"&File", "&Copy", "Con&tinue", "&Help"}));
  resume->Choose();
  EXPECT_TRUE(resume->Visible());
  resume->Choose();
  EXPECT_FALSE(resume->Visible());
  EXPECT_EQ(QueuedKeys(), (std::vector<PanelKeyIndex>{10, 11, 12}));

  // A key of the user's drops the rest of a paused file.
  firmware::ClearKeyRing();
  // Starts the file again from its first byte; without this, reading would not begin with key 10.
  firmware::InitKeyResumeOffset = 0;
  firmware::ReadInitKeys();
  ASSERT_TRUE(resume->Visible());
  // Key 1 follows the 10 already queued, and 11 and 12 never arrive.
  window->KeyButton(1).Click();
  EXPECT_FALSE(resume->Visible());
  EXPECT_EQ(QueuedKeys(), (std::vector<PanelKeyIndex>{10, 1}));
}

TEST_F(DemoWindowTest, AboutBoxNamesTheProgram) {
  Open(false);
  window->CommandItem(firmware::kMenuAbout)->Choose();
  ASSERT_EQ(gui::test::Log().size(), 1u);
  EXPECT_EQ(gui::test::Log()[0].caption, "About");
  EXPECT_NE(gui::test::Log()[0].text.find("Version: 5.58IE2"), std::string::npos);
  EXPECT_NE(gui::test::Log()[0].text.find("Demo program"), std::string::npos);
}

TEST_F(DemoWindowTest, CopyPutsTheComposedDisplayOnTheClipboard) {
  Open(true);
  DrawTestPlanes();
  // A window over the display changes nothing: the picture is composed, not grabbed.
  window->RunCommand(firmware::kMenuDisplay);
  window->CommandItem(firmware::kMenuCopy)->Choose();
  gui::Bitmap copied;
  ASSERT_TRUE(gui::ClipboardImage(copied));
  // The copy includes the border of display mode, 320 + 2 by 240 + 2, so the composition begins at
  // (1, 1).
  ASSERT_EQ(copied.Width(), 322);
  ASSERT_EQ(copied.Height(), 242);
  ExpectBlackBorder(copied);
  ExpectShowsComposition(copied, 1, 1, 1);
}

TEST_F(DemoWindowTest, ExitAndTheCloseBoxRequestTheQuit) {
  Open(false);
  window->CommandItem(firmware::kMenuExit)->Choose();
  EXPECT_TRUE(firmware::QuitRequested);
  // Cleared so that the next check can only pass through the close box and not on what Exit left
  // behind.
  firmware::QuitRequested = false;
  window->Close();
  EXPECT_TRUE(firmware::QuitRequested);
  EXPECT_TRUE(window->Showing()) << "the window stays until the program ends";
}

}  // namespace
}  // namespace demo::testing

namespace demo::testing {
namespace {

TEST_F(DemoWindowTest, EveryControlHasANameAndItsOwnRole) {
  Open(false);
  // The walk returns a list of problems, and comparing it with IsEmpty prints the entries when the
  // test fails.
  EXPECT_THAT(gui::test::AccessProblems(*window), ::testing::IsEmpty());
}

}  // namespace
}  // namespace demo::testing
