// The multi-section cable of the library: its sections in a table, the
// section editor and DELETE.
#include <cstdio>

#include "common/byte_order.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/cable_library_browser.h"
#include "firmware/bridge/cable_library_screens.h"
#include "firmware/bridge/cable_library_table.h"
#include "firmware/bridge/value_entry.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"

namespace firmware::cable_screen {

namespace {

namespace cc = current_cable;
constexpr std::int32_t kHelpSectionEditor = 2203;
enum SectionColumn { kNumber, kLength, kDiameter, kResistance, kInverse };

constexpr Table kSectionTable{{{kTextSectionColumn, 58},
                               {kTextLengthMetreColumn, 74},
                               {kTextDiameterColumn, 44},
                               {kTextResistanceColumn, 52},
                               {kTextInverseColumn, 66}},
                              5};

// One slot of the current cable. Slots 0 to count - 1 are the sections; slot count closes the
// cable and has a length and a wire too.
struct Section {
  float length;
  Wire wire;
};

Section ReadSection(int slot) {
  // Lengths, diameters and resistances are three separate runs of 4-byte floats, so slot 3 lies 12
  // bytes into each.
  return {common::ReadF32LE(CurrentCable + cc::kSectionLength + 4 * slot),
          {common::ReadF32LE(CurrentCable + cc::kSectionDiameter + 4 * slot),
           common::ReadF32LE(CurrentCable + cc::kSectionR + 4 * slot)}};
}

void WriteLength(int slot, float length) { common::WriteF32LE(CurrentCable + cc::kSectionLength + 4 * slot, length); }

void WriteWire(int slot, const Wire& wire) {
  common::WriteF32LE(CurrentCable + cc::kSectionDiameter + 4 * slot, wire.diameter);
  common::WriteF32LE(CurrentCable + cc::kSectionR + 4 * slot, wire.r20);
}

void SetSectionCount(int count) { CurrentCable[cc::kSectionCount] = static_cast<std::uint8_t>(count); }

// Draws one row, or blanks it when section is null. Values of 0 leave their cells empty, which is
// how a half-filled new section appears.
void DrawSectionRow(int row, const Section* section) {
  const Table& t = kSectionTable;
  char text[16] = "";
  if (section != nullptr) std::snprintf(text, sizeof text, "%d", row + 1);
  DrawCell(t, kNumber, row, text);
  ClearCell(t, kLength, row);
  if (section != nullptr && section->length > 0.0f) {
    std::snprintf(text, sizeof text, "%5.0f", static_cast<double>(section->length));
    // Lengths end three quarters into the column, 55 of its 74 pixels, so that their digits line
    // up.
    SetTextPosition(t.CellLeft(kLength) + t.columns[kLength].width * 3 / 4, RowText(row));
    DrawStringRight(text);
  }
  const Wire wire = section != nullptr ? section->wire : Wire{};
  FormatDiameter(wire.diameter, text, sizeof text);
  DrawCell(t, kDiameter, row, text);
  const float r = ShownResistance(wire.r20);
  FormatResistance(r, text, sizeof text);
  DrawCell(t, kResistance, row, text);
  FormatInverse(r > 0.0f ? 1.0f / r : 0.0f, text, sizeof text);
  DrawCell(t, kInverse, row, text);
}

void DrawSectionRows() {
  const int count = CurrentCableSectionCount();
  for (int row = 0; row < kRows; ++row) {
    const Section section = ReadSection(row);
    DrawSectionRow(row, row < count ? &section : nullptr);
  }
}

void DrawSectionScreen(int bar) {
  char title[32];
  GetTextById(kTextMultiSectionTitle, title, sizeof title);
  DrawFrame(kSectionTable, title);
  DrawSectionRows();
  ClearSoftKeys();
  DrawSoftKeyLabel(2, kTextEditKey);
  DrawSoftKeyLabel(4, kTextTempKey);
  DrawSoftKeyLabel(5, kTextNext);
  DrawSoftKeyLabel(6, kTextPrevKey);
  MoveBar(kSectionTable, bar);
}

// Section k leaves; the sections after it move up and the new closing slot
// takes the wire of the section before it.
void DeleteSection(int k) {
  // Needs at least two sections, since slot count - 2 is read below.
  const int count = CurrentCableSectionCount();
  // Rising order reads each slot before it is overwritten. Deleting section 1 of 3 puts the length
  // and wire of section 2 into slot 1 and the closing length into slot 2.
  for (int slot = k; slot < count; ++slot) {
    WriteLength(slot, ReadSection(slot + 1).length);
    if (slot < count - 1) WriteWire(slot, ReadSection(slot + 1).wire);
  }
  // Read only after the shift, so that slot count - 2 already holds the last remaining section.
  WriteWire(count - 1, ReadSection(count - 2).wire);
  SetSectionCount(count - 1);
}

// A new section at the end: the closing slot moves one place down with its
// length and takes the new section's wire.
void AppendSection(const Section& section) {
  const int count = CurrentCableSectionCount();
  // The closing length moves first, because slot count is overwritten below. A new section is
  // entered on row 9 at the latest, so slot 10 is the highest one written.
  WriteLength(count + 1, ReadSection(count).length);
  WriteWire(count + 1, section.wire);
  WriteLength(count, section.length);
  WriteWire(count, section.wire);
  SetSectionCount(count + 1);
}

bool Complete(const Section& s) { return s.length > 0.0f && s.wire.diameter > 0.0f && s.wire.r20 > 0.0f; }

void DrawSectionEditorKeys() {
  ClearSoftKeys();
  DrawSoftKeyLabel(1, kTextTempKey);
  DrawSoftKeyLabel(3, kTextLengthLabel);
  DrawSoftKeyLabel(4, kTextDiameterKey);
  DrawSoftKeyLabel(5, kTextOhmPerMetreKey);
  DrawSoftKeyLabel(6, kTextMetrePerOhmKey);
}

// The section editor on row; false when the power key ended it.
bool EditSection(int row) {
  const int count = CurrentCableSectionCount();
  const bool newSection = row == count;
  // Edits go to this copy and reach CurrentCable only on Enter. A new section starts from zeros,
  // as slot count holds the closing values.
  Section s = newSection ? Section{} : ReadSection(row);
  const Table& t = kSectionTable;
  const std::int32_t y = RowText(row);
  DrawSectionEditorKeys();
  for (;;) {
    ShowPrompt(Complete(s) ? kTextAcceptPrompt : kTextCancelByEsc);
    switch (NextKey()) {
      case kKeyF1: EditCableTemperature(190, 25); break;
      // The slots given to FieldX are the digits of the field plus its point: 5 digits without
      // decimals make 5, the diameter's 1 and 2 make 4, the resistance's 1 and 4 make 6.
      case kKeyF3: s.length = EditFloat(s.length, 5, 0, FieldX(t, kLength, 5), y, 1.0f, 99999.0f); break;
      case kKeyF4: EditDiameter(s.wire, FieldX(t, kDiameter, 4), y); break;
      case kKeyF5: EditResistance(s.wire, FieldX(t, kResistance, 6), y); break;
      case kKeyF6: EditInverse(s.wire, FieldX(t, kInverse, 6), y); break;
      case kKeyEnter:
        // Enter on an incomplete section stays in the editor; Esc leaves it and drops the changes.
        if (!Complete(s)) break;
        if (newSection) {
          AppendSection(s);
        } else {
          WriteLength(row, s.length);
          WriteWire(row, s.wire);
        }
        return true;
      case kKeyEsc: return true;
      case kKeyHelp: ShowHelp(kHelpSectionEditor); break;
      default: break;
    }
    if (CurrentKey == kKeyPower) return false;
    if (CurrentKey == kKeyF1 || CurrentKey == kKeyHelp) {
      // The full repaint brings back the browsing keys and the stored section, so the editor keys
      // and the unsaved s are drawn again after it.
      DrawSectionScreen(row);
      DrawSectionEditorKeys();
    }
    DrawSectionRow(row, &s);
    MoveBar(t, row);
  }
}

}  // namespace

ScreenEnd RunMultiSectionScreen(Browser& b) {
  int bar = 0;
  DrawSectionScreen(bar);
  int shownPrompt = -1;
  for (;;) {
    const int count = CurrentCableSectionCount();
    ClearSoftKeyLabel(3);
    if (count > 1 && bar < count) DrawSoftKeyLabel(3, kTextDeleteKey);
    // Asked anew on each pass, as moving the bar, deleting or editing can change the answer.
    const int usable = CableEntryUsable(kMultiSectionGroup, static_cast<std::int8_t>(bar), b.mode, b.noMulti);
    if (usable != shownPrompt) {
      ShowPrompt(usable ? kTextSelectCablePrompt : kTextCancelByEsc);
      shownPrompt = usable;
    }
    const std::uint8_t key = NextKey();
    const KeyAnswer common = AnswerCommonKey(key);
    if (common == KeyAnswer::kLeave) return ScreenEnd::kLeave;
    bool redraw = common == KeyAnswer::kRedraw;
    // A key already answered above becomes kKeyNone, so that it has no second effect here.
    switch (common == KeyAnswer::kNotCommon ? key : std::uint8_t{kKeyNone}) {
      case kKeyUp:
      case kKeyUpLong:
        if (bar > 0) MoveBar(kSectionTable, --bar);
        break;
      case kKeyDown:
      case kKeyDownLong:
        // The bar may rest on the empty row after the last section, where F2 enters a new one;
        // with 10 sections it stops on row 9.
        if (bar < count && bar < kRows - 1) MoveBar(kSectionTable, ++bar);
        break;
      case kKeyEnter:
        if (usable) {
          SelectCable(kMultiSectionGroup, static_cast<std::int8_t>(bar));
          return ScreenEnd::kLeave;
        }
        break;
      case kKeyF5:
        b.Next();
        return ScreenEnd::kSwitch;
      case kKeyF6:
        b.Previous();
        return ScreenEnd::kSwitch;
      case kKeyF3:
        if (count > 1 && bar < count) {
          DeleteSection(bar);
          // The bar can stay: it was below the old count, so at worst it now rests on the empty
          // row after the last section.
          redraw = true;
        }
        break;
      case kKeyF2:
        if (!EditSection(bar)) return ScreenEnd::kLeave;
        redraw = true;
        break;
      default: break;
    }
    if (CurrentKey == kKeyPower) return ScreenEnd::kLeave;
    if (redraw) {
      DrawSectionScreen(bar);
      // The repaint has cleared the prompt row, and -1 makes the next pass draw it again.
      shownPrompt = -1;
    }
  }
}

}  // namespace firmware::cable_screen
