// The menu interpreter: every menu is a static table of MenuItem records run
// by RunMenu, which keeps the open menus on MenuStack so that an action's
// result can close the nested menus, and returns at once on the power code.
#pragma once

#include <cstdint>

#include "firmware/core/text_ids.h"

namespace firmware {

using MenuAction = std::uint8_t (*)();
using MenuKind = void (*)();

// x >= 0: left edge; x < 0: right-aligned ending at -x. y 243-255 is
// (256 - y) x 12 pixels below the previous drawn record. Soft keys: x is the
// slot, the language-0 y the key code 'A'-'F'.
struct MenuPosition {
  std::int32_t x;
  std::uint8_t y;
};
struct MenuItem {
  MenuPosition position[3];  // by FirmwareLanguage 0, 1, 2
  TextId id;                 // 0 ends the table
  MenuKind kind;
  MenuAction action;
  std::uint8_t helpPage;
};

// Marker kinds, recognised by identity; any other kind is a focus hook
// called whenever the cursor lands on the item.
void MenuKindItem();
void MenuKindConditional();
void MenuKindSoftKey();
void MenuKindType6472();
void MenuKindDebug();

// Action of titles and labels; ends the selectable range.
std::uint8_t MenuNoAction();

inline constexpr int kMenuStackSize = 16;
inline constexpr std::uint8_t kNextLine = 255;
struct MenuStackEntry {
  const MenuItem* table;
  std::uint8_t cursor;
  std::uint8_t count;
};
struct MenuStackState {
  std::uint8_t depth;
  MenuStackEntry entries[kMenuStackSize];
  std::int8_t softKeyIndex;  // record of the last soft key found, -1 none
  std::uint8_t lastResult;
};
extern MenuStackState MenuStack;

// Action results: 0 redraw the menu, 2 keep the screen, others close the
// nested menus. RunMenu returns 1 when an action asked to close them. A menu
// opened while 16 are open already is refused and returns 0.
inline constexpr std::uint8_t kMenuRedraw = 0;
inline constexpr std::uint8_t kMenuCloseNested = 1;
inline constexpr std::uint8_t kMenuKeepScreen = 2;
std::uint8_t RunMenu(const MenuItem* table);
// Draws the table; returns the number of selectable records.
int DrawMenu(const MenuItem* table);
std::int32_t MenuItemY(const MenuItem* table, int index);
bool MenuItemVisible(TextId id, int unused = 0);
void DrawMenuArrow(std::int32_t x, std::int32_t y);
void EraseMenuArrow(std::int32_t x, std::int32_t y);

// Empty stack, as at program start.
void InitMenuInterpreter();

}  // namespace firmware
