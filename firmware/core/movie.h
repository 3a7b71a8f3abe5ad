// Movie files: key presses recorded with their 50-ms tick and replayed with
// the same timing. A file is a plain sequence of 5-byte MovieRecords:
// +0 PanelKeyIndex as queued, +1 MovieTicks (signed 32-bit little-endian).
#pragma once

#include <cstdint>

#include "firmware/core/panel_keys.h"

namespace firmware {

enum MovieModeValue : std::int32_t { kMovieOff = 0, kMovieRecording = 1, kMoviePlaying = 2 };
inline constexpr int kMovieRecordSize = 5;

extern std::int32_t MovieMode;
extern std::int32_t MovieTicks;

struct MovieReplayState {
  long readOffset = 0;        // 0 = nothing read yet
  PanelKeyIndex pendingKey = 0;
  std::int32_t pendingTick = 0;
};
extern MovieReplayState MovieReplay;

void ResetMovie();
// Appends k with MovieTicks to the movie file while recording.
void MovieRecordKey(PanelKeyIndex key);
// Every 50 ms: advances MovieTicks and replays at most one due record.
void MovieTick();

// The "&Movie" menu commands.
void MovieDelete();
void MoviePlay();
void MovieRecord();

}  // namespace firmware
