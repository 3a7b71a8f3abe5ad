/*
 * Builds upgrade images in memory, changes them in one place and checks what the image reader
 * makes of them. Load clears the reader's global state and passes it the bytes; the tests then
 * look at the two validity flags, the sector table, the image arrays and the texts taken from the
 * information area. Since that state is global, a test that goes by the result of a load has to
 * load its own image first. The parameterised cases cover the sums and counts, and the remaining
 * tests cover file length, opening, texts, progress steps and version numbers.
 */
#include "upgrade/image_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/tests/named_pipe.h"
#include "common/tests/temp_dir.h"
#include "testing/upgrade_loader/upgrade_image_builder.h"

namespace upgrade {
namespace {

using vkt_testing::UpgradeImageBuilder;

// The reset comes first so that flags and sector marks left by an earlier test or an earlier load
// in the same test cannot pass for the result of this one.
void Load(const std::vector<uint8_t>& bytes) {
  InitUpgradeImage();
  ReadImageBytes(bytes.data(), bytes.size());
}

// Copies the text into a buffer of the size the reader asks for and returns it as a string, so
// that EXPECT_EQ compares characters and not pointers.
std::string Info(int n) {
  char text[kInfoTextSize];
  ImageInfoText(text, n);
  return text;
}

TEST(ImageFile, TypicalImageIsValidAndNamesItsVersionModelAndPrefixes) {
  Load(UpgradeImageBuilder::Typical("4.7", "VKT3", "ABC", "XY").Bytes());
  EXPECT_TRUE(MainImageValid);
  EXPECT_TRUE(DspImageValid);
  char version[kInfoTextSize];
  ImageVersion(version);
  EXPECT_STREQ(version, "4.7");
  EXPECT_EQ(Info(kInfoModel), "VKT3");
  EXPECT_EQ(Info(kInfoFirstIdentity), "ABC");
  EXPECT_EQ(Info(kInfoSecondIdentity), "XY");
  for (const FlashSector& sector : MainSectorTable) EXPECT_EQ(sector.erase, 1u);
}

// One change to a typical valid image and the validity expected of both parts afterwards. A change
// that touches summed bytes without sealing them again is meant to break the sum.
struct ImageCase {
  const char* name;
  std::function<void(UpgradeImageBuilder&)> change;
  bool mainValid;
  bool dspValid;
};

// GoogleTest finds this overload by its name and prints the case name in failure messages; without
// it the parameter would appear as raw bytes.
void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

class ImageChecks : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageChecks, Validity) {
  UpgradeImageBuilder image = UpgradeImageBuilder::Typical("4.7");
  GetParam().change(image);
  Load(image.Bytes());
  EXPECT_EQ(MainImageValid, GetParam().mainValid);
  EXPECT_EQ(DspImageValid, GetParam().dspValid);
}

// The cases fix the limits of the checks. A main section is 0x8000 bytes long and its count may
// reach 0x8000 but not 0x8001. A DSP count of n covers blocks 1 to n - 1: 1 leaves nothing to
// check and is refused, 16 ends exactly at 16 * 0x8000 = 0x80000, and 17 would pass the end. Bytes
// beyond a count, the first 0x8000 bytes of both parts and blank sections do not affect validity,
// yet a main part that is 0xFF throughout is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageChecks,
    ::testing::Values(
        ImageCase{"EmptySectionsNeedNoSum", [](UpgradeImageBuilder&) {}, true, true},
        ImageCase{"CountZeroIsAnEmptySum",
                  [](UpgradeImageBuilder& b) { b.PutMain(0x20000, {0x00, 0x00}); }, true, true},
        ImageCase{"CountCoveringTheWholeSection", [](UpgradeImageBuilder& b) { b.DataSection(0x28000, 0x7FFD, 9); },
                  true, true},
        ImageCase{"BadMainSum", [](UpgradeImageBuilder& b) { b.Main()[0x10010] ^= 0x01; }, false, true},
        ImageCase{"BadSumInTheLastSection", [](UpgradeImageBuilder& b) { b.Main()[0xF8010] += 1; }, false, true},
        ImageCase{"CountAboveTheSection",
                  [](UpgradeImageBuilder& b) {
                    // The data starts three bytes into the section and runs to its end: 0x30003 +
                    // 0x7FFD = 0x38000. Only the count, one above 0x8000, is out of range.
                    b.FillMain(0x30003, 0x7FFD, 7);
                    b.SealSection(0x30000, 0x8001);
                  },
                  false, true},
        // Bytes outside the sums are the image maker's business.
        ImageCase{"ByteAfterTheCount", [](UpgradeImageBuilder& b) { b.Main()[0x10000 + 0x2348] = 0x00; }, true,
                  true},
        ImageCase{"ByteInAnEmptySection", [](UpgradeImageBuilder& b) { b.Main()[0x47FFF] = 0x12; }, true, true},
        ImageCase{"ByteAfterACountOfZero",
                  [](UpgradeImageBuilder& b) { b.PutMain(0x20000, {0x00, 0x00, 0x55}); }, true, true},
        ImageCase{"BootSectorIsNotChecked", [](UpgradeImageBuilder& b) { b.FillMain(0, 0x8000, 3); }, true, true},
        ImageCase{"NothingToWriteInTheMainImage",
                  [](UpgradeImageBuilder& b) { b.Main().assign(UpgradeImageBuilder::kMainSize, 0xFF); }, false,
                  true},
        ImageCase{"DspCountOne", [](UpgradeImageBuilder& b) { b.SealDsp(1); }, true, false},
        ImageCase{"DspCountSeventeen", [](UpgradeImageBuilder& b) { b.SealDsp(17); }, true, false},
        ImageCase{"DspCountSixteen",
                  [](UpgradeImageBuilder& b) {
                    // Puts data into blocks 3 to 15, up to the last block at 0x78000, and leaves
                    // the first two bytes of these blocks alone. The seal has to follow the
                    // filling, as it must cover the new data.
                    for (uint32_t block = 3; block < 16; ++block) b.FillDsp(block * 0x8000 + 2, 64, block);
                    b.SealDsp(16);
                  },
                  true, true},
        ImageCase{"DspCountTwoChecksBlockOneOnly",
                  [](UpgradeImageBuilder& b) {
                    // Blanks block 2, which spans 0x10000 to 0x17FFF. With the count at 2 the
                    // check ends after block 1, so the lost data must not matter.
                    std::fill(b.Dsp().begin() + 0x10000, b.Dsp().begin() + 0x18000, 0xFF);
                    b.SealDsp(2);
                  },
                  true, true},
        ImageCase{"BadDspSum", [](UpgradeImageBuilder& b) { b.Dsp()[0x10100] ^= 0x80; }, true, false},
        ImageCase{"DspDataPastTheCount", [](UpgradeImageBuilder& b) { b.Dsp()[0x7FFFF] = 0x00; }, true, true},
        ImageCase{"DspBlockZeroIsNotChecked", [](UpgradeImageBuilder& b) { b.FillDsp(0, 0x8000, 1); }, true,
                  true}),
    [](const ::testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });

// The two parts are judged apart: a file that ends exactly after the main part still gives a valid
// main image, while one missing byte makes the part it belongs to invalid.
TEST(ImageFile, ShortAndLongFiles) {
  std::vector<uint8_t> bytes = UpgradeImageBuilder::Typical("4.7").Bytes();
  Load(std::vector<uint8_t>(bytes.begin(), bytes.begin() + kMainImageSize));
  EXPECT_TRUE(MainImageValid);
  EXPECT_FALSE(DspImageValid);
  Load(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1));
  EXPECT_TRUE(MainImageValid);
  EXPECT_FALSE(DspImageValid);
  Load(std::vector<uint8_t>(bytes.begin(), bytes.begin() + kMainImageSize - 1));
  EXPECT_FALSE(MainImageValid);
  EXPECT_FALSE(DspImageValid);
  bytes.resize(bytes.size() + 5000, 0x00);  // anything after the two images is ignored
  Load(bytes);
  EXPECT_TRUE(MainImageValid);
  EXPECT_TRUE(DspImageValid);
}

TEST(ImageFile, AFileThatCannotBeOpened) {
  // A valid image is loaded first, so the flags are true before the failed open and the test shows
  // that the failure clears them.
  Load(UpgradeImageBuilder::Typical("4.7").Bytes());
  EXPECT_FALSE(ReadImageFile("no-such-dir/vkt2.bin"));
  EXPECT_FALSE(MainImageValid);
  EXPECT_FALSE(DspImageValid);
}

// A folder or a named pipe named as the image is no file to read, and the
// pipe is given up at once rather than waited on.
TEST(ImageFile, WhatIsNoRegularFileCannotBeOpened) {
  common_test::TempDir dir;
  std::filesystem::create_directory(dir.File("folder.bin"));
  common_test::NamedPipe pipe(dir.File("vkt2.bin"));
  ASSERT_TRUE(pipe.Made());
  for (const std::string& path : {dir.File("folder.bin"), pipe.Path()}) {
    // Loaded again for both paths, or the flag cleared by the first path would hide a second one
    // that leaves it set.
    Load(UpgradeImageBuilder::Typical("4.7").Bytes());
    // Starts as true so that only a call that really came back with false can satisfy the check
    // below.
    bool opened = true;
    EXPECT_TRUE(pipe.ReturnsWithinASecond([&] { opened = ReadImageFile(path.c_str()); })) << path;
    EXPECT_FALSE(opened) << path;
    EXPECT_FALSE(MainImageValid);
  }
}

TEST(ImageFile, InformationStrings) {
  // Strings are counted by their terminators, so two zeros in a row enclose an empty one: 0 is
  // "4.6", 1 is "x", 2 is empty, 3 is "MODEL" and 4 is "AB", which has no terminator. An index
  // past the last string gives an empty text.
  const uint8_t area[] = {'4', '.', '6', 0, 'x', 0, 0, 'M', 'O', 'D', 'E', 'L', 0, 'A', 'B'};
  char text[8];
  ImageInfoString(text, sizeof text, area, sizeof area, 0);
  EXPECT_STREQ(text, "4.6");
  ImageInfoString(text, sizeof text, area, sizeof area, 2);
  EXPECT_STREQ(text, "");
  ImageInfoString(text, sizeof text, area, sizeof area, 3);
  EXPECT_STREQ(text, "MODEL");
  ImageInfoString(text, sizeof text, area, sizeof area, 4);  // cut by the area's end
  EXPECT_STREQ(text, "AB");
  ImageInfoString(text, sizeof text, area, sizeof area, 9);
  EXPECT_STREQ(text, "");
  ImageInfoString(text, 4, area, sizeof area, 3);  // cut to the destination, terminated
  EXPECT_STREQ(text, "MOD");

  // 60 bytes without a terminator stay inside the area and the buffer.
  UpgradeImageBuilder image = UpgradeImageBuilder::Typical("4.7");
  image.SetInfo({std::string(80, '7')});
  // The information area lies inside the section at 0x8000, so its sum has to be renewed after the
  // change or the image would be refused.
  image.SealSection(0x8000, 0x8000);
  Load(image.Bytes());
  EXPECT_EQ(Info(kInfoVersion), std::string(60, '7'));
}

TEST(ImageFile, AnEmptyInformationAreaNamesNothing) {
  UpgradeImageBuilder image = UpgradeImageBuilder::Typical("4.7", "VKT3", "ABC");
  // Blanks the 60 bytes of the information area, 0xFFC0 to 0xFFFB. Bytes of 0xFF must read as no
  // text, not as characters.
  std::fill(image.Main().begin() + 0xFFC0, image.Main().begin() + 0xFFFC, 0xFF);
  image.SealSection(0x8000, 0x8000);
  Load(image.Bytes());
  // Makes sure the empty texts below come from the blank area and not from a refused image.
  ASSERT_TRUE(MainImageValid);
  EXPECT_EQ(Info(kInfoVersion), "");
  EXPECT_EQ(Info(kInfoModel), "");
  EXPECT_EQ(Info(kInfoFirstIdentity), "");
}

TEST(ImageFile, BlockCountsGiveOneStepPerSectorAndWrittenBlock) {
  UpgradeImageBuilder image = UpgradeImageBuilder::Typical("4.7");
  Load(image.Bytes());
  // Blocks holding data, counted from the builder's own layout.
  uint32_t mainBlocks = 0, dspBlocks = 0;
  // Counting starts at 0x8000, as the first 0x8000 bytes are not written, and goes in the
  // 2048-byte blocks that one write request carries.
  for (uint32_t a = 0x8000; a < 0x100000; a += 2048)
    mainBlocks += !std::all_of(&image.Main()[a], &image.Main()[a] + 2048, [](uint8_t b) { return b == 0xFF; });
  for (uint32_t a = 0x8000; a < 0x80000; a += 2048)
    dspBlocks += !std::all_of(&image.Dsp()[a], &image.Dsp()[a] + 2048, [](uint8_t b) { return b == 0xFF; });
  EXPECT_EQ(CountMainBlocks(), 19 + mainBlocks);
  EXPECT_EQ(CountDspBlocks(), 8 + dspBlocks);

  // A sector not marked for erasing is not written either, so the total loses one erase step and
  // the five writes, six in all.
  MainSectorTable[1].erase = 0;  // 0x10000 holds five blocks of data
  EXPECT_EQ(CountMainBlocks(), 19 + mainBlocks - 1 - 5);
}

TEST(ImageFile, VersionNumbersReadAsDecimals) {
  // The text is read as a decimal fraction and not as numbered parts: 4.59 is below 4.6 although
  // 59 is above 6. Text after the number is ignored, and text that does not start with a number
  // gives 0.
  EXPECT_EQ(VersionNumber("4.6"), 4.6);
  EXPECT_LT(VersionNumber("4.59"), 4.6);
  EXPECT_GT(VersionNumber("4.61"), VersionNumber("4.6"));
  EXPECT_EQ(VersionNumber("4.60"), VersionNumber("4.6"));
  EXPECT_EQ(VersionNumber(" 5"), 5.0);
  EXPECT_EQ(VersionNumber("4.7b"), 4.7);
  EXPECT_EQ(VersionNumber(""), 0.0);
  EXPECT_EQ(VersionNumber("V4"), 0.0);
}

}  // namespace
}  // namespace upgrade
