// The one way a result window writes a graph request and opens its graph
// window, for every automatic type's SetGraph: the request k =
// ActiveGraphRequest of the current slot is refilled for a graph kind and
// shown in a fresh TGrAutoForm. Only the kind's own fields differ between
// the types; they come from the type's filler.
#pragma once

#include <cstdint>

#include "transfer/record/auto_result_slot.h"
#include "transfer/record/graph_request.h"

namespace transfer {

// Sets the kind's fields of the request (title, subtitle, plot mode, axis
// titles, points, curves, limits, legends, Y range and present flags) from
// the slot; false when the slot holds no data for the kind.
using GraphKindFiller = bool (*)(AutoResultSlot& slot, GraphRequest& request, uint32_t graphCode);

// Closes the request's open window (keeping the current slot and request
// across the close), fills the request, and only when the kind has data
// creates the window and shows the graph between DisableCommands and
// UpdateCommands. A window that cannot be created reports error 24.
// Returns true when a graph window shows the request.
bool WriteGraphRequest(uint32_t graphCode, GraphKindFiller fill);

}  // namespace transfer
