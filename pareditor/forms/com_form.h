// The port dialog "Setup communication", and the port manager's window
// side: the link driver's 100-ms tick and the posting of its events to the
// main window.
#pragma once

#include "gui/gui.h"
#include "link/com_dlc.h"

namespace pareditor {

class TComForm : public gui::Form {
 public:
  TComForm();
  ~TComForm() override;

  gui::RadioGroup RadioGroup{this};
  gui::Button OkButton{this};
  gui::Button CancelButton{this};
  // Serves the serial channels; off until ComInit.
  gui::Timer LinkTimer{100, false};
  // Looks at the serial channels between two ticks while a transfer waits
  // for a reply, so that the reply is handled as soon as it is in.
  gui::Timer LinkPollTimer{10, false};

  bool UsbBoxChosen() const { return RadioGroup.ItemIndex() == 4; }
  // Posts the driver's events to the main window, from any thread.
  vkt_link::ComDlcNotifier& Notifier();
  // The driver with this form's notifier, and its tick started.
  void ComInit();

 private:
  void FormShow();
  // The looks between ticks on while a transfer waits for the instrument.
  void WatchForReply();
  struct PostingNotifier;
  PostingNotifier* notifier_;
};

// Setup communication: the dialog until a port opens, Cancel, or none.
void ComSetupDialog();

}  // namespace pareditor
