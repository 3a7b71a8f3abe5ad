// One application object for the whole test binary; each test starts clean
// with gui::test::Begin().
#include <gtest/gtest.h>

#include <cstdlib>

#include "gui/application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  gui::Application app(argc, argv);
  return RUN_ALL_TESTS();
}
