/*
 * Builds the message text for an error code in the current language. BuildErrorMessage first asks
 * FixedMessage for a text without arguments, and only if there is none does it format a message
 * with values. Those values travel in globals, not parameters: whoever reports such an error has
 * to set them before the message is built. They keep their contents afterwards, until they are
 * overwritten or InitErrorArguments clears them.
 */
#include "transfer/shell/error_messages.h"

#include "common/bounded_text.h"
#include "common/error_texts.h"
#include "common/file_blocks.h"
#include "common/lang_text.h"

namespace transfer {

// Holds at most nine characters and the terminator.
char ErrorDetailText[kErrorDetailTextSize];
int16_t CompatErrorCode1;
int16_t CompatErrorCode2;
uint32_t PdfLastError;

namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kFileOpenError{"File open error !", "Datei öffnungsfehler !", "Ошибка при открытии файла !"};
const MultiLangText kFileError{"File error:", "Datei fehler:", "Ошибка SDB:"};
const MultiLangText kPrintingError{"Printing error !", "Druckerfehler !", "Ошибка при печати !"};
const MultiLangText kErrorCodeWord{"Error code:", "Fehlercode:", "Код ошибка:"};
const MultiLangText kTooManyAuto{"Too many AUTOMATIC results are opened !",
                                 "Es sind zu viele Automatische Ergebnisse geöffnet !",
                                 "Открыто слишком много АВТОМАТИЧЕСКИХ результатов !"};
const MultiLangText kTooManyTdr{"Too many TDR results are opened !", "Es sind zu viele TDR Ergebnisse geöffnet !",
                                "Открыто слишком много результатов рефлектометра !"};
const MultiLangText kTooManySingle{"Too many SINGLE results are opened !",
                                   "Es sind zu viele Einzelergebnisse geöffnet !",
                                   "Открыто слишком много однократных результатов !"};
const MultiLangText kTooManyBridge{"Too many BRIDGE / DMM results are opened !",
                                   "Es sind zu viele Brückenergebnisse geöffnet !",
                                   "Открыто слишком много результатов МОСТ / МУЛЬТИМЕТР !"};
const MultiLangText kNoMemory{"Not enough memory !", "Zu wenig Speicherplatz !", "Не достаточно памяти !"};
const MultiLangText kNotAvailable{"This result is not available !", "Dieses Ergebnis ist nicht erreichbar !",
                                  "Этот результат не возможен !"};
const MultiLangText kNotTdr{"This result is not a TDR result !", "Dieses Ergebnis ist kein TDR Ergebnis !",
                            "Это не результат рефлектометра !"};
const MultiLangText kTdrMode{"Different TDR measuring mode !", "Different TDR measuring mode !",
                             "Режим измерения, отличный от рефл. !"};
const MultiLangText kTdrParameters{"Different TDR parameter(s) !", "Unterschidliche TDR Parameter(s) !",
                                   "Различные параметры !"};
const MultiLangText kPostprocessing{"Error in postprocessing (File not exist?) !"};
const MultiLangText kPdfError{"PDF error:", "PDF fehler:", "Ошибка PDF:"};

// The messages that are one fixed text.
const MultiLangText* FixedMessage(ErrorCode code) {
  // Null covers two cases: the message needs arguments, or the code has no message at all.
  // BuildErrorMessage tells them apart.
  switch (code) {
    case kErrorInitCom: return &common::kInitComError;
    case kErrorRxOverrun: return &common::kRxOverrun;
    case kErrorTimeout: return &common::kTimeoutError;
    case kErrorFileOpen: return &kFileOpenError;
    // Two codes share this text, so the user can't tell them apart from the message.
    case kErrorIncompatibleVersion:
    case kErrorNegativeStatus: return &common::kIncompatibleVersion;
    case kErrorPrinting: return &kPrintingError;
    case kErrorDirectoryEmpty: return &common::kDirectoryEmpty;
    case kErrorTooManyAuto: return &kTooManyAuto;
    case kErrorTooManyTdr: return &kTooManyTdr;
    case kErrorTooManySingle: return &kTooManySingle;
    case kErrorTooManyBridge: return &kTooManyBridge;
    case kErrorNoMemory: return &kNoMemory;
    case kErrorProgram: return &common::kProgramError;
    case kErrorResultNotAvailable: return &kNotAvailable;
    case kErrorNotTdrResult: return &kNotTdr;
    case kErrorTdrMode: return &kTdrMode;
    case kErrorTdrParameters: return &kTdrParameters;
    case kErrorPostprocessing: return &kPostprocessing;
    case kErrorUsbBoxDisconnected: return &common::kUsbBoxDisconnected;
    default: return nullptr;
  }
}

}  // namespace

// Relies on codes 3 to 6 being consecutive: 3 and 6 are banners, 2 and 7 are not. Renumbering one
// of the four changes how it is shown.
bool IsBannerError(ErrorCode code) { return code >= kErrorTransmit && code <= kErrorTimeout; }

void BuildErrorMessage(ErrorCode code, bool usbBoxChosen, char* text, size_t size) {
  using common::FormatText;
  // A code listed in FixedMessage never reaches the switch below, so a message that gains
  // arguments must be removed from there.
  if (const MultiLangText* fixed = FixedMessage(code)) {
    common::CopyText(text, size, GetLangText(*fixed));
    return;
  }
  switch (code) {
    case kErrorPortNotAvailable:
      // The chosen box matters for this code only; the other messages ignore the parameter.
      if (usbBoxChosen) {
        FormatText(text, size, "%s %s", GetLangText(common::kPortNotAvailable), GetLangText(common::kConnectUsbBox));
      } else {
        common::CopyText(text, size, GetLangText(common::kPortNotAvailable));
      }
      return;
    // ErrorDetailText is printed as it stands, so a detail of "12" ends the message with "12!". An
    // empty detail leaves just the blank before the exclamation mark.
    case kErrorTransmit: FormatText(text, size, "%s %s!", GetLangText(common::kTxError), ErrorDetailText); return;
    case kErrorReceive: FormatText(text, size, "%s %s!", GetLangText(common::kRxError), ErrorDetailText); return;
    case kErrorUnexpectedReply:
      // The reply code is shown in hexadecimal with its prefix: 21 appears as 0x15, while zero
      // appears as a plain 0.
      FormatText(text, size, "%s %#x!", GetLangText(common::kComProgramError),
                 static_cast<unsigned>(common::LastErrorCode));
      return;
    case kErrorSettingsRead:
    case kErrorSettingsWrite:
      // The number shown is the error code itself, 9 for reading and 10 for writing, as in "File
      // error: 9!", followed by the note that defaults are used.
      FormatText(text, size, "%s %d!    %s", GetLangText(kFileError), code, GetLangText(common::kDefaultsUsed));
      return;
    case kErrorResultFileRead:
    // Also prints the error code, but without the note on defaults, which applies to settings
    // only.
    case kErrorResultFileWrite: FormatText(text, size, "%s %d!", GetLangText(kFileError), code); return;
    case kErrorNotDecodable:
      // Wraps the text of the incompatible version around both codes: 2 and 5 give "(Error code:
      // 2, 5)!" behind it.
      FormatText(text, size, "%s (%s %d, %d)!", GetLangText(common::kIncompatibleVersion), GetLangText(kErrorCodeWord),
                 CompatErrorCode1, CompatErrorCode2);
      return;
    case kErrorPdf:
      // A file that can't be opened gets the same words as kErrorFileOpen instead of a number.
      // Other values are shown as at least four hexadecimal digits, so 0x2A gives "PDF error:
      // 002A".
      if (PdfLastError == kPdfFileOpenError) {
        common::CopyText(text, size, GetLangText(kFileOpenError));
      } else {
        FormatText(text, size, "%s %04X", GetLangText(kPdfError), static_cast<unsigned>(PdfLastError));
      }
      return;
    // Writes an empty text, so an unknown code doesn't leave an earlier message in the caller's
    // buffer.
    default: common::CopyText(text, size, ""); return;
  }
}

const char* ErrorCaption() { return GetLangText(common::kErrorCaption); }

// A terminator in the first place is enough to empty the detail text. common::LastErrorCode is not
// reset here.
void InitErrorArguments() {
  ErrorDetailText[0] = '\0';
  CompatErrorCode1 = 0;
  CompatErrorCode2 = 0;
  PdfLastError = 0;
}

}  // namespace transfer
