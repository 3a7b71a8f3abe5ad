#include "common/system_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace common {
namespace {

// The locale name that rules a category: the first of LC_ALL, the category's
// variable and LANG that is set and not empty.
std::string LocaleName(const char* categoryVariable) {
  for (const char* variable : {"LC_ALL", categoryVariable, "LANG"}) {
    const char* value = getenv(variable);
    if (value && *value) return value;
  }
  return "";
}

// "de_DE.UTF-8@euro" -> "de".
std::string_view LanguageCode(std::string_view name) {
  return name.substr(0, name.find_first_of("_.@"));
}

// "de_DE.UTF-8@euro" -> "de_DE".
std::string_view LanguageAndTerritory(std::string_view name) {
  return name.substr(0, name.find_first_of(".@"));
}

// Languages that write a decimal comma, for locales that are not installed.
constexpr std::string_view kCommaLanguages[] = {
    "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi", "fo", "fr",
    "gl", "hr", "hu", "id", "is", "it", "ka", "kk", "ky", "lt", "lv", "mk", "mn", "nb", "nl",
    "nn", "no", "pl", "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "uz", "vi",
};
// Territories whose decimal point differs from their language's comma.
constexpr std::string_view kPointTerritories[] = {"de_CH", "de_LI", "it_CH", "es_MX", "es_US"};

char DecimalSeparatorByName(std::string_view name) {
  const std::string_view territory = LanguageAndTerritory(name);
  for (std::string_view t : kPointTerritories) {
    if (territory == t) return '.';
  }
  const std::string_view language = LanguageCode(name);
  for (std::string_view l : kCommaLanguages) {
    if (language == l) return ',';
  }
  return '.';
}

}  // namespace

LocaleLanguage PrimaryLocaleLanguage() {
  const std::string name = LocaleName("LC_MESSAGES");
  const std::string_view language = LanguageCode(name);
  if (language == "de") return LocaleLanguage::German;
  if (language == "ru") return LocaleLanguage::Russian;
  return LocaleLanguage::Other;
}

char SystemDecimalSeparator() {
  const std::string name = LocaleName("LC_NUMERIC");
  if (name.empty() || name == "C" || name == "POSIX") return '.';
  if (locale_t locale = newlocale(LC_NUMERIC_MASK, name.c_str(), nullptr)) {
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    // A separator beyond one byte (a UTF-8 sign) has no place in an 8-bit
    // export; the language's usual character stands in for it.
    const char separator = radix && strlen(radix) == 1 ? radix[0] : '\0';
    freelocale(locale);
    if (separator) return separator;
  }
  return DecimalSeparatorByName(name);
}

char SystemListSeparator() { return SystemDecimalSeparator() == ',' ? ';' : ','; }

}  // namespace common
