/*
 * Lays out and draws the ruled table of the cable library screens, turns stored wire values into
 * cell text and edits a wire's diameter and resistance. DrawFrame comes first: it clears the
 * screen and forgets the old bar, after which cells are filled and MoveBar places the bar.
 * Resistances are kept at 20 degrees C; ShownResistance brings them to CableTemperature for
 * display, and TakeTypedResistance converts typed ones back and derives the diameter to match.
 */
#include "firmware/bridge/cable_library_table.h"

#include <cmath>
#include <cstdio>

#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/cable_library_screens.h"
#include "firmware/bridge/reflectometer.h"
#include "firmware/bridge/value_entry.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/text_engine.h"

namespace firmware::cable_screen {

namespace {

constexpr std::int32_t kTableHeight = kRowHeight * (kRows + 1);
constexpr float kMinDiameter = 0.29f;
constexpr float kMaxDiameter = 1.4f;
constexpr std::int32_t kHelpLibrary = 2075;

// The bar as last drawn, kept with its own left edge and width so that MoveBar can remove exactly
// that box; -1 means none is shown.
int shownBar = -1;
std::int32_t barLeft = 0, barWidth = 0;

void DrawTemperatureLine() {
  SetTextPosition(77, 25);
  DrawTextId(kTextTemperatureLabel);
  TextX += 7;
  LcdPrintf("T=");
  TextX = 190;
  const char sign = SignCharacter(static_cast<float>(CableTemperature));
  if (sign != ' ') LcdPrintf("%c", sign);
  LcdPrintf("%3.1f\x86" "C", std::fabs(CableTemperature));
}

// Takes r typed at the cable temperature when its copper diameter is
// plausible.
bool TakeTypedResistance(Wire& wire, float typed) {
  const float diameter = CopperDiameter(typed);
  // Written as a negated range so that a NaN diameter is refused too.
  if (!(diameter >= kMinDiameter && diameter <= kMaxDiameter)) return false;
  wire.r20 = CorrectResistanceTo20C(typed, static_cast<float>(CableTemperature));
  wire.diameter = CopperDiameter(wire.r20);
  return true;
}

}  // namespace

std::int32_t Table::Width() const {
  std::int32_t width = 0;
  for (int i = 0; i < count; ++i) width += columns[i].width;
  return width;
}

// The section table's widths 58, 74, 44, 52 and 66 add up to 294, which puts its left edge at 13.
std::int32_t Table::Left() const { return (320 - Width()) / 2; }

std::int32_t Table::CellLeft(int column) const {
  std::int32_t x = Left();
  for (int i = 0; i < column; ++i) x += columns[i].width;
  return x;
}

std::int32_t Table::CellCentre(int column) const { return CellLeft(column) + columns[column].width / 2; }

// Row 0 lies below the header row: its top is 60 + 13 = 73, and that of row 9 is 190.
std::int32_t RowTop(int row) { return kTableTop + kRowHeight * (row + 1); }
std::int32_t RowText(int row) { return RowTop(row) + 2; }

void DrawFrame(const Table& table, const char* title) {
  ClearLayer(kPlane0);
  ClearLayer(kPlane1);
  // Clearing the planes has removed the bar, so MoveBar must not try to remove it again.
  shownBar = -1;
  SelectLcdFont(kFontNormal);
  DrawBatteryGauge();
  SetTextPosition(160, 13);
  DrawTextIdCentered(kTextCableLibrary);
  DrawTemperatureLine();
  const std::int32_t left = table.Left();
  DrawRuledBox(left, kTableTop, table.Width(), kTableHeight, kRowHeight, 1);
  for (int i = 1; i < table.count; ++i) DrawVLine(table.CellLeft(i), kTableTop, kTableHeight + 1, 1);
  SetTextPosition(160, kTableTop - 12);
  DrawStringCentered(title);
  for (int i = 0; i < table.count; ++i) {
    SetTextPosition(table.CellCentre(i), kTableTop + 2);
    DrawTextIdCentered(table.columns[i].header);
  }
}

void ClearCell(const Table& table, int column, int row) {
  // The inset of one pixel spares the ruled lines around the cell.
  FillBox(table.CellLeft(column) + 1, RowTop(row) + 1, table.columns[column].width - 1, kRowHeight - 1, 0);
}

void DrawCell(const Table& table, int column, int row, const char* text) {
  ClearCell(table, column, row);
  if (text[0] == '\0') return;
  SetTextPosition(table.CellCentre(column), RowText(row));
  DrawStringCentered(text);
}

void MoveBar(const Table& table, int row) {
  if (shownBar >= 0) ClearSelectionBox(barLeft, RowTop(shownBar) + 1, barWidth, kRowHeight - 1);
  shownBar = row;
  barLeft = table.Left() + 1;
  barWidth = table.Width() - 2;
  if (row >= 0) ShowSelectionBox(barLeft, RowTop(row) + 1, barWidth, kRowHeight - 1);
}

std::uint8_t NextKey() {
  WaitUntil(KeyPending);
  return CurrentKey = GetKey();
}

KeyAnswer AnswerCommonKey(std::uint8_t key) {
  switch (key) {
    case kKeyEsc:
    case kKeyPower: return KeyAnswer::kLeave;
    case kKeyHelp: ShowHelp(kHelpLibrary); break;
    case kKeyF4: EditCableTemperature(190, 25); break;
    default: return KeyAnswer::kNotCommon;
  }
  // CurrentKey is tested instead of key, because the help page or the temperature field can end
  // with the power key.
  return CurrentKey == kKeyPower ? KeyAnswer::kLeave : KeyAnswer::kRedraw;
}

// Half the field, at 6 pixels a character, goes left of the centre: 4 slots in a cell centred at
// 167 start at 155.
std::int32_t FieldX(const Table& table, int column, int slots) { return table.CellCentre(column) - slots * 3; }

void ShowPrompt(TextId id) {
  ClearLine(kPromptRow);
  SetTextPosition(160, kPromptRow);
  DrawTextIdCentered(id);
}

void ClearSoftKeys() {
  for (int slot = 1; slot <= 6; ++slot) ClearSoftKeyLabel(slot);
}

void FormatDiameter(float diameter, char* text, std::size_t size) {
  if (diameter > 0.0f)
    std::snprintf(text, size, "%4.2f", static_cast<double>(diameter));
  else if (size > 0)
    text[0] = '\0';
}

void FormatResistance(float r, char* text, std::size_t size) {
  const double v = r;
  // The limits sit just below 10 and 100 so that rounding cannot add a digit: 9.9996 would print
  // as 10.000 with three decimals, so it takes two and gives 10.00.
  const char* format = v < 1.0 ? "%6.4f" : v <= 9.9995 ? "%5.3f" : v <= 99.995 ? "%5.2f" : "%5.1f";
  if (r > 0.0f)
    std::snprintf(text, size, format, v);
  else if (size > 0)
    text[0] = '\0';
}

void FormatInverse(float inverse, char* text, std::size_t size) {
  const double v = inverse;
  const char* format = v <= 9.9995 ? "%5.3f" : v <= 99.995 ? "%6.3f" : "%5.1f";
  if (inverse > 0.0f)
    std::snprintf(text, size, format, v);
  else if (size > 0)
    text[0] = '\0';
}

// A factor of 0.66 gives 198.0 for display 1, 99.0 for display 2 and 0.660 otherwise.
void FormatVelocity(float factor, char* text, std::size_t size) {
  const double v = factor;
  if (factor <= 0.0f) {
    if (size > 0) text[0] = '\0';
  } else if (TdrVelocityDisplay == 1) {
    std::snprintf(text, size, "%5.1f", v * 300.0);
  } else if (TdrVelocityDisplay == 2) {
    std::snprintf(text, size, "%5.1f", v * 150.0);
  } else {
    std::snprintf(text, size, "%5.3f", v);
  }
}

float ShownResistance(float r20) {
  return r20 > 0.0f ? ResistanceAtTemperature(r20, static_cast<float>(CableTemperature)) : 0.0f;
}

bool EditDiameter(Wire& wire, std::int32_t x, std::int32_t y) {
  const float typed = EditFloat(wire.diameter, 1, 2, x, y, kMinDiameter, kMaxDiameter);
  // An unchanged diameter leaves r20 alone, so a resistance typed earlier is not replaced by one
  // computed from the diameter.
  if (typed == wire.diameter) return false;
  wire.diameter = typed;
  wire.r20 = CopperResistance(typed);
  return true;
}

bool EditResistance(Wire& wire, std::int32_t x, std::int32_t y) {
  const float shown = ShownResistance(wire.r20);
  const float typed = EditFloat(shown, 1, 4, x, y, 0.0001f, 9.9999f);
  // The comparison is with the same float that was handed to EditFloat, so a field left untouched
  // avoids a round trip through the temperature correction.
  return typed != shown && typed > 0.0f && TakeTypedResistance(wire, typed);
}

bool EditInverse(Wire& wire, std::int32_t x, std::int32_t y) {
  const float shown = ShownResistance(wire.r20);
  const float inverse = shown > 0.0f ? 1.0f / shown : 0.0f;
  const float typed = EditFloat(inverse, 2, 3, x, y, 0.001f, 99.999f);
  return typed != inverse && typed > 0.0f && TakeTypedResistance(wire, 1.0f / typed);
}

}  // namespace firmware::cable_screen
