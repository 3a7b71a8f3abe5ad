// The user's locale as the environment names it (LC_ALL, then the category's
// own variable, then LANG). The programs themselves run in the "C" locale;
// only the start-up language and the CSV export's separators follow the
// user's.
#pragma once

namespace common {

enum class LocaleLanguage { Other, German, Russian };

// Language of the messages locale (LC_ALL, LC_MESSAGES, LANG).
LocaleLanguage PrimaryLocaleLanguage();
// Decimal separator of the numeric locale (LC_ALL, LC_NUMERIC, LANG): what
// the installed locale says, or, when it is not installed, what its
// language usually writes; '.' for C, POSIX and an unset locale.
char SystemDecimalSeparator();
// ';' where the decimal separator is ',', otherwise ','.
char SystemListSeparator();

}  // namespace common
