#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

void RunTelephoneKey() {}
void RunToneKey() {}
void RunSpectrumAnalyzer() {}
void RunTovaMeasurement() {}
void RunQuickXtalk() {}
void XdslSelfCalibration() {}
void GainCheck() {}
void Qtr48Set() {}
void RestampXdslCalibration() {}
void ShowTovaProfilePage() {}

}  // namespace firmware
