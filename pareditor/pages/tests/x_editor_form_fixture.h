// The editor window on a real X server for a test: the editor's modules in
// their first state, the window made and taken down again, the one the
// pages work on meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "gui/gui.h"
#include "pareditor/pages/pages_init.h"
#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/shell/shell_init.h"
#include "testing/x_robot/x_robot.h"

namespace pareditor {

class XEditorFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
    gui::Init();
    InitEditorShell();
    InitEditorPages();
  }
  void TearDown() override {
    if (!form) return;
    form->Hide();
    ParEdit2Form = nullptr;
  }
  // Connected to an instrument: "Save to instr." is enabled.
  void MakeForm() {
    form = std::make_unique<TParEdit2Form>(nullptr, [] { return true; });
    ParEdit2Form = form.get();
  }

  vkt_testing::XRobot robot;
  std::unique_ptr<TParEdit2Form> form;
};

}  // namespace pareditor
