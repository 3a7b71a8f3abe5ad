#include "transfer/views/bridge_result_opener.h"

#include "transfer/decode/bridge_result.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/res_bridge_form.h"
#include "transfer/views/result_header.h"
#include "transfer/views/slot_text.h"

namespace transfer {

bool PrepareBridgeResult() {
  BridgeResultSlot* slot = ActiveBridge();
  if (!slot) return false;
  DecodeBridgeResult(*slot);
  OpenBridgeResultForm();
  return true;
}

void OpenBridgeResultForm() {
  BridgeResultSlot* slot = ActiveBridge();
  if (!slot) return;
  TResBridgeForm* form = CreateResultForm<TResBridgeForm>();
  if (!form) {
    // A slot without a window could never be closed by the user and would
    // hold its place in the pool until the program ends.
    FreeBridgeSlot(ActiveBridgeSlot);
    ShellReportError(kErrorNoMemory);
    return;
  }
  slot->ResultWindow = form;
  BridgeResultsOpen = 1;
  form->ShowBridgeResult();
  form->Edit1.SetText(SlotText(slot->Header.ObjectText));
  form->Edit2.SetText(SlotText(slot->Header.OperatorText));
  form->Edit3.SetText(SlotText(slot->Header.RemarkText));
  form->Edit4.SetText(SlotText(slot->Header.DateText));
  form->Edit5.SetText(SlotText(slot->Header.TimeText));
  // Filling the remark edit has marked the result changed.
  slot->ModifiedFlag = 0;
  // The new window was activated when it appeared, before its slot knew
  // it; its activation is completed now, so that it is the current result.
  if (form->Active()) form->FormActivate();
}

void InitBridgeViews() { RegisterBridgeDecoder(PrepareBridgeResult); }

}  // namespace transfer
