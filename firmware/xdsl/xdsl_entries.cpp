#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

void RunTelephoneKey() {}
void RunToneKey() {}
void RunTransmitting() {}
void RunSpectrumAnalyzer() {}
void RunLoadCoilDetection() {}
void RunMicroInterruptions() {}
void RunGroupDelay() {}
void RunAdslCatalogue() {}
void RunAdsl2Catalogue() {}
void RunAdsl2PlusCatalogue() {}
void RunReadsl2Catalogue() {}
void RunGLiteCatalogue() {}
void RunHdslCatalogue() {}
void RunShdslCatalogue() {}
void RunIsdnCatalogue() {}
void RunVoiceCatalogue() {}
void RunTestSequence() {}
void RunTovaMeasurement() {}
void RunQuickXtalk() {}
void RunUserSystemAdsl() {}
void RunUserSystemOnePair() {}
void RunUserSystemTwoPair() {}
void RunUserSystemVoice() {}
void ShowTovaProfilePage() {}

}  // namespace firmware
