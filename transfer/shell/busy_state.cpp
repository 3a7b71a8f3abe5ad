/*
 * Maps a busy code to a status bar text and composes the idle text from the four pools' free slot
 * counts. The texts are constants in the order English, German, Russian, and GetLangText picks one
 * at each call. Nothing is cached here, so a change of language shows the next time a text is
 * asked for.
 */
#include "transfer/shell/busy_state.h"

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "transfer/store/result_slots.h"

namespace transfer {
namespace {

using common::MultiLangText;

const MultiLangText kPrintResult{"Print result", "Messergebnisse drucken", "Печать"};
const MultiLangText kExportResult{"Export result", "Exportieren", "Перенос"};
const MultiLangText kLoadResult{"Load result", "Messergebnisse laden", "Загрузить рез."};
const MultiLangText kSaveResult{"Save result", "Messergebnisse speichern", "Сохранить рез."};
const MultiLangText kGetResult{"Get result", "Messergebnisse übertragen", "Получить рез."};
const MultiLangText kPutResult{"Put result", "Messergebnisse übertragen", "Поместить рез."};
const MultiLangText kChecking{"Checking", "Bitte warten", "Проверка"};
const MultiLangText kGetDirectory{"Get directory", "Ergebnisliste aus dem Gerät", "Вызов перечня результатов изм."};
const MultiLangText kWorking{"Working", "Tätig", "Работает"};
const MultiLangText kDelete{"Delete", "Löschen", "Удалить"};

// These labels bring their own dash or colon and closing blank, because FormatMemoryStatus sets
// what follows directly behind them.
const MultiLangText kFreeMemory{"Free memory: ", "Freier Speicherplatz: ", "Свободная память: "};
const MultiLangText kAutoResults{"Auto. results - ", "Automess. - ", "Авто. рез. - "};
const MultiLangText kSingleResults{"Single results - ", "Einzelmess. - ", "Однокр. рез. - "};
const MultiLangText kBridgeResults{"Bridge & DMM results - ", "Brücke & DMM-mess. - ", "Мост & Мульт. рез. - "};
const MultiLangText kTdrResults{"TDR results - ", "TDR-mess. - ", "Рефл. рез. - "};

}  // namespace

// Codes 10 to 15 have no entry and give null just as 0 does, so a caller has to look at the code
// itself to tell idle from busy.
const char* BusyStateText(int code) {
  const MultiLangText* text = nullptr;
  switch (code) {
    case kBusyPrint: text = &kPrintResult; break;
    case kBusyExport: text = &kExportResult; break;
    case kBusyLoad: text = &kLoadResult; break;
    case kBusySave: text = &kSaveResult; break;
    case kBusyGet: text = &kGetResult; break;
    case kBusyPut: text = &kPutResult; break;
    case kBusyChecking: text = &kChecking; break;
    case kBusyDirectory: text = &kGetDirectory; break;
    case kBusyStateWorking: text = &kWorking; break;
    case kBusyDelete: text = &kDelete; break;
    default: return nullptr;
  }
  return common::GetLangText(*text);
}

void FormatMemoryStatus(char* text, size_t size) {
  // One buffer per pool, in the order in which the format below prints them.
  char counts[4][16];
  FormatFreeCount(SlotPoolKind::Auto, counts[0], sizeof counts[0]);
  FormatFreeCount(SlotPoolKind::Single, counts[1], sizeof counts[1]);
  FormatFreeCount(SlotPoolKind::Bridge, counts[2], sizeof counts[2]);
  FormatFreeCount(SlotPoolKind::Tdr, counts[3], sizeof counts[3]);
  using common::GetLangText;
  // One heading, then four pairs of label and count with two blanks between pairs: "Free memory:
  // Auto. results - " and counts[0], then "  Single results - " and counts[1]. A new pool needs
  // another pair in the format and in the arguments.
  common::FormatText(text, size, "%s%s%s  %s%s  %s%s  %s%s", GetLangText(kFreeMemory), GetLangText(kAutoResults),
                     counts[0], GetLangText(kSingleResults), counts[1], GetLangText(kBridgeResults), counts[2],
                     GetLangText(kTdrResults), counts[3]);
}

}  // namespace transfer
