// vkt_demo: the instrument's firmware in a window showing its front panel.
// The firmware keeps control from the first power-on; the window is served
// in its waits, and the program ends from inside one of them.
#include <memory>
#include <string>

#include "common/program_dir.h"
#include "demo/demo_host.h"
#include "demo/main_window.h"
#include "firmware/core/power_on.h"
#include "firmware/core/service_code_file.h"
#include "firmware/core/shell_command_line.h"
#include "firmware/core/shell_startup.h"
#include "firmware/core/shell_state.h"
#include "gui/application.h"

int main(int argc, char** argv) {
  // The application takes Qt's own options off the command line first.
  auto app = std::make_unique<gui::Application>(argc, argv);
  app->SetTitle("VKT2+  demo");
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  // The firmware's state starts from its reset values; the command line then
  // sets the display mode and the file names on top of them.
  firmware::InitFirmware();
  firmware::ShellCommandLine(commandLine.c_str());

  common::SetProgramDir();
  firmware::InstallServiceCodeFile(common::ProgramFile(firmware::kServiceCodeFileName));

  auto window = std::make_unique<demo::MainWindow>(firmware::DisplayMode);
  app->SetMainForm(window.get());
  demo::DemoHost host(*window, [&] {
    window.reset();
    app.reset();
  });
  firmware::ShellRun(firmware::FirmwareMain);
}
