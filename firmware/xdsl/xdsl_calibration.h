// The xDSL board's power-on side: its set-up command and the calibration
// hook. Both come with the xDSL calibration; until then they return at once.
#pragma once

namespace firmware {

// Tells the signal processor the board variant and the termination.
void SendXdslBoardSetup();
// Power-on hook of the calibration image.
void InitXdslCalibration();

}  // namespace firmware
