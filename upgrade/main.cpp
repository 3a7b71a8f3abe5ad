// vkt_upgrade: writes a software image into the instrument over COM1 or COM2.
#include "gui/application.h"
#include "upgrade/window/upgrade_win_main.h"

int main(int argc, char** argv) {
  gui::Application app(argc, argv);
  return upgrade::UpgradeWinMain(app);
}
