// Writes the seeds of the key-sequence file fuzz target: files as a
// presenter writes them for display mode, keys with pause bytes between
// them, each of which must be read as it stands. A walk through the menus
// with two pauses; digits without a pause; a file that ends in a pause, and
// one of pauses only; the long presses of the four arrows, which the
// firmware takes; bytes that are no key, which are queued and taken by
// nothing; the power key amid other keys; an empty file; and a file as long
// as the target reads, which the ring holds whole and of which the firmware
// takes all but the contrast and backlight keys.
#include <cstdint>
#include <string>
#include <vector>

#include "firmware/tests/key_file_input.h"
#include "testing/fuzz_seeds/seed_corpus.h"

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  constexpr std::uint8_t P = firmware::kInitKeyPause;
  const auto add = [&](const std::string& name, const std::vector<std::uint8_t>& file, std::size_t queued,
                       std::size_t taken, int pauses) {
    const key_file_fuzz::KeyFileRun run = key_file_fuzz::RunKeyFileInput(file.data(), file.size());
    corpus.Add(name + ".bin", file, run.kept && run.queued == queued && run.taken == taken && run.pauses == pauses);
  };
  // Enter, down, down, Enter, pause, F1, F2, pause, Esc.
  add("menu_walk", {23, 26, 26, 23, P, 1, 2, P, 25}, 7, 7, 2);
  add("digits", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 10, 10, 0);
  add("ends_in_pause", {23, P}, 1, 1, 1);
  add("pauses_only", {P, P}, 0, 0, 2);
  add("long_presses", {120, 122, 124, 126}, 4, 4, 0);
  add("no_keys", {50, 99, 128, 254}, 4, 0, 0);
  // What came before the power key goes: fifteen Esc, the power key, Esc.
  add("power_amid_keys", {23, 23, 0, 25}, 17, 17, 0);
  add("empty", {}, 0, 0, 0);
  std::vector<std::uint8_t> longest(1000);
  for (std::size_t i = 0; i < longest.size(); ++i) longest[i] = static_cast<std::uint8_t>(1 + i % 27);
  std::size_t taken = 0;
  for (const std::uint8_t key : longest) taken += key != firmware::kPanelContrast && key != firmware::kPanelBacklight;
  add("longest", longest, 1000, taken, 0);
  return corpus.Finish();
}
