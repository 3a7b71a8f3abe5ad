#include "transfer/views/tdr_result_opener.h"

#include "transfer/decode/result_dispatcher.h"
#include "transfer/decode/tdr_result.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/gr_tdr_form.h"
#include "transfer/views/result_header.h"
#include "transfer/views/result_view_hooks.h"
#include "transfer/views/spec_tdr_form.h"

namespace transfer {
namespace {

void TakeComparisonTrace(const ResultRecord& record) {
  if (!SpecTdrForm) return;
  SpecTdrForm->ReceivedRecord = record;
  SpecTdrForm->CopyOtherTraceToSlots();
}

void RestoreComparisonRecord(int ok) {
  if (SpecTdrForm) SpecTdrForm->RestoreCurrentRecord(ok);
}

}  // namespace

bool PrepareTdrResult() {
  TdrResultSlot* slot = ActiveTdr();
  if (!slot || !DecodeTdrResult(*slot)) return false;
  OpenTdrResultForm();
  return true;
}

void OpenTdrResultForm() {
  TdrResultSlot* slot = ActiveTdr();
  if (!slot) return;
  TGrTdrForm* form = CreateResultForm<TGrTdrForm>();
  if (!form) {
    // A slot without a window could never be closed by the user and would
    // hold its place in the pool until the program ends.
    FreeTdrSlot(ActiveTdrSlot);
    ShellReportError(kErrorNoMemory);
    return;
  }
  slot->ResultWindow = form;
  TdrResultsOpen = 1;
  TdrSpecialPending = 0;
  FillTdrGraphBlock(*slot);
  FillTdrLabels(*slot);
  ViewDisableCommands();
  form->ShowTdrGraph();
  // The new window was activated when it appeared, before its slot knew
  // it; its activation is completed now, so that it is the current result.
  if (form->Active()) form->FormActivate();
  ShellUpdateCommands();
}

void InitTdrViews() {
  RegisterTdrDecoder(PrepareTdrResult);
  TdrComparison.IsWaiting = TdrComparisonPending;
  TdrComparison.TakeTrace = TakeComparisonTrace;
  Services.RestoreCurrentRecord = RestoreComparisonRecord;
  if (!SpecTdrForm) SpecTdrForm = CreateResultForm<TSpecTdrForm>();
}

}  // namespace transfer
