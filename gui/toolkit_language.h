// The language of what Qt draws itself: the file dialogs, the standard
// buttons of message boxes, the context menus of edits. The programs'
// own texts come from their tables; these follow the same choice.
#pragma once

#include <string>

namespace gui {

// Loads Qt's translations for a language given by its ISO 639-1 code
// ("de", "ru"); "en" or a language Qt has no translation for leaves Qt's
// own English texts. A later call replaces the earlier language. False when
// the translation files of that language are not installed.
bool SetToolkitLanguage(const std::string& code);

// The code of the program's language, common::LangIndex: "en", "ru", "de".
const char* LangIndexCode();

}  // namespace gui
