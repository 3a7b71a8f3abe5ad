// The parameter pages of the automatic tests (PARAM. of the program screen
// and of the result viewer): the system parameters and the cable limits of
// the record image, shown and never edited.
#pragma once

namespace firmware {

void ShowAutoParameterPages();

}  // namespace firmware
