// The fillers of the ADSL2+ views: they copy the slot's ready texts into
// the result window's list, verdict and summary, and into the system and
// cable parameter dialogs, colour failed values red and decide which rows
// exist; the opener creates the result window, and the show functions run
// the dialogs. The report uses the same fillers.
#pragma once

#include "transfer/decode/adsl2_result.h"
#include "transfer/views/auto/res_adsl2_form.h"

namespace transfer {

class TSysAdsl2Form;
class TCabAdsl2Form;

// The rows of the page of the page word, the verdict and the summary.
void FillAdsl2ResultList(TResAdsl2Form& form, const Adsl2ResultArea& a);
void ShowAdsl2Verdict(TResAdsl2Form& form, const Adsl2ResultArea& a);
void FillAdsl2Summary(TResAdsl2Form& form, const Adsl2ResultArea& a);

// One row of the tone page for tone index k: both directions, downstream
// or upstream only, or the loss alone.
void AddAdsl2ToneRow(gui::ListView& list, const Adsl2ResultArea& a, int k);
void AddAdsl2DownstreamRow(gui::ListView& list, const Adsl2ResultArea& a, int k);
void AddAdsl2UpstreamRow(gui::ListView& list, const Adsl2ResultArea& a, int k);
void AddAdsl2LossRow(gui::ListView& list, const Adsl2ResultArea& a, int k);

// The dialogs, from the current ADSL2+ slot.
void FillSysAdsl2Form(TSysAdsl2Form& form);
void FillCabAdsl2Form(TCabAdsl2Form& form);
void ShowSysAdsl2Form();
void ShowCabAdsl2Form();

// Creates the window of the current slot and shows its page (error 24 and
// the slot freed when it cannot be created).
bool OpenAdsl2ResultForm();

// Registers the ADSL2+ decoder with the dispatcher (with the full tone
// range switch of the command line) and creates the dialogs the windows
// share; part of the program's initialisation.
void InitAdsl2Views();

}  // namespace transfer
