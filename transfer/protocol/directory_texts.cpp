/*
 * Holds the directory window's texts in English, German and Russian and picks the ones that depend
 * on a result. CreateResultType looks a test kind up in a table of ranges and leaves its name in
 * the shared buffer ResultTypeText. DirectoryCaption chooses the window's caption from the family
 * byte of CurrentRecord and, where two families share a directory, from the test code as well.
 * Both ask GetLangText for the wording at each call, so nothing chosen here is kept across calls
 * except the buffer.
 */
#include "transfer/protocol/directory_texts.h"

#include "common/bounded_text.h"
#include "transfer/record/result_record.h"

namespace transfer {

// Holds the name from the latest CreateResultType call; the next call overwrites it.
char ResultTypeText[kResultTypeTextSize];

namespace dirtext {

using common::MultiLangText;

// DirectoryCaption picks one of these five. The bridge and DMM captions belong to the same
// directory and are told apart by test code.
const MultiLangText kAutoCaption{"Automatic Test Results", "Automatische Testergebnisse",
                                 "Результаты автоматических тестов"};
const MultiLangText kSingleCaption{"Single Test Results", "Einzeltestergebnisse", "Результаты одиночных тестов"};
const MultiLangText kTdrCaption{"TDR Test Results", "TDR-Testergebnisse", "Результаты тестов TDR"};
const MultiLangText kBridgeCaption{"Bridge Test Results", "Brückentestergebnisse", "Результаты тестов моста"};
const MultiLangText kDmmCaption{"DMM Test Results", "DMM-Testergebnisse", "Результаты тестов DMM"};

const MultiLangText kObjectHeader{"Object", "Objekt", "Объект"};
const MultiLangText kDateHeader{"Date", "Datum", "Дата"};
const MultiLangText kTimeHeader{"Time", "Zeit", "Время"};
const MultiLangText kProgramHeader{"Program", "Programm", "Программа"};
const MultiLangText kSystemHeader{"System", " ", "Система"};
const MultiLangText kOperatorHeader{"Operator", "Bediener", "Оператор"};

const MultiLangText kGetResult{"Get result", "Ergebnis holen", "Получить результат"};
const MultiLangText kPutResult{"Put result", "Ergebnis senden", "Отправить результат"};
const MultiLangText kDelete{"Delete", "Löschen", "Удалить"};
// Shortened in all three languages, unlike the single delete above it.
const MultiLangText kDeleteAll{"Del. all", "Alle lösch.", "Удал. все"};
const MultiLangText kCancel{"Cancel", "Abbrechen", "Отмена"};
const MultiLangText kSaveToDisc{"Save to disc", "Auf Disk speichern", "Сохранить на диск"};
const MultiLangText kSaveAllToDisc{"Save all to disc", "Alle auf Disk speichern", "Сохранить все на диск"};

const MultiLangText kTypeCaption{"Get result from instrument", "Ergebnis vom Gerät holen",
                                 "Получить результат с прибора"};
const MultiLangText kSelect{"Select", "Auswahl", "Выбор"};
const MultiLangText kOk{"Ok", " ", "Ок"};
const MultiLangText kClose{"Close", "Schließen", "Закрыть"};

const MultiLangText kAutomatic{"Automatic", "Automatisch", "Автоматический"};
const MultiLangText kSingle{"Single", "Einzel", "Одиночный"};
const MultiLangText kBridge{"Bridge", "Brücke", "Мост"};
const MultiLangText kDmm{"DMM"};
const MultiLangText kTdr{"TDR"};

const MultiLangText kQueryCaption{"Query !", "Abfrage !", "Запрос !"};
// The first of two choices offered for saving a series: a name asked for every result. The other
// choice is spread over the three texts that follow.
const MultiLangText kSeparateNames{"Give a separate filename for each result",
                                   "Für jedes Ergebnis einen eigenen Dateinamen angeben",
                                   "Задать отдельное имя файла для каждого результата"};
// This text and the next two form one sentence and must be shown in this order. The German verb
// "speichern" for the second part stands only at the end of the third, so none of the later parts
// can be used or reworded alone.
const MultiLangText kFirstName{"Give a filename for the first result", "Einen Dateinamen für das erste Ergebnis angeben",
                               "Задать имя файла для первого результата"};
const MultiLangText kSameDirectory{"and save the remaining results in the same directory",
                                   "und die übrigen Ergebnisse im selben Verzeichnis",
                                   "и сохранить остальные результаты в том же каталоге"};
const MultiLangText kAutomaticNames{"using automatic generated names", "unter automatisch erzeugten Namen speichern",
                                    "под автоматически созданными именами"};

}  // namespace dirtext

namespace {

using common::MultiLangText;

// One name for an inclusive range of kinds. Most rows cover a single kind, with first equal to
// last; 64 to 69 share "CAL. VOLT". The ranges must not overlap, because the lookup does not stop
// at the first match.
struct ResultTypeName {
  uint8_t first, last;  // kinds
  MultiLangText name;
};

// Single-test kinds 10 to 28, TDR 30 to 32, bridge 40 to 59 and 76, 77, DMM
// and its calibration 60 to 75.
const ResultTypeName kResultTypeNames[] = {
    {10, 10, MultiLangText{"RECEIVING", "EMPFANG", "ПРИЁМ"}},
    {11, 11, MultiLangText{"10 FREQ. REC.", "10 FREQ. EMPF.", "ПРИЁМ 10 ЧАСТОТ"}},
    {12, 12, MultiLangText{"INSERTION LOSS", "DÄMPFUNG", "ЗАТУХАНИЕ"}},
    {13, 13, MultiLangText{"INSERTION LOSS (SWEEP)", "DÄMPFUNG (WOBBEL)", "ЗАТУХАНИЕ (РАЗВЁРТКА)"}},
    {14, 14, MultiLangText{"BALANCE", "SYMMETRIE", "СИММЕТРИЯ"}},
    {15, 15, MultiLangText{"BALANCE (SWEEP)", "SYMMETRIE (WOBBEL)", "СИММЕТРИЯ (РАЗВЁРТКА)"}},
    {16, 16, MultiLangText{"RETURN LOSS", "RÜCKFLUSSDÄMPFUNG", "ЗАТУХАНИЕ ОТРАЖЕНИЯ"}},
    {17, 17, MultiLangText{"RETURN LOSS (SWEEP)", "RÜCKFLUSSDÄMPFUNG (WOBBEL)", "ЗАТУХАНИЕ ОТРАЖЕНИЯ (РАЗВЁРТКА)"}},
    {18, 18, MultiLangText{"IMPEDANCE", "IMPEDANZ", "ИМПЕДАНС"}},
    {19, 19, MultiLangText{"IMPEDANCE (SWEEP)", "IMPEDANZ (WOBBEL)", "ИМПЕДАНС (РАЗВЁРТКА)"}},
    {20, 20, MultiLangText{"NOISE LEVEL", "GERÄUSCHPEGEL", "УРОВЕНЬ ШУМА"}},
    {21, 21, MultiLangText{"IMPULSE NOISE", "IMPULSSTÖRUNGEN", "ИМПУЛЬСНЫЙ ШУМ"}},
    {22, 22, MultiLangText{"NEXT"}},
    {23, 23, MultiLangText{"NEXT (SWEEP)", "NEXT (WOBBEL)", "NEXT (РАЗВЁРТКА)"}},
    {24, 24, MultiLangText{"SPECTRUM ANALYZER", "SPEKTRUMANALYSATOR", "АНАЛИЗАТОР СПЕКТРА"}},
    {25, 25, MultiLangText{"LOAD COIL DETECTION", "PUPINSPULENSUCHE", "ПОИСК ПУПИНОВСКИХ КАТУШЕК"}},
    {26, 26, MultiLangText{"NOISE SPECTRUM", "RAUSCHSPEKTRUM", "СПЕКТР ШУМА"}},
    {27, 27, MultiLangText{"GROUP DELAY", "GRUPPENLAUFZEIT", "ГРУППОВОЕ ВРЕМЯ ЗАДЕРЖКИ"}},
    {28, 28, MultiLangText{"INTERRUPT", "UNTERBRECHUNG", "ПРЕРЫВАНИЯ"}},
    {30, 30, MultiLangText{"TDR"}},
    {31, 31, MultiLangText{"TDR LT"}},
    {32, 32, MultiLangText{"TDR XTALK", "TDR NEBENSPR.", "TDR ПЕРЕХ. ПОМЕХИ"}},
    {40, 40, MultiLangText{"VOLT", "SPANNUNG", "НАПРЯЖЕНИЕ"}},
    {41, 41, MultiLangText{"INSRES", "ISOL", "СОПР. ИЗОЛ."}},
    {42, 42, MultiLangText{"LOOPRES", "SCHLEIFE", "СОПР. ШЛЕЙФА"}},
    {43, 43, MultiLangText{"RESDIFF", "WIDDIFF", "РАЗН. СОПР."}},
    {44, 44, MultiLangText{"CAP", "KAP", "ЁМКОСТЬ"}},
    {45, 45, MultiLangText{"TEMP", " ", "ТЕМП."}},
    {46, 46, MultiLangText{"MURRAY", " ", "МЮРРЕЙ"}},
    {48, 48, MultiLangText{"KUPFM"}},
    {49, 49, MultiLangText{"BREAK", "BRUCH", "ОБРЫВ"}},
    {50, 50, MultiLangText{"BR+LEAK", "BRUCH+ABL.", "ОБРЫВ+УТЕЧКА"}},
    {52, 52, MultiLangText{"YRES"}},
    {53, 53, MultiLangText{"YCAP"}},
    {54, 54, MultiLangText{"YVOLT"}},
    {55, 55, MultiLangText{"YCALR"}},
    {56, 56, MultiLangText{"YCALC"}},
    {57, 57, MultiLangText{"YCALAC"}},
    {58, 58, MultiLangText{"YCALDC"}},
    {59, 59, MultiLangText{"YCALCDC"}},
    {60, 60, MultiLangText{"VOLTAGE", "SPANNUNG", "НАПРЯЖЕНИЕ"}},
    {61, 61, MultiLangText{"INSRES", "ISOL", "СОПР. ИЗОЛ."}},
    {62, 62, MultiLangText{"LOOPRES", "SCHLEIFE", "СОПР. ШЛЕЙФА"}},
    {63, 63, MultiLangText{"DC CURRENT", "GLEICHSTROM", "ПОСТ. ТОК"}},
    {64, 69, MultiLangText{"CAL. VOLT", "KAL. SPANNUNG", "КАЛ. НАПРЯЖ."}},
    {70, 70, MultiLangText{"CAL. CURRENT", "KAL. STROM", "КАЛ. ТОК"}},
    {71, 71, MultiLangText{"CAL. LOOPRES", "KAL. SCHLEIFE", "КАЛ. ШЛЕЙФ"}},
    {72, 72, MultiLangText{"CAL. INSRES", "KAL. ISOL", "КАЛ. ИЗОЛ."}},
    {73, 73, MultiLangText{"CAP", "KAPAZITÄT", "ЁМКОСТЬ"}},
    {74, 74, MultiLangText{"CAL. CAP 100nF", "KAL. KAP 100nF", "КАЛ. ЁМК. 100нФ"}},
    {75, 75, MultiLangText{"CAL. CAP 500nF", "KAL. KAP 500nF", "КАЛ. ЁМК. 500нФ"}},
    {76, 76, MultiLangText{"RES2W&G"}},
    {77, 77, MultiLangText{"CAP. UNBAL", "KAP. UNSYM.", "ЁМК. АСИММ."}},
};

// Accepts exactly the bridge kinds that have a name in the table above: 47 and 51 are left out
// there and here, and 76 and 77 lie beyond the DMM range. A bridge kind added to the table has to
// be added here too, or the directory gets no caption for it.
bool IsBridgeCode(uint8_t code) {
  return (code >= 40 && code <= 46) || (code >= 48 && code <= 50) || (code >= 52 && code <= 59) || code == 76 ||
         code == 77;
}

}  // namespace

// Starts from the blank text, so a kind without a row, such as 29 or 47, replaces an older name
// instead of leaving it in the buffer. Kind 66 falls into the row 64 to 69 and gives the voltage
// calibration name. The returned pointer is the shared buffer: copy the text if it is needed after
// another call.
const char* CreateResultType(uint8_t kind) {
  const char* name = common::kBlankText;
  for (const ResultTypeName& entry : kResultTypeNames) {
    // The scan runs to the end of the table, so with overlapping rows the last match would win.
    if (kind >= entry.first && kind <= entry.last) name = common::GetLangText(entry.name);
  }
  common::CopyText(ResultTypeText, name);
  return ResultTypeText;
}

// Returns null when no caption fits, so the result must be tested before use. The automatic,
// single and TDR families decide by themselves and ignore the test code.
const char* DirectoryCaption() {
  switch (static_cast<ResultFamily>(CurrentRecord[rec::kFamily])) {
    case ResultFamily::Auto: return common::GetLangText(dirtext::kAutoCaption);
    case ResultFamily::Single: return common::GetLangText(dirtext::kSingleCaption);
    case ResultFamily::Tdr: return common::GetLangText(dirtext::kTdrCaption);
    case ResultFamily::Dmm:
    case ResultFamily::Bridge: {
      // Bridge and DMM share one directory; the test code of the record
      // worked on decides.
      const uint8_t code = CurrentRecord[rec::kBodyCode];
      // The code outweighs the family here: a record of the bridge family with code 63 gets the
      // DMM caption, and one of the DMM family with code 44 the bridge caption. Code 47 is in
      // neither group and gives null. The two groups do not overlap, so the order of the tests
      // does not matter.
      if (IsBridgeCode(code)) return common::GetLangText(dirtext::kBridgeCaption);
      if (code >= 60 && code <= 75) return common::GetLangText(dirtext::kDmmCaption);
      return nullptr;
    }
    // Covers every family byte without a caption of its own, including values outside the
    // enumeration.
    default: return nullptr;
  }
}

}  // namespace transfer
