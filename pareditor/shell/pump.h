// The main window's 100-ms pump: each tick runs, in this order, the reply
// handler, the opening of a set that is ready, and the follow-ups of the
// identify replies of a get and of a save. The pump's timer is off while a
// follow-up runs, so the nested modal runs inside it do not re-enter it.
//
// The steps that belong to the parameter memory protocol, the slot list,
// the chooser and the editor window are actions their owners connect;
// an unset action does nothing (an unset check answers false).
#pragma once

namespace pareditor {

struct PumpActions {
  void (*SetTimerEnabled)(bool enabled);
  // A received reply, from ReceiveBuffer.
  void (*HandleInstrumentReply)();
  // All slots were read: the list of a get or of a save.
  void (*OpenSlotList)();
  // A parameter file was read: the chooser's entry of SetType and the page
  // prepared before the file's blocks go into the working copy, and the
  // page shown with them afterwards. False when the editor has no page to
  // open the set on: the file is refused.
  bool (*PrepareFilePage)();
  void (*ShowFilePage)();
  // The parameter editor command (no sender).
  void (*ParametereditorClick)();
  bool (*CheckInstrumentVersion)(bool forGet);
  void (*ChooseTypeAndRead)();
  void (*SaveToInstrument)();
};
extern PumpActions Pump;

// One tick of the pump.
void NullProcTimerTimer();
// The tick run at once for a reply the link has just taken (ReplyReady),
// between two ticks; nothing while a follow-up runs, whose nested modal
// runs must not re-enter the pump.
void PumpReplyNow();

void ResetPumpActions();

}  // namespace pareditor
