// What every result window test stands on: the pipeline reset as at start
// (the gui test seam, settings, shell state, record, slots, shell and view
// hooks) and the MDI main window the result windows belong to, made once
// for the test binary at a known place and size.
#pragma once

#include "common/common_init.h"
#include "common/lang_text.h"
#include "gui/gui.h"
#include "gui/test_seam.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {

struct ViewTestFrame {
  static constexpr int kMainLeft = 30, kMainTop = 40, kMainWidth = 1000, kMainHeight = 760;

  static void BeginViewTest() {
    gui::test::Begin();
    common::InitCommon();
    InitShellState();
    InitResultRecord();
    ClearSlots();
    ResetShellHooks();
    ResetViewHooks();
  }

  // After the test closed its windows: their messages run, then the slots,
  // the shell state and the language are as at start.
  static void EndViewTest() {
    gui::Application::Instance()->ProcessMessages();
    ClearSlots();
    InitShellState();
    common::LangIndex = 0;
  }

  static gui::Form& MainWindow() {
    static gui::Form* main = [] {
      auto* form = new gui::Form(gui::FormStyle::MDIForm);
      gui::Application::Instance()->SetMainForm(form);
      form->SetBounds(kMainLeft, kMainTop, kMainWidth, kMainHeight);
      form->Show();
      return form;
    }();
    return *main;
  }
};

}  // namespace transfer
