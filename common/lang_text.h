// Three-language texts of vkt_transfer and vkt_pareditor.
//
// A record is three NUL-terminated entries back to back, English, German
// and Russian, the German and the Russian one each introduced by the byte
// 0x07: "File\0\x07Datei\0\x07\xD4\xE0\xE9\xEB". English and German are
// Windows-1252, Russian Windows-1251. A German or Russian entry of one
// blank means the English text.
//
// Records are written in UTF-8 and converted to that form once, when the
// object is constructed:
//
//   const common::MultiLangText kFileMenu{"File", "Datei", "Файл"};
//   const common::MultiLangText kTitle{"VKT2+ Transfer Program"};  // blank German and Russian
//   SetCaption(common::GetLangText(kFileMenu));
//
// A MultiLangText converts to the `const char*` of its record, so it goes
// wherever a record pointer is expected.
#pragma once

#include <cstdint>
#include <string>

#include "common/code_page.h"

namespace common {

// The user-interface language: 0 English, 1 Russian, 2 German. Any other
// value selects English.
extern uint8_t LangIndex;

// The three plain literals that are not records. GetLangText knows them by
// their address, so pass these objects themselves, not equal strings.
extern const char kEmptyText[];
extern const char kBlankText[];
extern const char kFourBlanks[];

class MultiLangText {
 public:
  // The entries in UTF-8; a German or Russian entry of " " falls back to
  // the English text.
  explicit MultiLangText(const char* english, const char* german = " ", const char* russian = " ");

  const char* Record() const { return record_.c_str(); }
  operator const char*() const { return record_.c_str(); }

 private:
  std::string record_;
};

// The entry of the current LangIndex: a pointer into the record, never a
// copy; a plain literal comes back unchanged.
const char* GetLangText(const char* text);

// The code page that the texts of the current language are held in, which
// the screen converts them from.
CodePage LangCodePage();

}  // namespace common
