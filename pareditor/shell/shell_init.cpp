/*
 * Resets the globals of the shell module by module, with common/ first. The resets also unset the
 * steps in Editor, List, Shell and Pump, so ConnectParamMemorySteps and the windows' own
 * connections must come after InitEditorShell, or they are lost.
 */
#include "pareditor/shell/shell_init.h"

#include "common/common_init.h"
#include "pareditor/shell/error_messages.h"
#include "pareditor/shell/param_limits.h"
#include "pareditor/shell/param_memory.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/param_set_file.h"
#include "pareditor/shell/port_manager.h"
#include "pareditor/shell/pump.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_hooks.h"
#include "pareditor/shell/slot_list.h"
#include "pareditor/shell/standard_templates.h"

namespace pareditor {

void InitEditorShell() {
  common::InitCommon();
  InitStandardTemplates();
  InitLimitTexts();
  InitErrorMessages();
  InitParamSet();
  InitParamSetFile();
  InitPortManager();
  InitRoadState();
  InitParamMemory();
  InitSlotList();
  ResetShellHooks();
  ResetPumpActions();
}

}  // namespace pareditor
