/*
 * Checks the cable library below its screens: the factory table, the rule for which entries can be
 * used, the choice of the current cable and the temperature correction of resistances. The current
 * cable is a byte block that may also come from a stored record, so its readers must cope with
 * contents out of range. The last two tests run whole power-ons on the simulated clock to see what
 * survives, what is reset and what is restored from the saved copy.
 */
#include "firmware/bridge/cable_library.h"

#include <cstring>

#include "common/byte_order.h"
#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/tests/bridge_fixture.h"

namespace firmware::testing {
namespace {

using CableLibraryTest = BridgeTest;

TEST_F(CableLibraryTest, AFirstStartWritesTheFactoryLibrary) {
  const CableEntry& jelly = CableTable[1][3];
  EXPECT_FLOAT_EQ(jelly.diameter, 0.6f);
  // 4 * 0.0176 / (pi * 0.6 * 0.6) gives 0.0622473; the tolerance is half a unit of the last digit.
  EXPECT_NEAR(jelly.r, 0.0622473f, 5e-8f) << "as the table prints it";
  EXPECT_EQ(jelly.rValid, 0) << "groups 1-4 take r from group 0";
  EXPECT_EQ(CableTable[0][3].rValid, 1);
  EXPECT_FLOAT_EQ(CableTable[3][0].velocityFactor, 0.725f);
  EXPECT_STREQ(CableTable[0][9].name, "STAND.10");
  EXPECT_STREQ(CableTable[7][9].name, "UDEF :");
  EXPECT_FLOAT_EQ(CableTable[5][0].r, 1.0f / 5.41f);
  EXPECT_FLOAT_EQ(CableTable[5][0].velocityFactor, static_cast<float>(191.0 / 300.0));
  EXPECT_STREQ(CableTable[6][7].name, "        ");
  EXPECT_EQ(CableTable[6][7].velocityValid, 0);
  char name[10];
  CurrentCableName(name);
  EXPECT_STREQ(name, "APWE 06B") << "every start begins on it";
  EXPECT_EQ(CurrentCableGroup(), 6);
  EXPECT_EQ(CurrentCableIndex(), 1);
  EXPECT_EQ(CurrentCableSectionCount(), 1);
  // The cable has one section in slot 0, so the closing slot is slot 1, four bytes further on.
  EXPECT_FLOAT_EQ(common::ReadF32LE(CurrentCable + current_cable::kSectionLength + 4), 99999.9f);
  EXPECT_FLOAT_EQ(common::ReadF32LE(CurrentCable + current_cable::kSectionR), CableTable[0][2].r);
  EXPECT_STREQ(BridgeCalibrationSet.date, "07-JAN-2002");
  EXPECT_DOUBLE_EQ(CableTemperature, 20.0);
  EXPECT_STREQ(MonthNames[11], "DEC");
}

TEST_F(CableLibraryTest, EntryUsableByGroupModeAndFlags) {
  // The row {2, 5, 1} is usable although groups 1-4 carry no valid r, since theirs comes from
  // group 0. For group 100 noMulti decides in mode 1, while mode 0 refuses it in any case.
  const struct {
    std::int8_t group, index;
    std::uint8_t mode, noMulti, usable;
  } cases[] = {
      {2, 5, 1, 0, 1},   {7, 0, 1, 0, 0}, {100, 0, 1, 1, 0}, {100, 0, 0, 0, 0}, {100, 0, 1, 0, 1},
      {6, 8, 0, 0, 0},   {6, 1, 2, 0, 1}, {7, 0, 2, 0, 0},   {5, 0, 7, 0, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CableEntryUsable(c.group, c.index, c.mode, c.noMulti), c.usable)
        << int(c.group) << "," << int(c.index) << " mode " << int(c.mode);
}

TEST_F(CableLibraryTest, SelectingTheMultiSectionCableChangesOnlyTheGroup) {
  std::uint8_t before[current_cable::kSize];
  std::memcpy(before, CurrentCable, sizeof before);
  SelectCable(100, 7);
  EXPECT_EQ(CurrentCable[current_cable::kGroup], 100);
  // The group byte is put back so that the comparison covers the rest of the block.
  CurrentCable[current_cable::kGroup] = before[current_cable::kGroup];
  EXPECT_EQ(std::memcmp(before, CurrentCable, sizeof before), 0);
}

TEST_F(CableLibraryTest, ResistancesAreCorrectedBetween20DegreesAndTheCableTemperature) {
  // Ten degrees above 20 add 10 * 0.00393, so 0.1 becomes 0.1 * 1.0393 = 0.10393. The way back
  // divides by the same factor.
  EXPECT_NEAR(ResistanceAtTemperature(0.1f, 30.0f), 0.10393f, 1e-7f);
  EXPECT_NEAR(CorrectResistanceTo20C(0.10393f, 30.0f), 0.1f, 1e-7f);
  EXPECT_NEAR(ResistanceAtTemperature(0.1f, -20.0f), 0.1f * (1 - 40 * 0.00393f), 1e-7f);
}

TEST_F(CableLibraryTest, ACableLoadedFromARecordIsReadWithinBounds) {
  // A record of another program: every field out of range, the name without
  // its terminator.
  std::memset(CurrentCable, 'S', sizeof CurrentCable);
  // 0x7F is 127 and is cut to the ten sections there is room for. 0xF0 below is negative as a
  // signed byte, -16, and is raised to 1.
  CurrentCable[current_cable::kSectionCount] = 0x7F;
  char name[10];
  CurrentCableName(name);
  // Nine characters and the terminator fill the buffer of ten, so the reader has to stop by
  // itself.
  EXPECT_STREQ(name, "SSSSSSSSS");
  EXPECT_EQ(CurrentCableGroup(), 0);
  EXPECT_EQ(CurrentCableIndex(), 0);
  EXPECT_EQ(CurrentCableSectionCount(), 10);
  CurrentCable[current_cable::kSectionCount] = 0xF0;
  EXPECT_EQ(CurrentCableSectionCount(), 1);
  // A cable this program saved reads as it was.
  SelectCable(7, 9);
  // The largest valid values must pass unchanged, or the limits would damage good cables. Group
  // 100 lies outside 0-7 and still has to be accepted.
  CurrentCable[current_cable::kSectionCount] = 10;
  EXPECT_EQ(CurrentCableGroup(), 7);
  EXPECT_EQ(CurrentCableIndex(), 9);
  EXPECT_EQ(CurrentCableSectionCount(), 10);
  SelectCable(100, 0);
  EXPECT_EQ(CurrentCableGroup(), 100);
}

TEST_F(CableLibraryTest, ALaterPowerOnKeepsTheLibraryAndStartsOnTheDefaultCable) {
  PowerOnUntil(6000);
  CableTable[7][0] = {"MYCABLE", 0.7f, 0.045f, 1, 0.66f, 1};
  SelectCable(7, 0);
  // Neither the user cable nor the multi-section choice may outlast the next start.
  SelectCable(100, 0);
  CableTemperature = 31.0;
  PowerOnUntil(host.NowMs() + 6000);
  EXPECT_STREQ(CableTable[7][0].name, "MYCABLE");
  char name[10];
  CurrentCableName(name);
  EXPECT_STREQ(name, "APWE 06B");
  EXPECT_EQ(CurrentCableGroup(), 6);
  EXPECT_DOUBLE_EQ(CableTemperature, 31.0) << "the defaults are written once";
  EXPECT_FLOAT_EQ(common::ReadF32LE(CurrentCable + current_cable::kSectionLength), 1000.0f) << "sections kept";
}

TEST_F(CableLibraryTest, PowerLostWhileAStoredResultIsShownRestoresTheLiveCable) {
  // As the stored-results viewer leaves it while it shows a record.
  std::memcpy(SavedCurrentCable, CurrentCable, sizeof SavedCurrentCable);
  // 250 differs from the default 1000, so a match after the start proves that the saved copy came
  // back.
  common::WriteF32LE(SavedCurrentCable + current_cable::kSectionLength, 250.0f);
  SavedCableTemperature = 35.0;
  ContextSaved = 1;
  std::memset(CurrentCable, 'S', sizeof CurrentCable);
  CableTemperature = -3.0;
  PowerOnUntil(6000);
  // The flag must be cleared, or the next start would put the same old copy over a newer cable.
  EXPECT_EQ(ContextSaved, 0);
  EXPECT_DOUBLE_EQ(CableTemperature, 35.0);
  EXPECT_FLOAT_EQ(common::ReadF32LE(CurrentCable + current_cable::kSectionLength), 250.0f);
  EXPECT_EQ(CurrentCableSectionCount(), 1);
}

}  // namespace
}  // namespace firmware::testing
