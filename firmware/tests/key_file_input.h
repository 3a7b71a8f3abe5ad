// The inputs of the key-sequence file fuzz target: bytes as display mode's
// key-sequence file, read as the demo reads it: at start, then at each
// "Con&tinue". Every read must queue the file's next stretch of keys, up to
// its pause byte or its end, in the order they stand (the power key, as
// ever, in place of what was queued before it: fifteen Esc and itself),
// show "Con&tinue" while a pause waits, and take it away at the end. Read
// again from the start, a key of the user's at the first pause drops the
// rest; outside display mode nothing is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/bounded_text.h"
#include "firmware/core/hardware.h"
#include "firmware/core/init_keys.h"
#include "firmware/core/panel_keys.h"
#include "firmware/tests/queued_keys.h"
#include "firmware/core/shell_state.h"
#include "firmware/headless/headless_host.h"
#include "testing/fuzz_files/scratch_file.h"

namespace key_file_fuzz {

using namespace firmware;

// What one input did: whether every read kept to the file, and how many
// keys it queued, how many of them the firmware takes as keys, and at how
// many pauses it stopped.
struct KeyFileRun {
  bool kept = true;
  std::size_t queued = 0;
  std::size_t taken = 0;
  int pauses = 0;
};

// The keys a stretch of the file leaves queued.
inline std::vector<PanelKeyIndex> QueuedBy(const std::uint8_t* begin, const std::uint8_t* end) {
  std::vector<PanelKeyIndex> keys;
  for (const std::uint8_t* p = begin; p != end; ++p) {
    if (*p == kPanelPower) keys.assign(15, kPanelEsc);
    keys.push_back(*p);
  }
  return keys;
}

inline KeyFileRun RunKeyFileInput(const std::uint8_t* data, std::size_t size) {
  static headless::HeadlessHost host;
  static const vkt_testing::ScratchFile file("vktinit.dat");
  if (file.path().size() >= sizeof InitKeyFileName || !file.Write(data, size)) std::abort();
  common::CopyText(InitKeyFileName, file.path().c_str());
  KeyFileRun run;
  const auto stopped = [] {
    ClearKeyRing();
    FirmwareState = kFirmwareStopped;
  };
  DisplayMode = true;
  InitKeyResumeOffset = 0;
  host.ContinueShown(false);
  std::size_t at = 0;
  for (bool end = false; !end;) {
    stopped();
    ReadInitKeys();
    std::size_t pause = at;
    while (pause < size && data[pause] != kInitKeyPause) ++pause;
    end = pause == size;
    const std::vector<PanelKeyIndex> keys = fuzz::TakeQueuedKeys();
    run.kept = run.kept && keys == QueuedBy(data + at, data + pause) && host.continueShown() == !end &&
               InitKeyResumeOffset == (end ? 0 : static_cast<long>(pause + 1));
    run.queued += keys.size();
    for (const PanelKeyIndex key : keys) run.taken += FirmwareKeyOf(key) != kKeyNone;
    if (!end) ++run.pauses;
    at = pause + 1;
  }
  // The next start: a key of the user's at the first pause.
  stopped();
  ReadInitKeys();
  StopInitKeys();
  run.kept = run.kept && !host.continueShown() && InitKeyResumeOffset == 0;
  DisplayMode = false;
  stopped();
  ReadInitKeys();
  run.kept = run.kept && KeyRingCount() == 0;
  return run;
}

}  // namespace key_file_fuzz
