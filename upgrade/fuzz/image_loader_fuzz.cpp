// Arbitrary bytes as the content of "vkt2.bin": plain or SZDD-packed, short,
// long or damaged, the loader and its checks must stay inside the images.
#include <cstddef>
#include <cstdint>

#include "upgrade/image_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  upgrade::ReadImageBytes(data, size);
  char text[upgrade::kInfoTextSize];
  for (int n = 0; n <= upgrade::kInfoSecondIdentity; ++n) upgrade::ImageInfoText(text, n);
  // The version is the text the loader compares as a number.
  upgrade::ImageVersion(text);
  upgrade::VersionNumber(text);
  upgrade::CountMainBlocks();
  upgrade::CountDspBlocks();
  return 0;
}
