// The clean state of vkt_transfer in which a benchmark opens results: the
// shell, the record, no slots, no hooks and no decoders.
#pragma once

#include "common/common_init.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"

inline void StartResultProgram() {
  using namespace transfer;
  common::InitCommon();
  InitShellState();
  InitResultRecord();
  ClearSlots();
  ResetShellHooks();
  ResetResultDispatch();
}
