// One application object for the forms tests, on an offscreen screen of
// 1280 x 1024 so that the program starts without the resolution question.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "gui/application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  char path[] = "/tmp/vkt_screen_XXXXXX.json";
  const int fd = mkstemps(path, 5);
  if (fd < 0) return 1;
  const std::string config =
      R"({"screens":[{"name":"s0","x":0,"y":0,"width":1280,"height":1024,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})";
  if (write(fd, config.data(), config.size()) != static_cast<ssize_t>(config.size())) return 1;
  close(fd);
  setenv("QT_QPA_PLATFORM", (std::string("offscreen:configfile=") + path).c_str(), 1);
  setenv("LC_ALL", "C", 1);
  // The single-instance lock lives in the runtime directory: one of its own
  // keeps test processes that run side by side apart.
  char runtime[] = "/tmp/vkt_runtime_XXXXXX";
  if (!mkdtemp(runtime)) return 1;
  setenv("XDG_RUNTIME_DIR", runtime, 1);
  int result;
  {
    gui::Application app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  std::remove(path);
  std::filesystem::remove_all(runtime);
  return result;
}
