// The instrument's help: help pages drawn in the overlay with their texts,
// pictures and soft-key links, the built-in list pages of the HELP MENU, the
// page browser with its back history, and the test-mode browser over all
// pages.
#pragma once

#include <cstdint>
#include <span>

#include "firmware/core/hardware.h"
#include "firmware/core/text_ids.h"

namespace firmware {

// One drawing call of a page: the picture (nullptr = no call) drawn by
// `draw` at (column, row) on the current plane.
struct HelpDrawCall {
  std::int32_t column;
  std::uint8_t row;
  PackedImage (*picture)();
  void (*draw)(PackedImage picture, std::int32_t column, std::int32_t row, std::int32_t plane);
};
struct HelpPage {
  std::int32_t id;  // 0 ends the table
  TextId text;      // help text of the page, 0 = none
  HelpDrawCall calls[3];
  TextId softKeyText[6];  // F1-F6, 0 = none
  std::int32_t softKeyTarget[6];
};
extern const std::span<const HelpPage> kHelpPages;  // with its end record
const HelpPage* FindHelpPage(std::int32_t id);

// A row of a list page. x < 0 is right-aligned at -x; y 227 is the text of
// soft-key slot x.
struct ListPagePosition {
  std::int32_t x;
  std::uint8_t y;
};
struct ListPageRow {
  ListPagePosition position[3];  // by FirmwareLanguage 0, 1, 2
  std::uint8_t selectable;
  TextId text;  // 0 ends the table
  std::int32_t target;
};
// The list table of page -1 .. -7 (the HELP MENU by the device's variant);
// nullptr for any other id.
const ListPageRow* ListPageTable(std::int32_t id);

// Target pages of the key codes 64-70: the power code and F1-F6.
extern std::int32_t SoftKeyTargets[7];

void DrawHelpPicture(PackedImage picture, std::int32_t column, std::int32_t row, std::int32_t plane);
void DrawListPage(const ListPageRow* table);
void ShowPage(std::int32_t id);
// The browser from page id until Esc on its first page.
void RunPage(std::int32_t id);

}  // namespace firmware
