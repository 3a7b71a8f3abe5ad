/*
 * Fills the two global flash images from a plain or SZDD-packed file and decides for each whether
 * it is valid. ReadImageFile hands its bytes to ReadImageBytes, which blanks both images, copies
 * in what came, sets the validity flags by length and then runs the two checks, which can only
 * clear a flag. Information texts and block counts are read from these globals afterwards and so
 * describe the last load. ImageInfoText looks at MainImageValid itself; the block counts do not,
 * so a caller has to test the flags.
 */
#include "upgrade/image_file.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/byte_order.h"
#include "common/file_blocks.h"
#include "upgrade/szdd_expand.h"

namespace upgrade {

std::array<uint8_t, kMainImageSize> MainImage;
std::array<uint8_t, kDspImageSize> DspImage;
bool MainImageValid = false;
bool DspImageValid = false;

namespace {

// The unmarked table from which InitUpgradeImage restores MainSectorTable. The sectors run without
// a gap from 0x8000 to 0x100000 but differ in size, so they are not the 0x8000-byte sections that
// the checksums cover.
constexpr std::array<FlashSector, kMainSectorCount> kMainSectors = {{
    {0x08000, 0x8000, 0},  {0x10000, 0x10000, 0}, {0x20000, 0x10000, 0}, {0x30000, 0x10000, 0},
    {0x40000, 0x10000, 0}, {0x50000, 0x10000, 0}, {0x60000, 0x10000, 0}, {0x70000, 0x10000, 0},
    {0x80000, 0x4000, 0},  {0x84000, 0x2000, 0},  {0x86000, 0x2000, 0},  {0x88000, 0x8000, 0},
    {0x90000, 0x10000, 0}, {0xA0000, 0x10000, 0}, {0xB0000, 0x10000, 0}, {0xC0000, 0x10000, 0},
    {0xD0000, 0x10000, 0}, {0xE0000, 0x10000, 0}, {0xF0000, 0x10000, 0},
}};

// An SZDD stream spends at most 9 bytes on 8 bytes of output, so this much
// packed input is enough for the whole image; the rest would be ignored.
constexpr size_t kMaxPackedSize = 14 + kImageFileSize / 8 * 9 + 64;

bool AllErased(const uint8_t* p, size_t size) {
  static const std::array<uint8_t, kBlockSize> erased = [] {
    std::array<uint8_t, kBlockSize> block;
    block.fill(0xFF);
    return block;
  }();
  for (size_t done = 0; done < size; done += kBlockSize) {
    size_t n = size - done < kBlockSize ? size - done : kBlockSize;
    if (memcmp(p + done, erased.data(), n) != 0) return false;
  }
  return true;
}

// Counts one for the sector itself plus one for each block that is not erased: a 0x2000-byte
// sector holds 4 blocks, so it gives 1 when blank and 5 when full.
uint32_t CountSectorBlocks(const uint8_t* image, const FlashSector& sector) {
  uint32_t count = 1;
  for (uint32_t a = sector.start; a < sector.start + sector.size; a += kBlockSize)
    if (!IsErasedBlock(image + a)) ++count;
  return count;
}

// Spreads a contiguous file content over the two images.
size_t PlaceContent(const uint8_t* content, size_t size) {
  // Content beyond both images is dropped, so the returned count never exceeds kImageFileSize.
  size_t main = size < kMainImageSize ? size : kMainImageSize;
  memcpy(MainImage.data(), content, main);
  size_t dsp = size > kMainImageSize ? size - kMainImageSize : 0;
  if (dsp > kDspImageSize) dsp = kDspImageSize;
  memcpy(DspImage.data(), content + kMainImageSize, dsp);
  return main + dsp;
}

// One section of the main image: its count covers a prefix that must sum to
// 0 in 8 bits; an empty section has no sum. The rest of a section is not
// checked: the information area lies in the first section whatever its
// count. A count beyond the section would sum bytes of the next one.
bool SectionIsSound(const uint8_t* section) {
  uint16_t count = common::ReadU16BE(section);
  if (count == kEmptySection) return true;
  if (count > kSectionSize) return false;
  uint8_t sum = 0;
  // The sum starts at the count's own two bytes: 00 04 10 EC has count 4 and adds up to 0x100,
  // which is 0 in 8 bits.
  for (uint16_t i = 0; i < count; ++i) sum = static_cast<uint8_t>(sum + section[i]);
  return sum == 0;
}

}  // namespace

std::array<FlashSector, kMainSectorCount> MainSectorTable = kMainSectors;
const std::array<FlashSector, kDspSectorCount> DspSectorTable = {{
    {0x08000, 0x8000, 1},
    {0x10000, 0x10000, 1},
    {0x20000, 0x10000, 1},
    {0x30000, 0x10000, 1},
    {0x40000, 0x10000, 1},
    {0x50000, 0x10000, 1},
    {0x60000, 0x10000, 1},
    {0x70000, 0x10000, 1},
}};

void InitUpgradeImage() {
  MainImage.fill(0xFF);
  DspImage.fill(0xFF);
  MainImageValid = false;
  DspImageValid = false;
  MainSectorTable = kMainSectors;
}

bool IsErasedBlock(const uint8_t* p) { return AllErased(p, kBlockSize); }

void ReadImageBytes(const uint8_t* data, size_t size) {
  MainImage.fill(0xFF);
  DspImage.fill(0xFF);
  size_t filled = 0;
  if (HasSzddSignature(data, size)) {
    // The buffer outlives the call, but PlaceContent takes only the length just expanded, so bytes
    // of an earlier image never get through.
    static std::vector<uint8_t> content(kImageFileSize);
    filled = PlaceContent(content.data(), ExpandSzdd(data, size, content.data(), content.size()));
  } else {
    filled = PlaceContent(data, size);
  }
  // Set before the checks, which would otherwise have their verdict overwritten. Exactly 1 MiB of
  // content makes the main part valid and leaves the other invalid.
  MainImageValid = filled >= kMainImageSize;
  DspImageValid = filled >= kImageFileSize;
  MarkAllSectors();
  CheckMainImage();
  CheckDspImage();
}

bool ReadImageFile(const char* path) {
  // Cleared before the open, so that a failed open cannot leave an earlier image marked valid.
  MainImageValid = false;
  DspImageValid = false;
  FILE* file = common::OpenFileStreamForRead(path);
  if (!file) return false;
  std::vector<uint8_t> data(kMaxPackedSize);
  size_t size = fread(data.data(), 1, data.size(), file);
  fclose(file);
  ReadImageBytes(data.data(), size);
  return true;
}

void CheckMainImage() {
  bool sound = true;
  for (uint32_t s = kFirstSectorAddress; s < kMainImageSize; s += kSectionSize)
    if (!SectionIsSound(MainImage.data() + s)) sound = false;
  // An image that would erase the whole main flash and write nothing into it
  // leaves a dead instrument: refuse it like a damaged one.
  bool anything = !AllErased(MainImage.data() + kFirstSectorAddress, kMainImageSize - kFirstSectorAddress);
  if (!sound || !anything) MainImageValid = false;
}

void CheckDspImage() {
  // The count includes block 0, which is not summed: 2 checks block 1 alone, and the maximum of 16
  // ends exactly at the end of the image. The count field lies inside block 1 and is part of its
  // sum.
  uint16_t count = common::ReadU16BE(DspImage.data() + kDspCountOffset);
  if (count < kMinDspBlocks || count > kMaxDspBlocks) {
    DspImageValid = false;
    return;
  }
  for (uint32_t block = 1; block < count; ++block) {
    const uint8_t* p = DspImage.data() + block * kSectionSize;
    uint16_t sum = 0;
    for (uint32_t i = 0; i < kSectionSize; i += 2) sum = static_cast<uint16_t>(sum + common::ReadU16BE(p + i));
    if (sum != 0) {
      DspImageValid = false;
      return;
    }
  }
}

void ImageInfoString(char* dst, size_t size, const uint8_t* area, size_t areaLength, int n) {
  if (size == 0) return;
  memset(dst, 0, size);
  int counter = 0;
  size_t copied = 0;
  // Stopping one byte short of size keeps the zero from memset as terminator. Each NUL advances
  // the counter, so empty strings keep their number: in "A", NUL, NUL, "B", string 1 is empty and
  // string 2 is "B".
  for (size_t i = 0; i < areaLength && counter <= n && copied + 1 < size; ++i) {
    if (area[i] == 0)
      ++counter;
    else if (counter == n)
      dst[copied++] = static_cast<char>(area[i]);
  }
}

void ImageInfoText(char (&dst)[kInfoTextSize], int n) {
  memset(dst, 0, sizeof dst);
  const uint8_t* area = MainImage.data() + kInfoAreaOffset;
  if (!MainImageValid || area[0] == 0xFF) return;
  ImageInfoString(dst, sizeof dst, area, kInfoAreaSize, n);
  // A string number past the last text can land in erased bytes; that counts as empty too.
  if (static_cast<uint8_t>(dst[0]) == 0xFF) memset(dst, 0, sizeof dst);
}

void ImageVersion(char (&dst)[kInfoTextSize]) { ImageInfoText(dst, kInfoVersion); }

void MarkAllSectors() {
  for (FlashSector& sector : MainSectorTable) sector.erase = 1;
}

uint32_t CountMainBlocks() {
  uint32_t count = 0;
  for (const FlashSector& sector : MainSectorTable)
    if (sector.erase) count += CountSectorBlocks(MainImage.data(), sector);
  return count;
}

uint32_t CountDspBlocks() {
  uint32_t count = 0;
  for (const FlashSector& sector : DspSectorTable) count += CountSectorBlocks(DspImage.data(), sector);
  return count;
}

double VersionNumber(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  // from_chars skips no blanks, hence the loop above, and stops at the first character that does
  // not fit: "5.10" and "5.10b" both give 5.1.
  double value = 0;
  const char* end = text + strlen(text);
  if (std::from_chars(text, end, value, std::chars_format::fixed).ec != std::errc()) return 0;
  return value;
}

}  // namespace upgrade
