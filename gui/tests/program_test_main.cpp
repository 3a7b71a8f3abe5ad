// One application object for the tests of a program's windows, on an
// offscreen screen of 1280 x 1024 so that the program starts without the
// resolution question.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "gui/application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::string path = (std::filesystem::temp_directory_path() / "vkt_screen_XXXXXX.json").string();
  const int fd = mkstemps(path.data(), 5);
  if (fd < 0) return 1;
  const std::string config =
      R"({"screens":[{"name":"s0","x":0,"y":0,"width":1280,"height":1024,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})";
  if (write(fd, config.data(), config.size()) != static_cast<ssize_t>(config.size())) return 1;
  close(fd);
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).c_str(), 1);
  setenv("LC_ALL", "C", 1);
  // The single-instance lock lives in the runtime directory: one of its own
  // keeps test processes that run side by side apart.
  std::string runtime = (std::filesystem::temp_directory_path() / "vkt_runtime_XXXXXX").string();
  if (!mkdtemp(runtime.data())) return 1;
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  int result;
  {
    gui::Application app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  std::remove(path.c_str());
  std::filesystem::remove_all(runtime);
  return result;
}
