/*
 * Supplies one menu entry whose empty body changes no state.
 */
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

void RunSpectrumAnalyzer() {}

}  // namespace firmware
