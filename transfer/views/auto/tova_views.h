// The fillers and the opener of Tova results: the opener creates the
// window at access level 0; the list filler copies the slot's texts of the
// listed tones, the panel filler the parameter texts of the shown panel.
#pragma once

#include "transfer/decode/tova_result.h"

namespace transfer {

class TResTovaForm;

// Appends one row per listed tone: the tone, kHz, measured loss,
// extrapolated or calculated loss and noise texts; no images.
void FillTovaResultList(TResTovaForm& form);

// Writes the value texts of the parameter panel the window shows (type 13
// at access level 2, type 14 with the debug switch) and empties the edits
// of a panel it does not show: a hidden control holds no locked value, for
// a screen reader can read hidden controls too.
void FillTovaPanels(TResTovaForm& form);

// Creates the window of the current slot and shows it (error 24 and the
// slot freed when it cannot be created).
bool OpenTovaResultForm();

// Registers the decoder of types 13 and 14 with the dispatcher, answers
// the shell's question for the active result's access level and creates
// the access query; part of the program's initialisation.
void InitTovaViews();

}  // namespace transfer
