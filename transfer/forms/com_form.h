// The port dialog, and the owner of the port manager's GUI side: the posting
// of the link driver's events to the main window, whose 100-ms tick serves
// the link.
#pragma once

#include "gui/gui.h"
#include "link/com_dlc.h"

namespace transfer {

class TComForm : public gui::Form {
 public:
  TComForm();
  ~TComForm() override;

  gui::RadioGroup RadioGroup{this};
  gui::Button OkButton{this};
  gui::Button CancelButton{this};

  // True when the dialog's chosen item is the USB box.
  bool UsbBoxChosen() const { return RadioGroup.ItemIndex() == 4; }
  // Posts the driver's events to the main window, from any thread.
  vkt_link::ComDlcNotifier& Notifier();

 private:
  void FormShow();
  void FormActivate();
  struct PostingNotifier;
  PostingNotifier* notifier_;
};

// Setup communication: the dialog until a port opens, Cancel, or none.
void ComSetupDialog(TComForm& form);

}  // namespace transfer
