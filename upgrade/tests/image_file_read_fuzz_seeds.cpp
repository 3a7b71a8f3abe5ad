// Writes the seeds of the image file read fuzz target: a typical image,
// plain and SZDD-packed, both of whose parts must be valid; one whose
// signal-processor part has a block count past its range, which must be
// refused while the main part stays valid; and an image cut inside its
// main part, neither of which may be valid.
#include <string>
#include <vector>

#include "testing/fuzz_seeds/seed_corpus.h"
#include "testing/upgrade_loader/upgrade_image_builder.h"
#include "upgrade/tests/image_file_read_input.h"

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  const auto add = [&](const std::string& name, const std::vector<uint8_t>& bytes, bool mainValid, bool dspValid) {
    const auto run = image_file_read_fuzz::RunImageReadInput(bytes.data(), bytes.size());
    corpus.Add(name, bytes, run.kept && run.mainValid == mainValid && run.dspValid == dspValid);
  };
  const std::vector<uint8_t> plain = vkt_testing::UpgradeImageBuilder::Typical("4.7", "VKT2", "ABC", "S1").Bytes();
  add("typical.bin", plain, true, true);
  add("typical_szdd.bin", vkt_testing::PackSzdd(plain), true, true);
  vkt_testing::UpgradeImageBuilder image = vkt_testing::UpgradeImageBuilder::Typical("4.7");
  image.SealDsp(17);
  add("dsp_count_17.bin", image.Bytes(), true, false);
  add("cut.bin", std::vector<uint8_t>(plain.begin(), plain.begin() + upgrade::kMainImageSize / 2), false, false);
  return corpus.Finish();
}
