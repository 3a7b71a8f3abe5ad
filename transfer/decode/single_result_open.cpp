/*
 * Opens the window for a decoded single test and ties it to the slot. Views register one factory
 * per window kind; OpenSingleResultForm picks the factory by test code, lets it create the window,
 * stores the window in the slot, then shows and fills it. It works on the active single slot,
 * whose values and texts must already be decoded. When no window comes back, the slot is freed and
 * the error reported here.
 */
#include "transfer/decode/single_result_open.h"

#include "common/lang_text.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {
namespace {

using common::MultiLangText;

const MultiLangText kReceiving{"Receiving"};
const MultiLangText kTenFrequency{"10 frequency receiving"};
const MultiLangText kInsertionLoss{"Insertion loss"};
const MultiLangText kBalance{"Longitudinal balance"};
const MultiLangText kReturnLoss{"Return loss"};
const MultiLangText kImpedance{"Impedance"};
const MultiLangText kNoiseLevel{"Noise level"};
const MultiLangText kImpulseNoise{"Impulse noise"};
const MultiLangText kNearEndXtalk{"Near-end xtalk"};
const MultiLangText kSpectrum{"Spectrum analyzer"};
const MultiLangText kLoadCoil{"Load coil detection"};
const MultiLangText kNoiseSpectrum{"Noise spectrum"};
const MultiLangText kGroupDelay{"Group delay"};
const MultiLangText kMicroInterruption{"Micro interruption"};

const MultiLangText kModeNormal{" (Mode: Normal)"};
const MultiLangText kModePeak{" (Mode: Peak)"};
const MultiLangText kModeAverage{" (Mode: Average)"};

// The number of values in SingleWindowKind, None included, as the kind is the index into
// Factories. A new kind needs a larger table and a case in WindowOfKind.
constexpr int kKinds = 5;
SingleViewFactory Factories[kKinds] = {};

// Returns the address of the slot's field, so that the caller can store the new window there.
ResultWindow** WindowOfKind(SingleResultSlot& slot, SingleWindowKind kind) {
  switch (kind) {
    case SingleWindowKind::OneFrequency: return &slot.OneFreqWindow;
    case SingleWindowKind::Sweep: return &slot.SweepWindow;
    case SingleWindowKind::Group: return &slot.GroupWindow;
    case SingleWindowKind::Break: return &slot.BreakWindow;
    case SingleWindowKind::None: break;
  }
  return nullptr;
}

const char* ModeText(const SingleResultSlot& slot) {
  // Only the two spectrum codes have a detector mode. Others get the empty text, not null.
  if (slot.SingleTestCode != 24 && slot.SingleTestCode != 26) return common::kEmptyText;
  switch (slot.DetectorMode) {
    case 0: return common::GetLangText(kModeNormal);
    case 1: return common::GetLangText(kModePeak);
    case 2: return common::GetLangText(kModeAverage);
    default: return common::kEmptyText;
  }
}

}  // namespace

void RegisterSingleView(SingleWindowKind kind, SingleViewFactory factory) {
  // A later registration for the same kind replaces the earlier one.
  Factories[static_cast<int>(kind)] = factory;
}

void ResetSingleViews() {
  for (auto& factory : Factories) factory = nullptr;
}

const char* SingleTestName(uint8_t code) {
  // Ordered by test code from 10 on: code 24 is entry 14. Neighbouring codes may share a name, and
  // the order must not change.
  static const MultiLangText* const kNames[] = {
      &kReceiving,    &kTenFrequency, &kInsertionLoss, &kInsertionLoss, &kBalance,
      &kBalance,      &kReturnLoss,   &kReturnLoss,    &kImpedance,     &kImpedance,
      &kNoiseLevel,   &kImpulseNoise, &kNearEndXtalk,  &kNearEndXtalk,  &kSpectrum,
      &kLoadCoil,     &kNoiseSpectrum, &kGroupDelay,   &kMicroInterruption,
  };
  if (code < 10 || code > 28) return nullptr;
  return common::GetLangText(*kNames[code - 10]);
}

void OpenSingleResultForm() {
  SingleResultSlot* slot = ActiveSingle();
  if (!slot) return;
  // Both texts are set before the factory runs, so the new window can already read them from the
  // slot.
  slot->ModeText = ModeText(*slot);
  slot->TestName = SingleTestName(slot->SingleTestCode);
  const SingleWindowKind kind = SingleWindowKindOf(slot->SingleTestCode);
  // Leaves before the factory lookup and keeps the slot; PrepareSingleResult reports this case by
  // returning false.
  if (kind == SingleWindowKind::None) return;
  const SingleViewFactory factory = Factories[static_cast<int>(kind)];
  // A missing factory and a failed creation both end as null and are handled alike.
  SingleResultView* view = factory ? factory(*slot) : nullptr;
  if (!view) {
    // A slot without a window could never be closed by the user and would
    // hold its place in the pool until the program ends.
    FreeSingleSlot(ActiveSingleSlot);
    ShellReportError(kErrorNoMemory);
    return;
  }
  *WindowOfKind(*slot, kind) = view;
  SingleResultsOpen = 1;
  view->ShowSingleResult();
  view->SetHeaderEdits(slot->Header);
  // Filling the remark edit has marked the result changed.
  slot->ModifiedFlag = 0;
  view->CompleteOpening();
}

}  // namespace transfer
