/*
 * Checks how the language and the number separators are derived from the locale variables. The
 * fixture saves and clears four variables before each test, so a test begins with no locale and
 * adds variables one at a time. Within a test the settings accumulate, so each expectation depends
 * on the Set calls above it. LC_ALL wins, then the variable of the category asked for, then LANG.
 */
#include "common/system_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using common::LocaleLanguage;

// Sets the locale variables for one case and puts the caller's back.
class LocaleEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = getenv(name);
      // The value is copied before unsetenv, which may invalidate the pointer from getenv. An
      // unset variable is kept as nullopt, apart from one set to an empty text, so TearDown can
      // restore either state.
      saved_[Index(name)] = value ? std::optional<std::string>(value) : std::nullopt;
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (const char* name : kNames) {
      const auto& value = saved_[Index(name)];
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }
  static void Set(const char* name, const char* value) { setenv(name, value, 1); }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG"};
  static size_t Index(const char* name) {
    for (size_t i = 0; i < 4; ++i) {
      if (std::string(kNames[i]) == name) return i;
    }
    // Not reached by the fixture, which passes only entries of kNames.
    return 0;
  }
  std::optional<std::string> saved_[4];
};

TEST_F(LocaleEnvironment, LanguageFollowsLcAllThenLcMessagesThenLang) {
  EXPECT_EQ(common::PrimaryLocaleLanguage(), LocaleLanguage::Other);
  Set("LANG", "de_AT.UTF-8");
  EXPECT_EQ(common::PrimaryLocaleLanguage(), LocaleLanguage::German);
  Set("LC_MESSAGES", "ru_RU.CP1251");
  EXPECT_EQ(common::PrimaryLocaleLanguage(), LocaleLanguage::Russian);
  // LC_NUMERIC governs numbers only, so the language stays Russian.
  Set("LC_NUMERIC", "de_DE.UTF-8");
  EXPECT_EQ(common::PrimaryLocaleLanguage(), LocaleLanguage::Russian);
  Set("LC_ALL", "en_GB.UTF-8");
  EXPECT_EQ(common::PrimaryLocaleLanguage(), LocaleLanguage::Other);
  Set("LC_ALL", "");  // an empty variable does not count
  EXPECT_EQ(common::PrimaryLocaleLanguage(), LocaleLanguage::Russian);
  // "C" is a set value, unlike the empty LC_ALL, so it ends the search and the German LANG is not
  // consulted.
  Set("LC_MESSAGES", "C");
  EXPECT_EQ(common::PrimaryLocaleLanguage(), LocaleLanguage::Other);
}

// Whether or not these locales are installed on the machine, the answer is
// the one their users see.
TEST_F(LocaleEnvironment, SeparatorsOfTheNumericLocale) {
  struct Case {
    const char* locale;
    char decimal;
    char list;
  };
  // The language alone does not decide: de_DE has a decimal comma, de_CH a point. The list
  // separator is ';' wherever the decimal is ',', so the two never coincide.
  const Case cases[] = {
      {"C", '.', ','},          {"POSIX", '.', ','},          {"C.UTF-8", '.', ','},
      {"en_US.UTF-8", '.', ','}, {"de_DE.UTF-8", ',', ';'},   {"de_DE@euro", ',', ';'},
      {"ru_RU.CP1251", ',', ';'}, {"fr_FR", ',', ';'},        {"de_CH.UTF-8", '.', ','},
      {"ja_JP.UTF-8", '.', ','}, {"xx_YY", '.', ','},
  };
  for (const Case& c : cases) {
    Set("LC_NUMERIC", c.locale);
    EXPECT_EQ(common::SystemDecimalSeparator(), c.decimal) << c.locale;
    EXPECT_EQ(common::SystemListSeparator(), c.list) << c.locale;
  }
}

TEST_F(LocaleEnvironment, SeparatorsFollowLcAllThenLcNumericThenLang) {
  EXPECT_EQ(common::SystemDecimalSeparator(), '.');
  Set("LANG", "de_DE.UTF-8");
  EXPECT_EQ(common::SystemDecimalSeparator(), ',');
  // The counterpart of the language test: LC_MESSAGES has no say over separators, so LANG still
  // supplies the comma.
  Set("LC_MESSAGES", "en_US.UTF-8");
  EXPECT_EQ(common::SystemDecimalSeparator(), ',');
  Set("LC_NUMERIC", "en_US.UTF-8");
  EXPECT_EQ(common::SystemDecimalSeparator(), '.');
  Set("LC_ALL", "ru_RU.UTF-8");
  EXPECT_EQ(common::SystemDecimalSeparator(), ',');
}

}  // namespace
