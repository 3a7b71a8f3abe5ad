// The fillers of the ADSL views: they copy the slot's ready texts into the
// result window's list, verdict and summary of the page's line, and into
// the system and cable parameter dialogs, colour failed values red and
// decide which rows exist; the opener creates the result window, and the
// show functions run the dialogs. The report uses the same fillers.
#pragma once

#include "transfer/decode/adsl_result.h"
#include "transfer/views/auto/res_adsl_form.h"

namespace transfer {

class TSysAdslForm;
class TCabAdslForm;

// The rows of the page of the page word, the verdict and the summary.
void FillAdslResultList(TResAdslForm& form, const AdslResultArea& a);
void ShowAdslVerdict(TResAdslForm& form, const AdslResultArea& a);
void FillAdslSummary(TResAdslForm& form, const AdslResultArea& a);

// One row of a tone page of line 0 or 1 for tone index t: both directions,
// downstream or upstream only, or the loss alone; the columns of a
// direction not listed hold one blank.
void AddAdslToneRow(gui::ListView& list, const AdslResultArea& a, int line, int t);
void AddAdslDownstreamRow(gui::ListView& list, const AdslResultArea& a, int line, int t);
void AddAdslUpstreamRow(gui::ListView& list, const AdslResultArea& a, int line, int t);
void AddAdslLossRow(gui::ListView& list, const AdslResultArea& a, int line, int t);

// The dialogs, from the current ADSL slot.
void FillSysAdslForm(TSysAdslForm& form);
void FillCabAdslForm(TCabAdslForm& form);
void ShowSysAdslForm();
void ShowCabAdslForm();

// Creates the window of the current slot and shows its page (error 24 and
// the slot freed when it cannot be created).
bool OpenAdslResultForm();

// Registers the ADSL decoder with the dispatcher (with the full tone range
// switch of the command line) and creates the dialogs the windows share;
// part of the program's initialisation.
void InitAdslViews();

}  // namespace transfer
