/*
 * Turns a graph code into an open graph window for the current slot, with the type's filler
 * supplying the data. Control runs in a fixed order: close the request's old window, restore the
 * current slot and request index, refill the request, create the window, then show it. The request
 * lives in the slot and is reused, so what the last graph left in it has to be overwritten or
 * reset first.
 */
#include "transfer/views/auto/graph_request_writer.h"

#include "common/lang_text.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/auto/gr_auto_form.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {

namespace {

const common::MultiLangText kObjectLabel{"Object:", "Objekt:", "Объект:"};
const common::MultiLangText kCursorLabel{"Cursor", " ", "Курсор"};
const common::MultiLangText kTonePrefix{"n = "};

int IndexOf(const AutoResultSlot* slot) {
  for (int i = 0; i < AutoSlots.Count(); ++i) {
    if (AutoSlots.At(i) == slot) return i;
  }
  // Not found gives -1, which then becomes the current slot index.
  return -1;
}

}  // namespace

bool WriteGraphRequest(uint32_t graphCode, GraphKindFiller fill) {
  AutoResultSlot* slot = ActiveAuto();
  const int k = ActiveGraphRequest;
  if (!slot || k < 0 || k >= kGraphRequestsPerSlot || !fill) return false;
  GraphRequest& request = slot->GraphRequests[k];
  if (ResultWindow* open = request.Window) {
    // The closing graph clears the request's window and index, and its
    // close may activate another window and so move the current slot.
    open->Close();
    request.Window = nullptr;
    ActiveAutoSlot = IndexOf(slot);
    ActiveGraphRequest = k;
  }

  request.ResultFamily = slot->Record[rec::kFamily];
  request.AutoTestType = slot->Record[rec::kKind];
  const AutoHeaderTexts& h = slot->Header;
  const char* headers[6] = {h.SystemText, h.ProgramText, h.ObjectText, h.OperatorText, h.DateText, h.TimeText};
  for (int i = 0; i < 6; ++i) request.HeaderTexts[i] = headers[i];
  request.ReadoutVisible = 1;
  // Cleared before the filler runs, so a kind without a second curve or limits does not inherit
  // the flags of the graph shown before.
  request.Result1Present = request.Result2Present = 0;
  request.UpperTolerPresent = request.LowerTolerPresent = 0;
  if (!fill(*slot, request, graphCode)) return false;
  // A filler may succeed and still deliver no points; no window is created then, though the old
  // one is already closed.
  if (request.PointCount < 1) return false;

  TGrAutoForm* window = CreateAutoGraphForm ? CreateAutoGraphForm() : nullptr;
  if (!window) {
    ShellReportError(kErrorNoMemory);
    return false;
  }
  request.Window = window;
  ActiveAutoSlot = IndexOf(slot);
  ActiveGraphRequest = k;
  request.ObjectLabel = common::GetLangText(kObjectLabel);
  request.CursorLabel = common::GetLangText(kCursorLabel);
  request.TonePrefix = common::GetLangText(kTonePrefix);
  ViewDisableCommands();
  window->ShowAutoGraph();
  ShellUpdateCommands();
  return true;
}

}  // namespace transfer
