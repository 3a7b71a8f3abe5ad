// vkt_pareditor: edits the instrument's parameter sets.
#include "gui/application.h"
#include "pareditor/forms/startup.h"

int main(int argc, char** argv) {
  gui::Application app(argc, argv);
  return pareditor::RunEditorProgram(app, argc, argv);
}
