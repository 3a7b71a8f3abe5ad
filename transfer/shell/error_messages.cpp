#include "transfer/shell/error_messages.h"

#include "common/bounded_text.h"
#include "common/file_blocks.h"
#include "common/lang_text.h"

namespace transfer {

char ErrorDetailText[kErrorDetailTextSize];
int16_t CompatErrorCode1;
int16_t CompatErrorCode2;
uint32_t PdfLastError;

namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kInitComError{"InitCom error !", "IntCom Fehler !", "Ошибка инициации передачи данных !"};
const MultiLangText kPortNotAvailable{"Communication port not available !", "Kein Anschluss !",
                                      "Порт передачи данных не доступен !"};
const MultiLangText kConnectUsbBox{"Please connect the PCU40 !", "Bitte verbinden Sie das PCU40 !",
                                   "Пожалуйста подключите PCU40 !"};
const MultiLangText kTxError{"Data transfer (Tx) error:", "Datenübertragungsfehler (Tx):",
                             "Ошибка передачи данных (Tx):"};
const MultiLangText kRxError{"Data transfer (Rx) error:", "Datenübertragungsfehler (Rx):",
                             "Ошибка передачи данных (Rx):"};
const MultiLangText kRxOverrun{"RxBuffer overrun !", "RxBuffer überfüllt !", "Переполнение буфера Rx !"};
const MultiLangText kTimeoutError{"Timeout error !", "Zeitüberschreitungsfehler !", "Ошибка таймаута !"};
const MultiLangText kComProgramError{"Com_Program error:", "Übertragungsprogrammfehler !", "Ошибка в COM_программе !"};
const MultiLangText kFileOpenError{"File open error !", "Datei öffnungsfehler !", "Ошибка при открытии файла !"};
const MultiLangText kFileError{"File error:", "Datei fehler:", "Ошибка SDB:"};
const MultiLangText kDefaultsUsed{"The default parameters are used !", "Default Einstellungen !",
                                  "Используются параметры по умолчанию !"};
const MultiLangText kIncompatible{"Not available, incompatible software version !",
                                  "Unmöglich, inkompatible software version !",
                                  "Не возможно, не роботает с этой версией софтвера прибора !"};
const MultiLangText kPrintingError{"Printing error !", "Druckerfehler !", "Ошибка при печати !"};
const MultiLangText kErrorCodeWord{"Error code:", "Fehlercode:", "Код ошибка:"};
const MultiLangText kDirectoryEmpty{"Directory empty !", "Verzeichnis leer !", "Каталог пуст !"};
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
const MultiLangText kProgramError{"Program error !", "Programmfehler !", "Ошибка в программе !"};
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
const MultiLangText kUsbBoxDisconnected{"PCU40 disconnected !", "Das PCU40 getrennt !", "PCU40 отключившийся !"};
const MultiLangText kErrorCaption{"Error !", "Achtung !", "Ошибка !"};

// The messages that are one fixed text.
const MultiLangText* FixedMessage(ErrorCode code) {
  switch (code) {
    case kErrorInitCom: return &kInitComError;
    case kErrorRxOverrun: return &kRxOverrun;
    case kErrorTimeout: return &kTimeoutError;
    case kErrorFileOpen: return &kFileOpenError;
    case kErrorIncompatibleVersion:
    case kErrorNegativeStatus: return &kIncompatible;
    case kErrorPrinting: return &kPrintingError;
    case kErrorDirectoryEmpty: return &kDirectoryEmpty;
    case kErrorTooManyAuto: return &kTooManyAuto;
    case kErrorTooManyTdr: return &kTooManyTdr;
    case kErrorTooManySingle: return &kTooManySingle;
    case kErrorTooManyBridge: return &kTooManyBridge;
    case kErrorNoMemory: return &kNoMemory;
    case kErrorProgram: return &kProgramError;
    case kErrorResultNotAvailable: return &kNotAvailable;
    case kErrorNotTdrResult: return &kNotTdr;
    case kErrorTdrMode: return &kTdrMode;
    case kErrorTdrParameters: return &kTdrParameters;
    case kErrorPostprocessing: return &kPostprocessing;
    case kErrorUsbBoxDisconnected: return &kUsbBoxDisconnected;
    default: return nullptr;
  }
}

}  // namespace

bool IsBannerError(ErrorCode code) { return code >= kErrorTransmit && code <= kErrorTimeout; }

void BuildErrorMessage(ErrorCode code, bool usbBoxChosen, char* text, size_t size) {
  using common::FormatText;
  if (const MultiLangText* fixed = FixedMessage(code)) {
    common::CopyText(text, size, GetLangText(*fixed));
    return;
  }
  switch (code) {
    case kErrorPortNotAvailable:
      if (usbBoxChosen) {
        FormatText(text, size, "%s %s", GetLangText(kPortNotAvailable), GetLangText(kConnectUsbBox));
      } else {
        common::CopyText(text, size, GetLangText(kPortNotAvailable));
      }
      return;
    case kErrorTransmit: FormatText(text, size, "%s %s!", GetLangText(kTxError), ErrorDetailText); return;
    case kErrorReceive: FormatText(text, size, "%s %s!", GetLangText(kRxError), ErrorDetailText); return;
    case kErrorUnexpectedReply:
      FormatText(text, size, "%s %#x!", GetLangText(kComProgramError), static_cast<unsigned>(common::LastErrorCode));
      return;
    case kErrorSettingsRead:
    case kErrorSettingsWrite:
      FormatText(text, size, "%s %d!    %s", GetLangText(kFileError), code, GetLangText(kDefaultsUsed));
      return;
    case kErrorResultFileRead:
    case kErrorResultFileWrite: FormatText(text, size, "%s %d!", GetLangText(kFileError), code); return;
    case kErrorNotDecodable:
      FormatText(text, size, "%s (%s %d, %d)!", GetLangText(kIncompatible), GetLangText(kErrorCodeWord),
                 CompatErrorCode1, CompatErrorCode2);
      return;
    case kErrorPdf:
      if (PdfLastError == kPdfFileOpenError) {
        common::CopyText(text, size, GetLangText(kFileOpenError));
      } else {
        FormatText(text, size, "%s %04X", GetLangText(kPdfError), static_cast<unsigned>(PdfLastError));
      }
      return;
    default: common::CopyText(text, size, ""); return;
  }
}

const char* ErrorCaption() { return GetLangText(kErrorCaption); }

void InitErrorArguments() {
  ErrorDetailText[0] = '\0';
  CompatErrorCode1 = 0;
  CompatErrorCode2 = 0;
  PdfLastError = 0;
}

}  // namespace transfer
