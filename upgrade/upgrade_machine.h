// The upgrade state machine: identify the instrument, check its identity and
// version against the image, erase and write the main flash, then the
// signal processor's flash. One request is in flight at a time; replies and
// the 500-ms timer move the machine on.
#pragma once

#include <cstdint>

namespace upgrade {

// The "Software upgrade" command after the user confirmed the instructions:
// marks every sector, starts the progress and sends the identify request.
void StartUpgradeRun();
void SendIdentifyRequest();
// Takes every waiting reply frame from the host and acts on it.
void HandleUpgradeReply();
// One tick of the 500-ms reply timer.
void UpgradeTimerTick();

void SendUpgradeRequest(int32_t length);
void StartProgress(uint32_t total);
void StepProgress();
void SetUpgradeIdle();

}  // namespace upgrade
