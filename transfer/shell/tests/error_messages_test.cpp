/*
 * Checks the message built for each error code, with the arguments that some codes take from
 * global variables. The tests set those globals, build the text into a buffer and compare it as
 * UTF-8. The fixture restores English and the start values of the arguments before each test.
 */
#include "transfer/shell/error_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "common/code_page.h"
#include "common/bounded_text.h"
#include "common/file_blocks.h"
#include "common/lang_text.h"

namespace transfer {
namespace {

std::string Message(ErrorCode code, bool usbBox = false) {
  char text[kErrorMessageSize];
  BuildErrorMessage(code, usbBox, text, sizeof text);
  return common::ToUtf8(text, common::LangCodePage());
}

class ErrorMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::LangIndex = 0;
    InitErrorArguments();
  }
  void TearDown() override { common::LangIndex = 0; }
};

TEST_F(ErrorMessagesTest, FormattedMessages) {
  EXPECT_EQ(Message(2), "Communication port not available !");
  EXPECT_EQ(Message(2, true), "Communication port not available ! Please connect the PCU40 !");
  // One detail text serves both directions, codes 3 and 4.
  common::CopyText(ErrorDetailText, "0x0010");
  EXPECT_EQ(Message(3), "Data transfer (Tx) error: 0x0010!");
  EXPECT_EQ(Message(4), "Data transfer (Rx) error: 0x0010!");
  // This code is printed as lowercase hex with a prefix, 0x20a.
  common::LastErrorCode = 0x20A;
  EXPECT_EQ(Message(7), "Com_Program error: 0x20a!");
  EXPECT_EQ(Message(9), "File error: 9!    The default parameters are used !");
  EXPECT_EQ(Message(12), "File error: 12!");
  CompatErrorCode1 = -3;
  CompatErrorCode2 = 7;
  EXPECT_EQ(Message(15), "Not available, incompatible software version ! (Error code: -3, 7)!");
  // The value 0x1017 has a text of its own. Others are shown as at least four uppercase hex digits
  // without a prefix, so 0xabc becomes 0ABC.
  PdfLastError = 0x1017;
  EXPECT_EQ(Message(32), "File open error !");
  PdfLastError = 0x1025;
  EXPECT_EQ(Message(32), "PDF error: 1025");
  PdfLastError = 0xabc;
  EXPECT_EQ(Message(32), "PDF error: 0ABC");
}

TEST_F(ErrorMessagesTest, EveryCodeHasItsTextInEachLanguage) {
  for (ErrorCode code = 1; code <= 33; ++code) {
    const bool unused = code == 16 || code == 19 || code == 28;
    for (uint8_t lang : {0, 1, 2}) {
      common::LangIndex = lang;
      // Compares emptiness with the unused flag, so the test fails both when a used code lacks its
      // text and when 16, 19 or 28 gains one.
      EXPECT_EQ(Message(code).empty(), unused) << code << " lang " << int(lang);
    }
  }
  common::LangIndex = 2;
  EXPECT_EQ(Message(33), "Das PCU40 getrennt !");
  // A blank German entry falls back to the English text.
  EXPECT_EQ(Message(31), "Error in postprocessing (File not exist?) !") << "blank German entry";
  EXPECT_EQ(common::ToUtf8(ErrorCaption(), common::LangCodePage()), "Achtung !");
  common::LangIndex = 1;
  EXPECT_EQ(Message(6), "Ошибка таймаута !");
  EXPECT_EQ(Message(11), "Ошибка SDB: 11!");
}

TEST_F(ErrorMessagesTest, OnlyLinkErrorsAreBanners) {
  // Runs from 0 to 33 to check both edges: 2 and 7 are not banners, 3 and 6 are.
  for (ErrorCode code = 0; code <= 33; ++code) EXPECT_EQ(IsBannerError(code), code >= 3 && code <= 6) << code;
}

TEST_F(ErrorMessagesTest, LongMessageIsCutToItsBuffer) {
  // Twelve bytes hold the eleven characters of "File error:" and the closing zero.
  char text[12];
  BuildErrorMessage(9, false, text, sizeof text);
  EXPECT_STREQ(text, "File error:");
}

}  // namespace
}  // namespace transfer
