// Writes the seeds of the image fuzz target into the directory given: a
// typical image plain and SZDD-packed, which must pass every check of the
// loader, or the seeds would not lead the fuzzer into the checks at all,
// and every seed must pass the target's own checks;
// versions the loader reads as a number and one it cannot; and images
// whose signal-processor part the loader must refuse: a block count below
// and above its range, a block with a wrong sum.
#include <cstring>
#include <string>
#include <vector>

#include "testing/fuzz_seeds/seed_corpus.h"
#include "testing/upgrade_loader/upgrade_image_builder.h"
#include "upgrade/fuzz/image_loader_fuzz_input.h"
#include "upgrade/image_file.h"

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  const std::vector<uint8_t> plain =
      vkt_testing::UpgradeImageBuilder::Typical("4.7", "VKT2", "ABC", "S1").Bytes();
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds = {
      {"typical.bin", plain}, {"typical_szdd.bin", vkt_testing::PackSzdd(plain)}};
  for (const auto& [name, bytes] : seeds) {
    corpus.Add(name, bytes, image_fuzz::RunImageInput(bytes.data(), bytes.size()));
  }
  const struct {
    const char* name;
    const char* version;
    double number;
  } versions[] = {{"version_blank_led.bin", " \t5.12", 5.12}, {"version_text.bin", "V5", 0}};
  for (const auto& v : versions) {
    const std::vector<uint8_t> bytes = vkt_testing::UpgradeImageBuilder::Typical(v.version).Bytes();
    image_fuzz::RunImageInput(bytes.data(), bytes.size());
    char text[upgrade::kInfoTextSize];
    upgrade::ImageVersion(text);
    corpus.Add(v.name, bytes, upgrade::MainImageValid && std::strcmp(text, v.version) == 0 &&
                                  upgrade::VersionNumber(text) == v.number);
  }
  for (uint16_t count : {1, 17, 3}) {
    vkt_testing::UpgradeImageBuilder image = vkt_testing::UpgradeImageBuilder::Typical("4.7");
    image.SealDsp(count);
    // The third block's sum made wrong after the seal.
    if (count == 3) image.Dsp()[2 * vkt_testing::UpgradeImageBuilder::kSection + 5] ^= 1;
    const std::vector<uint8_t> bytes = image.Bytes();
    image_fuzz::RunImageInput(bytes.data(), bytes.size());
    corpus.Add("dsp_count_" + std::to_string(count) + ".bin", bytes,
               upgrade::MainImageValid && !upgrade::DspImageValid);
  }
  return corpus.Finish();
}
