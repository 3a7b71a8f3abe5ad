// Records of the older layout (families 16, 17 and 20) moved into the
// current places, so that every decoder reads one layout only.
#pragma once

namespace transfer {

// Converts CurrentRecord in place; does nothing for other families. The
// family byte stays 16, 17 or 20.
void ConvertAltRecordLayout();

// Closes the converted limit table of an automatic record: the impedance
// maximum and balance columns move down one row, and the first empty row
// becomes the closing row at the system's upper frequency.
void CloseLimitRows();

}  // namespace transfer
