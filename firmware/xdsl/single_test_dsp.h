// How a single test becomes commands of the signal processor: the line
// set-up, the generator and the measuring command by band and test code.
#pragma once

namespace firmware {

// Fills the command block from the settings and CurrentTestCode, sets the
// line up and starts the generator of the tests that have one.
void SetupSingleTestDsp();
// (Re)sends the generator command of the current test with the MEAS LED on.
void StartGenerator();
// Sends the measuring command of the current test; one result follows.
void StartReceiver();

}  // namespace firmware
