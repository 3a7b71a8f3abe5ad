/*
 * Checks flash copies and the hardware version and battery readings against the simulated layer,
 * which the fixture resets before each test. The first test passes the same bytes from memory to
 * one bank, on to another and back, so each copy relies on the one before it. The others cover
 * refused or shortened requests and the order in which battery readings must be taken.
 */
#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "firmware/core/hardware.h"

namespace {

using namespace firmware;

class FlashTest : public ::testing::Test {
 protected:
  void SetUp() override { InitHardwareLayer(); }
};

TEST_F(FlashTest, CopiesBetweenMemoryAndBanks) {
  std::array<std::uint8_t, 439> image;
  // The bytes wrap after 255, so element k holds k modulo 256. The offsets checked below, 5 and
  // 47, therefore hold their own index.
  std::iota(image.begin(), image.end(), 0);
  FlashCopyRequest store;
  store.sourceBank = kWorkingMemoryBank;
  store.sourceMemory = image.data();
  store.destinationBank = 0;
  store.destinationAddress = 32768 + 439;
  store.length = image.size();
  EXPECT_EQ(FlashCopy(store), 439u);
  EXPECT_EQ(FlashMemory[32768 + 439 + 5], 5);

  // Reads what the first copy stored, so the 48 bytes moved are 0 to 47.
  FlashCopyRequest move;
  move.sourceBank = 0;
  move.sourceAddress = 32768 + 439;
  move.destinationBank = 3;
  move.destinationAddress = 59276;
  move.length = 48;
  EXPECT_EQ(FlashCopy(move), 48u);
  // FlashMemory is one flat array with the banks in a row, so an address in bank 3 lies 3 *
  // kFlashBankSize further on.
  EXPECT_EQ(FlashMemory[3 * kFlashBankSize + 59276 + 47], 47);

  std::array<std::uint8_t, 48> back{};
  FlashCopyRequest load;
  load.sourceBank = 3;
  load.sourceAddress = 59276;
  load.destinationBank = kWorkingMemoryBank;
  load.destinationMemory = back.data();
  load.length = back.size();
  EXPECT_EQ(FlashCopy(load), 48u);
  EXPECT_TRUE(std::equal(back.begin(), back.end(), image.begin()));
}

TEST_F(FlashTest, RefusedAndCutCopies) {
  std::array<std::uint8_t, 16> memory{};
  FlashCopyRequest r;
  r.sourceBank = r.destinationBank = kWorkingMemoryBank;
  r.sourceMemory = memory.data();
  r.destinationMemory = memory.data();
  r.length = 16;
  EXPECT_EQ(FlashCopy(r), 0u);  // bank 1 to bank 1

  FlashCopyRequest end;
  end.sourceBank = kWorkingMemoryBank;
  end.sourceMemory = memory.data();
  end.destinationBank = 7;
  end.destinationAddress = kFlashBankSize - 4;
  end.length = 16;
  EXPECT_EQ(FlashCopy(end), 4u);  // stops at the end of the flash

  end.destinationBank = 8;
  EXPECT_EQ(FlashCopy(end), 0u);
  // Back to a bank that exists, so that the refusal comes from the null source.
  end.destinationBank = 0;
  end.sourceMemory = nullptr;
  EXPECT_EQ(FlashCopy(end), 0u);
}

TEST_F(FlashTest, VersionAndBatteryReadings) {
  SetHardwareVersion();
  EXPECT_EQ(HardwareVersionBytes[0], 20);
  EXPECT_EQ(HardwareVersionBytes[3], 7);
  EXPECT_EQ(HardwareVariant, 'Z');
  ReadBatteryStatus();
  ReadBatteryLevel();  // before the capacity is known the level is capped by it
  EXPECT_EQ(BatteryLevel, 0);
  // Once the capacity has been read, a second level reading is no longer held at 0 and gives 96.
  ReadBatteryCapacity();
  ReadBatteryLevel();
  ReadBatteryAnalog();
  EXPECT_EQ(BatteryStatus, 6);
  EXPECT_EQ(BatteryLevel, 96);
  EXPECT_EQ(BatteryAnalog[1], 178);
  EXPECT_FALSE(ChargerEventPending());
}

}  // namespace
