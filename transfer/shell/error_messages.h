// The error codes of vkt_transfer and their messages in the three
// languages. ReportError (error_form.h) shows them; the link errors
// 3 to 6 as a short banner, every other one in a message box.
#pragma once

#include <cstddef>
#include <cstdint>

#include "transfer/store/shell_hooks.h"

namespace transfer {

inline constexpr ErrorCode kErrorNone = 0;
inline constexpr ErrorCode kErrorInitCom = 1;
inline constexpr ErrorCode kErrorPortNotAvailable = 2;
inline constexpr ErrorCode kErrorTransmit = 3;
inline constexpr ErrorCode kErrorReceive = 4;
inline constexpr ErrorCode kErrorRxOverrun = 5;
inline constexpr ErrorCode kErrorTimeout = 6;
inline constexpr ErrorCode kErrorUnexpectedReply = 7;
inline constexpr ErrorCode kErrorSettingsRead = 9;
inline constexpr ErrorCode kErrorSettingsWrite = 10;
inline constexpr ErrorCode kErrorIncompatibleVersion = 13;
inline constexpr ErrorCode kErrorPrinting = 14;
inline constexpr ErrorCode kErrorNotDecodable = 15;
inline constexpr ErrorCode kErrorNegativeStatus = 17;
inline constexpr ErrorCode kErrorDirectoryEmpty = 18;
inline constexpr ErrorCode kErrorProgram = 25;
inline constexpr ErrorCode kErrorTdrMode = 29;
inline constexpr ErrorCode kErrorTdrParameters = 30;
inline constexpr ErrorCode kErrorPostprocessing = 31;
inline constexpr ErrorCode kErrorPdf = 32;
inline constexpr ErrorCode kErrorUsbBoxDisconnected = 33;

// The PDF library's error number of "cannot open the file".
inline constexpr uint32_t kPdfFileOpenError = 0x1017;
inline constexpr size_t kErrorMessageSize = 252;
inline constexpr size_t kErrorDetailTextSize = 10;

// The arguments some messages carry: the link's event or status word as
// text (3, 4), the two codes of an undecodable result (15) and the PDF
// library's last error (32). The reply code of 7 and the file codes are in
// common::LastErrorCode.
extern char ErrorDetailText[kErrorDetailTextSize];
extern int16_t CompatErrorCode1;
extern int16_t CompatErrorCode2;
extern uint32_t PdfLastError;

// Errors 3 to 6 come from the link and must not block it: a banner.
bool IsBannerError(ErrorCode code);

// The message of code in the current language into text[size]; the box
// line asking to connect the USB box is added to error 2 when that box is
// the chosen item of the port dialog. A code without a message gives "".
void BuildErrorMessage(ErrorCode code, bool usbBoxChosen, char* text, size_t size);

// The caption of the banner and of the error box.
const char* ErrorCaption();

// The arguments back to zero.
void InitErrorArguments();

}  // namespace transfer
