/*
 * Holds the open results in four fixed pools and keeps, for each pool, an active index, a reserved
 * index and an open flag. The function templates do the work on a PoolState, and the named
 * functions for each pool pass in the right one. A get reserves the first free entry, the caller
 * fills it, and then the reservation is either committed, which only forgets the index, or undone,
 * which frees the entry. Freeing moves later entries down, so an index held across a free may name
 * another result afterwards. The Find functions turn a window back into current indexes.
 */
#include "transfer/store/result_slots.h"

#include <new>
#include <utility>

#include "common/bounded_text.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {

SlotPool<AutoResultSlot, kAutoSlotCount> AutoSlots;
SlotPool<TdrResultSlot, kTdrSlotCount> TdrSlots;
SlotPool<SingleResultSlot, kSingleSlotCount> SingleSlots;
SlotPool<BridgeResultSlot, kBridgeSlotCount> BridgeSlots;

int ActiveAutoSlot = -1, NewAutoSlot = -1;
int ActiveTdrSlot = -1, NewTdrSlot = -1;
int ActiveSingleSlot = -1, NewSingleSlot = -1;
int ActiveBridgeSlot = -1, NewBridgeSlot = -1;
int ActiveGraphRequest = -1;
int ActiveSweepGraph = -1;
int ActiveGroupGraph = -1;
int ActiveBreakGraph = -1;
uint32_t AutoResultsOpen = 0, TdrResultsOpen = 0, SingleResultsOpen = 0, BridgeResultsOpen = 0;

namespace {

// One pool with its indexes and its open flag, so that the four pools share
// their reserve, undo and free logic.
template <typename Slot, int N>
struct PoolState {
  using SlotType = Slot;
  // References to the globals: a PoolState is passed by value, yet writes through it change the
  // real pool, indexes and flag.
  SlotPool<Slot, N>& pool;
  int& active;
  int& reserved;
  uint32_t& open;
  ErrorCode fullError;
};

PoolState<AutoResultSlot, kAutoSlotCount> AutoPool() {
  return {AutoSlots, ActiveAutoSlot, NewAutoSlot, AutoResultsOpen, kErrorTooManyAuto};
}
PoolState<TdrResultSlot, kTdrSlotCount> TdrPool() {
  return {TdrSlots, ActiveTdrSlot, NewTdrSlot, TdrResultsOpen, kErrorTooManyTdr};
}
PoolState<SingleResultSlot, kSingleSlotCount> SinglePool() {
  return {SingleSlots, ActiveSingleSlot, NewSingleSlot, SingleResultsOpen, kErrorTooManySingle};
}
PoolState<BridgeResultSlot, kBridgeSlotCount> BridgePool() {
  return {BridgeSlots, ActiveBridgeSlot, NewBridgeSlot, BridgeResultsOpen, kErrorTooManyBridge};
}

template <typename P>
bool HasFree(const P& p) {
  // Count stops at the first empty entry, so this test holds only while the used entries have no
  // gap between them.
  return p.pool.Count() < p.pool.kSize;
}

template <typename P>
bool Alloc(P p) {
  // The count doubles as the index of the first free entry: with entries 0 to 2 in use it is 3,
  // and the new slot goes there.
  int index = p.pool.Count();
  if (index >= p.pool.kSize) {
    // Both failure paths drop the reservation index, so an undo after a failed Alloc finds nothing
    // to free.
    p.reserved = -1;
    return false;
  }
  using Slot = typename P::SlotType;
  // Value-initialised: every field, pointer and flag of a new slot is zero.
  Slot* slot = new (std::nothrow) Slot();
  // With std::nothrow a failed allocation of the slot arrives here as null instead of as an
  // exception.
  if (!slot) {
    p.reserved = -1;
    return false;
  }
  p.pool.Entries[index].reset(slot);
  p.reserved = index;
  return true;
}

template <typename P>
bool TryAlloc(P p) {
  // Fullness is tested and reported first, so a failure of Alloc below can only mean that memory
  // ran out.
  if (!HasFree(p)) {
    ShellReportError(p.fullError);
    return false;
  }
  if (!Alloc(p)) {
    ShellReportError(kErrorNoMemory);
    return false;
  }
  return true;
}

// Frees entry index and moves the later entries one place down; the
// reservation index follows the entry it names.
template <typename P>
void RemoveEntry(P p, int index) {
  // The index must name an entry of the array, as nothing is checked here; the callers look it up
  // with At first.
  auto& entries = p.pool.Entries;
  entries[index].reset();
  // Closes the gap that Count and Alloc rely on. Freeing entry 1 of 4 moves 2 to 1 and 3 to 2, and
  // the move leaves entry 3 null. Only the owning pointers move, so pointers to the surviving
  // slots stay valid while their indexes change.
  for (int i = index; i + 1 < p.pool.kSize; ++i) entries[i] = std::move(entries[i + 1]);
  if (p.reserved == index) {
    p.reserved = -1;
  } else if (p.reserved > index) {
    --p.reserved;
  }
}

// The end of freeing a slot that a window showed.
template <typename P>
void FinishFree(P p, int index) {
  RemoveEntry(p, index);
  // The entries are packed again at this point, so an empty first entry means that the whole pool
  // is empty.
  if (!p.pool.Entries[0]) {
    p.open = 0;
    ShellUpdateCommands();
  }
  // No entry is active after this, even when a different one was freed. A Find call or an opener
  // has to choose the next one.
  p.active = -1;
}

// Undo: only a pending reservation whose slot has no window yet.
template <typename P, typename HasWindow>
void FreeNew(P p, HasWindow hasWindow) {
  // At returns null for -1, so an undo without a pending reservation ends here without effect.
  auto* slot = p.pool.At(p.reserved);
  if (!slot) {
    p.reserved = -1;
    return;
  }
  // A slot with a window is an open result, so both the slot and its reservation index are left as
  // they are.
  if (hasWindow(*slot)) return;
  // The index is copied because RemoveEntry sets p.reserved to -1 through the reference, and the
  // comparisons with the active index below still need the old value.
  int index = p.reserved;
  RemoveEntry(p, index);
  if (p.active == index) {
    p.active = -1;
  } else if (p.active > index) {
    // Unlike FinishFree, an undo keeps another result active and follows its move: with active 4
    // and entry 2 removed, the same result is now entry 3.
    --p.active;
  }
}

// The reference points into a slot, which must still exist when Close returns, because the field
// is cleared afterwards. A null window is skipped, so repeated calls close a window once.
void CloseWindow(ResultWindow*& window) {
  ResultWindow* w = window;
  if (!w) return;
  w->Close();
  window = nullptr;
}

bool IsSweepCode(uint8_t code) { return SingleWindowKindOf(code) == SingleWindowKind::Sweep; }

// The test code selects which graph set is closed and which active graph index is reset; the
// indexes of the other kinds keep their values.
void CloseSingleGraphs(SingleResultSlot& slot) {
  switch (SingleWindowKindOf(slot.SingleTestCode)) {
    case SingleWindowKind::Sweep:
      CloseWindow(slot.SweepGraph.Window);
      ActiveSweepGraph = -1;
      break;
    case SingleWindowKind::Group:
      for (auto& g : slot.GroupGraphs) CloseWindow(g.Window);
      ActiveGroupGraph = -1;
      break;
    case SingleWindowKind::Break:
      for (auto& g : slot.BreakGraphs) CloseWindow(g.Window);
      ActiveBreakGraph = -1;
      break;
    default:
      break;
  }
}

}  // namespace

AutoResultSlot* ActiveAuto() { return AutoSlots.At(ActiveAutoSlot); }
TdrResultSlot* ActiveTdr() { return TdrSlots.At(ActiveTdrSlot); }
SingleResultSlot* ActiveSingle() { return SingleSlots.At(ActiveSingleSlot); }
BridgeResultSlot* ActiveBridge() { return BridgeSlots.At(ActiveBridgeSlot); }

void ClearSlots() {
  for (auto& e : AutoSlots.Entries) e.reset();
  for (auto& e : TdrSlots.Entries) e.reset();
  for (auto& e : SingleSlots.Entries) e.reset();
  for (auto& e : BridgeSlots.Entries) e.reset();
  ActiveAutoSlot = NewAutoSlot = ActiveTdrSlot = NewTdrSlot = -1;
  ActiveSingleSlot = NewSingleSlot = ActiveBridgeSlot = NewBridgeSlot = -1;
  ActiveGraphRequest = ActiveSweepGraph = ActiveGroupGraph = ActiveBreakGraph = -1;
  AutoResultsOpen = TdrResultsOpen = SingleResultsOpen = BridgeResultsOpen = 0;
}

// Automatic pool.

bool AutoHasFreeSlot() { return HasFree(AutoPool()); }

// The silent variant: a failure is told only by the return value and by NewAutoSlot being -1. A
// success also drops the graph selection.
bool AllocAutoSlot() {
  if (!Alloc(AutoPool())) return false;
  ActiveGraphRequest = -1;
  return true;
}

bool TryAllocAutoSlot() {
  if (!TryAlloc(AutoPool())) return false;
  ActiveGraphRequest = -1;
  return true;
}

void FreeNewAutoSlot() {
  FreeNew(AutoPool(), [](const AutoResultSlot& s) { return s.Window != nullptr; });
}

// The graph selection is dropped even when index names no slot.
void CloseAutoGraphWindows(int index) {
  if (AutoResultSlot* slot = AutoSlots.At(index)) {
    for (auto& request : slot->GraphRequests) CloseWindow(request.Window);
  }
  ActiveGraphRequest = -1;
}

void FreeAutoSlot(int index, bool closeGraphs) {
  if (!AutoSlots.At(index)) return;
  // The graph windows are reached through the slot, so they have to be closed before it is freed.
  // Without closeGraphs they are left to the caller.
  if (closeGraphs) CloseAutoGraphWindows(index);
  ActiveGraphRequest = -1;
  FinishFree(AutoPool(), index);
}

void DiscardLastAutoSlot() {
  CurrentRecord[rec::kKind] = 0;
  // This is -1 for an empty pool, in which case only the record's kind is cleared. Removing the
  // last entry moves no other one.
  int last = AutoSlots.Count() - 1;
  if (last >= 0) FreeAutoSlot(last, false);
}

void FindAutoSlotByWindow(const ResultWindow* window) {
  // A slot without a window holds null, so a null argument would otherwise match it. When no slot
  // matches, the indexes keep their values.
  if (!window) return;
  for (int i = 0; i < AutoSlots.Count(); ++i) {
    if (AutoSlots.At(i)->Window == window) {
      ActiveAutoSlot = i;
      ActiveGraphRequest = -1;
      return;
    }
  }
}

void FindAutoGraphByWindow(const ResultWindow* window) {
  if (!window) return;
  for (int i = 0; i < AutoSlots.Count(); ++i) {
    // No null check is needed, because each i below Count names a used entry.
    const auto& requests = AutoSlots.At(i)->GraphRequests;
    for (int k = 0; k < kGraphRequestsPerSlot; ++k) {
      if (requests[k].Window == window) {
        ActiveAutoSlot = i;
        ActiveGraphRequest = k;
        return;
      }
    }
  }
}

// TDR pool: the result window is the graph, so there are no graph windows.

bool TdrHasFreeSlot() { return HasFree(TdrPool()); }
bool AllocTdrSlot() { return Alloc(TdrPool()); }
bool TryAllocTdrSlot() { return TryAlloc(TdrPool()); }

void FreeNewTdrSlot() {
  FreeNew(TdrPool(), [](const TdrResultSlot& s) { return s.ResultWindow != nullptr; });
}

void FreeTdrSlot(int index) {
  if (TdrSlots.At(index)) FinishFree(TdrPool(), index);
}

void FindTdrSlotByWindow(const ResultWindow* window) {
  if (!window) return;
  for (int i = 0; i < TdrSlots.Count(); ++i) {
    if (TdrSlots.At(i)->ResultWindow == window) {
      ActiveTdrSlot = i;
      return;
    }
  }
}

// Single pool.

bool SingleHasFreeSlot() { return HasFree(SinglePool()); }
bool AllocSingleSlot() { return Alloc(SinglePool()); }
bool TryAllocSingleSlot() { return TryAlloc(SinglePool()); }

void FreeNewSingleSlot() {
  FreeNew(SinglePool(), [](const SingleResultSlot& s) { return SingleResultWindow(s) != nullptr; });
}

void FreeSingleSlot(int index) {
  SingleResultSlot* slot = SingleSlots.At(index);
  if (!slot) return;
  // Runs while the slot still exists, since the graph windows and the test code that selects them
  // are read from it.
  CloseSingleGraphs(*slot);
  FinishFree(SinglePool(), index);
}

void FindSingleSlotByWindow(const ResultWindow* window) {
  if (!window) return;
  for (int i = 0; i < SingleSlots.Count(); ++i) {
    const SingleResultSlot& slot = *SingleSlots.At(i);
    if (SingleResultWindow(slot) != window) continue;
    ActiveSingleSlot = i;
    // Choosing a result window drops the graph selection of that result's kind only.
    switch (SingleWindowKindOf(slot.SingleTestCode)) {
      case SingleWindowKind::Sweep: ActiveSweepGraph = -1; break;
      case SingleWindowKind::Group: ActiveGroupGraph = -1; break;
      case SingleWindowKind::Break: ActiveBreakGraph = -1; break;
      default: break;
    }
    return;
  }
}

void FindSingleGraphByWindow(const ResultWindow* window) {
  if (!window) return;
  for (int i = 0; i < SingleSlots.Count(); ++i) {
    const SingleResultSlot& slot = *SingleSlots.At(i);
    // All three graph sets are searched whatever the slot's test code is. A slot has one sweep
    // graph, so a match there always gives index 0.
    if (slot.SweepGraph.Window == window) {
      ActiveSingleSlot = i;
      ActiveSweepGraph = 0;
      return;
    }
    for (int k = 0; k < kGroupGraphs; ++k) {
      if (slot.GroupGraphs[k].Window == window) {
        ActiveSingleSlot = i;
        ActiveGroupGraph = k;
        return;
      }
    }
    for (int k = 0; k < kBreakGraphs; ++k) {
      if (slot.BreakGraphs[k].Window == window) {
        ActiveSingleSlot = i;
        ActiveBreakGraph = k;
        return;
      }
    }
  }
}

void CloseSweepGraphWindow(int index) {
  // The window is closed only for a sweep test code, while the selection below is reset in every
  // case.
  if (SingleResultSlot* slot = SingleSlots.At(index); slot && IsSweepCode(slot->SingleTestCode)) {
    CloseWindow(slot->SweepGraph.Window);
  }
  ActiveSweepGraph = -1;
}

void CloseGroupGraphWindows(int index) {
  if (SingleResultSlot* slot = SingleSlots.At(index)) {
    for (auto& g : slot->GroupGraphs) CloseWindow(g.Window);
  }
  ActiveGroupGraph = -1;
}

void CloseBreakGraphWindows(int index) {
  if (SingleResultSlot* slot = SingleSlots.At(index)) {
    for (auto& g : slot->BreakGraphs) CloseWindow(g.Window);
  }
  ActiveBreakGraph = -1;
}

// Bridge and DMM pool.

bool BridgeHasFreeSlot() { return HasFree(BridgePool()); }
bool AllocBridgeSlot() { return Alloc(BridgePool()); }
bool TryAllocBridgeSlot() { return TryAlloc(BridgePool()); }

void FreeNewBridgeSlot() {
  FreeNew(BridgePool(), [](const BridgeResultSlot& s) { return s.ResultWindow != nullptr; });
}

void FreeBridgeSlot(int index) {
  if (BridgeSlots.At(index)) FinishFree(BridgePool(), index);
}

void FindBridgeSlotByWindow(const ResultWindow* window) {
  if (!window) return;
  for (int i = 0; i < BridgeSlots.Count(); ++i) {
    if (BridgeSlots.At(i)->ResultWindow == window) {
      ActiveBridgeSlot = i;
      return;
    }
  }
}

void FreeAllSlots() {
  // Loops over the fixed size and not over Count: once entry 0 is reset, Count is 0 and the
  // remaining graph windows would never be closed.
  for (int i = 0; i < kAutoSlotCount; ++i) {
    if (AutoSlots.At(i)) CloseAutoGraphWindows(i);
    AutoSlots.Entries[i].reset();
  }
  for (int i = 0; i < kSingleSlotCount; ++i) {
    if (SingleResultSlot* slot = SingleSlots.At(i)) CloseSingleGraphs(*slot);
    SingleSlots.Entries[i].reset();
  }
  for (auto& e : TdrSlots.Entries) e.reset();
  for (auto& e : BridgeSlots.Entries) e.reset();
  ActiveAutoSlot = NewAutoSlot = ActiveTdrSlot = NewTdrSlot = -1;
  ActiveSingleSlot = NewSingleSlot = ActiveBridgeSlot = NewBridgeSlot = -1;
}

namespace {

enum class FamilyPool { None, Auto, Single, Bridge, Tdr };

// Old and current families share a pool, and DMM results share one with bridge results. A value
// outside the cases ends in None.
FamilyPool PoolOfFamily(ResultFamily family) {
  switch (family) {
    case ResultFamily::Auto:
    case ResultFamily::OldAuto: return FamilyPool::Auto;
    case ResultFamily::Single:
    case ResultFamily::OldSingle: return FamilyPool::Single;
    case ResultFamily::Dmm:
    case ResultFamily::Bridge:
    case ResultFamily::OldBridgeDmm: return FamilyPool::Bridge;
    case ResultFamily::Tdr: return FamilyPool::Tdr;
  }
  return FamilyPool::None;
}

}  // namespace

bool TryAllocSlotForFamily() {
  // Reserve, commit and undo each read the family anew, so it must not change between them. If it
  // went from single to TDR after the reservation, the commit would clear NewTdrSlot and leave
  // NewSingleSlot pending.
  switch (PoolOfFamily(FamilyOf(CurrentRecord))) {
    case FamilyPool::Auto: return TryAllocAutoSlot();
    case FamilyPool::Single: return TryAllocSingleSlot();
    case FamilyPool::Bridge: return TryAllocBridgeSlot();
    case FamilyPool::Tdr: return TryAllocTdrSlot();
    case FamilyPool::None: break;
  }
  return false;
}

void CommitNewSlotForFamily() {
  switch (PoolOfFamily(FamilyOf(CurrentRecord))) {
    // Only the index is forgotten and the slot stays in its pool, so a later undo finds -1 and
    // cannot free it.
    case FamilyPool::Auto: NewAutoSlot = -1; break;
    case FamilyPool::Single: NewSingleSlot = -1; break;
    case FamilyPool::Bridge: NewBridgeSlot = -1; break;
    case FamilyPool::Tdr: NewTdrSlot = -1; break;
    case FamilyPool::None: break;
  }
}

void FreeNewSlotForFamily() {
  switch (PoolOfFamily(FamilyOf(CurrentRecord))) {
    case FamilyPool::Auto: FreeNewAutoSlot(); break;
    case FamilyPool::Single: FreeNewSingleSlot(); break;
    case FamilyPool::Bridge: FreeNewBridgeSlot(); break;
    case FamilyPool::Tdr: FreeNewTdrSlot(); break;
    case FamilyPool::None: break;
  }
}

int SlotPoolSize(SlotPoolKind pool) {
  switch (pool) {
    case SlotPoolKind::Auto: return kAutoSlotCount;
    case SlotPoolKind::Single: return kSingleSlotCount;
    case SlotPoolKind::Bridge: return kBridgeSlotCount;
    case SlotPoolKind::Tdr: return kTdrSlotCount;
  }
  return 0;
}

int FreeSlotCount(SlotPoolKind pool) {
  switch (pool) {
    case SlotPoolKind::Auto: return kAutoSlotCount - AutoSlots.Count();
    case SlotPoolKind::Single: return kSingleSlotCount - SingleSlots.Count();
    case SlotPoolKind::Bridge: return kBridgeSlotCount - BridgeSlots.Count();
    case SlotPoolKind::Tdr: return kTdrSlotCount - TdrSlots.Count();
  }
  return 0;
}

void FormatFreeCount(SlotPoolKind pool, char* text, size_t size) {
  // With 3 of the 20 bridge entries in use the text is "17 / 20".
  common::FormatText(text, size, "%d / %d", FreeSlotCount(pool), SlotPoolSize(pool));
}

}  // namespace transfer
