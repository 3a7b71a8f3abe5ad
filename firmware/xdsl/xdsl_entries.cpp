#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

void RunTelephoneKey() {}
void RunToneKey() {}
void RunSpectrumAnalyzer() {}
void RunLoadCoilDetection() {}
void RunTovaMeasurement() {}
void RunQuickXtalk() {}
void XdslSelfCalibration() {}
void GainCheck() {}
void Qtr48Set() {}
void RestampXdslCalibration() {}
void ShowTovaProfilePage() {}

}  // namespace firmware
