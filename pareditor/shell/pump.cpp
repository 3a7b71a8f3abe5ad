/*
 * Turns the flags raised by replies and finished reads into calls of the connected steps. A tick
 * handles the reply first, so a flag its handler raises is served in the same tick, then opens a
 * ready set, then runs the identify follow-ups. These steps run inside FollowUp, which stops the
 * timer and holds followUpRunning so that PumpReplyNow stays out.
 */
#include "pareditor/shell/pump.h"

#include "pareditor/shell/error_messages.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/port_manager.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_hooks.h"

namespace pareditor {

PumpActions Pump{};

namespace {

bool followUpRunning = false;

void Run(void (*action)()) {
  if (action) action();
}

// A follow-up with the pump's timer off.
template <class Step>
void FollowUp(Step step) {
  if (Pump.SetTimerEnabled) Pump.SetTimerEnabled(false);
  // The old value is restored rather than false, so a nested follow-up does not unlock
  // PumpReplyNow for the outer one.
  const bool outer = followUpRunning;
  followUpRunning = true;
  step();
  followUpRunning = outer;
  if (Pump.SetTimerEnabled) Pump.SetTimerEnabled(true);
}

bool VersionAccepted(bool forGet) { return Pump.CheckInstrumentVersion && Pump.CheckInstrumentVersion(forGet); }

// An unset PrepareFilePage counts as prepared; only an answer of false refuses the file.
void OpenReadySet() {
  if (ReplyState == kAllSlotsRead) {
    ReplyState = 0;
    Run(Pump.OpenSlotList);
  } else if (Pump.PrepareFilePage && !Pump.PrepareFilePage()) {
    ReportError(kErrorParamFileSize);
  } else {
    CopyRecordToWorkingCopy(SetRecordBuffer, SetType);
    Run(Pump.ShowFilePage);
    AutoMode = 1;
    Run(Pump.ParametereditorClick);
  }
  EditorModified = 0;
}

}  // namespace

void NullProcTimerTimer() {
  if (ReplyReady == 1) {
    FollowUp([] {
      Run(Pump.HandleInstrumentReply);
      ReplyReady = 0;
    });
  }
  // A frame that came while the last one was handled is taken now.
  ComPumpReply();
  if (DataReady == 1) {
    FollowUp([] {
      // Cleared before the step runs, so a DataReady raised inside it is kept for the next tick.
      DataReady = 0;
      OpenReadySet();
    });
  }
  if (IdentifyForGetDone == 1) {
    FollowUp([] {
      IdentifyForGetDone = 0;
      if (VersionAccepted(true)) Run(Pump.ChooseTypeAndRead);
    });
  }
  if (IdentifyForPutDone == 1) {
    FollowUp([] {
      IdentifyForPutDone = 0;
      if (VersionAccepted(false)) Run(Pump.SaveToInstrument);
    });
  }
}

void PumpReplyNow() {
  if (ReplyReady == 1 && !followUpRunning) NullProcTimerTimer();
}

void ResetPumpActions() {
  Pump = PumpActions{};
  followUpRunning = false;
}

}  // namespace pareditor
