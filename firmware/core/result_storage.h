// The instrument's result memories (automatic tests, TDR, single tests,
// bridge/DMM) and its 36 parameter-set slots. Each memory has a directory in
// working memory and its bulky parts in flash banks; every operation moves the
// memory's one record image to or from a slot. Slots at or beyond a memory's
// capacity are ignored.
#pragma once

#include <cstdint>

#include "firmware/core/record_layouts.h"

namespace firmware {

inline constexpr int kAutoSlotRoom = 50;
inline constexpr int kTdrSlotRoom = 30;
inline constexpr int kSingleSlotCount = 50;
inline constexpr int kBridgeSlotCount = 50;
inline constexpr int kParamSetSlotCount = 36;

// Directories (kind byte 0 = free; used slots stay at the front).
extern std::uint8_t AutoDirectory[kAutoSlotRoom][auto_entry::kSize];
extern std::uint8_t TdrDirectory[kTdrSlotRoom][result_entry::kSize];
extern std::uint8_t SingleDirectory[kSingleSlotCount][result_entry::kSize];
extern std::uint8_t BridgeDirectory[kBridgeSlotCount][result_entry::kSize];

// Record images in working memory.
extern std::uint8_t AutoEntryImage[auto_entry::kSize];
extern std::uint8_t AutoBodyImage[auto_body::kSize];
extern std::uint8_t AutoParamsImage[auto_params::kSize];
extern std::uint8_t AutoLimitsImage[cable_limits::kSize];
extern std::uint8_t TdrEntryImage[result_entry::kSize];
extern std::uint8_t TdrBodyImage[tdr_body::kSize];
extern std::uint8_t SingleEntryImage[result_entry::kSize];
extern std::uint8_t SingleBodyImage[single_body::kSize];
extern std::uint8_t BridgeEntryImage[result_entry::kSize];
extern std::uint8_t BridgeBodyImage[bridge_body::kSize];
extern std::uint8_t ParamSetImage[param_set::kSize];

// Empties directories and images, as at program start (the flash belongs to
// the hardware layer's reset).
void InitResultStorage();

// Capacities as the identity sets them, bounded by the directories' room.
int AutoCapacity();
int TdrCapacity();

// Where the flash parts of a slot lie.
struct FlashPlace {
  std::uint8_t bank;
  std::uint32_t offset;
};
FlashPlace AutoBodyPlace(int slot);
FlashPlace AutoParamsPlace(int slot);
FlashPlace AutoLimitsPlace(int slot);
FlashPlace TdrBodyPlace(int slot);
FlashPlace SingleBodyPlace(int slot);
FlashPlace BridgeBodyPlace(int slot);
FlashPlace ParamSetPlace(int slot);

void StoreAutoResult(std::uint8_t slot);
void LoadAutoResult(std::uint8_t slot);
void DeleteAutoResult(std::uint8_t slot);
void StoreTdrResult(std::uint8_t slot);
void LoadTdrResult(std::uint8_t slot);
void DeleteTdrResult(std::uint8_t slot);
void StoreSingleResult(std::uint8_t slot);
void LoadSingleResult(std::uint8_t slot);
void DeleteSingleResult(std::uint8_t slot);
void StoreBridgeResult(std::uint8_t slot);
void LoadBridgeResult(std::uint8_t slot);
void DeleteBridgeResult(std::uint8_t slot);

// Sets the checksum byte so the record sums to 0, then stores it.
void StoreParamSet(std::uint8_t slot);
// A record that does not sum to 0 loads as empty (set type 0).
void LoadParamSet(std::uint8_t slot);
// Shifts the later sets down and stores an empty record into the last slot.
void DeleteParamSet(std::uint8_t slot);

}  // namespace firmware
