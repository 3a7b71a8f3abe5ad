/*
 * Plays key sequences into the cable library screen, the cable picker and the temperature field,
 * then checks the drawn texts, the library table and the current cable. Keys are queued on the
 * simulated clock before the screen is called, since the call returns only when the screen is
 * left. CurrentCable is a plain byte block, so its sections are written and read as little-endian
 * floats at field offsets. Sections lie in numbered slots, and the slot after the last section is
 * a closing one with length 99999.9.
 */
#include "firmware/bridge/cable_library_screens.h"

#include <cmath>
#include <initializer_list>

#include "common/byte_order.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/tests/bridge_fixture.h"
#include "firmware/core/hardware.h"

namespace firmware::testing {
namespace {

namespace cc = current_cable;

class CableScreensTest : public BridgeTest {
 protected:
  // The first click comes 170 ms from now and the others 120 ms apart, so keys reach the screen
  // one by one and in the order given.
  void Script(std::initializer_list<std::uint8_t> keys) {
    std::uint64_t at = host.NowMs() + 50;
    for (std::uint8_t key : keys) host.ClickKey(at += 120, PanelKeyOf(key));
  }
  std::uint8_t Show(std::int8_t group, std::int8_t index, std::uint8_t mode, std::uint8_t noMulti,
                    std::uint8_t store, float velocity, float r, std::initializer_list<std::uint8_t> keys) {
    Script(keys);
    return ShowCableLibrary(group, index, mode, noMulti, store, velocity, r);
  }
  // A section field is an array of 4-byte floats: slot 2 of a field starts 8 bytes after the
  // field's offset.
  static float Slot(std::size_t field, int slot) { return common::ReadF32LE(CurrentCable + field + 4 * slot); }
  static void SetSlot(int slot, float length, float diameter) {
    common::WriteF32LE(CurrentCable + cc::kSectionLength + 4 * slot, length);
    common::WriteF32LE(CurrentCable + cc::kSectionDiameter + 4 * slot, diameter);
    // The resistance is worked out from the diameter, so a slot never holds a pair that
    // contradicts itself.
    common::WriteF32LE(CurrentCable + cc::kSectionR + 4 * slot, CopperResistance(diameter));
  }
};

TEST_F(CableScreensTest, RefusedCallsReturnAtOnceWithoutDrawing) {
  // Groups 8 and -1 and index 10 lie outside the table. The multi-section cable, group 100, is
  // refused in mode 2, and in mode 1 when noMulti is set.
  struct Case {
    std::int8_t group, index;
    std::uint8_t mode, noMulti;
  };
  for (const Case& c : {Case{8, 0, 0, 0}, Case{-1, 0, 0, 0}, Case{0, 10, 0, 0}, Case{100, 0, 2, 0},
                        Case{100, 0, 1, 1}}) {
    log.clear();
    EXPECT_EQ(Show(c.group, c.index, c.mode, c.noMulti, 0, 0, 0, {}), 0) << int(c.group) << "/" << int(c.index);
    EXPECT_TRUE(log.entries().empty());
  }
  EXPECT_EQ(Show(0, 0, 0, 1, 0, 0, 0, {kKeyEsc}), 1);
}

TEST_F(CableScreensTest, NextSkipsEmptyLocalGroupsAndTheMultiSectionCableInVelocityMode) {
  EXPECT_EQ(Show(100, 0, 0, 1, 0, 0, 0, {kKeyEsc}), 1) << "browsing reaches the sections";
  // With both flags off no entry of group 5 is usable, so the screen refuses to open on it and F5
  // from group 2 has to pass it by.
  for (CableEntry& e : CableTable[5]) e.rValid = e.velocityValid = 0;
  EXPECT_EQ(Show(5, 0, 0, 0, 0, 0, 0, {}), 0);
  log.clear();
  Show(2, 0, 0, 0, 0, 0, 0, {kKeyF5, kKeyEsc});
  EXPECT_FALSE(Drew("LOCAL STANDARD Cu-CABLES"));
  EXPECT_TRUE(Drew("USER-DEFINED Cu-CABLES"));

  SetUserCables();
  SetDefaultLocalCables1();
  log.clear();
  // In mode 2 F5 leads on from the user group to the insulation groups, because the multi-section
  // cable after it is refused in this mode.
  Show(7, 0, 2, 0, 0, 0, 0, {kKeyF5, kKeyEsc});
  EXPECT_FALSE(Drew("MULTI-SECTION CABLE"));
  EXPECT_TRUE(Drew("STANDARD Cu-CABLES/INSULATION:PVC"));
}

TEST_F(CableScreensTest, EnterTakesAStandardCableWithItsResistance) {
  // Two steps down from index 0 give index 2. Group 3 stores no valid resistance of its own, yet
  // the cable taken has one.
  Show(3, 0, 1, 1, 0, 0, 0, {kKeyDown, kKeyDown, kKeyEnter});
  EXPECT_EQ(CurrentCableGroup(), 3);
  EXPECT_EQ(CurrentCableIndex(), 2);
  EXPECT_TRUE(CurrentCableRValid());
  EXPECT_FLOAT_EQ(common::ReadF32LE(CurrentCable + cc::kVelocityFactor), 0.725f);
}

TEST_F(CableScreensTest, TheEntryEditorRefusesAnImplausibleResistanceAndDerivesTheDiameter) {
  CableTable[7][0].velocityFactor = 0.6f;
  CableTable[7][0].velocityValid = 1;
  // r = 0.0001 is refused, the entry is stored without r; then 0.14 at 20 degrees C.
  Show(7, 0, 0, 1, 0, 0, 0,
       {kKeyF2, kKeyF4, kKeyMinus, '0', '0', '0', '1', kKeyEnter, kKeyEnter, kKeyF2, kKeyF4, kKeyMinus, '1', '4',
        kKeyEnter, kKeyEnter, kKeyEsc});
  const CableEntry& e = CableTable[7][0];
  // The minus key types the decimal point, so the second round enters .14. The diameter follows
  // from it: sqrt(4 * 0.0176 / (pi * 0.14)) is about 0.40 mm.
  EXPECT_EQ(e.rValid, 1);
  EXPECT_NEAR(e.r, 0.14f, 1e-6);
  EXPECT_NEAR(e.diameter, 0.40f, 0.005f);
  EXPECT_FLOAT_EQ(e.velocityFactor, 0.6f) << "a value not given keeps the old one";
}

TEST_F(CableScreensTest, StoringOnAFullUserGroupStartsOnTheLastEntryAndAsksToOverwrite) {
  // With ten valid entries there is no free place left for the new cable.
  for (CableEntry& e : CableTable[7]) {
    e.diameter = 0.5f;
    e.r = CopperResistance(0.5f);
    e.rValid = e.velocityValid = 1;
    e.velocityFactor = 0.6f;
  }
  log.clear();
  Show(0, 0, 1, 1, 1, 0, 0.14f, {kKeyF1, kKeyF1, kKeyEnter, kKeyEsc});
  // The question shows values derived from the 0.14 passed in: diameter 0.40 and 1 / 0.14 = 7.143
  // m per ohm.
  EXPECT_FALSE(log.Find("OVERWRITE WITH \x84=0.40;0.1400\x82/m;7.143m/\x82?").empty());
  EXPECT_NEAR(CableTable[7][9].r, 0.14f, 1e-6);
  // The neighbour must stay as it was: only the entry asked about is replaced.
  EXPECT_FLOAT_EQ(CableTable[7][8].r, CopperResistance(0.5f));
}

TEST_F(CableScreensTest, DeletingTheLastSectionGivesTheClosingSlotTheWireBeforeIt) {
  SetSlot(0, 100, 0.4f);
  SetSlot(1, 200, 0.5f);
  SetSlot(2, 300, 0.6f);
  SetSlot(3, 99999.9f, 0.6f);
  CurrentCable[cc::kSectionCount] = 3;
  // Two steps down reach the third section, which F3 deletes. The closing slot moves from 3 to 2
  // and takes 0.5 from slot 1, not the 0.6 of the deleted wire.
  Show(100, 0, 0, 1, 0, 0, 0, {kKeyDown, kKeyDown, kKeyF3, kKeyEsc});
  EXPECT_EQ(CurrentCableSectionCount(), 2);
  EXPECT_FLOAT_EQ(Slot(cc::kSectionLength, 2), 99999.9f);
  EXPECT_FLOAT_EQ(Slot(cc::kSectionDiameter, 2), 0.5f);
  EXPECT_FLOAT_EQ(Slot(cc::kSectionR, 2), CopperResistance(0.5f));
  EXPECT_FLOAT_EQ(Slot(cc::kSectionLength, 1), 200.0f);
}

TEST_F(CableScreensTest, ANewSectionMovesTheClosingSlotDown) {
  CurrentCable[cc::kSectionCount] = 1;
  SetSlot(0, 1000, 0.5f);
  SetSlot(1, 99999.9f, 0.5f);
  // One step down lands on the closing slot. Editing it there turns slot 1 into the section of 250
  // m and 0.4 mm, and a new closing slot with the same wire follows at 2.
  Show(100, 0, 0, 1, 0, 0, 0,
       {kKeyDown, kKeyF2, kKeyF3, '2', '5', '0', kKeyEnter, kKeyF4, '0', kKeyMinus, '4', kKeyEnter, kKeyEnter,
        kKeyEsc});
  EXPECT_EQ(CurrentCableSectionCount(), 2);
  EXPECT_FLOAT_EQ(Slot(cc::kSectionLength, 1), 250.0f);
  EXPECT_FLOAT_EQ(Slot(cc::kSectionDiameter, 1), 0.4f);
  EXPECT_FLOAT_EQ(Slot(cc::kSectionLength, 2), 99999.9f);
  EXPECT_FLOAT_EQ(Slot(cc::kSectionDiameter, 2), 0.4f);
}

// The callback has no state of its own, so the count lives here and has to be reset before a pick.
int redraws = 0;
void CountRedraw() { ++redraws; }

TEST_F(CableScreensTest, ThePickerStepsThroughCablesWithAResistance) {
  struct Case {
    std::int8_t group, index;
    std::uint8_t noMulti;
    std::uint8_t key;
    std::int8_t wantGroup, wantIndex;
  };
  for (const Case& c : {Case{3, 2, 1, kKeyUp, 3, 3},        // back in the insulation group it started on
                        Case{0, 9, 1, kKeyUp, 5, 0},        // groups 1-4 carry no r
                        Case{7, 9, 0, kKeyUp, 100, 9},      // the sections after the last user entry
                        Case{7, 9, 1, kKeyUp, 0, 0},        // else group 0
                        Case{0, 0, 1, kKeyDown, 6, 6}}) {  // back to the last local cable
    SetUserCables();
    SelectCable(c.group, c.index);
    redraws = 0;
    Script({c.key, kKeyEnter});
    CablePicker(147, 153, c.noMulti, CountRedraw);
    // One step means one redraw; Enter adds none.
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(CurrentCableGroup(), c.wantGroup) << int(c.group) << "/" << int(c.index);
    // Selecting group 100 changes only the group, so the index is not compared there.
    if (c.wantGroup != 100) {
      EXPECT_EQ(CurrentCableIndex(), c.wantIndex) << int(c.group) << "/" << int(c.index);
    }
  }
  SelectCable(3, 2);
  Script({kKeyUp, kKeyDown, kKeyEnter});
  CablePicker(147, 153, 1, CountRedraw);
  EXPECT_EQ(CurrentCableGroup(), 3);
  EXPECT_EQ(CurrentCableIndex(), 2);
  // Up and Down cancel out, and the cable must come back with the velocity factor of group 3,
  // although the resistance belongs to group 0.
  EXPECT_FLOAT_EQ(common::ReadF32LE(CurrentCable + cc::kVelocityFactor), 0.725f);
}

TEST_F(CableScreensTest, TheTemperatureFieldTakesValuesInItsRange) {
  Script({'3', '0', kKeyEnter});
  EditCableTemperature(190, 25);
  EXPECT_DOUBLE_EQ(CableTemperature, 30.0);
  // 70 is out of range, so the 30 entered before stays.
  Script({'7', '0', kKeyEnter});
  EditCableTemperature(190, 25);
  EXPECT_DOUBLE_EQ(CableTemperature, 30.0);
}

}  // namespace
}  // namespace firmware::testing
