// The one-line cable picker of the bridge result screens and the cable
// temperature field.
#include <cmath>
#include <cstdio>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/cable_library_screens.h"
#include "firmware/bridge/cable_library_table.h"
#include "firmware/bridge/page_drawing.h"
#include "firmware/bridge/value_entry.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"

namespace firmware {

namespace {

constexpr std::int32_t kBoxWidth = 122;
constexpr std::int32_t kBoxHeight = 13;
// CablePicker treats the groups below this alike: it steps from group 0 and puts the starting
// group back on Enter.
constexpr int kStandardGroups = 5;
constexpr std::int32_t kValueWidth = 80;

struct Place {
  std::int8_t group;  // 0-7 or 100
  int index;
};

bool HasResistance(const Place& p) {
  // The group is tested first, since the multi-section group 100 is no row of CableTable.
  return p.group == kMultiSectionGroup || CableTable[p.group][p.index].rValid != 0;
}

// One step forward or back through groups 0-7, the multi-section cable
// between group 7 entry 9 and group 0 entry 0 unless noMulti.
Place Step(Place p, int direction, std::uint8_t noMulti) {
  const int last = kCablesPerGroup - 1;
  // The multi-section cable is a single place, so a step from it goes to (0, 0) or (7, 9) whatever
  // noMulti says. Within the table (2, 9) steps forward to (3, 0), while (0, 0) steps back to the
  // multi-section cable or, with noMulti, to (7, 9).
  if (p.group == kMultiSectionGroup) return direction > 0 ? Place{0, 0} : Place{kUserCableGroup, last};
  p.index += direction;
  if (p.index >= 0 && p.index <= last) return p;
  const bool wraps = direction > 0 ? p.group == kUserCableGroup : p.group == 0;
  if (wraps && noMulti == 0) return {kMultiSectionGroup, 0};
  if (direction > 0) return {static_cast<std::int8_t>(wraps ? 0 : p.group + 1), 0};
  return {static_cast<std::int8_t>(wraps ? kUserCableGroup : p.group - 1), last};
}

Place NextWithResistance(Place p, int direction, std::uint8_t noMulti) {
  // That is 81 steps, enough for the 80 table entries and the multi-section cable; the limit ends
  // the search when no entry has a resistance.
  for (int n = 0; n <= kUserCableGroup * kCablesPerGroup + kCablesPerGroup; ++n) {
    p = Step(p, direction, noMulti);
    if (HasResistance(p)) return p;
  }
  return p;
}

using page::At;

void DrawValueRow(std::int32_t x, std::int32_t y, const char* value, const char* unit) {
  FillBox(x + 87, y, kValueWidth, 11, 0);
  At(x + 87, y);
  LcdPrintf("=%s%s", value, unit);
}

void DrawRowLabels(std::int32_t x, std::int32_t y) {
  At(x + 85, y + 14);
  DrawStringRight("r");
  At(x + 85, y + 26);
  DrawStringRight("1/r");
}

void DrawPlace(const Place& p, bool wasMulti, std::int32_t x, std::int32_t y) {
  FillBox(x + 1, y + 1, kBoxWidth - 2, kBoxHeight - 2, 0);
  if (p.group == kMultiSectionGroup) {
    At(x + 2, y + 2);
    DrawTextId(kTextMultiSection);
    // Both value rows go blank for the multi-section cable, labels included: 87 + 80 = 167 pixels
    // from x.
    FillBox(x, y + 14, x + 87 + kValueWidth - x, 11, 0);
    FillBox(x, y + 26, x + 87 + kValueWidth - x, 11, 0);
    return;
  }
  // The labels were wiped together with the rows for the multi-section cable; after a table entry
  // they are still there.
  if (wasMulti) DrawRowLabels(x, y);
  const CableEntry& e = CableTable[p.group][p.index];
  char name[current_cable::kNameSize], text[16];
  common::ReadFixedText(reinterpret_cast<const std::uint8_t*>(e.name), sizeof e.name, name, sizeof name);
  At(x + 2, y + 2);
  LcdPrintf("%s", name);
  At(x + 85, y + 2);
  DrawStringRight("\x84");
  At(x + 87, y + 2);
  LcdPrintf("=%3.2f", static_cast<double>(e.diameter));
  const float r = cable_screen::ShownResistance(e.r);
  cable_screen::FormatResistance(r, text, sizeof text);
  DrawValueRow(x, y + 14, text, "\x82/m");
  cable_screen::FormatInverse(r > 0.0f ? 1.0f / r : 0.0f, text, sizeof text);
  DrawValueRow(x, y + 26, text, "m/\x82");
}

}  // namespace

// The caller's page must already show the current cable, as only a step draws into the box here.
void CablePicker(std::int32_t x, std::int32_t y, std::uint8_t noMulti, BridgePageFunction redraw) {
  Place p{CurrentCableGroup(), CurrentCableIndex()};
  const bool startedStandard = p.group < kStandardGroups;
  const std::int8_t insulation = startedStandard ? p.group : 0;
  if (startedStandard) p.group = 0;
  ShowSelectionBox(x, y, kBoxWidth, kBoxHeight);
  for (;;) {
    const std::uint8_t key = cable_screen::NextKey();
    if (key == kKeyUp || key == kKeyUpLong || key == kKeyDown || key == kKeyDownLong) {
      const bool wasMulti = p.group == kMultiSectionGroup;
      p = NextWithResistance(p, key == kKeyUp || key == kKeyUpLong ? 1 : -1, noMulti);
      DrawPlace(p, wasMulti, x, y);
      continue;
    }
    if (key != kKeyEnter && key != kKeyEsc && key != kKeyPower) continue;
    if (key == kKeyEnter) {
      SelectCable(p.group, static_cast<std::int8_t>(p.index));
      // This has to follow SelectCable, which makes the entry of p.group current. A start in group
      // 3 that ends on group 0 index 5 gets group 3 back here, with the velocity factor of entry 5
      // in group 3.
      if (startedStandard && p.group < kStandardGroups) {
        CurrentCable[current_cable::kGroup] = static_cast<std::uint8_t>(insulation);
        common::WriteF32LE(CurrentCable + current_cable::kVelocityFactor,
                           CableTable[insulation][p.index].velocityFactor);
      }
    }
    ClearSelectionBox(x, y, kBoxWidth, kBoxHeight);
    // The repaint also follows Esc, where it replaces the last entry browsed by the cable that is
    // still current; after the power key the page is left as it is.
    if (key != kKeyPower) redraw();
    return;
  }
}

void EditCableTemperature(std::int32_t x, std::int32_t y) {
  FillBox(x - 1, y, 60, 11, 0);
  At(x, y);
  LcdPrintf("%c%4.1f\x02\x86" "C  ", CableTemperature < 0.0 ? '-' : ' ', std::fabs(CableTemperature));
  const float shown = static_cast<float>(CableTemperature);
  const float typed = EditFloat(shown, 2, 1, x, y, -20.0f, 60.0f);
  // Written back only when changed, so that leaving the field does not pass the stored temperature
  // through a float.
  if (typed != shown) CableTemperature = typed;
}

}  // namespace firmware
