// What the result pipeline asks of the program's shell: report an error,
// show the busy state, take down the banners and the curtain, refresh the
// commands. The shell connects its own functions at start; until then (and
// in tests that leave a hook empty) the call does nothing.
#pragma once

#include <cstdint>

namespace transfer {

using ErrorCode = uint16_t;

inline constexpr ErrorCode kErrorFileOpen = 8;
inline constexpr ErrorCode kErrorResultFileRead = 11;
inline constexpr ErrorCode kErrorResultFileWrite = 12;
inline constexpr ErrorCode kErrorTooManyAuto = 20;
inline constexpr ErrorCode kErrorTooManyTdr = 21;
inline constexpr ErrorCode kErrorTooManySingle = 22;
inline constexpr ErrorCode kErrorTooManyBridge = 23;
inline constexpr ErrorCode kErrorNoMemory = 24;
inline constexpr ErrorCode kErrorResultNotAvailable = 26;
inline constexpr ErrorCode kErrorNotTdrResult = 27;

inline constexpr int kBusyIdle = 0;
inline constexpr int kBusyWorking = 9;

struct ResultShell {
  void (*ReportError)(ErrorCode code);
  void (*SetBusyState)(int state);
  // The same state shown without letting pending messages run: for a window
  // that is being torn down.
  void (*ShowBusyState)(int state);
  void (*HideWaitForm)();
  void (*HideCurtain)();
  void (*UpdateCommands)();
};

extern ResultShell Shell;

// Empties every hook.
void ResetShellHooks();

void ShellReportError(ErrorCode code);
void ShellSetBusyState(int state);
void ShellShowBusyState(int state);
void ShellHideWaitForm();
void ShellHideCurtain();
void ShellUpdateCommands();

}  // namespace transfer
