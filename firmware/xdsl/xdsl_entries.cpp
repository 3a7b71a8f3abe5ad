#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

void RunTelephoneKey() {}
void RunToneKey() {}
void RunSpectrumAnalyzer() {}
void RunTovaMeasurement() {}
void RunQuickXtalk() {}
void ShowTovaProfilePage() {}

}  // namespace firmware
