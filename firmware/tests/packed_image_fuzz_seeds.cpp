// Writes the seeds of the packed image fuzz target: every band-plan
// picture of the catalogue and the generic one, behind the column and row
// the catalogue draws them at. Each must draw pixels where it is put.
#include <cstdint>
#include <string>
#include <vector>

#include "firmware/core/hardware.h"
#include "firmware/core/lcd_model.h"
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
    for (auto& bitmap : Lcd.bitmaps) bitmap.fill(0);
    DrawPackedBitmap(PackedImage(input.data() + 2, input.size() - 2), 23, 80, kPlane0);
    int lit = 0;
    for (int y = 80; y < 80 + kBandPictureRows; ++y)
      for (int x = 0; x < 320; ++x) lit += LcdPixel(0, x, y);
    corpus.Add("band_plan_" + std::to_string(number) + ".bin", input, lit > 0);
  }
  return corpus.Finish();
}
