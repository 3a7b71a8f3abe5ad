// vkt_transfer: fetches, shows, keeps, prints and exports the results of
// the instrument.
#include "gui/application.h"
#include "transfer/forms/startup.h"

int main(int argc, char** argv) {
  gui::Application app(argc, argv);
  return transfer::RunTransferProgram(app, argc, argv);
}
