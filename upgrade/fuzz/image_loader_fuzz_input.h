// The inputs of the image fuzz target: arbitrary bytes as the content of
// "vkt2.bin", plain or SZDD-packed, short, long or damaged: the loader and
// its checks stay inside the images. A part of a plain file taken as valid
// holds the file's own bytes, so a short file never makes one; and every
// information text is one of the NUL-separated strings of the image's
// information area, cut to its field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "upgrade/image_file.h"
#include "upgrade/szdd_expand.h"

namespace image_fuzz {

inline bool InInfoArea(const char* text) {
  const size_t length = strnlen(text, upgrade::kInfoTextSize);
  if (length == upgrade::kInfoTextSize) return false;
  if (length == 0) return true;
  const uint8_t* area = upgrade::MainImage.data() + upgrade::kInfoAreaOffset;
  for (size_t at = 0; at + length <= upgrade::kInfoAreaSize; ++at) {
    if (std::memcmp(area + at, text, length) == 0 && (at == 0 || area[at - 1] == 0)) return true;
  }
  return false;
}

// True when both parts of the image were taken as valid.
inline bool RunImageInput(const uint8_t* data, size_t size) {
  using namespace upgrade;
  ReadImageBytes(data, size);
  const bool plain = !HasSzddSignature(data, size);
  if (plain && MainImageValid && (size < kMainImageSize || std::memcmp(MainImage.data(), data, kMainImageSize) != 0)) {
    __builtin_trap();
  }
  if (plain && DspImageValid &&
      (size < kImageFileSize || std::memcmp(DspImage.data(), data + kMainImageSize, kDspImageSize) != 0)) {
    __builtin_trap();
  }
  char text[kInfoTextSize];
  for (int n = 0; n <= kInfoSecondIdentity; ++n) {
    ImageInfoText(text, n);
    if (!InInfoArea(text)) __builtin_trap();
  }
  // The version is the text the loader compares as a number.
  ImageVersion(text);
  VersionNumber(text);
  CountMainBlocks();
  CountDspBlocks();
  return MainImageValid && DspImageValid;
}

}  // namespace image_fuzz
