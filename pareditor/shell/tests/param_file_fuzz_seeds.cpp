// Writes the seeds of the parameter file fuzz target: a file of every set
// type as the editor writes it, behind the byte that keeps its shape, and
// one whose set name holds the characters a file name must not. Each must
// be read by the target.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pareditor/shell/param_set.h"
#include "pareditor/shell/param_set_file.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_init.h"
#include "pareditor/shell/tests/param_file_fuzz_input.h"
#include "testing/fuzz_seeds/seed_corpus.h"
#include "testing/instrument_peer/instrument_peer.h"

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  const std::string path = (std::filesystem::temp_directory_path() / "vkt_param_seed.Vkt2PPar").string();
  const std::pair<int32_t, std::string> sets[] = {
      {pareditor::kSetTypeAdsl, "USER SET 1"}, {pareditor::kSetTypeDsl1, "USER SET 2"},
      {pareditor::kSetTypeDsl2, "USER SET 3"}, {pareditor::kSetTypeVoice, "USER SET 6"},
      {pareditor::kSetTypeUk, "USER SET 11"},  {pareditor::kSetTypeDsl1, "DSL 2.0:A<B>/../C"}};
  for (const auto& [type, name] : sets) {
    pareditor::InitEditorShell();
    pareditor::SetType = type;
    const auto set = vkt_testing::InstrumentPeer::MakeParamSet(static_cast<uint8_t>(type), name,
                                                               static_cast<uint8_t>(type));
    std::memcpy(pareditor::SetRecordBuffer, set.data(), pareditor::kParamSetRecordSize);
    std::memcpy(pareditor::InstrumentInfo, "\0\0\0\0VKT2+ 5.10", 15);
    std::vector<uint8_t> input = {0};
    if (pareditor::WriteParamSetFile(path.c_str()) == 1) {
      std::ifstream in(path, std::ios::binary);
      input.insert(input.end(), std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove(path);
    const std::string seed = name[0] == 'U' ? "type_" + std::to_string(type) + ".bin" : "name_path_characters.bin";
    corpus.Add(seed, input, input.size() == 1 + pareditor::kParamFileSize &&
                                param_file_fuzz::RunParamFileInput(input.data(), input.size()));
  }
  return corpus.Finish();
}
