// Writes the seeds of the packed image fuzz target: every band-plan
// picture of the catalogue and the generic one, behind the column and row
// the catalogue draws them at. Each must pass the target's checks and draw
// pixels in its box.
#include <cstdint>
#include <string>
#include <vector>

#include "firmware/core/hardware.h"
#include "firmware/tests/packed_image_fuzz_input.h"
#include "firmware/xdsl/band_plan_pictures.h"
#include "testing/fuzz_seeds/seed_corpus.h"

int main(int argc, char** argv) {
  using namespace firmware;
  vkt_testing::SeedCorpus corpus(argc, argv);
  InitHardwareLayer();
  for (const int number : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 0}) {
    const PackedImage picture = number ? BandPlanPicture(number) : GenericBandPicture();
    // Byte 0: column + 4 (as 0 to 47); byte 1: the row; then the image.
    std::vector<std::uint8_t> input = {23 + 4, 80};
    input.insert(input.end(), picture.begin(), picture.end());
    corpus.Add("band_plan_" + std::to_string(number) + ".bin", input,
               packed_image_fuzz::RunPackedImageInput(input.data(), input.size()) > 0);
  }
  return corpus.Finish();
}
