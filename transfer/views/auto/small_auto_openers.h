// The openers of the yearly calibration, quick-test and modem-test results:
// each decodes the dispatcher's slot and opens the type's window.
#pragma once

namespace transfer {

void OpenCalResultForm();
void OpenQuickResultForm();
void OpenModemResultForm();

// Registers the three decoders with the result dispatcher and creates the
// modem set-up view once; part of the program's initialisation.
void InitSmallAutoViews();

}  // namespace transfer
