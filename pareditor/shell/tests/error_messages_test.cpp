/*
 * Checks what the editor shows for an error code: the message text, the kind of display and the
 * caption. The text depends on the code and also on shared values outside the call, namely the
 * last error code, the detail text and the language index, so a test sets these before it asks for
 * the message. The fixture sets up the shell anew before each test, and the English texts expected
 * here need the language index to start at English.
 */
#include "pareditor/shell/error_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "common/bounded_text.h"
#include "common/file_blocks.h"
#include "common/lang_text.h"
#include "pareditor/shell/shell_init.h"

namespace pareditor {
namespace {

// Returns a copy, so the text outlives the local buffer the builder fills.
std::string Message(ErrorCode code, bool usb = false) {
  char text[kErrorMessageSize];
  BuildErrorMessage(code, usb, text, sizeof text);
  return text;
}

class ErrorMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override { InitEditorShell(); }
};

// The rows differ in how the number is printed: 0x32 comes out as decimal 50, 0x43 stays
// hexadecimal, and a last error of 0 loses its 0x. Codes 7 and 0 give an empty text.
TEST_F(ErrorMessagesTest, FormatsEachKindOfRow) {
  struct Case {
    ErrorCode code;
    uint16_t lastError;
    const char* detail;
    const char* expected;
  } cases[] = {
      {16, 0, "/data/x.Vkt2PPar", "File open error: /data/x.Vkt2PPar!"},
      {0x32, 0x32, "", "SDB error: 50!    The default parameters are used !"},
      {0x20, 0x20, "", "SDB error: 32!    The default parameters are used !"},
      {0x43, 0x43, "", "SDB error: 0x43!"},
      {0x64, 0x64, "", "SDB error: 0x64!"},
      {0x70, 0x70, "", "Not available, incompatible software version !"},
      {160, 0, "", "Com_Program error: 0!"},
      {160, 0x219, "", "Com_Program error: 0x219!"},
      {145, 0, "0x0010", "Data transfer (Rx) error: 0x0010!"},
      {147, 0, "", "Timeout error !"},
      {185, 0, "", "The value is out of frequency range !"},
      {7, 0, "", ""},
      {0, 0, "", ""},
  };
  for (const Case& c : cases) {
    common::LastErrorCode = c.lastError;
    common::CopyText(ErrorDetailText, c.detail);
    EXPECT_EQ(Message(c.code), c.expected) << c.code;
  }
}

TEST_F(ErrorMessagesTest, PortErrorAsksForTheUsbBoxOnlyWhenItIsChosen) {
  EXPECT_EQ(Message(3), "Communication port not available !");
  EXPECT_EQ(Message(3, true), "Communication port not available ! Please connect the PCU40 !");
  common::LangIndex = 2;
  EXPECT_EQ(Message(3, true), "Kein Anschluss ! Bitte verbinden Sie das PCU40 !");
}

TEST_F(ErrorMessagesTest, KindsFollowTheTable) {
  EXPECT_EQ(KindOfError(0), ErrorKind::Nothing);
  for (ErrorCode code : {144, 145, 146, 147}) EXPECT_EQ(KindOfError(code), ErrorKind::Banner) << code;
  EXPECT_EQ(KindOfError(6), ErrorKind::BoxEditor);
  EXPECT_EQ(KindOfError(184), ErrorKind::BoxEditor);
  EXPECT_EQ(KindOfError(148), ErrorKind::BoxPort);
  EXPECT_EQ(KindOfError(5), ErrorKind::Box);
  EXPECT_EQ(KindOfError(999), ErrorKind::Box);
}

// Each Cyrillic letter is one byte here. The blank after \xE0 also ends that escape, which would
// otherwise take in a following hex digit.
TEST_F(ErrorMessagesTest, RussianCaptionAndTextsAreInCodePage1251) {
  common::LangIndex = 1;
  // "Ошибка !" in Windows-1251.
  EXPECT_EQ(std::string(ErrorCaption()), "\xCE\xF8\xE8\xE1\xEA\xE0 !");
  common::LangIndex = 2;
  EXPECT_EQ(std::string(ErrorCaption()), "Achtung !");
}

}  // namespace
}  // namespace pareditor
