// Entries of the xDSL screens that the core's menus open. Those whose
// screens are still to come return at once.
#pragma once

namespace firmware {

// Slave mode (slave_mode.h).
void RunSlaveMode();
void RunTelephoneKey();
void RunToneKey();
void RunTransmitting();
void RunSpectrumAnalyzer();
void RunLoadCoilDetection();
void RunMicroInterruptions();
void RunGroupDelay();
// The standard-system catalogue menus of the MASTER MODE MENU (catalogue_menus.cpp).
void RunAdslCatalogue();
void RunAdsl2Catalogue();
void RunAdsl2PlusCatalogue();
void RunReadsl2Catalogue();
void RunGLiteCatalogue();
void RunHdslCatalogue();
void RunShdslCatalogue();
void RunIsdnCatalogue();
void RunVoiceCatalogue();
void RunTestSequence();  // fixed_systems.cpp
void RunTovaMeasurement();
void RunQuickXtalk();
// The user-defined systems (user_systems.cpp).
void RunUserSystemAdsl();
void RunUserSystemOnePair();
void RunUserSystemTwoPair();
void RunUserSystemVoice();
// Calibration and its service pages.
void XdslSelfCalibration();
void GainCheck();
void Qtr48Set();
void RestampXdslCalibration();
// The far-end unit's link block (master_slave_link.h).
void ResetLinkBlock();

}  // namespace firmware
