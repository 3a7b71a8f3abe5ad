// The one section of a bridge or DMM result: the rows its window shows,
// left column, right column, then the note.
#pragma once

namespace transfer {

class TPrintForm;

void ReportBridgeResult(TPrintForm& form);

}  // namespace transfer
