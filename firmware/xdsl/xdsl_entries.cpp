#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

void RunTelephoneKey() {}
void RunToneKey() {}
void RunTransmitting() {}
void RunSpectrumAnalyzer() {}
void RunLoadCoilDetection() {}
void RunMicroInterruptions() {}
void RunGroupDelay() {}
void RunTovaMeasurement() {}
void RunQuickXtalk() {}
void ShowTovaProfilePage() {}

}  // namespace firmware
