// Writes the seeds of the image fuzz target into the directory given: a
// typical image plain and SZDD-packed. Each must pass every check of the
// loader, or the seeds would not lead the fuzzer into the checks at all.
#include <string>
#include <vector>

#include "testing/fuzz_seeds/seed_corpus.h"
#include "testing/upgrade_loader/upgrade_image_builder.h"
#include "upgrade/image_file.h"

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  const std::vector<uint8_t> plain =
      vkt_testing::UpgradeImageBuilder::Typical("4.7", "VKT2", "ABC", "S1").Bytes();
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds = {
      {"typical.bin", plain}, {"typical_szdd.bin", vkt_testing::PackSzdd(plain)}};
  for (const auto& [name, bytes] : seeds) {
    upgrade::ReadImageBytes(bytes.data(), bytes.size());
    corpus.Add(name, bytes, upgrade::MainImageValid && upgrade::DspImageValid);
  }
  return corpus.Finish();
}
