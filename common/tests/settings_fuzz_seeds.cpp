// Writes the seeds of the settings file fuzz target: the file the programs
// save, in each language and with each port, taken whole (mode byte 0) and
// as a record whose sum the target makes right (mode byte 2), and one whose
// unused bytes and editor's directory hold text. Each must be loaded by the
// target, by both programs. Then files neither may take: one
// with a wrong sum (damaged: both refuse it), one cut short and no file at
// all (absent: both start from their defaults).
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/lang_text.h"
#include "common/tests/settings_fuzz_input.h"
#include "testing/fuzz_seeds/seed_corpus.h"

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  for (uint8_t language = 0; language < 3; ++language) {
    for (uint16_t port = 0; port <= 4; port += 2) {
      common::InitCommon();
      common::CopyText(common::ProgramDir, settings_fuzz::FuzzDir());
      common::SetDefaultSettings();
      common::LangIndex = language;
      common::PortChoice = port;
      common::BuildSettingsPath();
      std::vector<uint8_t> file;
      if (common::SaveSettings() == 1) {
        std::ifstream in(common::SettingsPath, std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), {});
      }
      const std::string name = "lang" + std::to_string(language) + "_port" + std::to_string(port);
      for (const uint8_t mode : {0, 2}) {
        std::vector<uint8_t> input = {mode};
        input.insert(input.end(), file.begin(), mode == 0 ? file.end() : file.end() - 1);
        corpus.Add(name + "_mode" + std::to_string(mode) + ".bin", input,
                   file.size() == common::kSettingsFileSize &&
                       settings_fuzz::RunSettingsInput(input.data(), input.size()) &&
                       settings_fuzz::editorLoaded == 1);
      }
      if (language != 0 || port != 0) continue;
      // Bytes that neither program uses, filled as a later version may
      // fill them, and the editor's directory set: both must stay.
      std::vector<uint8_t> foreign = {2};
      foreign.insert(foreign.end(), file.begin(), file.end() - 1);
      for (const settings_fuzz::Range& r : settings_fuzz::kNotOwned) {
        for (size_t at = r.from; at < r.from + r.size; ++at) foreign[1 + at] = static_cast<uint8_t>(at * 7 + 1);
      }
      const std::string dir = "/home/tech/sets/";
      std::copy(dir.begin(), dir.end(), foreign.begin() + 1 + 1679);
      corpus.Add("foreign_bytes_mode2.bin", foreign,
                 file.size() == common::kSettingsFileSize &&
                     settings_fuzz::RunSettingsInput(foreign.data(), foreign.size()) &&
                     settings_fuzz::editorLoaded == 1);
      const struct {
        const char* name;
        uint8_t mode;
        size_t cut;
        int loaded;
      } refused[] = {{"wrong_sum", 0, 0, 0}, {"cut_short", 1, 100, 1}, {"absent", 3, 0, 1}};
      for (const auto& r : refused) {
        std::vector<uint8_t> input = {r.mode};
        input.insert(input.end(), file.begin(), file.end() - static_cast<std::ptrdiff_t>(r.cut));
        if (r.cut == 0 && r.mode == 0 && input.size() > 20) input[20] ^= 0x5A;
        corpus.Add(std::string(r.name) + ".bin", input,
                   file.size() == common::kSettingsFileSize &&
                       settings_fuzz::RunSettingsInput(input.data(), input.size()) == (r.loaded == 1) &&
                       settings_fuzz::editorLoaded == r.loaded);
      }
    }
  }
  return corpus.Finish();
}
