// The inputs of the single-result restore fuzz target: arbitrary single-test
// bodies behind a valid entry, restored as the stored results do before a
// result is shown; the values are worked out from the restored settings,
// and the stored views of the swept tests, single-end loss, group delay,
// micro interruptions and the spectra run with their lists, graphs and
// cursors. A body that is restored is saved again from what it put in
// place, and that body restored and saved once more: the second save
// writes the same body, so a result kept, shown and kept again stays what
// it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "firmware/core/device_identity.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/power_on.h"
#include "firmware/core/result_storage.h"
#include "firmware/headless/headless_host.h"
#include "firmware/xdsl/other_single_tests.h"
#include "firmware/xdsl/single_test_results.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/single_test_values.h"
#include "firmware/xdsl/swept_tests.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace single_restore_fuzz {

inline void StartSettings() {
  using namespace firmware;
  InitSingleTestSettings();
  InitSingleTestRunner();
  ImpedanceChoiceMax = 5;
}

// The save asks for a slot first: Esc keeps the result unstored.
inline void SaveUnstored(firmware::headless::HeadlessHost& host) {
  host.ClickKey(host.NowMs() + 50, 25);  // panel key 25: Esc
  firmware::SaveSingleResult();
}

inline void CheckSavedAgain(firmware::headless::HeadlessHost& host) {
  using namespace firmware;
  SaveUnstored(host);
  std::uint8_t saved[single_body::kSize];
  std::memcpy(saved, SingleBodyImage, sizeof saved);
  // Only the body brings the settings back.
  StartSettings();
  if (!RestoreSingleResult()) __builtin_trap();
  SaveUnstored(host);
  if (std::memcmp(saved, SingleBodyImage, sizeof saved) != 0) __builtin_trap();
}

// True when the body was restored.
inline bool RunRestoreInput(const std::uint8_t* data, std::size_t size) {
  using namespace firmware;
  headless::HeadlessHost host;
  host.SetTimeLimitMs(60000);
  host.SetPumpStepMs(10);
  InitFirmware();
  InitDeviceIdentity();
  InitResultStorage();
  StartSettings();
  const std::size_t n = size < single_body::kSize ? size : single_body::kSize;
  std::memcpy(SingleBodyImage, data, n);
  SingleEntryImage[result_entry::kKind] = SingleResultKind(SingleBodyImage[single_body::kTestCode]);
  SingleEntryImage[result_entry::kChecksum] = ChecksumOf(SingleEntryImage, result_entry::kChecksum);
  const bool restored = RestoreSingleResult();
  if (restored) CheckSavedAgain(host);
  volatile double sink = LevelToMillivolts(ImpulseThreshold) + ImpedanceFactor(ImpedanceIndex) +
                         ImpedanceFactor(SweepImpedanceIndex);
  (void)sink;

  // Panel keys: 2 F2, 3 F3, 4 F4, 24 right (held), 22 left, 6 F6, 5 F5, 25 Esc.
  std::uint64_t at = host.NowMs() + 200;
  for (const PanelKeyIndex key : {2, 6, 5, 2, 3, 4, 20, 23}) host.ClickKey(at += 150, key);
  host.HoldKey(at += 150, 24, 900);
  at += 900;
  for (const PanelKeyIndex key : {22, 2, 3, 2}) host.ClickKey(at += 150, key);
  for (int i = 0; i < 8; ++i) host.ClickKey(at += 150, 25);
  StoredView = true;
  switch (CurrentTestCode) {
    case 22: case 24: case 26: case 28: case 30: case kCodeSweptNext: case kCodeLoadCoil: RunSweepTest(); break;
    case kCodeInterruptions: RunMicroInterruptions(); break;
    case kCodeSingleEndLoss: ShowSingleEndLoss(); break;
    case kCodeGroupDelay: RunGroupDelay(); break;
    case kCodeSpectrum: case kCodeNoiseSpectrum: RunSpectrumView(); break;
    default: break;
  }
  StoredView = false;
  return restored;
}

}  // namespace single_restore_fuzz
