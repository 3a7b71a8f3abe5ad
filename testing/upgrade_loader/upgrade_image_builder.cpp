/*
 * Builds an upgrade image in two buffers that start out as erased flash, then packs or writes the
 * resulting bytes. Contents go in first and seals last, because a seal sums whatever the section
 * or block holds at that moment and a later change leaves the sum wrong. Puts and fills take the
 * address as it is, so the caller keeps address plus length inside the image.
 */
#include "testing/upgrade_loader/upgrade_image_builder.h"

#include <cstdio>

namespace vkt_testing {
namespace {

constexpr uint32_t kInfoArea = 0xFFC0;
constexpr size_t kInfoLength = 60;
constexpr uint32_t kDspCount = 0xFFFC;

// The shift mixes in the page number, so the pattern does not repeat every 256 bytes: with seed 1,
// byte 0 is 1 and byte 256 is 0.
uint8_t Pattern(size_t i, uint8_t seed) { return static_cast<uint8_t>((i * 7 + seed) ^ (i >> 8)); }

uint16_t Word(const std::vector<uint8_t>& image, size_t at) {
  return static_cast<uint16_t>(image[at] << 8 | image[at + 1]);
}

void PutWord(std::vector<uint8_t>& image, size_t at, uint16_t value) {
  image[at] = static_cast<uint8_t>(value >> 8);
  image[at + 1] = static_cast<uint8_t>(value);
}

}  // namespace

UpgradeImageBuilder::UpgradeImageBuilder() : main_(kMainSize, 0xFF), dsp_(kDspSize, 0xFF) {}

// An empty string still takes its one NUL, so "1.0", "", "", "VKT2" puts the model at offset 6.
// Bytes after the last string are 0, not 0xFF, and a string that reaches the 60th byte ends there
// without a NUL.
void UpgradeImageBuilder::SetInfo(const std::vector<std::string>& strings) {
  size_t at = 0;
  for (uint32_t i = 0; i < kInfoLength; ++i) main_[kInfoArea + i] = 0;
  for (const std::string& s : strings) {
    for (char c : s) {
      if (at >= kInfoLength) return;
      main_[kInfoArea + at++] = static_cast<uint8_t>(c);
    }
    if (at >= kInfoLength) return;
    main_[kInfoArea + at++] = 0;
  }
}

void UpgradeImageBuilder::PutMain(uint32_t address, const std::vector<uint8_t>& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) main_[address + i] = bytes[i];
}

void UpgradeImageBuilder::FillMain(uint32_t address, size_t length, uint8_t seed) {
  for (size_t i = 0; i < length; ++i) main_[address + i] = Pattern(i, seed);
}

void UpgradeImageBuilder::SealSection(uint32_t start, uint16_t count) {
  PutWord(main_, start, count);
  uint8_t sum = 0;
  // The count word is part of the sum and the old fix byte is not: a section of count 3 holds 00
  // 03 and gets 0xFD.
  for (size_t i = 0; i < count; ++i)
    if (i != 2) sum = static_cast<uint8_t>(sum + main_[start + i]);
  main_[start + 2] = static_cast<uint8_t>(-sum);
}

void UpgradeImageBuilder::DataSection(uint32_t start, size_t length, uint8_t seed) {
  FillMain(start + 3, length, seed);
  SealSection(start, static_cast<uint16_t>(length + 3));
}

void UpgradeImageBuilder::PutDsp(uint32_t address, const std::vector<uint8_t>& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) dsp_[address + i] = bytes[i];
}

void UpgradeImageBuilder::FillDsp(uint32_t address, size_t length, uint8_t seed) {
  for (size_t i = 0; i < length; ++i) dsp_[address + i] = Pattern(i, seed);
}

void UpgradeImageBuilder::SealDsp(uint16_t count) {
  // The count word lies inside block 1, so it has to be in place before that block is summed.
  // Block 0 gets no sum.
  PutWord(dsp_, kDspCount, count);
  for (uint32_t block = 1; block < count && block < kDspSize / kSection; ++block) {
    size_t start = block * kSection;
    uint16_t sum = 0;
    for (size_t i = 2; i < kSection; i += 2) sum = static_cast<uint16_t>(sum + Word(dsp_, start + i));
    PutWord(dsp_, start, static_cast<uint16_t>(-sum));
  }
}

UpgradeImageBuilder UpgradeImageBuilder::Typical(const std::string& version, const std::string& model,
                                                 const std::string& firstPrefix, const std::string& secondPrefix) {
  UpgradeImageBuilder image;
  image.SetInfo({version, "", "", model, firstPrefix, secondPrefix});
  image.FillMain(0x8003, 0x1800, 1);
  // This count covers the whole section, information area included, so SetInfo has to run before
  // it.
  image.SealSection(0x8000, 0x8000);
  image.DataSection(0x10000, 0x2345, 2);
  image.DataSection(0x80000, 0x7FFD, 3);  // over the 16 and both 8 KiB sectors
  image.DataSection(0xF8000, 100, 4);
  image.FillDsp(0x8002, 0x3000, 5);
  image.FillDsp(0x10000, 0x900, 6);
  image.SealDsp(3);
  return image;
}

std::vector<uint8_t> UpgradeImageBuilder::Bytes() const {
  std::vector<uint8_t> bytes(main_);
  bytes.insert(bytes.end(), dsp_.begin(), dsp_.end());
  return bytes;
}

std::vector<uint8_t> PackSzdd(const std::vector<uint8_t>& data) {
  // A 4096-byte window whose writing starts 16 bytes before its end; a
  // reference names a window position and a length of 3 to 18 bytes.
  constexpr size_t kWindowMask = 0xFFF;
  constexpr size_t kMinMatch = 3;
  constexpr size_t kMaxMatch = 18;
  std::vector<uint8_t> out{'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A', 0};
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(data.size() >> (8 * i)));
  size_t window = 0x1000 - 16;
  size_t i = 0;
  while (i < data.size()) {
    const size_t flagsAt = out.size();
    out.push_back(0);
    for (int item = 0; item < 8 && i < data.size(); ++item) {
      size_t run = 0;
      if (i > 0) {
        while (run < kMaxMatch && i + run < data.size() && data[i + run] == data[i - 1]) ++run;
      }
      if (run >= kMinMatch) {
        // The match may be longer than the one byte behind it, since an unpacker copying byte by
        // byte reads again what it just wrote. Five 'A's become flags 01, literal 41 and the pair
        // F0 F1: position 0xFF0, length 1 + 3.
        const size_t from = (window - 1) & kWindowMask;
        out.push_back(static_cast<uint8_t>(from));
        out.push_back(static_cast<uint8_t>(((from >> 4) & 0xF0) | (run - kMinMatch)));
      } else {
        run = 1;
        out[flagsAt] = static_cast<uint8_t>(out[flagsAt] | 1u << item);
        out.push_back(data[i]);
      }
      i += run;
      window = (window + run) & kWindowMask;
    }
  }
  return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose runs even after a short write, and its result counts because buffered bytes may fail
  // only when flushed.
  return fclose(file) == 0 && ok;
}

}  // namespace vkt_testing
