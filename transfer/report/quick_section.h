// The section of quick-test results: the line impedance at the measuring
// frequency and the near-end and far-end crosstalk values the result holds,
// read from its window. No verdict.
#pragma once

namespace transfer {

class TPrintForm;

void ReportQuickResult(TPrintForm& form);

}  // namespace transfer
