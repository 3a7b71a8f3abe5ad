/*
 * Records panel keys into a file and plays them back by a tick counter. MovieRecordKey appends
 * keys as they arrive, and MovieTick counts time and, during replay, holds one record read ahead
 * until its tick comes. The menu commands switch MovieMode and restart the counter, so recorded
 * and replayed ticks both count from the start of a run. Recording and playing exclude each other;
 * one must be stopped before the other can begin.
 */
#include "firmware/core/movie.h"

#include <cstdio>

#include "common/byte_order.h"
#include "common/file_blocks.h"
#include "firmware/core/host.h"
#include "firmware/core/shell_state.h"

namespace firmware {

std::int32_t MovieMode = kMovieOff;
std::int32_t MovieTicks = 0;
MovieReplayState MovieReplay;

namespace {

// Existence means that the file can be opened for reading; one that cannot be opened counts as
// missing.
bool MovieFileExists() {
  std::FILE* f = common::OpenFileStreamForRead(MovieFileName);
  if (!f) return false;
  std::fclose(f);
  return true;
}

// Without a host there is nobody to ask, which counts as a no, so the file is kept.
bool ConfirmDeleteMovie() {
  Host* host = CurrentHost();
  return host && host->AskYesNo("Delete existing movie?", "Warning");
}

// Sends the power key only when the firmware runs, since the same key pressed in another state
// need not switch it off.
void PowerOffIfRunning() {
  if (FirmwareState == kFirmwareRunning) PushKey(kPanelPower);
}

}  // namespace

void ResetMovie() {
  MovieMode = kMovieOff;
  MovieTicks = 0;
  MovieReplay = MovieReplayState{};
}

void MovieRecordKey(PanelKeyIndex key) {
  // Keys pushed by a replay are not written back, because playing is a different mode.
  if (MovieMode != kMovieRecording) return;
  // Opened and closed per record, so the file can be copied while recording.
  std::FILE* f = std::fopen(MovieFileName, "ab");
  if (!f) return;
  std::uint8_t record[kMovieRecordSize];
  record[0] = static_cast<std::uint8_t>(key);
  // Key index 5 at tick 300 (0x12C) is stored as the bytes 05 2C 01 00 00.
  common::WriteU32LE(record + 1, static_cast<std::uint32_t>(MovieTicks));
  std::fwrite(record, 1, sizeof record, f);
  std::fclose(f);
}

void MovieTick() {
  ++MovieTicks;
  // The pending tick starts at 0, so the first tick of a replay passes at once and loads the first
  // record.
  if (MovieMode != kMoviePlaying || MovieTicks < MovieReplay.pendingTick) return;
  // At offset 0 no record has been loaded yet, so there is no key to push. If two records both
  // carry tick 20, the first is pushed at tick 20, which also loads the second, and that one
  // follows at tick 21.
  if (MovieReplay.readOffset != 0) PushKey(MovieReplay.pendingKey);
  std::FILE* f = common::OpenFileStreamForRead(MovieFileName);
  if (!f) return;
  std::uint8_t record[kMovieRecordSize];
  const bool whole = std::fseek(f, MovieReplay.readOffset, SEEK_SET) == 0 &&
                     std::fread(record, 1, sizeof record, f) == sizeof record;
  std::fclose(f);
  if (whole) {
    MovieReplay.pendingKey = record[0];
    MovieReplay.pendingTick = common::ReadS32LE(record + 1);
    MovieReplay.readOffset += kMovieRecordSize;
    return;
  }
  // End of the movie; a record cut short counts as its end rather than a key
  // replayed at a stale tick. Played through: start again with the instrument off.
  if (MovieReplay.readOffset != 0) {
    MovieReplay.readOffset = 0;
    MovieTicks = 0;
    MovieReplay.pendingTick = 0;
    PowerOffIfRunning();
  }
}

void MovieDelete() {
  // Deleting is refused during recording and replay, as both still use the file.
  if (MovieMode != kMovieOff || !MovieFileExists()) return;
  if (ConfirmDeleteMovie()) std::remove(MovieFileName);
}

void MoviePlay() {
  if (MovieMode == kMovieRecording) return;
  // The file is required only for starting, so a replay can be stopped even after its file is
  // gone.
  if (MovieMode == kMovieOff && !MovieFileExists()) {
    if (Host* host = CurrentHost()) host->ShowMessage("Movie not found.", "Warning", MessageIcon::Error);
    return;
  }
  // Done on starting and on stopping alike, so the instrument is sent off at both ends of a
  // replay.
  PowerOffIfRunning();
  MovieMode = MovieMode == kMovieOff ? kMoviePlaying : kMovieOff;
  MovieTicks = 0;
  MovieReplay = MovieReplayState{};
}

void MovieRecord() {
  if (MovieMode == kMoviePlaying) return;
  if (MovieMode == kMovieOff) {
    if (MovieFileExists() && !ConfirmDeleteMovie()) return;
    // Records are appended, so an old file must go or the new keys would follow the old ones. When
    // there is no file the call fails without consequence.
    std::remove(MovieFileName);
    // Not recorded: recording begins after it.
    PowerOffIfRunning();
  }
  // Stopping comes straight here: it neither asks nor touches the file, and leaves the instrument
  // as it is.
  MovieMode = MovieMode == kMovieOff ? kMovieRecording : kMovieOff;
  MovieTicks = 0;
}

}  // namespace firmware
