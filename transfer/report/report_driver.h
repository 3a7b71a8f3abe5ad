// The report of the active result, start to end, to the output OutputMode
// selects: the output opened, the sections every report shares around the
// result's own (report_dispatch.h), then its graphs where the output and
// the options ask for them, and the output closed. Printed graphs come out
// as a print job of their own after the text job. One report at a time.
#pragma once

namespace transfer {

class TPrintForm;

// fileName: the export file; none for the printer.
void BuildReport(TPrintForm& form, const char* fileName);

}  // namespace transfer
