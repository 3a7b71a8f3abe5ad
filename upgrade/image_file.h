// The upgrade image "vkt2.bin": the instrument's main flash (1 MiB) followed
// by its signal processor's flash (512 KiB), stored plain or SZDD-packed.
//
// The loaded image, its validity and the two erase-sector tables are the
// module's globals; InitUpgradeImage resets them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace upgrade {

inline constexpr size_t kMainImageSize = 0x100000;
inline constexpr size_t kDspImageSize = 0x80000;
inline constexpr size_t kImageFileSize = kMainImageSize + kDspImageSize;
inline constexpr char kImageFileName[] = "vkt2.bin";

// Flash is written in aligned 2048-byte blocks; the boot sector below
// 0x8000 of both memories is never erased or written.
inline constexpr uint32_t kBlockSize = 2048;
inline constexpr uint32_t kFirstSectorAddress = 0x8000;
inline constexpr uint32_t kSectionSize = 0x8000;
inline constexpr uint16_t kEmptySection = 0xFFFF;
inline constexpr uint32_t kDspCountOffset = 0xFFFC;
inline constexpr uint16_t kMinDspBlocks = 2;
inline constexpr uint16_t kMaxDspBlocks = 16;
inline constexpr uint32_t kInfoAreaOffset = 0xFFC0;
inline constexpr size_t kInfoAreaSize = 60;
inline constexpr size_t kInfoTextSize = 64;

// Numbers of the strings of the information area.
inline constexpr int kInfoVersion = 0;
inline constexpr int kInfoModel = 3;
inline constexpr int kInfoFirstIdentity = 4;
inline constexpr int kInfoSecondIdentity = 5;

struct FlashSector {
  uint32_t start;
  uint32_t size;
  uint32_t erase;
};

inline constexpr size_t kMainSectorCount = 19;
inline constexpr size_t kDspSectorCount = 8;

extern std::array<uint8_t, kMainImageSize> MainImage;
extern std::array<uint8_t, kDspImageSize> DspImage;
extern bool MainImageValid;
extern bool DspImageValid;
extern std::array<FlashSector, kMainSectorCount> MainSectorTable;
extern const std::array<FlashSector, kDspSectorCount> DspSectorTable;

void InitUpgradeImage();

// Expands an image file's content (plain, or packed when it starts with the
// SZDD signature) into the two images; a part that was filled in full is
// marked valid, then every sector is marked and both checks run.
void ReadImageBytes(const uint8_t* data, size_t size);
// The same from a file; false when it cannot be opened (nothing is changed
// then except that both parts are invalid).
bool ReadImageFile(const char* path);

void CheckMainImage();
void CheckDspImage();

// The n-th NUL-separated string of an information area, bounded by the
// area's length and cut to fit dst[size]; dst is zero-filled first.
void ImageInfoString(char* dst, size_t size, const uint8_t* area, size_t areaLength, int n);
// String n of the image's own information area, empty when the main image
// is invalid or the area is marked empty (first byte 0xFF).
void ImageInfoText(char (&dst)[kInfoTextSize], int n);
// Information string 0: the image's software version, or empty.
void ImageVersion(char (&dst)[kInfoTextSize]);

void MarkAllSectors();
uint32_t CountMainBlocks();
uint32_t CountDspBlocks();

// True when the 2048 bytes at p are all 0xFF, the erased state.
bool IsErasedBlock(const uint8_t* p);

// A version text read as a decimal number whatever the locale; an empty or
// unreadable text counts as 0.
double VersionNumber(const char* text);

}  // namespace upgrade
