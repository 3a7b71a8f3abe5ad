// The font character set of the program's language: the Russian texts are
// in code page 1251, the English and German ones in 1252.
#pragma once

#include "common/lang_text.h"
#include "gui/types.h"

namespace gui {

inline int LanguageCharset() { return common::LangIndex == 1 ? RUSSIAN_CHARSET : ANSI_CHARSET; }

}  // namespace gui
