// The drawing the cable library screens share: the frame with the cable
// temperature, the ruled table with its columns and bar, the number formats
// of diameters, resistances and velocities, the prompt row, and the value
// fields of the entry and section editors.
#pragma once

#include <cstddef>
#include <cstdint>

#include "firmware/core/text_ids.h"

namespace firmware::cable_screen {

inline constexpr int kRows = 10;
inline constexpr std::int32_t kRowHeight = 13;
inline constexpr std::int32_t kTableTop = 60;
inline constexpr std::int32_t kPromptRow = 212;
inline constexpr int kMaxColumns = 5;

struct Column {
  TextId header;
  std::int32_t width;
};

// A table of up to five columns, centred on the display.
struct Table {
  Column columns[kMaxColumns];
  int count;

  std::int32_t Width() const;
  std::int32_t Left() const;
  std::int32_t CellLeft(int column) const;
  std::int32_t CellCentre(int column) const;
};

// Top of value row 0-9.
std::int32_t RowTop(int row);
// Text line of value row 0-9.
std::int32_t RowText(int row);

// Clears the screen, draws the battery gauge, the title and the temperature
// line, then the table with its title and header row.
void DrawFrame(const Table& table, const char* title);
// Blanks one cell of a value row.
void ClearCell(const Table& table, int column, int row);
// Draws text centred in a cell of a value row (after blanking it).
void DrawCell(const Table& table, int column, int row, const char* text);
// The bar over value row 0-9, or none for -1; removes the one shown.
void MoveBar(const Table& table, int row);

// Waits for a key and leaves it in CurrentKey.
std::uint8_t NextKey();
// The keys both library screens answer alike: Esc and the power key leave,
// help (page 2075) and F4 (the temperature) leave the screen to be redrawn.
enum class KeyAnswer { kNotCommon, kLeave, kRedraw };
KeyAnswer AnswerCommonKey(std::uint8_t key);
// The x of an EditFloat field of slots characters centred in a cell.
std::int32_t FieldX(const Table& table, int column, int slots);

// Blanks the prompt row and draws id centred on it.
void ShowPrompt(TextId id);
void ClearSoftKeys();

// The table formats; an empty text for a value of 0 or below.
void FormatDiameter(float diameter, char* text, std::size_t size);
void FormatResistance(float r, char* text, std::size_t size);
void FormatInverse(float inverse, char* text, std::size_t size);
// The velocity factor in the form TdrVelocityDisplay asks for.
void FormatVelocity(float factor, char* text, std::size_t size);

// r20 at the cable temperature, 0 for none.
float ShownResistance(float r20);

// The wire of an editor row: diameter in mm and r at 20 degrees C; 0 is
// not given.
struct Wire {
  float diameter;
  float r20;
};
// The editor fields of a wire at (x, y): diameter, r and 1/r at the cable
// temperature; each keeps the wire when the value is refused or left with
// Esc. False when nothing changed.
bool EditDiameter(Wire& wire, std::int32_t x, std::int32_t y);
bool EditResistance(Wire& wire, std::int32_t x, std::int32_t y);
bool EditInverse(Wire& wire, std::int32_t x, std::int32_t y);

}  // namespace firmware::cable_screen
