// Writes the seeds of the settings file fuzz target: the file the programs
// save, in each language and with each port, taken whole (mode byte 0) and
// as a record whose sum the target makes right (mode byte 2). Each must be
// loaded by the target.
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
                   file.size() == common::kSettingsFileSize && settings_fuzz::RunSettingsInput(input.data(), input.size()));
      }
    }
  }
  return corpus.Finish();
}
