// Writes the seeds of the stored results fuzz target. For each result
// memory, directories as its savers write them: entries of its kinds with
// their checksums, which the power-on check must keep; the same with the
// first and third entry damaged, and with an entry of a kind foreign to the
// memory, which it must remove, the others closing up; a free entry between
// two used ones; and a full directory. And single-test bodies as the save
// writes them, behind their entry, each of which must be shown from the
// STORED RESULTS menu: the one-frequency tests with a value on the scale,
// beyond both its ends and missing (receiving and noise against the
// maximum level and -92 dBm, loss and NEXT against 82 dB, balance and
// return loss against 62 dB, impedance in the high band and in the voice
// band), and every other test code the save stores; a body whose impedance
// choice lies past the screen's must not be shown, and one of a code the
// save never stores finds no entry.
#include <cstdint>
#include <string>
#include <vector>

#include "common/bounded_text.h"
#include "firmware/core/tests/stored_results_input.h"
#include "firmware/xdsl/single_test_settings.h"
#include "testing/fuzz_seeds/seed_corpus.h"

namespace {

using namespace firmware;

// An entry as a saver completes it: kind, operator, date, checksum.
std::vector<std::uint8_t> Entry(std::size_t size, std::uint8_t kind, std::uint32_t date) {
  std::vector<std::uint8_t> entry(size, 0);
  entry[0] = kind;
  const bool automatic = size == auto_entry::kSize;
  common::WriteFixedText(&entry[automatic ? auto_entry::kOperator : result_entry::kOperator],
                         automatic ? auto_entry::kOperatorSize : result_entry::kOperatorSize, "TECHNICIAN");
  common::WriteU32LE(&entry[automatic ? auto_entry::kStartTime : result_entry::kSaveTime], date);
  entry[size - 1] = ChecksumOf(entry.data(), size - 1);
  return entry;
}

// The body the save writes of the test code with value as its reading.
std::vector<std::uint8_t> SavedBody(std::uint8_t code, std::int16_t value, bool voiceBand) {
  headless::HeadlessHost host;
  stored_results_fuzz::Start(host);
  CurrentTestCode = code;
  VoiceBandMode = voiceBand ? 1 : 0;
  if (voiceBand) SingleFrequency = 10;
  for (int i = 0; i < kSingleValueCount; ++i) SingleValues[i] = value;
  // The save asks for the slot after writing the body: Esc keeps it unstored.
  host.ClickKey(500, kPanelEsc);
  SaveSingleResult();
  std::vector<std::uint8_t> input = {stored_results_fuzz::kShowSingle};
  input.insert(input.end(), SingleBodyImage, SingleBodyImage + single_body::kSize);
  return input;
}

}  // namespace

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  using stored_results_fuzz::RunStoredResultsInput;
  const struct {
    const char* name;
    std::uint8_t kinds[3];
    std::uint8_t foreign;
  } memories[] = {{"auto", {1, 7, 12}, 4}, {"single", {10, 18, 29}, 30}, {"tdr", {30, 31, 32}, 33},
                  {"bridge", {40, 61, 77}, 78}};
  for (std::uint8_t pick = 0; pick < 4; ++pick) {
    const auto& m = memories[pick];
    const std::size_t size = stored_results_fuzz::kMemories[pick].entrySize;
    const auto directory = [&](const std::string& name, const std::vector<std::vector<std::uint8_t>>& entries,
                               int used) {
      std::vector<std::uint8_t> input = {pick};
      for (const auto& e : entries) input.insert(input.end(), e.begin(), e.end());
      const stored_results_fuzz::StoredRun run = RunStoredResultsInput(input.data(), input.size());
      corpus.Add(std::string(m.name) + "_" + name + ".bin", input, run.kept && run.used == used);
    };
    std::vector<std::vector<std::uint8_t>> five;
    for (std::uint32_t i = 0; i < 5; ++i) five.push_back(Entry(size, m.kinds[i % 3], 800000000u + 3600 * i));
    directory("valid", five, 5);
    auto damaged = five;
    ++damaged[0][3];
    ++damaged[2][size - 1];
    directory("damaged_first_and_third", damaged, 3);
    auto foreign = five;
    foreign[1] = Entry(size, m.foreign, 800000000u);
    directory("foreign_kind", foreign, 4);
    directory("free_between", {five[0], std::vector<std::uint8_t>(size, 0), five[1]}, 2);
    headless::HeadlessHost host;
    stored_results_fuzz::Start(host);
    const int capacity = stored_results_fuzz::kMemories[pick].capacity();
    std::vector<std::vector<std::uint8_t>> full;
    for (int i = 0; i < capacity; ++i) full.push_back(Entry(size, m.kinds[i % 3], 800000000u + 60u * i));
    directory("full", full, capacity);
  }

  const auto shown = [&](const std::string& name, const std::vector<std::uint8_t>& input, bool view) {
    const stored_results_fuzz::StoredRun run = RunStoredResultsInput(input.data(), input.size());
    corpus.Add("single_view_" + name + ".bin", input, run.kept && run.shown == view && run.used == 1);
  };
  const struct {
    std::uint8_t code;
    std::int16_t values[4];  // on the scale, beyond its top, beyond its bottom, missing
  } oneFrequency[] = {
      {21, {-1234, 650, -9300, -20000}}, {31, {-6000, 700, -9500, -20000}}, {23, {-1500, -8300, 100, -20000}},
      {38, {-5500, -8400, 0, -20000}},   {25, {-3000, -6300, 0, -20000}},   {27, {-2500, -6400, 0, -20000}},
      {29, {1350, 5000, 0, -20000}},     {32, {12, 40, 0, -20000}},
  };
  for (const auto& t : oneFrequency) {
    for (int v = 0; v < 4; ++v) {
      shown("code_" + std::to_string(t.code) + "_" + std::to_string(v), SavedBody(t.code, t.values[v], false), true);
    }
  }
  // Up to 1600 ohm on the voice band's scale.
  shown("impedance_voice_band", SavedBody(29, 14000, true), true);
  shown("impedance_voice_band_over", SavedBody(29, 17000, true), true);
  for (const std::uint8_t code : {22, 24, 26, 28, 30, 33, 34, 39, 101, 102, 103, 104}) {
    shown("code_" + std::to_string(code), SavedBody(code, -2000, false), true);
  }
  std::vector<std::uint8_t> pastChoices = SavedBody(21, -1234, false);
  pastChoices[1 + single_body::kImpedance] = 6;
  pastChoices[1 + single_body::kImpedance + 1] = 0;
  shown("impedance_past_choices", pastChoices, false);
  // Transmitting (19) is never stored: its body finds no entry.
  std::vector<std::uint8_t> transmitting = SavedBody(21, -1234, false);
  transmitting[1 + single_body::kTestCode] = 19;
  const stored_results_fuzz::StoredRun unstored = RunStoredResultsInput(transmitting.data(), transmitting.size());
  corpus.Add("single_view_code_19.bin", transmitting, unstored.kept && !unstored.shown && unstored.used == 0);
  return corpus.Finish();
}
