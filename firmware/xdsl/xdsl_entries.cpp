#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

void RunTransmitting() {}
void RunSpectrumAnalyzer() {}
void RunLoadCoilDetection() {}
void RunMicroInterruptions() {}
void RunGroupDelay() {}

}  // namespace firmware
