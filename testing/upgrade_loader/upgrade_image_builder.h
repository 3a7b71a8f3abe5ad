// Builds upgrade image files for tests: the 1 MiB main image with its 32-KiB
// sections (count word, 8-bit sum) and information area, followed by the
// 512 KiB signal-processor image with its block count and 16-bit block sums.
// Written from the file's layout alone, without the program's code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vkt_testing {

class UpgradeImageBuilder {
 public:
  static constexpr size_t kMainSize = 0x100000;
  static constexpr size_t kDspSize = 0x80000;
  static constexpr uint32_t kSection = 0x8000;

  // Everything erased (0xFF): every section empty, no information, no DSP
  // count.
  UpgradeImageBuilder();

  // The information area at 0xFFC0: these strings, NUL-terminated one after
  // the other (cut at the area's 60 bytes).
  void SetInfo(const std::vector<std::string>& strings);
  // Puts bytes into the main image.
  void PutMain(uint32_t address, const std::vector<uint8_t>& bytes);
  void FillMain(uint32_t address, size_t length, uint8_t seed);
  // Gives the section at start the count word and makes its first count
  // bytes sum to 0 by adjusting the byte after the count word.
  void SealSection(uint32_t start, uint16_t count);
  // Fills length bytes after the count word and fix byte with a pattern and
  // seals the section to cover exactly them.
  void DataSection(uint32_t start, size_t length, uint8_t seed);

  void PutDsp(uint32_t address, const std::vector<uint8_t>& bytes);
  void FillDsp(uint32_t address, size_t length, uint8_t seed);
  // Writes the block count at 0xFFFC and makes blocks 1..count-1 sum to 0
  // in 16-bit words by adjusting each block's first word.
  void SealDsp(uint16_t count);

  // A typical well-formed image: version, model and identity prefixes in
  // the information area, data in several main sections (one spanning the
  // small sectors) and in two DSP blocks.
  static UpgradeImageBuilder Typical(const std::string& version, const std::string& model = "VKT2",
                                     const std::string& firstPrefix = "", const std::string& secondPrefix = "");

  std::vector<uint8_t>& Main() { return main_; }
  std::vector<uint8_t>& Dsp() { return dsp_; }
  // The file content: main image then DSP image.
  std::vector<uint8_t> Bytes() const;

 private:
  std::vector<uint8_t> main_;
  std::vector<uint8_t> dsp_;
};

// The bytes packed in the SZDD form of the MS-DOS COMPRESS tool: runs of a
// repeated byte as back-references to the byte before, everything else as
// literals.
std::vector<uint8_t> PackSzdd(const std::vector<uint8_t>& data);

// Writes bytes to path; false on failure.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace vkt_testing
