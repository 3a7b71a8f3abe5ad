// Builders of MenuItem records for the static menu tables: positions by
// language column, labels, soft keys, the end record, and the actions that
// run a screen or open a sub-menu.
#pragma once

#include <cstdint>

#include "firmware/core/menu_interpreter.h"

namespace firmware::menu_records {

inline constexpr std::uint8_t kNext = kNextLine;
// 24 pixels below the previous drawn record.
inline constexpr std::uint8_t kNextButOne = 254;
// Unlabelled soft keys carry the empty text 1: found by their key, drawn as nothing.
inline constexpr TextId kUnlabelled = 1;
inline constexpr std::int32_t kSameX = -100000;

constexpr MenuItem At3(std::int32_t x0, std::uint8_t y0, std::int32_t x1, std::uint8_t y1, std::int32_t x2,
                       std::uint8_t y2, TextId id, MenuAction action, MenuKind kind = MenuKindItem) {
  return {{{x0, y0}, {x1, y1}, {x2, y2}}, id, kind, action, 0};
}
// English position, and the German one for columns 1 and 2.
constexpr MenuItem At(std::int32_t x, std::uint8_t y, TextId id, MenuAction action, MenuKind kind = MenuKindItem,
                      std::int32_t germanX = kSameX) {
  const std::int32_t gx = germanX == kSameX ? x : germanX;
  return At3(x, y, gx, y, gx, y, id, action, kind);
}
constexpr MenuItem Label(std::int32_t x, std::uint8_t y, TextId id, std::int32_t germanX = kSameX) {
  return At(x, y, id, MenuNoAction, MenuKindItem, germanX);
}
constexpr MenuItem SoftKey(int slot, std::uint8_t key, TextId id, MenuAction action,
                           MenuKind kind = MenuKindSoftKey) {
  return At3(slot, key, slot, key, slot, key, id, action, kind);
}
inline constexpr MenuItem kEnd = At(0, 0, 0, nullptr);

template <void (*Screen)()>
std::uint8_t Run() {
  Screen();
  return 0;
}
template <const MenuItem* Table>
std::uint8_t Open() {
  return RunMenu(Table);
}

}  // namespace firmware::menu_records
