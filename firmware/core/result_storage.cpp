/*
 * Moves result records between fixed working-memory images and numbered slots, each slot split
 * into a short directory entry in RAM and one or three larger parts in flash. A ResultMemory table
 * for each kind of result names its directory, capacity, images and place functions, so a single
 * Store, Load and Delete serve all four kinds. Callers fill the images before storing and read
 * them after loading; a kind has one image set, so a load replaces what was there. Parameter sets
 * have no directory entry and rely on a checksum byte and their set type instead.
 */
#include "firmware/core/result_storage.h"

#include <algorithm>
#include <cstring>

#include "firmware/core/device_identity.h"
#include "firmware/core/hardware.h"

namespace firmware {

std::uint8_t AutoDirectory[kAutoSlotRoom][auto_entry::kSize];
std::uint8_t TdrDirectory[kTdrSlotRoom][result_entry::kSize];
std::uint8_t SingleDirectory[kSingleSlotCount][result_entry::kSize];
std::uint8_t BridgeDirectory[kBridgeSlotCount][result_entry::kSize];

std::uint8_t AutoEntryImage[auto_entry::kSize];
std::uint8_t AutoBodyImage[auto_body::kSize];
std::uint8_t AutoParamsImage[auto_params::kSize];
std::uint8_t AutoLimitsImage[cable_limits::kSize];
std::uint8_t TdrEntryImage[result_entry::kSize];
std::uint8_t TdrBodyImage[tdr_body::kSize];
std::uint8_t SingleEntryImage[result_entry::kSize];
std::uint8_t SingleBodyImage[single_body::kSize];
std::uint8_t BridgeEntryImage[result_entry::kSize];
std::uint8_t BridgeBodyImage[bridge_body::kSize];
std::uint8_t ParamSetImage[param_set::kSize];

// The flash offsets below are built on these sizes, so a changed record layout must stop the build
// here and not shift the stored records unnoticed.
static_assert(sizeof AutoDirectory[0] == 101 && sizeof AutoBodyImage == 4234);
static_assert(sizeof AutoParamsImage == 48 && sizeof AutoLimitsImage == 309);
static_assert(sizeof TdrEntryImage == 45 && sizeof TdrBodyImage == 4042);
static_assert(sizeof SingleBodyImage == 1083 && sizeof BridgeBodyImage == 275);
static_assert(sizeof ParamSetImage == 439);

namespace {

// One automatic record takes 4234 + 48 + 309 = 4591 bytes, so 14 of them fill 64274 bytes of a
// bank.
constexpr int kAutoSlotsPerBank = 14;
constexpr int kTdrSlotsPerBank = 15;
// Within a bank the parts are grouped by kind: 14 bodies from 0, 14 parameter blocks from 14 *
// 4234 = 59276, then 14 limit blocks from 59276 + 14 * 48 = 59948.
constexpr std::uint32_t kAutoParamsBase = 59276;
constexpr std::uint32_t kAutoLimitsBase = 59948;
// The 50 bridge bodies end at 13750, well below this base; the 36 parameter sets above it end at
// 32768 + 36 * 439 = 48572.
constexpr std::uint32_t kParamSetBase = 32768;
// Slots 0-13 lie in this bank, 14-27 in the next and 28-41 in bank 4, which is also the first TDR
// bank; TdrBodyPlace settles who gets it.
constexpr std::uint8_t kAutoFirstBank = 2;
constexpr std::uint8_t kTdrFirstBank = 4;
constexpr std::uint8_t kSingleBank = 6;
constexpr std::uint8_t kSharedBank = 0;  // bridge bodies and parameter sets

// These checks prove that neighbouring groups do not overlap and that the last group ends inside
// its bank.
static_assert(kAutoParamsBase == kAutoSlotsPerBank * auto_body::kSize);
static_assert(kAutoLimitsBase == kAutoParamsBase + kAutoSlotsPerBank * auto_params::kSize);
static_assert(kAutoLimitsBase + kAutoSlotsPerBank * cable_limits::kSize <= kFlashBankSize);
static_assert(kTdrSlotsPerBank * tdr_body::kSize <= kFlashBankSize);
static_assert(kSingleSlotCount * single_body::kSize <= kFlashBankSize);
static_assert(kBridgeSlotCount * bridge_body::kSize <= kParamSetBase);
static_assert(kParamSetBase + kParamSetSlotCount * param_set::kSize <= kFlashBankSize);

// The working-memory side of a request is given by pointer and the flash side by bank and offset;
// kWorkingMemoryBank tells FlashCopy which side is which.
void ToFlash(FlashPlace place, const std::uint8_t* source, std::uint32_t length) {
  FlashCopyRequest request;
  request.sourceBank = kWorkingMemoryBank;
  request.sourceMemory = source;
  request.destinationBank = place.bank;
  request.destinationAddress = place.offset;
  request.length = length;
  FlashCopy(request);
}

void FromFlash(FlashPlace place, std::uint8_t* destination, std::uint32_t length) {
  FlashCopyRequest request;
  request.sourceBank = place.bank;
  request.sourceAddress = place.offset;
  request.destinationBank = kWorkingMemoryBank;
  request.destinationMemory = destination;
  request.length = length;
  FlashCopy(request);
}

void FlashToFlash(FlashPlace from, FlashPlace to, std::uint32_t length) {
  FlashCopyRequest request;
  request.sourceBank = from.bank;
  request.sourceAddress = from.offset;
  request.destinationBank = to.bank;
  request.destinationAddress = to.offset;
  request.length = length;
  FlashCopy(request);
}

// One flash part of a memory's record: where slot n lies, the image it moves.
struct RecordPart {
  // A function and not a base address, because a slot can fall into a different bank, and for TDR
  // the bank also depends on the slot count at the time of the call.
  FlashPlace (*place)(int slot);
  std::uint8_t* image;
  std::uint32_t length;
};

// A result memory: its directory, capacity, entry image and flash parts.
struct ResultMemory {
  // The two-dimensional directory seen as plain bytes, so that entries of 101 and 45 bytes fit the
  // same table; EntryOf does the indexing.
  std::uint8_t* directory;
  std::size_t entrySize;
  // Asked on each operation, since the automatic and TDR capacities follow slot counts that are
  // variables.
  int (*capacity)();
  std::uint8_t* entryImage;
  RecordPart parts[3];
  int partCount;
};

int SingleCapacity() { return kSingleSlotCount; }
int BridgeCapacity() { return kBridgeSlotCount; }

const ResultMemory kAutoMemory{&AutoDirectory[0][0], auto_entry::kSize, AutoCapacity, AutoEntryImage,
                               {{AutoBodyPlace, AutoBodyImage, auto_body::kSize},
                                {AutoParamsPlace, AutoParamsImage, auto_params::kSize},
                                {AutoLimitsPlace, AutoLimitsImage, cable_limits::kSize}},
                               3};
const ResultMemory kTdrMemory{&TdrDirectory[0][0], result_entry::kSize, TdrCapacity, TdrEntryImage,
                              {{TdrBodyPlace, TdrBodyImage, tdr_body::kSize}}, 1};
const ResultMemory kSingleMemory{&SingleDirectory[0][0], result_entry::kSize, SingleCapacity, SingleEntryImage,
                                 {{SingleBodyPlace, SingleBodyImage, single_body::kSize}}, 1};
const ResultMemory kBridgeMemory{&BridgeDirectory[0][0], result_entry::kSize, BridgeCapacity, BridgeEntryImage,
                                 {{BridgeBodyPlace, BridgeBodyImage, bridge_body::kSize}}, 1};

std::uint8_t* EntryOf(const ResultMemory& memory, int slot) { return memory.directory + slot * memory.entrySize; }

// Copies the whole entry image, kind byte included, so the caller must have set a non-zero kind or
// the slot still counts as free.
void Store(const ResultMemory& memory, int slot) {
  if (slot >= memory.capacity()) return;
  std::memcpy(EntryOf(memory, slot), memory.entryImage, memory.entrySize);
  for (int p = 0; p < memory.partCount; ++p) {
    const RecordPart& part = memory.parts[p];
    ToFlash(part.place(slot), part.image, part.length);
  }
}

void Load(const ResultMemory& memory, int slot) {
  if (slot >= memory.capacity()) return;
  std::memcpy(memory.entryImage, EntryOf(memory, slot), memory.entrySize);
  for (int p = 0; p < memory.partCount; ++p) {
    const RecordPart& part = memory.parts[p];
    FromFlash(part.place(slot), part.image, part.length);
  }
}

// Closes the gap by moving each later slot down by one, entry and flash parts together, so used
// slots stay at the front. The images are not touched.
void Delete(const ResultMemory& memory, int slot) {
  const int capacity = memory.capacity();
  if (slot >= capacity) return;
  // Ascending order matters: slot i + 1 is read before the next round overwrites it. With capacity
  // 50 and slot 47, 48 moves to 47 and 49 to 48.
  for (int i = slot; i <= capacity - 2; ++i) {
    std::memcpy(EntryOf(memory, i), EntryOf(memory, i + 1), memory.entrySize);
    for (int p = 0; p < memory.partCount; ++p) {
      const RecordPart& part = memory.parts[p];
      FlashToFlash(part.place(i + 1), part.place(i), part.length);
    }
  }
  // Freeing the last slot takes only its kind byte; its old flash parts stay until the next store
  // there. The index is at least 0, as a capacity of 0 has already returned above.
  EntryOf(memory, capacity - 1)[0] = 0;
}

}  // namespace

// A zero kind byte means free, so clearing the directories empties the four result memories
// whatever the flash still holds. Stored parameter sets have no directory and survive this call.
void InitResultStorage() {
  std::memset(AutoDirectory, 0, sizeof AutoDirectory);
  std::memset(TdrDirectory, 0, sizeof TdrDirectory);
  std::memset(SingleDirectory, 0, sizeof SingleDirectory);
  std::memset(BridgeDirectory, 0, sizeof BridgeDirectory);
  std::memset(AutoEntryImage, 0, sizeof AutoEntryImage);
  std::memset(AutoBodyImage, 0, sizeof AutoBodyImage);
  std::memset(AutoParamsImage, 0, sizeof AutoParamsImage);
  std::memset(AutoLimitsImage, 0, sizeof AutoLimitsImage);
  std::memset(TdrEntryImage, 0, sizeof TdrEntryImage);
  std::memset(TdrBodyImage, 0, sizeof TdrBodyImage);
  std::memset(SingleEntryImage, 0, sizeof SingleEntryImage);
  std::memset(SingleBodyImage, 0, sizeof SingleBodyImage);
  std::memset(BridgeEntryImage, 0, sizeof BridgeEntryImage);
  std::memset(BridgeBodyImage, 0, sizeof BridgeBodyImage);
  std::memset(ParamSetImage, 0, sizeof ParamSetImage);
}

// The slot counts are variables set elsewhere; the cap keeps a larger count from indexing past the
// directory array.
int AutoCapacity() { return std::min<int>(AutoSlotCount, kAutoSlotRoom); }
int TdrCapacity() { return std::min<int>(TdrSlotCount, kTdrSlotRoom); }

// Slot 20 gives bank 2 + 20 / 14 = 3 and offset (20 % 14) * 4234 = 25404.
FlashPlace AutoBodyPlace(int slot) {
  return {static_cast<std::uint8_t>(kAutoFirstBank + slot / kAutoSlotsPerBank),
          static_cast<std::uint32_t>((slot % kAutoSlotsPerBank) * auto_body::kSize)};
}
// Same bank as the slot's body; slot 20 gives offset 59276 + 6 * 48 = 59564.
FlashPlace AutoParamsPlace(int slot) {
  return {static_cast<std::uint8_t>(kAutoFirstBank + slot / kAutoSlotsPerBank),
          static_cast<std::uint32_t>(kAutoParamsBase + (slot % kAutoSlotsPerBank) * auto_params::kSize)};
}
FlashPlace AutoLimitsPlace(int slot) {
  return {static_cast<std::uint8_t>(kAutoFirstBank + slot / kAutoSlotsPerBank),
          static_cast<std::uint32_t>(kAutoLimitsBase + (slot % kAutoSlotsPerBank) * cable_limits::kSize)};
}
FlashPlace TdrBodyPlace(int slot) {
  // With 42 automatic slots the automatic tests take bank 4 too.
  const int firstBank = kTdrFirstBank + (TdrSlotCount == 15 ? 1 : 0);
  // With 30 slots, slot 16 lies in bank 4 + 1 = 5 at offset 4042. With 15 slots all of them lie in
  // bank 5, so bank 6 stays free for the single tests.
  return {static_cast<std::uint8_t>(firstBank + slot / kTdrSlotsPerBank),
          static_cast<std::uint32_t>((slot % kTdrSlotsPerBank) * tdr_body::kSize)};
}
FlashPlace SingleBodyPlace(int slot) {
  return {kSingleBank, static_cast<std::uint32_t>(slot * single_body::kSize)};
}
FlashPlace BridgeBodyPlace(int slot) {
  return {kSharedBank, static_cast<std::uint32_t>(slot * bridge_body::kSize)};
}
FlashPlace ParamSetPlace(int slot) {
  return {kSharedBank, static_cast<std::uint32_t>(kParamSetBase + slot * param_set::kSize)};
}

void StoreAutoResult(std::uint8_t slot) { Store(kAutoMemory, slot); }
void LoadAutoResult(std::uint8_t slot) { Load(kAutoMemory, slot); }
void DeleteAutoResult(std::uint8_t slot) { Delete(kAutoMemory, slot); }
void StoreTdrResult(std::uint8_t slot) { Store(kTdrMemory, slot); }
void LoadTdrResult(std::uint8_t slot) { Load(kTdrMemory, slot); }
void DeleteTdrResult(std::uint8_t slot) { Delete(kTdrMemory, slot); }
void StoreSingleResult(std::uint8_t slot) { Store(kSingleMemory, slot); }
void LoadSingleResult(std::uint8_t slot) { Load(kSingleMemory, slot); }
void DeleteSingleResult(std::uint8_t slot) { Delete(kSingleMemory, slot); }
void StoreBridgeResult(std::uint8_t slot) { Store(kBridgeMemory, slot); }
void LoadBridgeResult(std::uint8_t slot) { Load(kBridgeMemory, slot); }
void DeleteBridgeResult(std::uint8_t slot) { Delete(kBridgeMemory, slot); }

void StoreParamSet(std::uint8_t slot) {
  if (slot >= kParamSetSlotCount) return;
  // The checksum byte lies inside the summed range, so its old value must be cleared first or it
  // would enter the new sum.
  ParamSetImage[param_set::kChecksum] = 0;
  ParamSetImage[param_set::kChecksum] = ChecksumOf(ParamSetImage, param_set::kSize);
  ToFlash(ParamSetPlace(slot), ParamSetImage, param_set::kSize);
}

void LoadParamSet(std::uint8_t slot) {
  if (slot >= kParamSetSlotCount) return;
  FromFlash(ParamSetPlace(slot), ParamSetImage, param_set::kSize);
  // Only the set type in the image is cleared; the other bytes keep what was read and the flash
  // record is left as it is.
  if (ByteSum(ParamSetImage, param_set::kSize) != 0) ParamSetImage[param_set::kSetType] = 0;
}

// Unlike the result memories, the shift runs through ParamSetImage, so a set being edited there is
// lost. A record that fails its sum on the way is stored again as an empty one with a valid
// checksum.
void DeleteParamSet(std::uint8_t slot) {
  if (slot >= kParamSetSlotCount) return;
  for (int i = slot; i < kParamSetSlotCount - 1; ++i) {
    LoadParamSet(static_cast<std::uint8_t>(i + 1));
    StoreParamSet(static_cast<std::uint8_t>(i));
  }
  // The image still holds the last set loaded, or for slot 35 whatever was in it; the zero set
  // type alone makes the stored record empty.
  ParamSetImage[param_set::kSetType] = 0;
  StoreParamSet(kParamSetSlotCount - 1);
}

}  // namespace firmware
