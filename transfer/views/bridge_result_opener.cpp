#include "transfer/views/bridge_result_opener.h"

#include <cstring>
#include <string>

#include "transfer/decode/bridge_result.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/owned_form.h"
#include "transfer/views/res_bridge_form.h"

namespace transfer {
namespace {

template <size_t N>
std::string HeaderText(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

}  // namespace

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
  TResBridgeForm* form = CreateOwnedForm<TResBridgeForm>();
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
  form->Edit1.SetText(HeaderText(slot->Header.ObjectText));
  form->Edit2.SetText(HeaderText(slot->Header.OperatorText));
  form->Edit3.SetText(HeaderText(slot->Header.RemarkText));
  form->Edit4.SetText(HeaderText(slot->Header.DateText));
  form->Edit5.SetText(HeaderText(slot->Header.TimeText));
  // Filling the remark edit has marked the result changed.
  slot->ModifiedFlag = 0;
  // The new window was activated when it appeared, before its slot knew
  // it; its activation is completed now, so that it is the current result.
  if (form->Active()) form->FormActivate();
}

void InitBridgeViews() { RegisterBridgeDecoder(PrepareBridgeResult); }

}  // namespace transfer
