/*
 * Checks the expansion of SZDD-packed images against three sources of packed data: the mscompress
 * tool, the image builder's packer and streams put together here by hand. SzddHeader and
 * PackLiterals make the simplest valid stream, which the tests then cut or damage. Most tests call
 * ExpandSzdd directly and compare its return value, the number of bytes written, and its output;
 * the last one goes through ReadImageBytes to show that a packed image loads like a plain one.
 */
#include "upgrade/szdd_expand.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testing/upgrade_loader/upgrade_image_builder.h"
#include "upgrade/image_file.h"

namespace upgrade {
namespace {

namespace fs = std::filesystem;

// The header is 14 bytes long: eight of signature, the mode 'A', one byte for the file name's
// missing last character, and the unpacked length with its low byte first, so 100 becomes 64 00 00
// 00 in hex.
std::vector<uint8_t> SzddHeader(uint32_t length) {
  std::vector<uint8_t> out{'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A', 0};
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(length >> (8 * i)));
  return out;
}

// Packs data as literals only: a flag byte of eight literal bits per eight
// bytes, as the format allows.
std::vector<uint8_t> PackLiterals(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out = SzddHeader(static_cast<uint32_t>(data.size()));
  for (size_t i = 0; i < data.size(); i += 8) {
    size_t n = std::min<size_t>(8, data.size() - i);
    // Sets one bit for each literal that follows, from the lowest bit up: a full group gets 0xFF,
    // a last group of three bytes gets 0x07.
    out.push_back(static_cast<uint8_t>((1u << n) - 1));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(i),
               data.begin() + static_cast<std::ptrdiff_t>(i + n));
  }
  return out;
}

// A file that cannot be opened gives an empty vector, which the signature check of the caller then
// reports.
std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SzddExpand, FileMadeByMscompressDecodesToTheOriginalImage) {
  if (std::system("command -v mscompress >/dev/null 2>&1") != 0) GTEST_SKIP() << "mscompress not installed";
  // The process number in the name keeps test programs running at the same time out of each
  // other's folder.
  fs::path dir = fs::temp_directory_path() / ("vkt_szdd_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::vector<uint8_t> original = vkt_testing::UpgradeImageBuilder::Typical("4.7", "VKT2").Bytes();
  fs::path plain = dir / "vkt2.bin";
  ASSERT_TRUE(vkt_testing::WriteFile(plain.string(), original));
  ASSERT_EQ(std::system(("mscompress '" + plain.string() + "'").c_str()), 0);
  std::vector<uint8_t> packed = ReadAll(dir / "vkt2.bin_");
  // The packed bytes are in memory by now, so the folder goes before the checks below, which may
  // leave the test early.
  fs::remove_all(dir);

  ASSERT_TRUE(HasSzddSignature(packed.data(), packed.size()));
  EXPECT_LT(packed.size(), original.size());  // real back-references, not literals only
  std::vector<uint8_t> out(kImageFileSize);
  ASSERT_EQ(ExpandSzdd(packed.data(), packed.size(), out.data(), out.size()), original.size());
  EXPECT_TRUE(out == original);
}

TEST(SzddExpand, ImagePackedByTheImageBuilderLoadsLikeThePlainOne) {
  const std::vector<uint8_t> original = vkt_testing::UpgradeImageBuilder::Typical("4.7", "VKT2").Bytes();
  const std::vector<uint8_t> packed = vkt_testing::PackSzdd(original);
  // Literals alone would make the data larger, nine bytes for eight, so this bound shows that the
  // packer uses back-references and the expansion is tested on them.
  EXPECT_LT(packed.size(), original.size() / 4);
  std::vector<uint8_t> out(kImageFileSize);
  ASSERT_EQ(ExpandSzdd(packed.data(), packed.size(), out.data(), out.size()), original.size());
  EXPECT_TRUE(out == original);
}

TEST(SzddExpand, HandBuiltStreamWithBackReferences) {
  // Window starts filled with blanks and is written from position 4080.
  std::vector<uint8_t> packed = SzddHeader(14);
  packed.push_back(0x0F);  // four literals, then four matches
  packed.insert(packed.end(), {'a', 'b', 'c', 'd'});
  packed.insert(packed.end(), {0xF0, 0xF1});  // 4080, length 4: "abcd" again
  packed.insert(packed.end(), {0x00, 0x00});  // 0, length 3: three blanks of the initial window
  // A match is two bytes: the low position byte, then the high position bits in the upper nibble
  // and the length less 3 in the lower. F2 F0 gives position 0xFF2 = 4082 and length 3. The 'a' it
  // ends with was put into the window by the first match, so copied bytes must enter the window as
  // well.
  packed.insert(packed.end(), {0xF2, 0xF0});  // 4082, length 3: "cda"
  std::vector<uint8_t> out(64);
  size_t n = ExpandSzdd(packed.data(), packed.size(), out.data(), out.size());
  out.resize(n);
  std::string expanded(out.begin(), out.end());
  // The flag byte announces a fourth match that the stream does not hold, so only the 14 bytes the
  // header promises are compared.
  EXPECT_EQ(expanded.substr(0, 14), "abcdabcd   cda");
}

TEST(SzddExpand, OutputPastTheCapacityIsDropped) {
  std::vector<uint8_t> data(5000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
  std::vector<uint8_t> packed = PackLiterals(data);
  std::vector<uint8_t> out(1000, 0xEE);
  out.resize(1001, 0xEE);  // one guard byte past the capacity
  // The header promises 5000 bytes, but the capacity passed is 1000. The return value must be what
  // was written, not what was promised, and the guard byte must keep its 0xEE.
  ASSERT_EQ(ExpandSzdd(packed.data(), packed.size(), out.data(), 1000), 1000u);
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + 1000, data.begin()));
  EXPECT_EQ(out[1000], 0xEE);
}

TEST(SzddExpand, SignatureAndBrokenStreams) {
  std::vector<uint8_t> packed = PackLiterals({1, 2, 3});
  EXPECT_TRUE(HasSzddSignature(packed.data(), packed.size()));
  // The signature is eight bytes long, so seven bytes cannot hold it, even when they all match.
  EXPECT_FALSE(HasSzddSignature(packed.data(), 7));
  packed[3] = 'X';
  EXPECT_FALSE(HasSzddSignature(packed.data(), packed.size()));

  std::vector<uint8_t> out(16);
  std::vector<uint8_t> headerOnly = SzddHeader(100);
  EXPECT_EQ(ExpandSzdd(headerOnly.data(), headerOnly.size(), out.data(), out.size()), 0u);
  std::vector<uint8_t> cut = SzddHeader(100);
  // Ends inside the 14-byte header, before the length field. Nothing can be expanded, and the
  // result is 0 as for a header without data.
  cut.resize(9);
  EXPECT_EQ(ExpandSzdd(cut.data(), cut.size(), out.data(), out.size()), 0u);
}

TEST(SzddExpand, PackedImageLoadsLikeThePlainOne) {
  std::vector<uint8_t> original = vkt_testing::UpgradeImageBuilder::Typical("4.7", "VKT2").Bytes();
  InitUpgradeImage();
  std::vector<uint8_t> packed = PackLiterals(original);
  ReadImageBytes(packed.data(), packed.size());
  EXPECT_TRUE(MainImageValid);
  EXPECT_TRUE(DspImageValid);
  EXPECT_TRUE(std::equal(MainImage.begin(), MainImage.end(), original.begin()));

  // Cut inside the DSP part: only the main part was expanded in full.
  packed.resize(packed.size() - 1000);
  // Nine packed bytes stand for eight of the image, so the cut loses about 889 bytes at its end.
  // The state is not reset in between: this read itself has to take back the DSP validity that the
  // first one set.
  ReadImageBytes(packed.data(), packed.size());
  EXPECT_TRUE(MainImageValid);
  EXPECT_FALSE(DspImageValid);
}

}  // namespace
}  // namespace upgrade
