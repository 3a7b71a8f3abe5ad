/*
 * Lists the stored parameter sets of one group, takes a choice and runs the automatic test with
 * it. A set is examined by loading it into ParamSetImage, one shared buffer, so each listing or
 * search overwrites it. ChooseUserSystem puts the earlier contents back and returns a position
 * within the group, which FindParamSetSlot then turns into a slot. RunUserSystems loads that set,
 * copies it into the automatic-test images and comes back to the list after the test.
 */
#include "firmware/xdsl/user_systems.h"

#include <cstring>

#include "common/byte_order.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/menu_interpreter.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/auto_test_program.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

namespace {

constexpr int kPageRows = 12;
constexpr std::int32_t kListX = 8, kListY = 10;
constexpr std::int32_t kNameX = 34, kCursorX = 24, kFirstRowY = 32;

struct UserGroup {
  std::uint8_t setType;  // also the ResultKind and system code
  std::size_t systemBytes;
};
constexpr UserGroup kGroups[4] = {
    {10, auto_params::kSystemParamsAdslSize},
    {2, auto_params::kSystemParamsOtherSize},
    {3, auto_params::kSystemParamsOtherSize},
    {6, auto_params::kSystemParamsOtherSize},
};
// A group number outside 1 to 4 falls back to the first entry.
const UserGroup& GroupOf(int group) { return kGroups[group >= 1 && group <= 4 ? group - 1 : 0]; }

bool IsUsedType(std::uint8_t type) { return type == 1 || type == 10 || type == 2 || type == 3 || type == 6; }
std::uint8_t SetType() { return ParamSetImage[param_set::kSetType]; }

// The sets of a group: slots in memory order up to the first empty slot.
struct SetList {
  std::uint8_t slots[kParamSetSlotCount];
  int count;
};
SetList ListSets(std::uint8_t type) {
  SetList list{};
  for (std::uint8_t slot = 0; slot < kParamSetSlotCount; ++slot) {
    LoadParamSet(slot);
    if (SetType() == 0) break;
    if (SetType() == type) list.slots[list.count++] = slot;
  }
  return list;
}

// The name as the set holds it, never read past its 34-byte field.
void PrintSetName(std::int32_t y) {
  char name[param_set::kSystemNameSize + 1] = {};
  std::memcpy(name, ParamSetImage + param_set::kSystemName, param_set::kSystemNameSize);
  SetTextPosition(kNameX, y);
  LcdPrintf("%s", name);
}

void DrawPage(int group, const SetList& list, int first) {
  DrawUserSystemListFrame(kListX, kListY, group);
  for (int i = 0; i < kPageRows && first + i < list.count; ++i) {
    LoadParamSet(list.slots[first + i]);
    PrintSetName(kFirstRowY + 12 * i);
  }
  ClearSoftKeyLabel(5);
  ClearSoftKeyLabel(6);
  if (first > 0) DrawSoftKeyLabel(5, kTextPageUpArrow);
  if (first + kPageRows < list.count) DrawSoftKeyLabel(6, kTextPageDownArrow);
  // The count takes the slots from the first free one on as free, which holds while the sets lie
  // without gaps; -1 means that none is free and prints 0.
  const int freeSlot = FindParamSetSlot(0, 0);
  DrawPlane = kPlane0;
  SetTextPosition(120, 196);
  LcdPrintf("%d/%d ", freeSlot < 0 ? 0 : kParamSetSlotCount - freeSlot, kParamSetSlotCount);
  DrawTextId(kTextFree);
}

std::int32_t RowY(int cursor, int first) { return kFirstRowY + 12 * (cursor - first); }

}  // namespace

// With type 0 this finds the first slot without a used type and ignores the ordinal. Otherwise
// ordinal 0 is the first set of the type, counted in the memory order that ListSets uses, so a
// position in its list leads to the same set. The slot found is left loaded; -1 means there was no
// match.
int FindParamSetSlot(std::uint8_t type, std::int8_t ordinal) {
  int seen = 0;
  for (std::uint8_t slot = 0; slot < kParamSetSlotCount; ++slot) {
    LoadParamSet(slot);
    if (type == 0) {
      if (!IsUsedType(SetType())) return slot;
    } else if (SetType() == type && seen++ == ordinal) {
      return slot;
    }
  }
  return -1;
}

void DrawUserSystemListFrame(std::int32_t x, std::int32_t y, int group) {
  ClearLayer(kPlane0);
  ClearLayer(kPlane1);
  DrawPlane = kPlane0;
  SetTextPosition(x, y);
  DrawTextId(kTextUserSystemsTitle + static_cast<TextId>(group >= 1 && group <= 4 ? group - 1 : 0));
  DrawRuledBox(x + 10, y + 20, 284, 144, 12, 1);
}

std::uint8_t ChooseUserSystem(int group, int start) {
  std::uint8_t saved[param_set::kSize];
  std::memcpy(saved, ParamSetImage, sizeof saved);
  const auto leave = [&](std::uint8_t result) {
    std::memcpy(ParamSetImage, saved, sizeof saved);
    return result;
  };
  const SetList list = ListSets(GroupOf(group).setType);
  // A start beyond the list moves to its last entry; an empty list gives -1, raised to 0 below.
  int cursor = start >= list.count ? list.count - 1 : start;
  if (cursor < 0) cursor = 0;
  for (;;) {
    // Whole-number division finds the page: cursor 14 lies on the page that starts at 12, in its
    // third row.
    const int first = cursor / kPageRows * kPageRows;
    DrawPage(group, list, first);
    if (list.count == 0) {
      // With nothing to choose, the image is restored before the wait, and only Esc or power
      // leaves.
      std::memcpy(ParamSetImage, saved, sizeof saved);
      do CurrentKey = GetKey();
      while (CurrentKey != kKeyEsc && CurrentKey != kKeyPower);
      return kNoUserSystem;
    }
    DrawMenuArrow(kCursorX, RowY(cursor, first));
    for (;;) {
      CurrentKey = GetKey();
      if (CurrentKey == kKeyEsc || CurrentKey == kKeyPower) return leave(kNoUserSystem);
      // The arrow has to be erased while cursor still names the old row.
      EraseMenuArrow(kCursorX, RowY(cursor, first));
      bool redraw = false;
      if ((CurrentKey == kKeyUp || CurrentKey == kKeyUpLong) && cursor > 0) --cursor;
      if ((CurrentKey == kKeyDown || CurrentKey == kKeyDownLong) && cursor < list.count - 1) ++cursor;
      if (CurrentKey == kKeyF6 && first + kPageRows < list.count) {
        // With 20 sets and the cursor at 10, 22 is past the end, so the cursor goes to 19.
        cursor = cursor + kPageRows < list.count ? cursor + kPageRows : list.count - 1;
        redraw = true;
      }
      if (CurrentKey == kKeyF5 && first > 0) {
        cursor = cursor >= kPageRows ? cursor - kPageRows : 0;
        redraw = true;
      }
      // Stepping past either edge of the page brings up the neighbouring page.
      if (cursor < first || cursor >= first + kPageRows) redraw = true;
      if (redraw) break;
      DrawMenuArrow(kCursorX, RowY(cursor, first));
      if (CurrentKey == kKeyEnter) return leave(static_cast<std::uint8_t>(cursor));
    }
  }
}

namespace {

void RunUserSystems(int group) {
  const UserGroup& g = GroupOf(group);
  std::uint8_t chosen = 0;
  for (;;) {
    // The last choice is the next start, so the list reopens on the set just tested.
    chosen = ChooseUserSystem(group, chosen);
    if (chosen == kNoUserSystem) return;
    const int slot = FindParamSetSlot(g.setType, static_cast<std::int8_t>(chosen));
    if (slot < 0) return;
    LoadParamSet(static_cast<std::uint8_t>(slot));
    AutoEntryImage[auto_entry::kKind] = g.setType;
    std::uint8_t* params = AutoParamsImage + auto_params::kSystemParams;
    std::memcpy(params, ParamSetImage + param_set::kSystemParams, g.systemBytes);
    // Written after the copy, which would otherwise overwrite this first word.
    if (g.setType == 10) common::WriteU16LE(params, 10);
    std::memcpy(AutoLimitsImage, ParamSetImage + param_set::kCableLimits, cable_limits::kSize);
    RunAutoTest(kAutoModeUser);
    // Power stays in CurrentKey for the caller; after other keys the list opens again.
    if (CurrentKey == kKeyPower) return;
  }
}

}  // namespace

void RunUserSystemAdsl() { RunUserSystems(1); }
void RunUserSystemOnePair() { RunUserSystems(2); }
void RunUserSystemTwoPair() { RunUserSystems(3); }
void RunUserSystemVoice() { RunUserSystems(4); }

}  // namespace firmware
