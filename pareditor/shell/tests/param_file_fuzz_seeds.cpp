// Writes the seeds of the parameter file fuzz target: a file of every set
// type as the editor writes it, behind the byte that keeps its shape. Each
// must be read by the target.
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
  for (const int32_t type : {pareditor::kSetTypeAdsl, pareditor::kSetTypeDsl1, pareditor::kSetTypeDsl2,
                             pareditor::kSetTypeVoice, pareditor::kSetTypeUk}) {
    pareditor::InitEditorShell();
    pareditor::SetType = type;
    const auto set = vkt_testing::InstrumentPeer::MakeParamSet(static_cast<uint8_t>(type), "USER SET " +
                                                               std::to_string(type), static_cast<uint8_t>(type));
    std::memcpy(pareditor::SetRecordBuffer, set.data(), pareditor::kParamSetRecordSize);
    std::memcpy(pareditor::InstrumentInfo, "\0\0\0\0VKT2+ 5.10", 15);
    std::vector<uint8_t> input = {0};
    if (pareditor::WriteParamSetFile(path.c_str()) == 1) {
      std::ifstream in(path, std::ios::binary);
      input.insert(input.end(), std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove(path);
    const std::string name = "type_" + std::to_string(type) + ".bin";
    corpus.Add(name, input, input.size() == 1 + pareditor::kParamFileSize &&
                                param_file_fuzz::RunParamFileInput(input.data(), input.size()));
  }
  return corpus.Finish();
}
