// The result slot store: four fixed pools of open results, one per family.
// The used entries of a pool are always its first ones, so the first free
// entry is also the number of results in the pool. Every index below is -1
// when it points nowhere.
//
// A reservation (the pool's New index) is pending until the dispatcher has
// copied a record into it and commits it; only a pending reservation without
// a window can be undone, so a failed or cancelled get never frees a result
// that is already open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "transfer/record/auto_result_slot.h"
#include "transfer/record/bridge_result_slot.h"
#include "transfer/record/result_record.h"
#include "transfer/record/single_result_slot.h"
#include "transfer/record/tdr_result_slot.h"

namespace transfer {

template <typename Slot, int N>
struct SlotPool {
  static constexpr int kSize = N;
  std::unique_ptr<Slot> Entries[N];

  // The number of used entries: the first free one.
  int Count() const {
    int n = 0;
    while (n < N && Entries[n]) ++n;
    return n;
  }
  // The slot of entry i, null when the entry is free or out of range.
  Slot* At(int i) const { return i >= 0 && i < N ? Entries[i].get() : nullptr; }
};

inline constexpr int kAutoSlotCount = 10;
inline constexpr int kTdrSlotCount = 10;
inline constexpr int kSingleSlotCount = 10;
inline constexpr int kBridgeSlotCount = 20;

extern SlotPool<AutoResultSlot, kAutoSlotCount> AutoSlots;
extern SlotPool<TdrResultSlot, kTdrSlotCount> TdrSlots;
extern SlotPool<SingleResultSlot, kSingleSlotCount> SingleSlots;
extern SlotPool<BridgeResultSlot, kBridgeSlotCount> BridgeSlots;

extern int ActiveAutoSlot, NewAutoSlot;
extern int ActiveTdrSlot, NewTdrSlot;
extern int ActiveSingleSlot, NewSingleSlot;
extern int ActiveBridgeSlot, NewBridgeSlot;
extern int ActiveGraphRequest;  // 0..19 within the current automatic slot
extern int ActiveSweepGraph;    // 0
extern int ActiveGroupGraph;    // 0 or 1
extern int ActiveBreakGraph;    // 0..5
// 1 while a pool holds a shown result; the openers set them, the store clears
// them when a pool becomes empty.
extern uint32_t AutoResultsOpen, TdrResultsOpen, SingleResultsOpen, BridgeResultsOpen;

// The current slot of each pool, or null.
AutoResultSlot* ActiveAuto();
TdrResultSlot* ActiveTdr();
SingleResultSlot* ActiveSingle();
BridgeResultSlot* ActiveBridge();

// Frees every slot without touching windows and sets every index to -1.
void ClearSlots();

bool AutoHasFreeSlot();
bool AllocAutoSlot();
bool TryAllocAutoSlot();
void FreeNewAutoSlot();
// Frees one slot; closes its graph windows first unless told otherwise.
void FreeAutoSlot(int index, bool closeGraphs = true);
// After the modal qualification view: the record's type becomes 0 and the
// last automatic slot is freed without closing graph windows.
void DiscardLastAutoSlot();
void FindAutoSlotByWindow(const ResultWindow* window);
void FindAutoGraphByWindow(const ResultWindow* window);
void CloseAutoGraphWindows(int index);

bool TdrHasFreeSlot();
bool AllocTdrSlot();
bool TryAllocTdrSlot();
void FreeNewTdrSlot();
void FreeTdrSlot(int index);
void FindTdrSlotByWindow(const ResultWindow* window);

bool SingleHasFreeSlot();
bool AllocSingleSlot();
bool TryAllocSingleSlot();
void FreeNewSingleSlot();
void FreeSingleSlot(int index);
void FindSingleSlotByWindow(const ResultWindow* window);
void FindSingleGraphByWindow(const ResultWindow* window);
void CloseSweepGraphWindow(int index);
void CloseGroupGraphWindows(int index);
void CloseBreakGraphWindows(int index);

bool BridgeHasFreeSlot();
bool AllocBridgeSlot();
bool TryAllocBridgeSlot();
void FreeNewBridgeSlot();
void FreeBridgeSlot(int index);
void FindBridgeSlotByWindow(const ResultWindow* window);

// At exit: closes the graph windows and frees every slot; result windows end
// with the program.
void FreeAllSlots();

// Reserve, commit and undo by the family of CurrentRecord: 0 and 16
// automatic, 1 and 17 single, 2, 4 and 20 bridge/DMM, 3 TDR. Another family
// reserves nothing and reports nothing.
bool TryAllocSlotForFamily();
void CommitNewSlotForFamily();
void FreeNewSlotForFamily();

// The free-count text of a pool for the status bar: "free / size".
enum class SlotPoolKind { Auto, Single, Bridge, Tdr };
int FreeSlotCount(SlotPoolKind pool);
int SlotPoolSize(SlotPoolKind pool);
void FormatFreeCount(SlotPoolKind pool, char* text, size_t size);

}  // namespace transfer
