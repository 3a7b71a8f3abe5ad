// The inputs of the image file read fuzz target: bytes as "vkt2.bin",
// written to a file and read from its path as the upgrade program reads
// it. The read must give the images, their validity and the sectors to
// erase that the same bytes give in memory; a path that cannot be opened
// leaves both images invalid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "testing/fuzz_files/scratch_file.h"
#include "upgrade/image_file.h"

namespace image_file_read_fuzz {

struct ReadRun {
  bool kept = true;
  bool mainValid = false;
  bool dspValid = false;
};

struct Images {
  std::vector<uint8_t> main, dsp;
  bool mainValid, dspValid;
  std::vector<uint32_t> sectors;  // start, size and erase mark of each main sector
  bool operator==(const Images&) const = default;
};

inline Images Taken() {
  using namespace upgrade;
  Images images{{MainImage.begin(), MainImage.end()}, {DspImage.begin(), DspImage.end()}, MainImageValid,
                DspImageValid, {}};
  for (const FlashSector& s : MainSectorTable) images.sectors.insert(images.sectors.end(), {s.start, s.size, s.erase});
  return images;
}

inline ReadRun RunImageReadInput(const uint8_t* data, size_t size) {
  static const vkt_testing::ScratchFile file(upgrade::kImageFileName);
  if (!file.Write(data, size)) std::abort();
  ReadRun run;
  const bool opened = upgrade::ReadImageFile(file.path().c_str());
  const Images read = Taken();
  upgrade::ReadImageBytes(data, size);
  run.kept = opened && read == Taken();
  run.mainValid = read.mainValid;
  run.dspValid = read.dspValid;
  run.kept = run.kept && !upgrade::ReadImageFile((file.dir() + "/missing.bin").c_str()) &&
             !upgrade::MainImageValid && !upgrade::DspImageValid;
  return run;
}

}  // namespace image_file_read_fuzz
