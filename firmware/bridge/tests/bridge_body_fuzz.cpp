// Bridge records of any content, loaded through the stored-results viewer
// into the bridge context, draw their page inside the panel and leave the
// live context as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/cable_library.h"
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
  InitBridgeBoard();
  SelectDefaultXdslCable();
  std::uint8_t live[current_cable::kSize];
  std::memcpy(live, CurrentCable, sizeof live);

  // Every bridge kind 40-77, picked by the first byte; the rest is the body,
  // byte for byte, so each field of a whole body varies alone; a shorter
  // input is repeated to the body's end, so that it fills every field.
  const std::uint8_t kind = static_cast<std::uint8_t>(40 + data[0] % 38);
  std::memset(BridgeEntryImage, 0, sizeof BridgeEntryImage);
  BridgeEntryImage[0] = kind;
  BridgeEntryImage[result_entry::kChecksum] = ChecksumOf(BridgeEntryImage, result_entry::kChecksum);
  std::memset(BridgeBodyImage, 0, sizeof BridgeBodyImage);
  if (size > 1) {
    const std::size_t body = std::min(size - 1, bridge_body::kSize);
    for (std::size_t i = 0; i < bridge_body::kSize; ++i) BridgeBodyImage[i] = data[1 + i % body];
  }
  BridgeBodyImage[bridge_body::kKind] = kind;
  StoreBridgeResult(0);

  // Enter opens the record; the Esc keys leave its page (and any entry
  // field a page may open) and the directory.
  host.ClickKey(200, 23);
  for (std::uint64_t at = 400; at < 2400; at += 200) host.ClickKey(at, 25);
  StoredBridgeResults();
  if (std::memcmp(live, CurrentCable, sizeof live) != 0) std::abort();
  return 0;
}
