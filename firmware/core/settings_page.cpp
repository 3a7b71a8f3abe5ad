/*
 * Runs the SETTINGS menu from a table that ties each label to its edit function and to
 * DrawSettingsValues, which draws the current values beside the labels. The editors work directly
 * on the global settings and return 0. SettingsRedrawTick links the two sides: it limits how often
 * all values are drawn, and an editor sets it to 0 so that the next draw shows its change.
 */
#include "firmware/core/settings_page.h"

#include "common/bounded_text.h"
#include "firmware/core/clock.h"
#include "firmware/core/clock_editors.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/shell_state.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/single_test_runner.h"

namespace firmware {

std::uint16_t PowerOffTimeSetting = 10;
std::uint8_t KeySoundSetting = 0;
char OperatorName[kOperatorNameSize] = {};
std::uint32_t SettingsRedrawTick = 0;

// Gives the settings their start values again; a terminator in the first byte is enough to empty
// the name.
void InitSettingsPage() {
  PowerOffTimeSetting = 10;
  KeySoundSetting = 0;
  OperatorName[0] = '\0';
  SettingsRedrawTick = 0;
}

// Each list ends with an entry of text id 0, which ChoiceText needs to stop. The values are the
// language numbers themselves, so they need not be consecutive.
const ChoiceItem LanguageChoices[] = {{0, kTextLanguageEnglish, 0}, {2, kTextDeutsch, 0}, {0, 0, 0}};
const ChoiceItem PowerOffTimeChoices[] = {{10, kText10Minutes, 0}, {30, kText30Minutes, 0}, {60, kText1Hour, 0},
                                          {120, kText2Hours, 0},   {kPowerOffNever, kTextOff, 0}, {0, 0, 0}};
const ChoiceItem KeySoundChoices[] = {{2, kTextOff, 0}, {1, kTextOn, 0}, {0, 0, 0}};
const ChoiceItem DisplayModeChoices[] = {{2, kTextPowerLevel, 0}, {1, kTextVoltageLevel, 0}, {0, 0, 0}};

namespace {

constexpr std::int32_t kLabelEnd = 148;
constexpr std::int32_t kValueGap = 12;
// Values are cleared to the end of their row.
constexpr std::int32_t kRowEnd = 320;
// Redraw the values every 50 s of ticks.
constexpr std::uint32_t kRedrawTicks = 1000;

// The label x is stored negative, the same for all three languages; ValuePosition takes its size
// as the label's end.
constexpr MenuItem Item(std::uint8_t y, TextId id, MenuAction action) {
  return {{{-kLabelEnd, y}, {-kLabelEnd, y}, {-kLabelEnd, y}}, id, DrawSettingsValues, action, 0};
}

}  // namespace

const MenuItem kSettingsMenu[] = {
    Item(46, kTextTimeLabel, EditTimeSetting),
    Item(58, kTextDateLabel, EditDateSetting),
    Item(70, kTextOperatorNameLabel, EditOperatorName),
    Item(82, kTextLanguageSettingLabel, EditLanguage),
    Item(94, kTextPowerOffTimeLabel, EditPowerOffTime),
    Item(106, kTextKeySoundLabel, EditKeySound),
    Item(118, kTextDisplayModeLabel, EditDisplayMode),
    {{{120, 16}, {110, 16}, {110, 16}}, kTextSettings, MenuKindItem, MenuNoAction, 0},
    {{{0, 0}, {0, 0}, {0, 0}}, 0, nullptr, nullptr, 0},
};

namespace {

// Where the value of an item of the SETTINGS menu stands in the current
// language: 12 pixels right of its label's end, on its row.
ClockPosition ValuePosition(TextId label) {
  // The search has no end test, so label must be an item of kSettingsMenu.
  int index = 0;
  while (kSettingsMenu[index].id != label) ++index;
  // The table has three language columns; a language number beyond them uses the first.
  const std::int32_t x = kSettingsMenu[index].position[FirmwareLanguage < 3 ? FirmwareLanguage : 0].x;
  // For the setting rows this gives x = 148 + 12 = 160.
  return {(x < 0 ? -x : x) + kValueGap, static_cast<std::uint8_t>(MenuItemY(kSettingsMenu, index))};
}

// Returns 0 for a value that is not in the list, which CheckPowerOffTime uses as its validity
// test.
TextId ChoiceText(const ChoiceItem* list, std::uint16_t value) {
  for (; list->id != 0; ++list)
    if (list->value == value) return list->id;
  return 0;
}

void DrawValue(TextId label, TextId text) {
  const ClockPosition at = ValuePosition(label);
  // Clears up to the row's end, so a shorter text leaves nothing of a longer one behind.
  FillBox(at.x, at.y, kRowEnd - at.x, CurrentFont.height, 0);
  SetTextPosition(at.x, at.y);
  DrawTextId(text);
}

// A two-valued setting kept as 0/1 and offered as 2 (off) / 1 (on).
std::uint8_t EditSwitch(TextId label, std::int32_t width, std::uint8_t& setting, const ChoiceItem* list) {
  const ClockPosition at = ValuePosition(label);
  HighlightBar(at.x, at.y, width);
  // The stored 0 goes in as 2 and any other value as 1; on the way back 2 becomes 0 and the rest
  // 1.
  const std::uint16_t result = EditChoice(at.x, at.y, width, setting == 0 ? 2 : 1, list);
  setting = result != 2;
  HighlightBar(0, 0, 0);
  SettingsRedrawTick = 0;
  return 0;
}

}  // namespace

std::uint8_t SettingsMenu() {
  // The page opens with every value drawn, also when its last visit was less
  // than a redraw period ago.
  SettingsRedrawTick = 0;
  return RunMenu(kSettingsMenu);
}

void DrawSettingsValues() {
  // Between full redraws only the clock fields are served. A full draw at tick 5000 sets the limit
  // to 6000; a limit of 0 lets the next call draw everything.
  if (TickCounter < SettingsRedrawTick) {
    DrawClockFields(0);
    return;
  }
  SettingsRedrawTick = TickCounter + kRedrawTicks;
  DrawValue(kTextLanguageSettingLabel, FirmwareLanguage == 0 ? kTextLanguageEnglish : kTextDeutsch);
  const ClockPosition name = ValuePosition(kTextOperatorNameLabel);
  FillBox(name.x, name.y, kRowEnd - name.x, CurrentFont.height, 0);
  SetTextPosition(name.x, name.y);
  // The precision bounds the read to the array even if the name had no terminator.
  LcdPrintf("%.*s", kOperatorNameSize - 1, OperatorName);
  DrawValue(kTextPowerOffTimeLabel, ChoiceText(PowerOffTimeChoices, PowerOffTimeSetting));
  DrawValue(kTextKeySoundLabel, KeySoundSetting ? kTextOn : kTextOff);
  DrawValue(kTextDisplayModeLabel, LevelUnitSetting ? kTextVoltageLevel : kTextPowerLevel);
  DrawClockFields(1);
}

std::uint8_t EditTimeSetting() {
  EditTime();
  SettingsRedrawTick = 0;
  return 0;
}

std::uint8_t EditDateSetting() {
  EditDate();
  SettingsRedrawTick = 0;
  return 0;
}

std::uint8_t EditOperatorName() {
  const ClockPosition at = ValuePosition(kTextOperatorNameLabel);
  // Editing happens in InputBuffer, and only Enter copies it back, so leaving with another key
  // keeps the old name.
  common::CopyText(InputBuffer, OperatorName);
  EditTextLettersFirst(at.x, at.y, kOperatorNameSize);
  if (CurrentKey == kKeyEnter) common::CopyText(OperatorName, InputBuffer);
  SettingsRedrawTick = 0;
  return 0;
}

std::uint8_t EditLanguage() {
  const ClockPosition at = ValuePosition(kTextLanguageSettingLabel);
  HighlightBar(at.x, at.y, 100);
  // The chosen value goes to both the stored setting and the language in use, so the two agree
  // after an edit.
  LanguageSetting = static_cast<std::uint8_t>(EditChoice(at.x, at.y, 100, LanguageSetting, LanguageChoices));
  FirmwareLanguage = LanguageSetting;
  HighlightBar(0, 0, 0);
  // The glyph set follows the language at once.
  SelectLcdFont(CurrentFontNumber);
  SettingsRedrawTick = 0;
  return 0;
}

std::uint8_t EditPowerOffTime() {
  const ClockPosition at = ValuePosition(kTextPowerOffTimeLabel);
  HighlightBar(at.x, at.y, 50);
  PowerOffTimeSetting = EditChoice(at.x, at.y, 50, PowerOffTimeSetting, PowerOffTimeChoices);
  HighlightBar(0, 0, 0);
  SettingsRedrawTick = 0;
  return 0;
}

std::uint8_t EditKeySound() { return EditSwitch(kTextKeySoundLabel, 50, KeySoundSetting, KeySoundChoices); }

std::uint8_t EditDisplayMode() {
  return EditSwitch(kTextDisplayModeLabel, 146, LevelUnitSetting, DisplayModeChoices);
}

// Puts the clock's date and time fields where the values of their menu rows stand, so
// DrawClockFields draws them in line with the other settings.
void LocateClockFields() {
  const ClockPosition date = ValuePosition(kTextDateLabel);
  const ClockPosition time = ValuePosition(kTextTimeLabel);
  ClockDatePosition = date;
  ClockTimePosition = time;
}

void CheckPowerOffTime() {
  // A value that is not on offer, such as 45, falls back to the first choice, 10 minutes, before
  // it is applied.
  if (ChoiceText(PowerOffTimeChoices, PowerOffTimeSetting) == 0) PowerOffTimeSetting = PowerOffTimeChoices[0].value;
  ApplyPowerOffTime();
}

}  // namespace firmware
