/*
 * Runs a menu table as a modal loop: it draws the records, moves an arrow over the selectable ones
 * and calls the action of the chosen one. An action may call RunMenu again, so open menus nest on
 * the call stack while MenuStack records where each caller stood. CurrentKey carries keys between
 * the loop, the actions and nested menus; a power code left in it makes each level return in turn.
 * Drawing, placing and cursor movement share one Hidden test, so that they agree on which
 * conditional records exist under the current settings.
 */
#include "firmware/core/menu_interpreter.h"

#include "firmware/bridge/bridge_entries.h"
#include "firmware/core/card_config.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/text_engine.h"

namespace firmware {

MenuStackState MenuStack = {};

// The bodies stay empty because RunMenu compares a marker by address instead of calling it. Each
// marker therefore needs an address of its own; a linker that merges identical functions would
// make the kinds indistinguishable.
void MenuKindItem() {}
void MenuKindConditional() {}
void MenuKindSoftKey() {}
void MenuKindType6472() {}
void MenuKindDebug() {}

std::uint8_t MenuNoAction() { return 0; }

// Zero initialisation alone would leave softKeyIndex at 0, which is a real record index, so -1 is
// set here.
void InitMenuInterpreter() { MenuStack = {0, {}, -1, 0}; }

namespace {

// A y code below this is an absolute position. The code 243 itself gives the largest step, (256 -
// 243) * 12 = 156 pixels.
constexpr std::uint8_t kFirstRelativeY = 243;
constexpr std::uint8_t kMenuArrowGlyph = 16;

int Column() { return FirmwareLanguage < 2 ? FirmwareLanguage : 2; }

bool IsMarker(MenuKind kind) {
  return kind == MenuKindItem || kind == MenuKindConditional || kind == MenuKindSoftKey ||
         kind == MenuKindType6472 || kind == MenuKindDebug;
}

bool Hidden(const MenuItem& item) { return item.kind == MenuKindConditional && !MenuItemVisible(item.id); }

// The first such record fixes the selectable count. A MenuKindType6472 or MenuKindDebug record
// with a real action does not end the range, so a table needs a plain soft key or a label ahead of
// it.
bool EndsSelectable(const MenuItem& item) { return item.action == MenuNoAction || item.kind == MenuKindSoftKey; }

// The arrow sits 8 pixels left of an item, or 4 pixels right of the end of a
// right-aligned one.
std::int32_t ArrowX(const MenuItem& item) {
  // With x = -150 the text ends at pixel 150 and the arrow goes to 4 + 150 = 154; with x = 100 it
  // goes to 92.
  const std::int32_t x = item.position[Column()].x;
  return x >= 0 ? x - 8 : 4 - x;
}

}  // namespace

// Hidden asks this for MenuKindConditional records alone, so a case here has no effect on a record
// of another kind. A conditional record whose id has no case is shown.
bool MenuItemVisible(TextId id, int) {
  switch (id) {
    case kTextAdsl2Plus: return Bandwidth != 2000;
    case 161: case 386: return false;  // UK and DT systems
    case kTextDmmTests: case 1441: case kTextDmmSelfCal: case 1481: case kTextDmmEeprom: case kTextDmmHardwareTest:
      return CardConfig == kCardDmm;
    case 1204: case kTextDmmMutualCapacitance: return CardConfig == kCardDmm && XdslVariant != 0;
    case kTextTdrTests: case 1632: return TdrBoardPresent && XdslVariant != 1;
    case kTextBridgeTests: case 797: case kTextBridgeSelfCal: case kTextBridgeCalLeads: case 1633:
      return CardConfig == kCardBridge;
    case kTextCableLibrary: return CardConfig != kCardDmm;
    case kTextGroupDelay: return XdslVariant != 0;
    default: return true;
  }
}

// Recomputed from the start of the table each time, because a relative y depends on which earlier
// records are hidden. With y codes 46, 255 and 255 the third record lies at 46 + 12 + 12 = 70, or
// at 58 when the second is hidden.
std::int32_t MenuItemY(const MenuItem* table, int index) {
  std::int32_t y = 0;
  for (int i = 0; i <= index && table[i].id != 0; ++i) {
    if (Hidden(table[i])) continue;
    // A soft key is not skipped, and its y holds a key code, so a record that follows soft keys
    // needs an absolute y.
    const std::uint8_t code = table[i].position[Column()].y;
    if (code >= kFirstRelativeY)
      y += (256 - code) * 12;
    else
      y = code;
  }
  return y;
}

int DrawMenu(const MenuItem* table) {
  ClearLayer(kPlane0);
  ClearLayer(kPlane1);
  DrawStatusLineFrame(kPlane1);
  DrawBatteryGauge();
  int count = -1;
  for (int n = 0; table[n].id != 0; ++n) {
    const MenuItem& item = table[n];
    const MenuPosition& at = item.position[Column()];
    // Hidden records ahead of the limit are counted too: the cursor is a table index, and
    // MoveCursor steps over them.
    if (count < 0 && EndsSelectable(item)) count = n;
    if (item.kind == MenuKindSoftKey) {
      DrawSoftKeyLabel(at.x, item.id);
    } else if (item.kind == MenuKindType6472) {
      if (IsType6472()) DrawSoftKeyLabel(4, item.id);
    } else if (item.kind == MenuKindDebug) {
      if (DebugFlag) DrawSoftKeyLabel(at.x, item.id);
    } else if (!Hidden(item)) {
      std::int32_t x = at.x;
      // Drawn only when IsType6472() holds, and 54 pixels further right than its table position,
      // so x = 90 becomes 144.
      if (item.id == kTextSlaveKlu5mr) {
        if (!IsType6472()) continue;
        x += 54;
      }
      TextY = static_cast<std::uint8_t>(MenuItemY(table, n));
      if (x >= 0) {
        TextX = x;
        DrawTextId(item.id);
      } else {
        TextX = -x;
        DrawTextIdRight(item.id);
      }
    }
  }
  // A table without title or soft key is selectable up to its end record.
  if (count < 0) {
    count = 0;
    while (table[count].id != 0) ++count;
  }
  return count;
}

void DrawMenuArrow(std::int32_t x, std::int32_t y) {
  SetTextPosition(x, y);
  PutChar(kMenuArrowGlyph);
}

void EraseMenuArrow(std::int32_t x, std::int32_t y) {
  SetTextPosition(x, y);
  PutChar(' ');
}

namespace {

// The soft-key record triggered by key, or -1.
int FindSoftKey(const MenuItem* table, std::uint8_t key) {
  for (int i = 0; table[i].id != 0; ++i) {
    const MenuItem& item = table[i];
    const bool softKey = item.kind == MenuKindSoftKey || item.kind == MenuKindType6472 ||
                         (item.kind == MenuKindDebug && DebugFlag);
    // The key code is read from column 0 whatever the language is. A MenuKindDebug key answers
    // only while DebugFlag is set, as its label does, and the first matching record wins.
    if (softKey && item.position[0].y == key) return i;
  }
  return -1;
}

// Moves the cursor by step (0 stays), wrapping, past hidden items.
int MoveCursor(const MenuItem* table, int cursor, int count, int step) {
  if (step == 0) return cursor;
  // At most count steps are tried, so a range whose records are all hidden cannot loop forever.
  // With count 4, a step of -1 from record 0 lands on record 3.
  for (int tries = 0; tries < count; ++tries) {
    cursor += step;
    if (cursor < 0) cursor = count - 1;
    if (cursor >= count) cursor = 0;
    if (!Hidden(table[cursor])) break;
  }
  return cursor;
}

}  // namespace

std::uint8_t RunMenu(const MenuItem* table) {
  // Refusing with the redraw code makes the calling menu simply draw itself again.
  if (MenuStack.depth >= kMenuStackSize) return kMenuRedraw;
  int count = DrawMenu(table);
  // Drops the key that opened this menu, so the first pass just draws the arrow and runs the focus
  // hook before waiting for a key.
  CurrentKey = 0;
  int cursor = 0;
  while (cursor < count - 1 && Hidden(table[cursor])) ++cursor;
  for (;;) {
    // Copied because the action may overwrite CurrentKey, while the soft-key search still needs
    // the key that was pressed.
    const std::uint8_t key = CurrentKey;
    if (key == kKeyEnter || (key >= kKeyF1 && key <= kKeyF6)) {
      // Pushed before the action runs, so that a RunMenu called by it sees a depth above 0 and
      // knows that it is nested.
      MenuStackEntry& entry = MenuStack.entries[MenuStack.depth++];
      entry = {table, static_cast<std::uint8_t>(cursor), static_cast<std::uint8_t>(count)};
      int found = -1;
      std::uint8_t result = 0;
      if (key == kKeyEnter) {
        if (count > 0) {
          found = cursor;
          result = table[cursor].action();
        }
      } else {
        found = FindSoftKey(table, key);
        if (found >= 0) result = table[found].action();
      }
      const MenuStackEntry& restored = MenuStack.entries[--MenuStack.depth];
      table = restored.table;
      cursor = restored.cursor;
      count = restored.count;
      // Enter stores its record index here as well; -1 means that no action ran.
      MenuStack.softKeyIndex = static_cast<std::int8_t>(found);
      MenuStack.lastResult = result;
      if (found < 0 || result == kMenuKeepScreen) {
        // the screen stays as the action left it
      } else if (result != 0 && MenuStack.depth != 0) {
        // Each nested level turns a closing result into kMenuCloseNested for its caller. At depth
        // 2 an action returning 1 closes that menu, then the one at depth 1, and the outermost, at
        // depth 0, redraws instead. Clearing CurrentKey keeps the outer menus from acting on a
        // leftover key.
        CurrentKey = 0;
        return kMenuCloseNested;
      } else {
        count = DrawMenu(table);
      }
    }
    // Tested after the action, so a power code that it leaves behind ends this menu as well.
    if (CurrentKey == kKeyPower) return 0;
    if (CurrentKey == kKeyHelp) ShowHelp(table[cursor].helpPage);
    if (count > 0) {
      const MenuItem& current = table[cursor];
      // The old arrow has to go before the cursor moves, as its place is computed from the cursor.
      EraseMenuArrow(ArrowX(current), MenuItemY(table, cursor));
      int step = 0;
      if (CurrentKey == kKeyUp || CurrentKey == kKeyUpLong) step = -1;
      if (CurrentKey == kKeyDown || CurrentKey == kKeyDownLong) step = 1;
      cursor = MoveCursor(table, cursor, count, step);
      const MenuItem& landed = table[cursor];
      DrawMenuArrow(ArrowX(landed), MenuItemY(table, cursor));
      // Runs on each pass, even when the cursor has not moved, so a hook must bear being repeated.
      if (!IsMarker(landed.kind)) landed.kind();
    }
    CurrentKey = GetKey();
    // Checked only on a key just read here, so the Esc that closed a nested menu does not close
    // its parent too. The outermost menu ignores Esc.
    if (CurrentKey == kKeyEsc) {
      if (MenuStack.depth == 0)
        CurrentKey = 0;
      else
        return 0;
    }
  }
}

}  // namespace firmware
