/*
 * Connects three result types to the result dispatcher. For each type a decoder prepares the
 * result and, if that succeeds, calls an opener, which hands the shared window code a factory, an
 * edit set and optionally a filler. InitSmallAutoViews has to run before the dispatcher can reach
 * these decoders.
 */
#include "transfer/views/auto/small_auto_openers.h"

#include <exception>

#include "transfer/decode/auto_result_types.h"
#include "transfer/decode/cal_result.h"
#include "transfer/decode/modem_result.h"
#include "transfer/decode/quick_result.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/views/auto/res_cal_form.h"
#include "transfer/views/auto/res_modem_form.h"
#include "transfer/views/auto/res_quick_form.h"

namespace transfer {

namespace {

// A window that cannot be created is null: the opener reports error 24.
template <typename W>
AutoResultView* Create(AutoResultSlot&) {
  try {
    return new W;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The value edits of the quick test; a group without values keeps its
// edits empty.
void FillQuickValueEdits(AutoResultSlot& slot, AutoResultView& view) {
  const auto* a = dynamic_cast<const QuickResultArea*>(slot.TypeArea.get());
  // The pointer form of the cast gives null for an empty slot or another result type, so the edits
  // are then left alone.
  if (!a) return;
  view.SetHeaderEdit(11, a->ImpedanceText);
  view.SetHeaderEdit(12, a->FrequencyText);
  // Only a flag of exactly 1 counts as present; each group is tested by itself, so edits 22 and 23
  // can be filled while 20 and 21 stay empty.
  if (a->NextPresent == 1) {
    view.SetHeaderEdit(20, a->ValueTexts[kNextMaster]);
    view.SetHeaderEdit(21, a->ValueTexts[kNextSlave]);
  }
  if (a->FextPresent == 1) {
    view.SetHeaderEdit(22, a->ValueTexts[kFextMaster]);
    view.SetHeaderEdit(23, a->ValueTexts[kFextSlave]);
  }
}

bool DecodeCalResult() {
  // False goes back to the caller before any window is opened.
  if (!PrepareCalResult()) return false;
  OpenCalResultForm();
  return true;
}

bool DecodeQuickResult() {
  if (!PrepareQuickResult()) return false;
  OpenQuickResultForm();
  return true;
}

bool DecodeModemResult() {
  if (!PrepareModemResult()) return false;
  OpenModemResultForm();
  return true;
}

}  // namespace

void OpenCalResultForm() { OpenAutoResultWindow({Create<TResCalForm>, HeaderEditSet::Calibration, nullptr, nullptr}); }

void OpenQuickResultForm() {
  OpenAutoResultWindow({Create<TResQuickForm>, HeaderEditSet::Quick, nullptr, FillQuickValueEdits});
}

void OpenModemResultForm() {
  OpenAutoResultWindow({Create<TResModemForm>, HeaderEditSet::Standard, nullptr, nullptr});
}

void InitSmallAutoViews() {
  RegisterAutoDecoder(AutoTestType::Calibration, DecodeCalResult);
  RegisterAutoDecoder(AutoTestType::Quick, DecodeQuickResult);
  RegisterAutoDecoder(AutoTestType::Modem, DecodeModemResult);
  // The check keeps a repeated call from replacing the existing dialog.
  if (!SysModemForm) SysModemForm = new TSysModemForm;
}

}  // namespace transfer
