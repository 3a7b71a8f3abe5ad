// Writes the seeds of the movie file fuzz target: movies recorded by the
// demo's own recorder, each of which must play as it was recorded. A
// session that starts with the power key and has keys on one tick and the
// contrast key; keys whose ticks fall, played one tick apart; a movie with
// a record cut short behind its last whole one; a record of a tick below 0,
// played at once; all of which must play through and start again. A movie
// whose first tick lies past the ticks the target plays, and an empty one,
// must play nothing.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "firmware/core/movie.h"
#include "firmware/tests/movie_file_input.h"
#include "testing/fuzz_seeds/seed_corpus.h"

namespace {

using namespace firmware;

// The movie file the recorder writes of keys queued at their ticks.
std::vector<std::uint8_t> Recorded(const std::vector<std::pair<std::int32_t, PanelKeyIndex>>& keys) {
  static const vkt_testing::ScratchFile file("vktmovie.dat");
  unlink(file.path().c_str());
  common::CopyText(MovieFileName, file.path().c_str());
  ResetMovie();
  FirmwareState = kFirmwareStopped;
  MovieRecord();
  for (const auto& [tick, key] : keys) {
    MovieTicks = tick;
    PushKey(key);
  }
  MovieRecord();
  ClearKeyRing();
  std::ifstream in(file.path(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  const auto add = [&](const std::string& name, const std::vector<std::uint8_t>& file, bool plays) {
    const std::size_t records = file.size() / kMovieRecordSize;
    const movie_file_fuzz::MovieRun run = movie_file_fuzz::RunMovieInput(file.data(), file.size());
    corpus.Add(name + ".bin", file,
               run.kept && (plays ? run.playedThrough && run.played >= 2 * records : run.played == 0));
  };
  // Power, F1, Enter and down on one tick, contrast, Esc.
  add("session", Recorded({{0, kPanelPower}, {20, 1}, {25, 23}, {25, 26}, {40, kPanelContrast}, {60, kPanelEsc}}), true);
  add("falling_ticks", Recorded({{30, 10}, {10, 11}, {31, 12}}), true);
  std::vector<std::uint8_t> cut = Recorded({{3, 23}, {9, 25}});
  cut.insert(cut.end(), {26, 12, 0});
  add("cut_short", cut, true);
  add("below_zero", Recorded({{-5, 20}, {4, 22}}), true);
  add("past_the_bound", Recorded({{100000, 23}}), false);
  add("empty", {}, false);
  return corpus.Finish();
}
