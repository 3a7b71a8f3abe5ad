// The fillers of the DSL two-pair views: the one-pair fillers on the page's
// line (pages 1 and 3), the crosstalk averages and list on page 5, the
// system parameters and the cable table with its NEXT and FEXT minima. The
// opener creates the result window; the show functions run the dialogs.
// The report uses the fillers too.
#pragma once

#include "transfer/decode/dsl2_result.h"
#include "transfer/views/auto/res_dsl2_form.h"

namespace transfer {

class TSysParamForm;
class TCabParamForm;

void ShowDsl2Verdict(TResDsl2Form& form, const Dsl2ResultArea& a);
// Pages 1 and 3: the line's summary; page 5: the crosstalk averages.
void FillDsl2Summary(TResDsl2Form& form, const Dsl2ResultArea& a);
// line 0 or 1 on the line pages, 2 on the crosstalk page.
void FillDsl2ResultList(TResDsl2Form& form, const Dsl2ResultArea& a, int line);

// The dialogs, from the current two-pair slot.
void FillSysDsl2Form(TSysParamForm& form);
void FillCabDsl2Form(TCabParamForm& form);
void ShowSysDsl2Form();
void ShowCabDsl2Form();

// Create the window of the current slot and show its page (error 24 and
// the slot freed when it cannot be created).
bool OpenDsl2ResultForm();

// Registers the decoder of type 3 with the dispatcher and creates the
// dialogs; part of the program's initialisation.
void InitDsl2Views();

}  // namespace transfer
