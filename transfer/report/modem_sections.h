// The sections of modem-test results: the modem's set-up as its set-up
// view shows it (the password masked as there), the modem's status text,
// the per-tone table and the HLOG, QLN, SNR and bit-load graphs of the
// result window.
#pragma once

namespace transfer {

class TPrintForm;

// The set-up, with the CSV decimal conversion off, so that addresses and
// net masks keep their points.
void ReportModemSysPage(TPrintForm& form);
// "MODEM STATUS" with the status lines, then "Result" with the table.
void ReportModemResultSummary(TPrintForm& form);
void ReportModemResultBlock(TPrintForm& form);
void ReportModemResultTable(TPrintForm& form);
// The four graphs; the graph windows open before are open again and the
// window shows its page.
void ReportModemGraphs(TPrintForm& form);

}  // namespace transfer
