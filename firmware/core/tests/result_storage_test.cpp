/*
 * Checks where saved results and parameter sets land in flash, and what storing, loading, deleting
 * and a damaged byte do to them. The tests fill the RAM images, call the storage functions, then
 * read FlashMemory, the directories or the images directly, so the numeric offsets spell out the
 * layout that stored data depends on. Where a load must bring data back, the image is overwritten
 * first, so a load that copies nothing fails. Images, directories and flash are globals, and the
 * checks for untouched bytes need flash that reads zero when a test starts.
 */
#include <algorithm>
#include <cstring>

#include "firmware/core/tests/core_test_fixture.h"

namespace firmware::testing {
namespace {

using ResultStorageTest = CoreTest;

const std::uint8_t* Flash(std::uint8_t bank, std::uint32_t offset) { return FlashMemory + bank * kFlashBankSize + offset; }

// Fills the automatic record image with a pattern that names its slot.
void FillAutoImage(std::uint8_t mark) {
  // The parts get different marks so that one written in another's place shows: 0x5A gives a body
  // of 0x5A, parameters of 0x5B and limits of 0x5C. The kind must be non-zero, because a kind of 0
  // stands for an empty slot.
  std::memset(AutoEntryImage, 0, sizeof AutoEntryImage);
  AutoEntryImage[auto_entry::kKind] = 10;
  AutoEntryImage[auto_entry::kObjectName] = mark;
  std::memset(AutoBodyImage, mark, sizeof AutoBodyImage);
  std::memset(AutoParamsImage, mark + 1, sizeof AutoParamsImage);
  std::memset(AutoLimitsImage, mark + 2, sizeof AutoLimitsImage);
}

TEST_F(ResultStorageTest, AutomaticSlot14LiesAtTheStartOfBank3) {
  FillAutoImage(0x5A);
  StoreAutoResult(14);
  EXPECT_EQ(AutoDirectory[14][auto_entry::kObjectName], 0x5A);
  // A bank groups 14 slots part by part: 14 bodies of 4234 bytes end at 59276, 14 parameter blocks
  // of 48 bytes end at 59948, and the limits of 309 bytes each follow. Slot 14 is therefore the
  // first one in bank 3.
  EXPECT_EQ(*Flash(3, 0), 0x5A);
  EXPECT_EQ(*Flash(3, 4233), 0x5A);
  EXPECT_EQ(*Flash(3, 4234), 0) << "slot 15 untouched";
  EXPECT_EQ(*Flash(3, 59276), 0x5B);
  EXPECT_EQ(*Flash(3, 59276 + 47), 0x5B);
  EXPECT_EQ(*Flash(3, 59948), 0x5C);
  EXPECT_EQ(*Flash(3, 59948 + 308), 0x5C);
  EXPECT_EQ(*Flash(3, 59948 + 309), 0);

  FillAutoImage(0);
  LoadAutoResult(14);
  EXPECT_EQ(AutoEntryImage[auto_entry::kObjectName], 0x5A);
  EXPECT_EQ(AutoBodyImage[100], 0x5A);
  EXPECT_EQ(AutoParamsImage[47], 0x5B);
  EXPECT_EQ(AutoLimitsImage[308], 0x5C);
}

TEST_F(ResultStorageTest, DeleteShiftsTheLaterSlotsDown) {
  for (std::uint8_t n = 0; n < 3; ++n) {
    FillAutoImage(static_cast<std::uint8_t>(0x10 * (n + 1)));
    StoreAutoResult(n);
  }
  DeleteAutoResult(0);
  EXPECT_EQ(AutoDirectory[0][auto_entry::kObjectName], 0x20);
  EXPECT_EQ(AutoDirectory[1][auto_entry::kObjectName], 0x30);
  EXPECT_EQ(AutoDirectory[2][auto_entry::kKind], 0);
  EXPECT_EQ(AutoDirectory[0][auto_entry::kKind], 10);
  EXPECT_EQ(*Flash(2, 0), 0x20);
  EXPECT_EQ(*Flash(2, 4234), 0x30);
  // The limits must move along with the body: slot 0 now holds the record marked 0x20, whose
  // limits were filled with 0x20 + 2.
  EXPECT_EQ(*Flash(2, 59948), 0x22);
  EXPECT_EQ(AutoBodyImage[0], 0x30) << "the image is not touched";
}

TEST_F(ResultStorageTest, DeleteInAFullMemoryFreesTheLastSlotAcrossBanks) {
  // Fills both banks, with each mark equal to its slot number. Slot 13 is the last in bank 2, so
  // its new content has to come from the start of bank 3.
  for (std::uint8_t n = 0; n < 28; ++n) {
    FillAutoImage(n);
    StoreAutoResult(n);
  }
  DeleteAutoResult(13);
  EXPECT_EQ(AutoDirectory[13][auto_entry::kObjectName], 14);
  EXPECT_EQ(*Flash(2, 13 * 4234), 14) << "slot 14 moved from bank 3 to bank 2";
  EXPECT_EQ(AutoDirectory[26][auto_entry::kObjectName], 27);
  EXPECT_EQ(AutoDirectory[27][auto_entry::kKind], 0);
}

TEST_F(ResultStorageTest, SlotsBeyondTheCapacityAreIgnored) {
  FillAutoImage(0x77);
  StoreAutoResult(28);
  EXPECT_EQ(AutoDirectory[28][auto_entry::kKind], 0);
  EXPECT_EQ(*Flash(4, 0), 0);

  std::memset(SingleEntryImage, 0x11, sizeof SingleEntryImage);
  std::memset(SingleBodyImage, 0x22, sizeof SingleBodyImage);
  StoreSingleResult(50);
  StoreBridgeResult(50);
  // Scans the whole flash, so a stray write for slot 50 is caught wherever it lands.
  EXPECT_TRUE(std::all_of(FlashMemory, FlashMemory + kFlashSize, [](std::uint8_t b) { return b == 0; }));

  TdrSlotCount = 0;
  std::memset(TdrEntryImage, 0x33, sizeof TdrEntryImage);
  StoreTdrResult(0);
  EXPECT_EQ(TdrDirectory[0][0], 0);
}

TEST_F(ResultStorageTest, BodiesLieWhereTheirMemoriesSay) {
  std::memset(TdrEntryImage, 30, sizeof TdrEntryImage);
  std::memset(TdrBodyImage, 0xA1, sizeof TdrBodyImage);
  StoreTdrResult(16);
  EXPECT_EQ(*Flash(5, 4042), 0xA1);
  TdrSlotCount = 15;
  StoreTdrResult(0);
  EXPECT_EQ(*Flash(5, 0), 0xA1) << "with 15 TDR slots the memory starts in bank 5";
  EXPECT_EQ(*Flash(4, 0), 0);

  std::memset(SingleBodyImage, 0xB2, sizeof SingleBodyImage);
  StoreSingleResult(49);
  EXPECT_EQ(*Flash(6, 49 * 1083), 0xB2);
  EXPECT_EQ(*Flash(6, 49 * 1083 + 1082), 0xB2);
  std::memset(BridgeBodyImage, 0xC3, sizeof BridgeBodyImage);
  StoreBridgeResult(49);
  // The last bridge body covers 13475 to 13749 in bank 0, well below the parameter sets that start
  // at 32768 in the same bank.
  EXPECT_EQ(*Flash(0, 49 * 275 + 274), 0xC3);
  EXPECT_EQ(*Flash(0, 49 * 275 + 275), 0);
}

TEST_F(ResultStorageTest, ParameterSetSumsToZeroAndOneChangedByteLoadsEmpty) {
  for (std::size_t i = 0; i < param_set::kSize; ++i) ParamSetImage[i] = static_cast<std::uint8_t>(i * 7);
  ParamSetImage[param_set::kSetType] = 10;
  StoreParamSet(3);
  const std::uint8_t* stored = Flash(0, 32768 + 3 * 439);
  EXPECT_EQ(ByteSum(stored, param_set::kSize), 0);

  std::memset(ParamSetImage, 0, sizeof ParamSetImage);
  LoadParamSet(3);
  EXPECT_EQ(ParamSetImage[param_set::kSetType], 10);
  // 700 does not fit a byte; the pattern leaves 700 - 512 = 188 there.
  EXPECT_EQ(ParamSetImage[100], static_cast<std::uint8_t>(700));

  // Flipping the lowest bit changes the byte sum by one, so the sum can no longer be zero.
  FlashMemory[32768 + 3 * 439 + 200] ^= 0x01;
  LoadParamSet(3);
  EXPECT_EQ(ParamSetImage[param_set::kSetType], 0);
  EXPECT_EQ(ParamSetImage[100], static_cast<std::uint8_t>(700)) << "only the set type is cleared";
}

TEST_F(ResultStorageTest, DeletingAParameterSetShiftsAndEmptiesTheLastSlot) {
  for (std::uint8_t n = 0; n < kParamSetSlotCount; ++n) {
    std::memset(ParamSetImage, 0, sizeof ParamSetImage);
    ParamSetImage[param_set::kSetType] = 2;
    ParamSetImage[param_set::kSystemName] = static_cast<std::uint8_t>('A' + n);
    StoreParamSet(n);
  }
  DeleteParamSet(1);
  LoadParamSet(1);
  EXPECT_EQ(ParamSetImage[param_set::kSystemName], 'C');
  LoadParamSet(34);
  EXPECT_EQ(ParamSetImage[param_set::kSystemName], 'A' + 35);
  LoadParamSet(35);
  EXPECT_EQ(ParamSetImage[param_set::kSetType], 0);

  // Slot 35 is the last and already empty, so there is nothing to shift down; slot 34 must not be
  // emptied in its place.
  DeleteParamSet(35);
  EXPECT_EQ(ParamSetImage[param_set::kSetType], 0);
  LoadParamSet(34);
  EXPECT_EQ(ParamSetImage[param_set::kSetType], 2) << "slot 34 keeps its set";
  LoadParamSet(35);
  EXPECT_EQ(ParamSetImage[param_set::kSetType], 0);
  EXPECT_EQ(ByteSum(Flash(0, 32768 + 35 * 439), param_set::kSize), 0);
}

}  // namespace
}  // namespace firmware::testing
