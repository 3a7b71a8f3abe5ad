// The program-wide state of vkt_transfer's shell: the command line, the
// start-up and shutdown flags, which kind of graph window is active, the
// shown state of the result windows and the output mode of a report. The
// commands are enabled from these (command_rules.h); the views, the report
// and the protocol set the ones they own.
#pragma once

#include <cstdint>

#include "common/settings_values.h"

namespace transfer {

// The command line while it is parsed, then the result file it names (empty
// when none); also the name of a dropped file until it is opened.
extern char CommandLineFile[common::kPathSize];
// -d: the Debug menu is shown. -f: the ADSL views show the full tone range.
extern uint32_t DebugSwitch;
extern uint32_t FullToneRangeSwitch;
// 1 from the moment the shutdown frees the result slots; result windows
// ignore their events while it is 1.
extern uint32_t ExitingFlag;
// 1 when the desktop has a default printer.
extern uint32_t PrinterPresent;

// Which kind of graph window is active; each graph window sets its own flag
// and clears the others when it is activated, a result window clears all.
struct GraphWindowFlags {
  uint32_t AutoGraphActive;
  uint32_t TdrGraphActive;
  uint32_t SweepGraphActive;
  uint32_t BreakGraphActive;
  uint32_t GroupGraphActive;
};
extern GraphWindowFlags GraphWindowActiveFlags;
enum class GraphWindowKind { None, Auto, Tdr, Sweep, Break, Group };
// Sets the flag of kind and clears the other four (None clears all five).
void SetActiveGraphWindow(GraphWindowKind kind);
inline bool TdrGraphActive() { return GraphWindowActiveFlags.TdrGraphActive == 1; }

// 1 while the active TDR window holds compared traces or its comparison
// dialog is working on it.
extern uint32_t TdrSpecialPending;
inline bool TdrComparisonPending() { return TdrGraphActive() && TdrSpecialPending == 1; }

// The last answers of AnyResultWindowShown and AnyChildWindowShown.
extern uint32_t ResultWindowShown;
extern uint32_t ChildWindowShown;

// What the report engine writes: the printer or a file of one format.
enum OutputModeCode : uint16_t {
  kOutputPrinter = 0,
  kOutputTxt = 1,
  kOutputRtf = 2,
  kOutputCsv = 3,
  kOutputPdf = 4,
};
extern uint16_t OutputMode;
// 1 when the options dialog was shown for the current output.
extern uint32_t OptionsDialogShown;
// 1 while a report is written or a graph window prints itself: an error box
// then leaves the busy state and the curtain to the command's end, and a
// second print or export does not start.
extern uint32_t ReportRunning;

// Every global above back to its start value.
void InitShellState();

}  // namespace transfer
