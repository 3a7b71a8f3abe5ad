// The sections of Tova loss-test results (types 13 and 14), read from the
// result's Tova window after it laid itself out anew: the receiving end,
// impedance and gauge; the estimated loss with its extrapolation point;
// the table and the loss and noise graphs. A type-13 result shows its table
// and graphs only from access level 1 on, and the report no more than that.
#pragma once

namespace transfer {

class TPrintForm;

// The header texts of the Tova windows for the report frame.
void RegisterTovaReportWindows();

void ReportTovaSysPage(TPrintForm& form);
// "Result", the loss block and, where access allows, the table.
void ReportTovaResultSummary(TPrintForm& form);
void ReportTovaResultBlock(TPrintForm& form);
void ReportTovaResultTable(TPrintForm& form);
// The loss graph when a loss curve is present, the noise graph when the
// noise curve is; the graph windows open before are open again afterwards.
void ReportTovaGraphs(TPrintForm& form);

}  // namespace transfer
