// The program state of vkt_upgrade that the window and the state machine
// share. InitUpgrade resets every global of the module.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "upgrade/upgrade_host.h"
#include "upgrade/upgrade_protocol.h"

namespace upgrade {

inline constexpr size_t kModelNameSize = 64;
inline constexpr char kDefaultModelName[] = "VKT2";
inline constexpr char kProgramVersion[] = "2.9";

// UpgradeState values.
inline constexpr int kStateIdle = 0;
inline constexpr int kStateMainFlash = 2;
inline constexpr int kStateDspFlash = 3;
inline constexpr int kStateIdentify = 7;
inline constexpr int kStateVersion = 12;
inline constexpr int kStateIdentity = 13;

// 500-ms ticks a reply may take.
inline constexpr int kReplyTimeoutTicks = 15;

extern char ModelName[kModelNameSize];
extern int UpgradePortId;
extern int UpgradeState;
extern int ReplyTimeout;
extern uint32_t EraseCommand;
extern uint32_t ProgressTotal;
extern uint32_t ProgressCount;
// The request in flight (or the last one sent) and its length.
extern std::array<uint8_t, kDataFrameSize> UpgradeRequest;
extern int32_t UpgradeRequestLength;

void InitUpgrade();
// The window the logic talks to; null until the window exists.
void SetUpgradeHost(UpgradeHost* host);
UpgradeHost* CurrentUpgradeHost();

// "%s  Upgrade" with the model name, to the window's title.
void SetUpgradeTitle();
// The state the controls follow.
bool UpgradeBusy();
bool UpgradeCommandEnabled();

// Loads and checks "vkt2.bin" from the current directory and tells the user
// what is wrong with it.
void LoadUpgradeImage();
// Takes the model name from the image's information area.
void ShowImageModel();

}  // namespace upgrade
