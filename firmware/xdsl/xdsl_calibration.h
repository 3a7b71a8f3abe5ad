// The xDSL board's power-on side: its set-up command and the calibration
// hook; the adjustment date the status pages show and the viewer of a stored
// calibration record. They come with the xDSL calibration; until then they
// return at once and no adjustment date is known (0).
#pragma once

#include <cstdint>

namespace firmware {

// Tells the signal processor the board variant and the termination.
void SendXdslBoardSetup();
// Power-on hook of the calibration image.
void InitXdslCalibration();
// ClockSeconds of the last xDSL adjustment, 0 when none is known.
std::uint32_t GetXdslAdjustmentDate();
// The state of the calibration image as SOFTWARE INFO shows it; empty while
// no image is known.
const char* GetXdslCalibrationStatusText();
// The stored calibration record (ResultKind 9) loaded into the image.
void ShowXdslCalibrationRecord();

}  // namespace firmware
