/*
 * Fills two tables of callables and runs none of them. Services receives what the shell calls in
 * the protocol and its dialogs; ProtocolHooks receives what the protocol calls back in the shell.
 * A get crosses both: SendIdentifyForGet is reached through Services, and RequestChosenResult
 * through ProtocolHooks.
 */
#include "transfer/forms/protocol_connection.h"

#include "transfer/forms/dir_forms.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/mbox_form.h"
#include "transfer/forms/operations.h"
#include "transfer/forms/startup_forms.h"
#include "transfer/forms/waiting_banners.h"
#include "transfer/protocol/transfer_protocol.h"
#include "transfer/shell/neighbour_services.h"

namespace transfer {

void ConnectTransferProtocol() {
  Services.ProcessReply = ProcessReply;
  Services.ContinueTransfer = ContinueTransfer;
  Services.SendIdentifyForGet = SendIdentifyForGet;
  Services.SendIdentifyForPut = SendIdentifyForPut;
  Services.RequestDirectory = RequestDirectory;
  Services.CheckLoadedVersion = CheckLoadedVersion;
  // DirTypeForm is looked up at each call, so the entry does nothing while that form does not
  // exist.
  Services.FillResultTypeChoices = [] {
    if (DirTypeForm) DirTypeForm->FillResultTypeChoices();
  };
  Services.ShowResultTypeDialog = ShowResultTypeDialog;
  Services.TakeResultTypeChoice = [] {
    if (DirTypeForm) DirTypeForm->TakeResultTypeChoice();
  };

  ProtocolHooks.ShowCheckForm = ShowCheckForm;
  ProtocolHooks.HideCheckForm = HideCheckForm;
  ProtocolHooks.ShowWaitFormTimed = ShowWaitFormTimed;
  ProtocolHooks.StopWaitTimeout = StopWaitTimeout;
  // MainForm is read at the call and not tested for null: the main window must exist by then.
  ProtocolHooks.DisableCommands = [] { MainForm->DisableCommands(); };
  ProtocolHooks.AskOverwriteEntry = AskOverwriteEntry;
  ProtocolHooks.AskAreYouSure = AskAreYouSure;
  ProtocolHooks.ReportSavedToInstrument = ReportSavedToInstrument;
  ProtocolHooks.RequestChosenResult = RequestChosenResult;
  ProtocolHooks.RequestPutResult = RequestPutResult;
  ProtocolHooks.RunDirectoryWindow = RunDirectoryWindow;
}

}  // namespace transfer
