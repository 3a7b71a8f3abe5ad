// The inputs of the movie file fuzz target: bytes as a movie file, played
// as "&Play" plays it, tick by tick, once with the instrument off and once
// with it running. Each whole 5-byte record's key must be queued once, in
// file order, at its recorded tick or, when that has passed, one tick after
// the key before it (the first record is read on the first tick and played
// on the second at the earliest); a record cut short ends the movie. At the
// tick of the last key the movie starts again from tick 0, and a running
// instrument is switched off (fifteen Esc and the power key in place of
// that key). Running, the contrast key toggles the contrast and is not
// queued; the power key takes the place of the keys queued before it, as
// ever. Ticks are played up to a bound, so a movie whose ticks lie beyond it
// is checked as far as it got.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "firmware/core/movie.h"
#include "firmware/core/panel_keys.h"
#include "firmware/tests/queued_keys.h"
#include "firmware/core/shell_state.h"
#include "testing/fuzz_files/scratch_file.h"

namespace movie_file_fuzz {

using namespace firmware;

inline constexpr std::int64_t kTickBound = 600;

struct MovieRun {
  bool kept = true;
  std::size_t played = 0;    // keys played, both runs
  bool playedThrough = false;  // the movie started again at least once
};

// What one tick that plays key leaves queued; the ring was empty before.
inline std::vector<PanelKeyIndex> QueuedFor(PanelKeyIndex key, bool running, bool last) {
  if ((running && last) || key == kPanelPower) {
    std::vector<PanelKeyIndex> keys(15, kPanelEsc);
    keys.push_back(kPanelPower);
    return keys;
  }
  if (running && key == kPanelContrast) return {};
  return {key};
}

inline void Play(const std::uint8_t* data, std::size_t size, bool running, MovieRun& run) {
  ResetMovie();
  ClearKeyRing();
  FirmwareState = kFirmwareStopped;
  MoviePlay();
  run.kept = run.kept && MovieMode == kMoviePlaying;
  const std::size_t records = size / kMovieRecordSize;
  const auto tickOf = [&](std::size_t i) {
    return static_cast<std::int64_t>(common::ReadS32LE(data + i * kMovieRecordSize + 1));
  };
  // Ticks counted from the start of the current pass through the movie.
  std::int64_t tick = 0;
  std::size_t next = 0;
  std::int64_t due = records ? std::max<std::int64_t>(2, tickOf(0)) : kTickBound + 1;
  for (std::int64_t t = 0; t < kTickBound && run.kept; ++t) {
    if (running) FirmwareState = kFirmwareRunning;
    MovieTick();
    ++tick;
    const std::vector<PanelKeyIndex> keys = fuzz::TakeQueuedKeys();
    if (tick != due) {
      run.kept = keys.empty() && MovieTicks == tick;
      continue;
    }
    const bool last = next + 1 == records;
    run.kept = keys == QueuedFor(data[next * kMovieRecordSize], running, last) && MovieTicks == (last ? 0 : tick);
    ++run.played;
    if (last) {
      run.playedThrough = true;
      tick = 0;
      next = 0;
      due = std::max<std::int64_t>(2, tickOf(0));
    } else {
      ++next;
      due = std::max(due + 1, tickOf(next));
    }
  }
  MoviePlay();
  run.kept = run.kept && MovieMode == kMovieOff;
}

inline MovieRun RunMovieInput(const std::uint8_t* data, std::size_t size) {
  static const vkt_testing::ScratchFile file("vktmovie.dat");
  if (file.path().size() >= sizeof MovieFileName || !file.Write(data, size)) std::abort();
  common::CopyText(MovieFileName, file.path().c_str());
  MovieRun run;
  Play(data, size, false, run);
  Play(data, size, true, run);
  return run;
}

}  // namespace movie_file_fuzz
