// TDR records of any body behind a sound directory entry, opened through the
// stored-results viewer: their settings are taken only within the screen's
// tables, and the trace screen draws them inside the panel.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/reflectometer.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/power_on.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/stored_results.h"
#include "firmware/headless/headless_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace firmware;
  if (size < 1) return 0;
  headless::HeadlessHost host;
  host.SetTimeLimitMs(60000);
  host.SetPumpStepMs(10);
  InitFirmware();
  SelectDefaultXdslCable();
  InitTdrHardware();
  TdrZoom = 4;
  TdrVelocityFactor = 0.7;
  TdrCursor = TdrMarker = 501;

  // Kinds 30-32 by the first byte; the rest is the body, byte for byte,
  // so each field of a whole body varies alone; a shorter input is repeated
  // to the body's end, so that it fills every field.
  std::memset(TdrEntryImage, 0, sizeof TdrEntryImage);
  TdrEntryImage[0] = static_cast<std::uint8_t>(30 + data[0] % 3);
  TdrEntryImage[result_entry::kChecksum] = ChecksumOf(TdrEntryImage, result_entry::kChecksum);
  std::memset(TdrBodyImage, 0, sizeof TdrBodyImage);
  if (size > 1) {
    const std::size_t body = std::min(size - 1, tdr_body::kSize);
    for (std::size_t i = 0; i < tdr_body::kSize; ++i) TdrBodyImage[i] = data[1 + i % body];
  }
  const bool valid = TdrRecordValid(TdrBodyImage);
  const std::uint8_t mode = TdrBodyImage[tdr_body::kMode];
  StoreTdrResult(0);

  // Enter opens the record; zoom, cursor, marker and a setting key on its
  // screen; the Esc keys leave the screen and the directory.
  // Panel keys: 23 Enter, 4 F4, 20 up, 24 right (held), 22 left, 26 down,
  // 2 F2, 25 Esc.
  std::uint64_t at = 200;
  for (const PanelKeyIndex key : {23, 4, 20, 20}) host.ClickKey(at += 200, key);
  host.HoldKey(at += 200, 24, 900);
  at += 900;
  for (const PanelKeyIndex key : {23, 22, 26, 2, 20}) host.ClickKey(at += 200, key);
  for (int i = 0; i < 6; ++i) host.ClickKey(at += 200, 25);
  StoredTdrResults();
  if (TdrRangeIndex >= kTdrRangeCount || TdrPulseIndex >= kTdrPulseCount || TdrGain > kTdrGainMax) std::abort();
  if (valid && TdrMode != mode) std::abort();
  return 0;
}
