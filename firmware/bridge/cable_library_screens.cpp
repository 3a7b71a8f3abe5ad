/*
 * Shows the cable groups as tables in which the user picks a cable, edits the user group or stores
 * a measured value there. ShowCableLibrary checks the request, builds one Browser and runs the
 * group or multi-section screen until one reports that the user left; a change of group goes
 * through the shared Browser. Each table row is turned into a Row for drawing and editing, and the
 * editor works on such a copy, so CableTable changes only when Enter accepts it or an entry is
 * deleted. The power key travels outward as a false or kLeave result, checked through CurrentKey.
 */
#include "firmware/bridge/cable_library_screens.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/bounded_text.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/cable_library_browser.h"
#include "firmware/bridge/cable_library_table.h"
#include "firmware/bridge/reflectometer.h"
#include "firmware/bridge/value_entry.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/entry_widgets.h"
#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"

namespace firmware {

namespace cable_screen {

namespace {

constexpr int kStandardGroups = 5;
constexpr std::int32_t kHelpEntryEditor = 2202;
// The limits are factors; EditVelocity repeats them in its other two units, as 0.2999 * 300 =
// 89.97 and 0.999 * 150 = 149.85, so a change here must be made there too.
constexpr float kMinVelocity = 0.2999f;
constexpr float kMaxVelocity = 0.999f;
enum GroupColumn { kType, kDiameter, kResistance, kInverse, kVelocity };

// Only the last column depends on TdrVelocityDisplay, in both heading and width. The column order
// must match GroupColumn, whose values pick the cells.
Table GroupTable() {
  const Column velocity = TdrVelocityDisplay == 1   ? Column{kTextVelocityColumn, 68}
                          : TdrVelocityDisplay == 2 ? Column{kTextHalfVelocityColumn, 81}
                                                    : Column{kTextPvfColumn, 60};
  return {{{kTextTypeColumn, 74},
           {kTextDiameterColumn, 44},
           {kTextResistanceColumn, 52},
           {kTextInverseColumn, 66},
           velocity},
          5};
}

// The values of one row as the table shows them; 0 leaves a cell empty.
struct Row {
  char name[current_cable::kNameSize];
  cable_screen::Wire wire;
  float velocity;
};

// The flags alone decide. A deleted entry still has its old name and numbers in the table, yet
// counts as empty.
bool HoldsCable(const CableEntry& entry) { return entry.rValid != 0 || entry.velocityValid != 0; }

void ReadName(const CableEntry& e, Row& row) {
  common::ReadFixedText(reinterpret_cast<const std::uint8_t*>(e.name), sizeof e.name, row.name, sizeof row.name);
}

// Standard rows are shown whatever their flags say, since groups 1-4 hold an r with rValid 0. In
// other groups an unset flag leaves its zeros, so leftovers of a deleted entry stay hidden.
Row RowOfEntry(std::int8_t group, int index) {
  const CableEntry& e = CableTable[group][index];
  const bool standard = group < kStandardGroups;
  Row row{};
  if (standard || HoldsCable(e)) ReadName(e, row);
  if (standard || e.rValid) row.wire = {e.diameter, e.r};
  if (standard || e.velocityValid) row.velocity = e.velocityFactor;
  return row;
}

void DrawRow(const Table& table, int index, const Row& row) {
  char text[16];
  DrawCell(table, kType, index, row.name);
  FormatDiameter(row.wire.diameter, text, sizeof text);
  DrawCell(table, kDiameter, index, text);
  const float r = ShownResistance(row.wire.r20);
  FormatResistance(r, text, sizeof text);
  DrawCell(table, kResistance, index, text);
  // The inverse is taken from the resistance as shown, so the two cells agree: 0.2 beside 5. An
  // empty r passes 0 on instead of dividing by it.
  FormatInverse(r > 0.0f ? 1.0f / r : 0.0f, text, sizeof text);
  DrawCell(table, kInverse, index, text);
  FormatVelocity(row.velocity, text, sizeof text);
  DrawCell(table, kVelocity, index, text);
}

void GroupTitle(std::int8_t group, char* title, std::size_t size) {
  static constexpr TextId kInsulations[kStandardGroups] = {kTextInsulationPvc, kTextInsulationJelly,
                                                           kTextInsulationPolyethylene, kTextInsulationPaper50,
                                                           kTextInsulationPaper45};
  // The user group is tested first because 7 would also satisfy the test for local cables. Only
  // standard groups reach kInsulations, which has five entries.
  if (group == kUserCableGroup) {
    GetTextById(kTextUserCablesTitle, title, size);
  } else if (group >= kStandardGroups) {
    GetTextById(kTextLocalCablesTitle, title, size);
  } else {
    char insulation[32];
    GetTextById(kTextStandardCablesTitle, title, size);
    GetTextById(kInsulations[group], insulation, sizeof insulation);
    const std::size_t used = std::strlen(title);
    common::CopyText(title + used, size - used, insulation);
  }
}

// Draws the labels that depend on group and store mode. The delete label depends on the barred
// row, so RunGroupScreen draws it on each pass. While a value is being stored, F5 and F6 have no
// label and are ignored there.
void DrawGroupKeys(const Browser& b) {
  ClearSoftKeys();
  DrawSoftKeyLabel(4, kTextTempKey);
  if (b.store == 0) {
    DrawSoftKeyLabel(5, kTextNext);
    DrawSoftKeyLabel(6, kTextPrevKey);
  }
  if (b.group < kStandardGroups) DrawSoftKeyLabel(3, kTextInsulationRow);
  if (b.group == kUserCableGroup) {
    DrawSoftKeyLabel(2, kTextEditKey);
    if (b.store == 1) DrawSoftKeyLabel(1, kTextStoCab);
  }
}

void DrawGroupScreen(const Browser& b, const Table& table) {
  char title[64];
  GroupTitle(b.group, title, sizeof title);
  DrawFrame(table, title);
  for (int i = 0; i < kRows; ++i) DrawRow(table, i, RowOfEntry(b.group, i));
  DrawGroupKeys(b);
  MoveBar(table, b.index);
}

void DeleteUserEntry(int index) {
  // A current cable must not point at an empty entry, so the first standard cable takes its place.
  if (CurrentCableGroup() == kUserCableGroup && CurrentCableIndex() == index) SelectCable(0, 0);
  CableTable[kUserCableGroup][index].rValid = 0;
  CableTable[kUserCableGroup][index].velocityValid = 0;
}

// The value is edited in the unit on display and turned back into a factor: 0.64 is offered as 192
// or, halved, as 96. False leaves the factor untouched.
bool EditVelocity(float& factor, std::int32_t y, const Table& table) {
  float typed = 0.0f, limitFactor = 0.0f;
  if (TdrVelocityDisplay == 1) {
    const float shown = factor * 300.0f;
    typed = EditFloat(shown, 3, 1, FieldX(table, kVelocity, 5), y, 89.97f, 299.7f);
    // An unchanged value returns before the conversion back, so that opening and closing the field
    // cannot shift the factor by rounding.
    if (typed == shown) return false;
    limitFactor = typed / 300.0f;
  } else if (TdrVelocityDisplay == 2) {
    const float shown = factor * 150.0f;
    typed = EditFloat(shown, 3, 1, FieldX(table, kVelocity, 5), y, 44.985f, 149.85f);
    if (typed == shown) return false;
    limitFactor = 2.0f * typed / 300.0f;
  } else {
    typed = EditFloat(factor, 1, 3, FieldX(table, kVelocity, 5), y, kMinVelocity, kMaxVelocity);
    if (typed == factor) return false;
    limitFactor = typed;
  }
  // The limits are tested again on the converted factor, since that is what gets stored.
  if (limitFactor < kMinVelocity || limitFactor > kMaxVelocity) return false;
  factor = limitFactor;
  return true;
}

void DrawEditorKeys() {
  static constexpr TextId kVelocityKeys[3] = {kTextPvfColumn, kTextVelocityKey, kTextHalfVelocityKey};
  ClearSoftKeys();
  DrawSoftKeyLabel(1, kTextTempKey);
  DrawSoftKeyLabel(2, kTextTypeColumn);
  DrawSoftKeyLabel(3, kTextDiameterKey);
  DrawSoftKeyLabel(4, kTextOhmPerMetreKey);
  DrawSoftKeyLabel(5, kTextMetrePerOhmKey);
  // A setting above 2 gets the PVF label, matching the last branch of EditVelocity.
  DrawSoftKeyLabel(6, kVelocityKeys[TdrVelocityDisplay <= 2 ? TdrVelocityDisplay : 0]);
}

// Shows a refusal on the prompt row for 3 s; a key pressed meanwhile is
// dropped.
void Attention(TextId id) {
  ShowPrompt(id);
  DelayMs(3000);
  if (KeyPending()) GetKey();
}

// Writes only what the row gives: a wire needs both diameter and r above 0, a velocity must be
// above 0. Anything else leaves the stored value and its flag alone, so a row with velocity 0 adds
// a resistance to an entry and keeps its velocity.
void StoreEntry(int index, const Row& row) {
  CableEntry& e = CableTable[kUserCableGroup][index];
  common::CopyText(e.name, row.name);
  if (row.wire.diameter > 0.0f && row.wire.r20 > 0.0f) {
    e.diameter = row.wire.diameter;
    e.r = row.wire.r20;
    e.rValid = 1;
  }
  if (row.velocity > 0.0f) {
    e.velocityFactor = row.velocity;
    e.velocityValid = 1;
  }
  // CurrentCable is a copy, so when the stored entry is the one in use it is selected again to
  // pick up the new values.
  if (CurrentCableGroup() == kUserCableGroup && CurrentCableIndex() == index)
    SelectCable(kUserCableGroup, static_cast<std::int8_t>(index));
}

void EditName(Row& row, const Table& table, int index) {
  common::CopyText(InputBuffer, row.name);
  EditTextDigitsFirst(table.CellLeft(kType) + 9, RowText(index), current_cable::kNameSize - 1);
  // An empty input keeps the old name. Only the row changes here; the table follows when Enter
  // stores the entry.
  if (InputBuffer[0] != '\0') common::CopyText(row.name, current_cable::kNameSize - 1, InputBuffer);
}

void RedrawEditor(const Browser& b, const Table& table, const Row& row) {
  // The group screen draws the stored row and its own soft keys, so the editor's keys and the
  // edited row have to be drawn after it.
  DrawGroupScreen(b, table);
  DrawEditorKeys();
  DrawRow(table, b.index, row);
}

// The entry editor on the barred row of group 7. False when the power key
// ended it.
bool EditEntry(const Browser& b, const Table& table, Row row) {
  // The row came in by value: Esc simply drops the edits, and both Esc and a finished store return
  // true so that the library goes on.
  DrawEditorKeys();
  DrawRow(table, b.index, row);
  const std::int32_t y = RowText(b.index);
  for (;;) {
    // Enter needs a name and at least one value. The prompt follows the same rule, so it offers
    // acceptance only when Enter would store.
    const bool given = row.wire.diameter > 0.0f || row.wire.r20 > 0.0f || row.velocity > 0.0f;
    ShowPrompt(row.name[0] != '\0' && given ? kTextAcceptPrompt : kTextCancelByEsc);
    switch (NextKey()) {
      case kKeyF1: EditCableTemperature(190, 25); break;
      case kKeyF2: EditName(row, table, b.index); break;
      case kKeyF3: EditDiameter(row.wire, FieldX(table, kDiameter, 4), y); break;
      case kKeyF4: EditResistance(row.wire, FieldX(table, kResistance, 6), y); break;
      case kKeyF5: EditInverse(row.wire, FieldX(table, kInverse, 6), y); break;
      case kKeyF6: EditVelocity(row.velocity, y, table); break;
      case kKeyEnter:
        if (row.name[0] == '\0') {
          Attention(kTextTypeMissing);
        } else if (!given) {
          Attention(kTextNoParameter);
        } else {
          StoreEntry(b.index, row);
          return true;
        }
        break;
      case kKeyEsc: return true;
      case kKeyHelp: ShowHelp(kHelpEntryEditor); break;
      default: break;
    }
    // Tested after the switch rather than as a case, so that a power key left in CurrentKey by one
    // of the value editors ends the editor too.
    if (CurrentKey == kKeyPower) return false;
    if (CurrentKey == kKeyF1 || CurrentKey == kKeyHelp)
      RedrawEditor(b, table, row);
    else
      DrawRow(table, b.index, row);
    MoveBar(table, b.index);
  }
}

// An empty entry gives a blank name, so its \"UDEF\" placeholder is not offered and a name has to
// be typed before Enter is accepted.
Row EditorRowOfEntry(int index) {
  const CableEntry& e = CableTable[kUserCableGroup][index];
  Row row{};
  if (HoldsCable(e)) ReadName(e, row);
  if (e.rValid) row.wire = {e.diameter, e.r};
  if (e.velocityValid) row.velocity = e.velocityFactor;
  return row;
}

// Asks whether to overwrite the value the barred entry holds; true to go on.
// The question shows the new value.
bool ConfirmOverwrite(const Browser& b, const Row& row) {
  char question[64], value[48];
  if (b.mode == 1) {
    char r[16], inverse[16];
    // The resistance is shown as measured, while the diameter comes from the row, where it was
    // derived from the value at 20 degrees.
    FormatResistance(b.measuredR, r, sizeof r);
    FormatInverse(1.0f / b.measuredR, inverse, sizeof inverse);
    // A hex escape swallows every hex digit after it, so text following one must start with
    // another character, or the string must be split there.
    std::snprintf(value, sizeof value, "\x84=%4.2f;%s\x82/m;%sm/\x82", static_cast<double>(row.wire.diameter), r,
                  inverse);
  } else if (TdrVelocityDisplay == 1) {
    // One factor reads differently by unit: 0.5 is shown as 150.0, as 75.0 in the halved form, or
    // as 0.500 for PVF.
    std::snprintf(value, sizeof value, "V=%5.1fm/\x80s", static_cast<double>(b.measuredVelocity) * 300.0);
  } else if (TdrVelocityDisplay == 2) {
    std::snprintf(value, sizeof value, "V/2=%5.1fm/\x80s", static_cast<double>(b.measuredVelocity) * 150.0);
  } else {
    std::snprintf(value, sizeof value, "PVF=%5.3f", static_cast<double>(b.measuredVelocity));
  }
  GetTextById(kTextOverwriteWith, question, sizeof question);
  const std::size_t used = std::strlen(question);
  std::snprintf(question + used, sizeof question - used, "%s?", value);
  DrawSoftKeyLabel(1, kTextYesKey);
  DrawSoftKeyLabel(3, kTextNoKey);
  SetTextPosition(5, kPromptRow);
  LcdPrintf("%s", question);
  for (;;) {
    const std::uint8_t key = NextKey();
    if (key == kKeyF1) {
      ClearLine(kPromptRow);
      ClearSoftKeyLabel(1);
      ClearSoftKeyLabel(3);
      return true;
    }
    // No and the power key both return false; the caller tells them apart by CurrentKey.
    if (key == kKeyF3 || key == kKeyPower) return false;
  }
}

// STO CAB: the measured value into the barred user entry through the entry
// editor. False when the power key ended it.
bool StoreMeasured(const Browser& b, const Table& table) {
  const CableEntry& e = CableTable[kUserCableGroup][b.index];
  Row row = EditorRowOfEntry(b.index);
  if (b.mode == 1) {
    // The library holds r at 20 degrees, so the reading is corrected first and the diameter
    // follows from the copper formula. At a cable temperature of 30 degrees, 0.10393 ohm/m becomes
    // 0.1 ohm/m and about 0.47 mm.
    const float r20 = CorrectResistanceTo20C(b.measuredR, static_cast<float>(CableTemperature));
    row.wire = {CopperDiameter(r20), r20};
    // Zero means not given, so StoreEntry will leave a velocity already stored in the entry as it
    // is.
    row.velocity = 0.0f;
  } else {
    row.wire = {};
    row.velocity = b.measuredVelocity;
  }
  ClearSoftKeys();
  ClearLine(kPromptRow);
  // Asks only when the entry holds the same kind of value; adding the other kind overwrites
  // nothing.
  const bool holds = (b.mode == 1 && e.rValid) || (b.mode == 2 && e.velocityValid);
  if (holds && !ConfirmOverwrite(b, row)) return CurrentKey != kKeyPower;
  return EditEntry(b, table, row);
}

// The first empty user entry, else the last that lacks the value being
// stored and holds the other, else entry 9.
int StorePlace(std::uint8_t mode) {
  const CableEntry* user = CableTable[kUserCableGroup];
  for (int i = 0; i < kRows; ++i)
    if (!HoldsCable(user[i])) return i;
  // Searches from the end: with all ten entries in use and only 3 and 6 lacking a resistance, mode
  // 1 returns 6. The place is a proposal, as the user can still move the bar.
  for (int i = kRows - 1; i >= 0; --i) {
    const bool lacksR = user[i].rValid == 0 && user[i].velocityValid == 1;
    const bool lacksVelocity = user[i].rValid == 1 && user[i].velocityValid == 0;
    if ((mode == 1 && lacksR) || (mode == 2 && lacksVelocity)) return i;
  }
  return kRows - 1;
}

// Looks at group 5 alone; Next and Previous use the answer for group 6 too, which is skipped
// together with it.
bool LocalCablesAvailable() {
  for (const CableEntry& e : CableTable[5])
    if (HoldsCable(e)) return true;
  return false;
}

}  // namespace

// Goes from the standard view to 5, 6, 7, 100 and back to the insulation last shown. Without local
// cables the standard view leads straight to 7, and without the multi-section cable 7 leads back
// to the standard view.
void Browser::Next() {
  index = 0;
  if (group < kStandardGroups)
    group = localAvailable ? 5 : kUserCableGroup;
  else if (group == 5)
    group = 6;
  else if (group == 6)
    group = kUserCableGroup;
  else if (group == kUserCableGroup && MultiAllowed())
    group = kMultiSectionGroup;
  else
    group = insulation;
}

// The same ring backwards. The last branch serves both group 100 and a standard view from which
// the multi-section cable is not allowed; each leads to 7.
void Browser::Previous() {
  index = 0;
  if (group == kUserCableGroup)
    group = localAvailable ? 6 : insulation;
  else if (group == 6)
    group = 5;
  else if (group == 5)
    group = insulation;
  else if (group < kStandardGroups && MultiAllowed())
    group = kMultiSectionGroup;
  else
    group = kUserCableGroup;
}

// Returns kSwitch for F5 and F6 even when the next group is a table as well; the caller then
// starts the screen afresh for the new group.
ScreenEnd RunGroupScreen(Browser& b) {
  const Table table = GroupTable();
  DrawGroupScreen(b, table);
  // No usable value equals -1, so the first pass draws the prompt. Later passes redraw it only
  // when the barred row changes its answer.
  int shownPrompt = -1;
  for (;;) {
    const CableEntry& entry = CableTable[b.group][b.index];
    if (b.group == kUserCableGroup) {
      ClearSoftKeyLabel(3);
      if (HoldsCable(entry)) DrawSoftKeyLabel(3, kTextDeleteKey);
    }
    const int usable = b.store ? 2 : CableEntryUsable(b.group, static_cast<std::int8_t>(b.index), b.mode, b.noMulti);
    if (usable != shownPrompt) {
      ShowPrompt(usable == 2 ? kTextSelectPlacePrompt : usable ? kTextSelectCablePrompt : kTextCancelByEsc);
      shownPrompt = usable;
    }
    const std::uint8_t key = NextKey();
    const KeyAnswer common = AnswerCommonKey(key);
    if (common == KeyAnswer::kLeave) return ScreenEnd::kLeave;
    bool redraw = common == KeyAnswer::kRedraw;
    // A key already answered as a common one is replaced by kKeyNone, so that no case below acts
    // on it a second time.
    switch (common == KeyAnswer::kNotCommon ? key : std::uint8_t{kKeyNone}) {
      case kKeyUp:
      case kKeyUpLong:
        if (b.index > 0) MoveBar(table, --b.index);
        break;
      case kKeyDown:
      case kKeyDownLong:
        if (b.index < kRows - 1) MoveBar(table, ++b.index);
        break;
      case kKeyEnter:
        // Enter takes no cable while a value is being stored; that goes through F1 or F2.
        if (b.store == 0 && usable == 1) {
          SelectCable(b.group, static_cast<std::int8_t>(b.index));
          // Rows of groups 1-4 carry an r but have rValid 0, and SelectCable copies that flag. It
          // is raised in the current cable only; the table keeps it.
          if (b.group < kStandardGroups) CurrentCable[current_cable::kRValid] = 1;
          return ScreenEnd::kLeave;
        }
        break;
      case kKeyF5:
      case kKeyF6:
        if (b.store == 0) {
          if (key == kKeyF5)
            b.Next();
          else
            b.Previous();
          return ScreenEnd::kSwitch;
        }
        break;
      case kKeyF3:
        if (b.group < kStandardGroups) {
          // Steps through the five standard groups, 4 going back to 0. The choice is kept in
          // insulation so that Next and Previous return to the same view.
          b.group = b.insulation = static_cast<std::int8_t>((b.group + 1) % kStandardGroups);
          redraw = true;
        } else if (b.group == kUserCableGroup && HoldsCable(entry)) {
          DeleteUserEntry(b.index);
          DrawRow(table, b.index, RowOfEntry(b.group, b.index));
          MoveBar(table, b.index);
        }
        break;
      case kKeyF2:
        if (b.group == kUserCableGroup) {
          if (!EditEntry(b, table, EditorRowOfEntry(b.index))) return ScreenEnd::kLeave;
          redraw = true;
        }
        break;
      case kKeyF1:
        if (b.store == 1 && b.group == kUserCableGroup) {
          if (!StoreMeasured(b, table)) return ScreenEnd::kLeave;
          redraw = true;
        }
        break;
      default: break;
    }
    if (CurrentKey == kKeyPower) return ScreenEnd::kLeave;
    if (redraw) {
      DrawGroupScreen(b, table);
      // The redraw replaced the screen, so the prompt must be drawn again even if the answer is
      // the same.
      shownPrompt = -1;
    }
  }
}

}  // namespace cable_screen

// Returns 0 when the request is refused and no screen was run, 1 once the user has left. The 1
// does not say whether a cable was taken, since Enter, Esc and the power key all give it.
std::uint8_t ShowCableLibrary(std::int8_t group, std::int8_t index, std::uint8_t mode, std::uint8_t noMulti,
                              std::uint8_t store, float measuredVelocity, float measuredR) {
  using namespace cable_screen;
  const bool validGroup = (group >= 0 && group <= kUserCableGroup) || group == kMultiSectionGroup;
  if (!validGroup || index < 0 || index >= kRows) return 0;
  // The initializers follow the field order of Browser, so a field inserted there shifts the
  // values here.
  Browser b{group, index, 0, LocalCablesAvailable(), mode, noMulti, store, measuredVelocity, measuredR};
  if (group < kStandardGroups) b.insulation = group;
  if (!b.localAvailable && group == 5) return 0;
  // Storing overrides the requested group and index, but only after both have passed the checks
  // above.
  if (store == 1) {
    b.group = kUserCableGroup;
    b.index = StorePlace(mode);
  }
  if (b.group == kMultiSectionGroup && (mode == 2 || (mode == 1 && noMulti == 1))) return 0;
  for (;;) {
    const ScreenEnd end = b.group == kMultiSectionGroup ? RunMultiSectionScreen(b) : RunGroupScreen(b);
    if (end == ScreenEnd::kLeave) return 1;
  }
}

void RunCableLibrary() {
  // Mode 0 allows the multi-section cable whatever noMulti says, so the 1 passed for it does not
  // close that screen.
  ShowCableLibrary(CurrentCableGroup(), CurrentCableIndex(), 0, 1, 0, 0.0f, 0.0f);
}

}  // namespace firmware
