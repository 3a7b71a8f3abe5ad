// The fillers of the free-test views: the list rows of a page and the three
// test parameters. The opener creates the result window; the show function
// runs the test-parameter dialog. The report uses the fillers too.
#pragma once

#include "transfer/decode/free_result.h"
#include "transfer/views/auto/res_free_form.h"

namespace transfer {

class TSysParamForm;

// Mode 0 or 1: the line's rows on its page (1 or 3); 2: the crosstalk rows
// on page 5. One row per band point, every value with image 0.
void FillFreeResultList(TResFreeForm& form, const FreeResultArea& a, int mode);

// The lower and upper frequency and the line impedance of the current slot.
void FillSysFreeForm(TSysParamForm& form);
void ShowSysFreeForm();

// Creates the window of the current slot and shows its page (error 24 and
// the slot freed when it cannot be created).
bool OpenFreeResultForm();

// Registers the decoder of type 9 with the dispatcher and creates the
// dialogs; part of the program's initialisation.
void InitFreeViews();

}  // namespace transfer
