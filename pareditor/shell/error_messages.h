// The error codes of vkt_pareditor and their messages in the three
// languages. ReportError (error_form.h) shows them: the link errors 144 to
// 147 as a banner that hides itself, every other code in the message box.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pareditor {

using ErrorCode = uint16_t;

inline constexpr ErrorCode kErrorNone = 0;
inline constexpr ErrorCode kErrorScreenTooSmall = 1;
inline constexpr ErrorCode kErrorInitCom = 2;
inline constexpr ErrorCode kErrorPortNotAvailable = 3;
inline constexpr ErrorCode kErrorProgram = 4;
inline constexpr ErrorCode kErrorVersionForGet = 5;
inline constexpr ErrorCode kErrorVersionForSave = 6;
inline constexpr ErrorCode kErrorFileOpen = 16;
inline constexpr ErrorCode kErrorParamFileSize = 0x70;
inline constexpr ErrorCode kErrorTransmit = 144;
inline constexpr ErrorCode kErrorReceive = 145;
inline constexpr ErrorCode kErrorRxOverrun = 146;
inline constexpr ErrorCode kErrorTimeout = 147;
inline constexpr ErrorCode kErrorUsbBoxDisconnected = 148;
inline constexpr ErrorCode kErrorComProgram = 160;
inline constexpr ErrorCode kErrorDirectoryEmpty = 161;
inline constexpr ErrorCode kErrorValueMissing = 176;
inline constexpr ErrorCode kErrorInvalidCharacter = 177;
inline constexpr ErrorCode kErrorOutOfLimits = 178;
inline constexpr ErrorCode kErrorFreqEmpty = 179;
inline constexpr ErrorCode kErrorOnlyFreq = 180;
inline constexpr ErrorCode kErrorInvalidInterval = 181;
inline constexpr ErrorCode kErrorTooManyEntries = 182;
inline constexpr ErrorCode kErrorNameMissing = 183;
inline constexpr ErrorCode kErrorNotForInstrument = 184;
inline constexpr ErrorCode kErrorOutOfFreqRange = 185;

// What the reporter does with a code besides showing its text.
enum class ErrorKind {
  Nothing,     // code 0
  Banner,      // timed banner at the bottom of the main window
  Box,         // modal error box
  BoxEditor,   // box, then the parameter editor again
  BoxPort,     // box, then no port
};

ErrorKind KindOfError(ErrorCode code);

// A full path with the text around it.
inline constexpr size_t kErrorDetailTextSize = 600;
inline constexpr size_t kErrorMessageSize = 800;

// The status word of errors 144 and 145, or the file name of error 16.
extern char ErrorDetailText[kErrorDetailTextSize];

// The message of code in the current language into text[size]; error 3
// asks to connect the USB box when that box is the port dialog's item. A
// code outside the table gives "".
void BuildErrorMessage(ErrorCode code, bool usbBoxChosen, char* text, size_t size);

// The caption of the banner and of the error box.
const char* ErrorCaption();

void InitErrorMessages();

}  // namespace pareditor
