/*
 * Drives the blocking entry widgets with scripted keys: multi-tap text, numbers, choice lists and
 * waiting for a key. Clicks are queued at absolute times in virtual milliseconds before a widget
 * is called, because it returns only when an ending key arrives or the field is complete. Text and
 * numbers are left in the global InputBuffer, which text entry also takes as its starting text,
 * and CurrentKey tells which key ended the entry. The last test checks stored names without any
 * keys.
 */
#include "firmware/core/entry_widgets.h"

#include <cstring>
#include <string>

#include "firmware/core/tests/screen_test_fixture.h"

namespace firmware::testing {
namespace {

using EntryWidgetsTest = ScreenTest;

TEST_F(EntryWidgetsTest, MultiTapTiming) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<std::uint64_t, std::uint8_t>> keys;
    const char* text;
  } const cases[] = {
      {"same key three times within a second", {{100, '2'}, {300, '2'}, {500, '2'}, {700, kKeyEnter}}, "C"},
      {"another key moves on", {{100, '2'}, {300, '3'}, {500, kKeyEnter}}, "AD"},
      {"a pause of over a second moves on", {{100, '2'}, {1300, '2'}, {1500, kKeyEnter}}, "AA"},
      {"group wraps to its first character", {{100, '7'}, {200, '7'}, {300, '7'}, {400, '7'}, {500, '7'},
                                              {600, '7'}, {700, kKeyEnter}}, "P"},
      {"zero twice is a blank", {{100, '4'}, {300, '0'}, {400, '0'}, {600, '5'}, {800, kKeyEnter}}, "G J"},
      {"minus key cycles", {{100, kKeyMinus}, {200, kKeyMinus}, {300, kKeyMinus}, {500, kKeyEnter}}, "+"},
  };
  for (const Case& c : cases) {
    // The key times start again at 100 in each case, so the modules are reset and a new host
    // supplies the clock.
    SetUp();
    headless::HeadlessHost local;
    for (const auto& [at, code] : c.keys) local.ClickKey(at, PanelKeyOf(code));
    InputBuffer[0] = 0;
    EditTextLettersFirst(20, 40, 9);
    EXPECT_STREQ(InputBuffer, c.text) << c.name;
    EXPECT_EQ(CurrentKey, kKeyEnter);
  }
}

TEST_F(EntryWidgetsTest, FullFieldIgnoresANewCharacterButStillCycles) {
  // 8 characters, then a ninth key; the last key again within a second cycles
  KeySequence(100, 1500, {'2', '3', '4', '5', '6', '7', '8', '9'});
  Keys({{10800, '2'}, {11000, '9'}, {11200, kKeyEnter}});
  InputBuffer[0] = 0;
  // The 9 is the size with the terminating zero, so 8 characters fit.
  EditTextLettersFirst(20, 40, 9);
  EXPECT_STREQ(InputBuffer, "ADGJMPTX");
}

TEST_F(EntryWidgetsTest, DigitsFirstTableStartsWithTheDigit) {
  Keys({{100, '5'}, {1300, kKeyMinus}, {1400, kKeyMinus}, {1600, kKeyEnter}});
  InputBuffer[0] = 0;
  EditTextDigitsFirst(20, 40, 17);
  EXPECT_STREQ(InputBuffer, "5-");
}

TEST_F(EntryWidgetsTest, PreloadedTextLeftDeletesEscEmpties) {
  Keys({{100, kKeyLeft}, {200, kKeyEnter}});
  std::strcpy(InputBuffer, "ABC");
  EditTextLettersFirst(20, 40, 9);
  EXPECT_STREQ(InputBuffer, "AB");

  Keys({{1000, '2'}, {1100, kKeyEsc}});
  std::strcpy(InputBuffer, "ABC");
  EditTextLettersFirst(20, 40, 9);
  // Esc drops the preloaded text as well as the typed character.
  EXPECT_STREQ(InputBuffer, "");
  EXPECT_EQ(CurrentKey, kKeyEsc);
}

TEST_F(EntryWidgetsTest, PreloadedFullFieldLeftDeletesTheLastCharacter) {
  Keys({{100, kKeyLeft}, {200, kKeyEnter}});
  std::strcpy(InputBuffer, "ABCD");
  // Size 5 makes ABCD a full field, and Left must still work on it.
  EditTextLettersFirst(20, 40, 5);
  EXPECT_STREQ(InputBuffer, "ABC");
}

TEST_F(EntryWidgetsTest, EditTextShowsTheResultAndRemovesTheBar) {
  Keys({{100, '2'}, {1300, kKeyEnter}});
  InputBuffer[0] = 0;
  EditTextLettersFirst(20, 40, 9);
  EXPECT_GT(LitPixels(0, 20, 40, 27, 49), 0);
  // Checked down to row 222, above the frame of the status line on plane 1.
  EXPECT_EQ(LitPixels(1, 0, 0, 319, 222), 0);
}

TEST_F(EntryWidgetsTest, EditNumberSignAndPoint) {
  // The minus key has two meanings: first it gives the sign, after a digit the point. The third
  // press is ignored because the number already has its point.
  Keys({{100, kKeyMinus}, {200, '1'}, {300, kKeyMinus}, {400, '5'}, {500, kKeyMinus}, {600, kKeyEnter}});
  EXPECT_TRUE(EditNumber(100, 50, 6, kEditNumberMinus | kEditNumberPoint));
  EXPECT_STREQ(InputBuffer, "-1.5");

  // no point straight after the minus sign, no minus after the first character
  Keys({{1000, kKeyMinus}, {1100, kKeyMinus}, {1200, '2'}, {1300, kKeyEsc}});
  EXPECT_FALSE(EditNumber(100, 50, 6, kEditNumberMinus | kEditNumberPoint));
  // Esc makes the call return false but, unlike in text entry, leaves the typed characters in the
  // buffer.
  EXPECT_STREQ(InputBuffer, "-2");
}

TEST_F(EntryWidgetsTest, MaskedEntryEndsAtCountWithEnter) {
  Keys({{100, '3'}, {200, '1'}, {300, '6'}, {400, '0'}});
  // The fourth digit ends the entry with CurrentKey set to Enter, though no Enter was queued. The
  // buffer holds the real digits, not the mask.
  EXPECT_TRUE(EditNumber(100, 50, 4, kEditNumberMasked));
  EXPECT_STREQ(InputBuffer, "3160");
  EXPECT_EQ(CurrentKey, kKeyEnter);
  // the field shows asterisks, the same four glyphs
  SelectLcdFont(kFontNormal);
  int first = LitPixels(0, 100, 50, 104, 59);
  EXPECT_GT(first, 0);
  // Characters are 6 pixels apart; equal pixel counts show that 3, 1, 6 and 0 are drawn alike.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(LitPixels(0, 100 + 6 * i, 50, 104 + 6 * i, 59), first);
}

TEST_F(EntryWidgetsTest, EditNumberFromKeyTakesThePressedDigit) {
  CurrentKey = '7';
  // The key in CurrentKey already fills the one-digit field, so the call returns without waiting
  // for another.
  EXPECT_TRUE(EditNumberFromKey(100, 50, 1, 0));
  EXPECT_STREQ(InputBuffer, "7");

  CurrentKey = '4';
  Keys({{100, kKeyMinus}, {200, '2'}, {300, kKeyEnter}});
  // Without the minus option the minus key still enters a point.
  EXPECT_TRUE(EditNumberFromKey(100, 50, 5, kEditNumberPoint));
  EXPECT_STREQ(InputBuffer, "4.2");
}

TEST_F(EntryWidgetsTest, EditChoiceWrapsEscRestoresAndStrayValueStartsFirst) {
  // Each row pairs a value with its text; the row of zeros closes the list.
  const ChoiceItem keySound[] = {{2, kTextOff, 0}, {1, kTextOn, 0}, {0, 0, 0}};
  Keys({{100, kKeyDown}, {200, kKeyEnter}});
  EXPECT_EQ(EditChoice(50, 60, 40, 2, keySound), 1);

  Keys({{1000, kKeyDown}, {1100, kKeyEsc}});
  EXPECT_EQ(EditChoice(50, 60, 40, 2, keySound), 2);
  // the text of the value called with is back in the field
  const int off = LitPixels(0, 50, 60, 89, 69);
  TextX = 50;
  TextY = 60;
  FillBox(50, 60, 40, 10, 0);
  DrawTextId(kTextOff);
  // The field is cleared and OFF drawn afresh, so an equal count means that Esc had put that text
  // back.
  EXPECT_EQ(LitPixels(0, 50, 60, 89, 69), off);

  // 7 is no value of the list: it starts on OFF, so up gives ON
  Keys({{2000, kKeyUp}, {2100, kKeyEnter}});
  EXPECT_EQ(EditChoice(50, 60, 40, 7, keySound), 1);
}

TEST_F(EntryWidgetsTest, WaitForKeysAndDigits) {
  Keys({{100, '5'}, {200, kKeyRight}});
  EXPECT_EQ(WaitForKeys({kKeyRight, kKeyEnter}), kKeyRight);
  Keys({{300, kKeyEnter}, {400, kKeyEsc}});
  // Esc ends the wait even though the list is empty, while the Enter before it is passed over.
  EXPECT_EQ(WaitForKeys({}), kKeyEsc);
  EXPECT_EQ(DigitOfKey('0'), 0);
  EXPECT_EQ(DigitOfKey('9'), 9);
  // 255 stands for a key that is no digit.
  EXPECT_EQ(DigitOfKey(kKeyEnter), 255);
}

TEST_F(EntryWidgetsTest, ValidateNameKeepsTheNameSetOnly) {
  struct Case {
    const char* name;
    bool kept;
  } const cases[] = {{"CABLE (12) A-3.5+", true}, {"A/B", false}, {"lower", false}, {"", true}};
  // One character outside the set empties the whole name; nothing is stripped out singly.
  for (const Case& c : cases) {
    char name[21] = {};
    std::strcpy(name, c.name);
    ValidateName(name, sizeof name);
    EXPECT_EQ(std::string(name), c.kept ? std::string(c.name) : std::string()) << c.name;
  }
  char full[20];
  // No terminating zero fits in these 20 bytes, so the size has to bound the scan, and such a name
  // is emptied too.
  std::memset(full, 'A', sizeof full);
  ValidateName(full, sizeof full);
  EXPECT_EQ(full[0], 0);
}

}  // namespace
}  // namespace firmware::testing
