/*
 * Builds three-language records and finds the current language's entry by walking over the ones
 * before it.
 */
#include "common/lang_text.h"

#include <cstring>

namespace common {

uint8_t LangIndex = 0;

const char kEmptyText[] = "";
const char kBlankText[] = " ";
const char kFourBlanks[] = "    ";

namespace {

constexpr char kEntrySeparator = 0x07;

}  // namespace

MultiLangText::MultiLangText(const char* english, const char* german, const char* russian) {
  record_ = FromUtf8(english, CodePage::Windows1252);
  record_ += '\0';
  record_ += kEntrySeparator;
  record_ += FromUtf8(german, CodePage::Windows1252);
  record_ += '\0';
  record_ += kEntrySeparator;
  // The last entry needs no '\0' of its own, as c_str() supplies it.
  record_ += FromUtf8(russian, CodePage::Windows1251);
}

const char* GetLangText(const char* text) {
  // These literals have no further entries, so the walk below would run past their end.
  if (text == kEmptyText || text == kBlankText || text == kFourBlanks) return text;
  const char* entry;
  switch (LangIndex) {
    case 2:
      // The 2 skips the '\0' and the separator: after "File" the German entry starts at 4 + 2 = 6.
      entry = text + strlen(text) + 2;
      break;
    case 1: {
      const char* german = text + strlen(text) + 2;
      entry = german + strlen(german) + 2;
      break;
    }
    default:
      return text;
  }
  // A single blank stands for the English text.
  if (entry[0] == ' ' && entry[1] == '\0') return text;
  return entry;
}

CodePage LangCodePage() { return LangIndex == 1 ? CodePage::Windows1251 : CodePage::Windows1252; }

}  // namespace common
