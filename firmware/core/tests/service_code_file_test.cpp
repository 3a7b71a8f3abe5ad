/*
 * Tests the salted code file from its text to the firmware pages that ask for a code. The first
 * tests parse text and match digits directly, then install a file and ask through IsServiceCode,
 * which answers from a checker shared by the whole process. The screen tests install a file in
 * SetUp, script keys on the host's virtual clock and let the firmware consume them. Whoever
 * installs a file must reset the checker afterwards, or its codes stay accepted in later tests.
 */
#include "firmware/core/service_code_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "common/tests/named_pipe.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/service_code_check.h"
#include "firmware/core/test_mode.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/text_log.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {
namespace {

// SHA-256 of "salt1" "5926", computed independently.
constexpr const char* kDemoLine =
    "DEMO_RESULTS salt1 32c227558d795215a88d959325ae43c7cbe9751d7290339cc187b154a0d8ecdf\n";

// Each malformed line breaks one rule: a field too many, a lower-case name, a digest that is too
// short, a digest with non-hex letters. The last line shows that a CR before the line feed is not
// taken as part of the digest.
TEST(ServiceCodeFileTest, ParsesWellFormedLinesOnly) {
  const std::string text = std::string("# comment\n\n") + kDemoLine +
                           "BAD name salt 00\n"
                           "lower salt 0000000000000000000000000000000000000000000000000000000000000000\n"
                           "SHORT salt 00ff\n"
                           "HEX salt zz00000000000000000000000000000000000000000000000000000000000000\r\n"
                           "CRLF s 0000000000000000000000000000000000000000000000000000000000000000\r\n";
  const auto codes = ParseServiceCodes(text);
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes[0].name, "DEMO_RESULTS");
  EXPECT_EQ(codes[0].salt, "salt1");
  EXPECT_EQ(codes[1].name, "CRLF");
}

TEST(ServiceCodeFileTest, MatchesTheDigitsOfItsNameOnly) {
  const auto codes = ParseServiceCodes(kDemoLine);
  EXPECT_TRUE(MatchServiceCode(codes, "DEMO_RESULTS", "5926"));
  EXPECT_FALSE(MatchServiceCode(codes, "DEMO_RESULTS", "5927"));
  // The digits are right but belong to another name, so a match has to compare the name as well as
  // the digest.
  EXPECT_FALSE(MatchServiceCode(codes, "DEBUG_KEYS", "5926"));
  EXPECT_FALSE(MatchServiceCode(codes, "DEMO_RESULTS", ""));
}

TEST(ServiceCodeFileTest, InstalledFileAnswersTheFirmware) {
  const auto path = std::filesystem::temp_directory_path() / "vkt_service_codes_test.txt";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs(kDemoLine, f);
  std::fclose(f);
  EXPECT_EQ(InstallServiceCodeFile(path.string()), 1);
  EXPECT_TRUE(IsServiceCode("DEMO_RESULTS", "5926"));
  EXPECT_FALSE(IsServiceCode("IDENTIFICATION", "5926"));
  std::filesystem::remove(path);
  // Installing from a missing path must also drop the codes installed before; the same question
  // that was answered yes above is now answered no.
  EXPECT_EQ(InstallServiceCodeFile(path.string()), 0);  // no file: nothing accepted
  EXPECT_FALSE(IsServiceCode("DEMO_RESULTS", "5926"));
  {
    // Opening a named pipe for reading normally blocks until a writer appears, so the install has
    // to turn it down without waiting. The start value -1 keeps a call that never finished apart
    // from one that returned 0.
    common_test::NamedPipe pipe(path.string());
    ASSERT_TRUE(pipe.Made());
    int installed = -1;
    EXPECT_TRUE(pipe.ReturnsWithinASecond([&] { installed = InstallServiceCodeFile(path.string()); }));
    EXPECT_EQ(installed, 0) << "a named pipe is no codes file";
  }
  SetServiceCodeChecker(nullptr);
}

TEST(ServiceCodeFileTest, ShippedFileHoldsTheDemoCodesButNoIdentificationCode) {
  std::string text;
  if (std::FILE* f = std::fopen(VKT_SHIPPED_CODES, "rb")) {
    // The character is kept in an int so that a 0xFF byte is not taken for EOF. If the file cannot
    // be opened the text stays empty and the count below fails.
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
  }
  const auto codes = ParseServiceCodes(text);
  EXPECT_EQ(codes.size(), 13u);
  const std::pair<const char*, const char*> demoCodes[] = {
      {"SERVICE_TEST", "5097"},       {"SERVICE_TEST_2", "640917"},      {"TEST_MODE_MENU", "40615"},
      {"SECOND_TEST_MENU", "720561"}, {"TEXT_MENU", "9041"},             {"SOFTWARE_INFO", "250817"},
      {"RESTAMP_CALIBRATION", "93041"}, {"RESTAMP_CALIBRATION_2", "617209"}, {"BATTERY_DISCHARGE", "905183"},
      {"HIRES", "18260"},             {"FACTORY_MARKERS", "76094"},      {"DEMO_RESULTS", "5926"},
      {"DEBUG_KEYS", "31609"}};
  // The table has 13 entries with different names, as many as the file has codes, so together with
  // the count this leaves no room for an unlisted one.
  for (const auto& [name, digits] : demoCodes) EXPECT_TRUE(MatchServiceCode(codes, name, digits)) << name;
  for (const auto& code : codes) EXPECT_NE(code.name, "IDENTIFICATION");
}

}  // namespace
}  // namespace firmware

namespace firmware::testing {
namespace {

class ShippedServiceCodeTest : public FirmwareScreenTest {
 protected:
  void SetUp() override {
    FirmwareScreenTest::SetUp();
    ASSERT_GT(InstallServiceCodeFile(VKT_SHIPPED_CODES), 0);
  }
  void TearDown() override { SetServiceCodeChecker(nullptr); }
  // Types the code from 100 ms on, with Enter unless it fills the six-digit
  // field; returns when the last key goes in.
  std::uint64_t TypeCode(const std::string& digits) {
    // The time advances before each key. From time 0, five digits go in at 250, 400, 550, 700 and
    // 850 ms and Enter at 1000; six digits end at 1000 without Enter. The returned time is the
    // base for checking how long a page stays.
    std::uint64_t at = host.NowMs() + 100;
    for (const char d : digits) Keys(at += 150, {static_cast<std::uint8_t>(d)});
    if (digits.size() < 6) Keys(at += 150, {kKeyEnter});
    return at;
  }
  headless::TextLog texts;
};

TEST_F(ShippedServiceCodeTest, SoftwareInfoStaysUntilAKeyAndRestampingShowsItForTwoSeconds) {
  // The keys are only queued here; the prompt below reads them as the virtual clock reaches their
  // times.
  TypeCode("250817");
  Keys(5000, {kKeyEsc});
  ServiceCodePrompt();
  EXPECT_FALSE(texts.Find("SOFTWARE INFO").empty());
  EXPECT_GE(host.NowMs(), 5000u) << "shown until a key";

  texts.clear();
  // Restamping writes the calibration image back word by word first.
  const std::uint64_t before = host.NowMs();
  // Run once on its own to measure how long the writing takes on the virtual clock. The prompt's
  // own restamping takes that time again before the two seconds start, so both are added to the
  // time of the last key, with 500 ms of slack.
  RestampXdslCalibration();
  const std::uint64_t restamp = host.NowMs() - before;
  const std::uint64_t at = TypeCode("93041");
  ServiceCodePrompt();
  EXPECT_FALSE(texts.Find("SOFTWARE INFO").empty());
  EXPECT_GE(host.NowMs(), at + restamp + 2000);
  EXPECT_LT(host.NowMs(), at + restamp + 2500);
}

}  // namespace
}  // namespace firmware::testing

namespace firmware::testing {
namespace {

// A code file with the yearly-calibration access code 654321 and the
// calibration code 12345 (SHA-256 of salt and digits computed beforehand).
constexpr const char* kCalibrationCodes =
    "YEARLY_CALIBRATION saltY 596bc21b3f97a7714fce5b05298e6371f21a6f43afd8ea2c8e08830a4f2878ac\n"
    "CALIBRATION_USER saltU 37aa9ae57c1c9e9256d37c982381892df54a7209e66159ad41545323aa0a9f6a\n";

// Supplies a temporary file holding just the two codes the calibration path asks for, so the test
// does not depend on the shipped file. The install must report 2, which proves that both lines are
// well formed before any key is scripted.
class CalibrationCodeFileTest : public FirmwareScreenTest {
 protected:
  void SetUp() override {
    FirmwareScreenTest::SetUp();
    path = std::filesystem::temp_directory_path() / "vkt_calibration_codes_test.txt";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(kCalibrationCodes, f);
    std::fclose(f);
    ASSERT_EQ(InstallServiceCodeFile(path.string()), 2);
  }
  void TearDown() override {
    SetServiceCodeChecker(nullptr);
    std::filesystem::remove(path);
  }
  // Types digits from an absolute time, the first one 150 ms after it, and leaves Enter to the
  // caller.
  std::uint64_t Type(std::uint64_t at, const char* digits) {
    for (const char* d = digits; *d; ++d) Keys(at += 150, {static_cast<std::uint8_t>(*d)});
    return at;
  }
  std::filesystem::path path;
  headless::TextLog texts;
};

// CAL -> YEARLY CALIBRATION -> the code -> BRIDGE YEARLY CALIBRATION ->
// CALIBRATE RESISTANCE -> 10000.0 -> ten readings -> A SAVE; then a wrong and
// the right CALIBRATION CODE, and STORE on the next result page.
TEST_F(CalibrationCodeFileTest, TheBridgeYearlyCalibrationRunsBehindBothCodes) {
  Keys(6000, {kKeyF6, kKeyDown, kKeyDown, kKeyDown, kKeyEnter}, 200);
  Type(7500, "654321");
  Keys(9000, {kKeyEnter, kKeyDown, kKeyEnter}, 300);
  Type(10500, "10000");
  Keys(11500, {kKeyEnter});
  Keys(25000, {kKeyF1, kKeyEnter}, 300);
  // Starts at the failing value, so the test also fails if the check at 26500 never runs.
  bool storeWithoutCode = true;
  host.At(26500, [&] { storeWithoutCode = !texts.Find("STORE").empty(); });
  Keys(27000, {kKeyEsc, kKeyUp, kKeyEnter}, 300);
  Type(28000, "54321");
  Keys(29000, {kKeyEnter});
  bool wrongShown = false, wrongGone = false;
  // Enter confirms the wrong code at 29000, so the two samples, 4.5 s and 5.6 s later, bracket the
  // five seconds the message stays up.
  host.At(33500, [&] { wrongShown = ShowsText(802, 160, 176, Align::kCentred); });
  host.At(34600, [&] { wrongGone = !ShowsText(802, 160, 176, Align::kCentred); });
  Keys(35000, {kKeyEnter});
  Type(35500, "12345");
  Keys(36500, {kKeyEnter});
  // Empties the log before the second calibration, so a STORE found at 57000 was drawn after the
  // right code was entered.
  host.At(42000, [&] { texts.clear(); });
  Keys(42000, {kKeyDown, kKeyEnter}, 300);
  Type(43000, "10000");
  Keys(44000, {kKeyEnter});
  bool storeWithCode = false;
  host.At(57000, [&] { storeWithCode = !texts.Find("STORE").empty(); });
  Keys(57500, {kKeyEsc});
  // Everything above only queues keys and checks; this call runs the firmware through them, so the
  // flags mean nothing before it returns.
  PowerOnUntil(60000);

  EXPECT_FALSE(storeWithoutCode);
  EXPECT_TRUE(wrongShown) << "CALIBRATION CODE WAS NOT CORRECT, for 5 s";
  EXPECT_TRUE(wrongGone);
  EXPECT_TRUE(storeWithCode);
  // One record in slot 0 and an empty slot 1 show that only the first calibration was saved; the
  // second is left with ESC.
  EXPECT_EQ(BridgeDirectory[0][0], 55);
  EXPECT_EQ(BridgeDirectory[1][0], 0);
  EXPECT_TRUE(texts.Find("12345").empty() && texts.Find("54321").empty()) << "codes are never shown";
}

}  // namespace
}  // namespace firmware::testing
