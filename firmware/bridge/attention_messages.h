// The attention messages of the bridge tests: two text rows centred at
// y 48 and 60. Prompts stay until the caller clears the rows, warnings
// erase themselves after 3 s (a key ends the wait and stays queued), and
// the far-end prompts ask first whether the instrument switches the far
// ends itself.
#pragma once

namespace firmware {

void ClearAttentionRows();

void AttentionReducedAccuracy();
void AttentionReducedAccuracyFa0Fb0();
void ShowAttention();
void AttentionDisturbingVoltage();
void ShowStrapOpen();
void ShowCheckConnection();
void PromptOpenFarEnds();
void PromptJoinFarEnds();
void PromptJoinFarEndsStart();
void PromptJoinThreeWires();
void PromptJoinWiresGround();
void PromptConnectProbe();
void ShowTemperatureTooLow();
void ShowNoProbe();
void ShowTemperatureTooHigh();
void AttentionCalibrationCompleted();
void AttentionCalibrationNotCompleted();
void ShowReadjustEnabled();
void ShowCodeIncorrect();
void ShowCodeMissing();
void ShowResistanceNotCalibrated();
void ShowDcVoltageNotCalibrated();
void ShowDmmVoltagesNotCalibrated();
void Show100nFNotCalibrated();
// Clears the rows, shows its text for 5 s and leaves it standing.
void ShowNewValueStored();

}  // namespace firmware
