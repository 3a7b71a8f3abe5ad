// One application object for the whole test binary; each test starts clean
// with gui::test::Begin().
#include "gui/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests happens without ctest's environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  gui::Application app(argc, argv);
  return RUN_ALL_TESTS();
}
