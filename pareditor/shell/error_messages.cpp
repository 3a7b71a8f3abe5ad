/*
 * Turns an error code into the way it is shown and the message in the current language. The table
 * kRows holds both for a code or a range of codes, and KindOfError and BuildErrorMessage each look
 * it up through FindRow. The variable part of a message is not passed in: it comes from
 * ErrorDetailText or common::LastErrorCode at the moment the text is built, so these must be set
 * before that call and not be changed in between.
 */
#include "pareditor/shell/error_messages.h"

#include "common/bounded_text.h"
#include "common/error_texts.h"
#include "common/file_blocks.h"
#include "common/lang_text.h"

namespace pareditor {

// One buffer serves all errors, so a later detail replaces an earlier one. It is printed with %s
// and must stay zero-terminated.
char ErrorDetailText[kErrorDetailTextSize];

namespace {

using common::GetLangText;
using common::MultiLangText;

// How the message of a row is put together.
enum class Format {
  Text,           // "%s"
  Detail,         // "%s %s!" with ErrorDetailText
  DecimalCode,    // "%s %d!    %s" with LastErrorCode and the defaults text
  HexCode,        // "%s %#x!" with LastErrorCode
};

// Both ends of the range count; a single code has first equal to last. The text is held by
// address, so several rows can share one, and it must live as long as the table.
struct ErrorRow {
  ErrorCode first, last;
  ErrorKind kind;
  Format format;
  const MultiLangText* text;
};

const MultiLangText kScreen{"The screen area must be minimum 800 by 600 pixels !", "Auflösung kleiner als 800 x 600 Pixel !",
                            "Зона экрана должна быть минимум 800 на 600 пикселей !"};
const MultiLangText kFileOpen{"File open error:", "Datei öffnungsfehler !", "Ошибка при открытии файла:"};
const MultiLangText kSdb{"SDB error:", "SDB fehler:", "Ошибка SDB:"};
const MultiLangText kMissing{"The value is missing !", "Parameter fehlt !", "Значение не указано !"};
const MultiLangText kInvalidChar{"Invalid character !", "Ungültiges Zeichen !", "Неверный знак !"};
const MultiLangText kLimits{"The value is out of limits !", "Parameter ausserhalb Wertebereich !",
                            "Значение выходит за пределы !"};
const MultiLangText kFreqEmpty{"The Freq. value is empty !", "Frequenzwert fehlt !", "Значение частоты не указано !"};
const MultiLangText kAllEmpty{"All value is empty except the Freq. !", "Parameter fehlt !",
                              "Все знач. не указаны кроме частоты !"};
const MultiLangText kInterval{"Invalid interval !", "Ungültiges Parameterbereich !", "Несоотв. интервал !"};
const MultiLangText kTooMany{"Too many entries !", "Zuviele Dateiname !", "Слишком много значений !"};
const MultiLangText kNoName{"The 'System name' is missing !", "Es fehlt das 'System' !",
                            "'Название системы' отсуствует !"};
const MultiLangText kNotForInstrument{
    "This parameters can not be saved into the connected instrument !",
    "Dieses Parameters kann nicht in das angeschlossene Gerät geladen werden !",
    "Данный параметр не может быть сохранен в подключенном приборе !"};
const MultiLangText kFreqRange{"The value is out of frequency range !", "Parameter ausserhalb Frequenzbereich !",
                               "Значение выходит за полосу частот !"};

// The ranges do not overlap, so the order of the rows does not affect the result. There are gaps,
// such as 7 to 15 and 34 to 47, and a new code needs a row here to get a text. Codes 5 and 6 share
// their text and differ only in kind, which is why they are separate rows.
const ErrorRow kRows[] = {
    {1, 1, ErrorKind::Box, Format::Text, &kScreen},
    {2, 2, ErrorKind::Box, Format::Text, &common::kInitComError},
    {3, 3, ErrorKind::Box, Format::Text, &common::kPortNotAvailable},
    {4, 4, ErrorKind::Box, Format::Text, &common::kProgramError},
    {5, 5, ErrorKind::Box, Format::Text, &common::kIncompatibleVersion},
    {6, 6, ErrorKind::BoxEditor, Format::Text, &common::kIncompatibleVersion},
    {16, 16, ErrorKind::Box, Format::Detail, &kFileOpen},
    {32, 33, ErrorKind::Box, Format::DecimalCode, &kSdb},
    {48, 50, ErrorKind::Box, Format::DecimalCode, &kSdb},
    {64, 67, ErrorKind::Box, Format::HexCode, &kSdb},
    {96, 100, ErrorKind::Box, Format::HexCode, &kSdb},
    {112, 112, ErrorKind::Box, Format::Text, &common::kIncompatibleVersion},
    {144, 144, ErrorKind::Banner, Format::Detail, &common::kTxError},
    {145, 145, ErrorKind::Banner, Format::Detail, &common::kRxError},
    {146, 146, ErrorKind::Banner, Format::Text, &common::kRxOverrun},
    {147, 147, ErrorKind::Banner, Format::Text, &common::kTimeoutError},
    {148, 148, ErrorKind::BoxPort, Format::Text, &common::kUsbBoxDisconnected},
    {160, 160, ErrorKind::Box, Format::HexCode, &common::kComProgramError},
    {161, 161, ErrorKind::Box, Format::Text, &common::kDirectoryEmpty},
    {176, 176, ErrorKind::Box, Format::Text, &kMissing},
    {177, 177, ErrorKind::Box, Format::Text, &kInvalidChar},
    {178, 178, ErrorKind::Box, Format::Text, &kLimits},
    {179, 179, ErrorKind::Box, Format::Text, &kFreqEmpty},
    {180, 180, ErrorKind::Box, Format::Text, &kAllEmpty},
    {181, 181, ErrorKind::Box, Format::Text, &kInterval},
    {182, 182, ErrorKind::Box, Format::Text, &kTooMany},
    {183, 183, ErrorKind::Box, Format::Text, &kNoName},
    {184, 184, ErrorKind::BoxEditor, Format::Text, &kNotForInstrument},
    {185, 185, ErrorKind::Box, Format::Text, &kFreqRange},
};

// Code 49 finds the row 48 to 50, while 34 lies in a gap and gives nullptr. The result points into
// the static table and stays valid.
const ErrorRow* FindRow(ErrorCode code) {
  for (const ErrorRow& row : kRows) {
    if (code >= row.first && code <= row.last) return &row;
  }
  return nullptr;
}

}  // namespace

ErrorKind KindOfError(ErrorCode code) {
  // Tested before the lookup, because a code without a row would otherwise come out as a box.
  if (code == kErrorNone) return ErrorKind::Nothing;
  const ErrorRow* row = FindRow(code);
  // A code outside the table still shows the (empty) box.
  return row ? row->kind : ErrorKind::Box;
}

void BuildErrorMessage(ErrorCode code, bool usbBoxChosen, char* text, size_t size) {
  // With no room even for the terminator, text must not be touched.
  if (size == 0) return;
  // Cleared before the lookup, so that a code without a row leaves an empty string and not the
  // buffer's old contents.
  text[0] = '\0';
  const ErrorRow* row = FindRow(code);
  if (!row) return;
  const char* label = GetLangText(*row->text);
  // Only the two code formats print this value. The code parameter itself appears in no message;
  // it just selects the row.
  const unsigned detail = common::LastErrorCode;
  // Every format has its case and there is no default, so a format added without one would leave
  // the text empty.
  switch (row->format) {
    case Format::Text:
      // This is the one text that depends on the user's choice of port: with the USB box chosen,
      // the request to connect it follows the label.
      if (code == kErrorPortNotAvailable && usbBoxChosen) {
        common::FormatText(text, size, "%s %s", label, GetLangText(common::kConnectUsbBox));
      } else {
        // The label goes through %s, so a percent sign in a translation would not be taken as a
        // format.
        common::FormatText(text, size, "%s", label);
      }
      break;
    case Format::Detail:
      // The exclamation mark comes from the format: in English, code 16 with the detail a.par
      // gives "File open error: a.par!".
      common::FormatText(text, size, "%s %s!", label, ErrorDetailText);
      break;
    case Format::DecimalCode:
      // The cast matches %d, so a stored code with all bits set shows as -1. In English, code 33
      // with a stored 5 begins "SDB error: 5!".
      common::FormatText(text, size, "%s %d!    %s", label, static_cast<int>(detail),
                         GetLangText(common::kDefaultsUsed));
      break;
    case Format::HexCode:
      // The # flag adds the 0x prefix except for zero: 18 prints as 0x12, but 0 as a plain 0.
      common::FormatText(text, size, "%s %#x!", label, detail);
      break;
  }
}

const char* ErrorCaption() { return GetLangText(common::kErrorCaption); }

// Clears only the detail text; common::LastErrorCode keeps its value.
void InitErrorMessages() { ErrorDetailText[0] = '\0'; }

}  // namespace pareditor
