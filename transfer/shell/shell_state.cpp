/*
 * Defines the shell's shared variables and the two functions that set them as a group.
 * InitShellState gives every one its start value, and SetActiveGraphWindow rewrites the graph
 * flags together, so that after a call at most one of them is 1.
 */
#include "transfer/shell/shell_state.h"

namespace transfer {

char CommandLineFile[common::kPathSize];
uint32_t DebugSwitch;
uint32_t FullToneRangeSwitch;
uint32_t ExitingFlag;
uint32_t PrinterPresent;
GraphWindowFlags GraphWindowActiveFlags;
uint32_t TdrSpecialPending;
uint32_t ResultWindowShown;
uint32_t ChildWindowShown;
uint16_t OutputMode;
uint32_t OptionsDialogShown;
uint32_t ReportRunning;

void SetActiveGraphWindow(GraphWindowKind kind) {
  // Clearing all flags first removes the previous window's flag, which is why None needs no
  // further step.
  GraphWindowActiveFlags = GraphWindowFlags{};
  switch (kind) {
    case GraphWindowKind::None: break;
    case GraphWindowKind::Auto: GraphWindowActiveFlags.AutoGraphActive = 1; break;
    case GraphWindowKind::Tdr: GraphWindowActiveFlags.TdrGraphActive = 1; break;
    case GraphWindowKind::Sweep: GraphWindowActiveFlags.SweepGraphActive = 1; break;
    case GraphWindowKind::Break: GraphWindowActiveFlags.BreakGraphActive = 1; break;
    case GraphWindowKind::Group: GraphWindowActiveFlags.GroupGraphActive = 1; break;
  }
}

void InitShellState() {
  // A zero in the first byte is enough to make the name an empty string.
  CommandLineFile[0] = '\0';
  DebugSwitch = 0;
  FullToneRangeSwitch = 0;
  ExitingFlag = 0;
  PrinterPresent = 0;
  GraphWindowActiveFlags = GraphWindowFlags{};
  TdrSpecialPending = 0;
  ResultWindowShown = 0;
  ChildWindowShown = 0;
  OutputMode = kOutputPrinter;
  OptionsDialogShown = 0;
  ReportRunning = 0;
}

}  // namespace transfer
