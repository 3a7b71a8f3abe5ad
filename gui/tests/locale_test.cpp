// Started under a German locale: once the application object exists the C
// library formats and parses numbers with '.' again.
#include "gui/application.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(NumericLocale, StaysCUnderAGermanUserLocale) {
  const char* ctype = std::setlocale(LC_CTYPE, nullptr);
  if (!ctype || std::string(ctype).find("de_DE") == std::string::npos) {
    GTEST_SKIP() << "the German locale is not available here";
  }
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", 1.5);
  EXPECT_STREQ(text, "1.50");
  EXPECT_DOUBLE_EQ(std::strtod("2.25", nullptr), 2.25);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  gui::Application app(argc, argv);
  return RUN_ALL_TESTS();
}
