// The fillers of the UK views: they copy the slot's ready texts into the
// result window's list, verdict and summary, and into the system and cable
// parameter dialogs, colour failed values red and decide which rows exist;
// the opener creates the result window on its first page with data, and the
// show functions run the dialogs. The report uses the same fillers.
#pragma once

#include "transfer/decode/uk_result.h"
#include "transfer/views/auto/res_uk_form.h"

namespace transfer {

class TSysUkForm;
class TCabUkForm;

// The rows of list kind `line` (0 Line 1, 1 Line 2, 2 crosstalk): one per
// frequency with a limit.
void FillUkResultList(TResUkForm& form, const UkResultArea& a, int line);
void ShowUkVerdict(TResUkForm& form, const UkResultArea& a);
// The conductor resistance and noise edits of a line; blanks on the
// crosstalk page.
void FillUkSummary(TResUkForm& form, const UkResultArea& a, int line);

// The dialogs, from the current UK slot.
void FillSysUkForm(TSysUkForm& form);
void FillCabUkForm(TCabUkForm& form);
void ShowSysUkForm();
void ShowCabUkForm();

// Creates the window of the current slot on its first page with data and
// shows it (error 24 and the slot freed when it cannot be created).
bool OpenUkResultForm();

// Registers the UK decoder with the dispatcher, connects the qualification
// window to it and creates the dialogs; part of the program's
// initialisation.
void InitUkViews();

}  // namespace transfer
