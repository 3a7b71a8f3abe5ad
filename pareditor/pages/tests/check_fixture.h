// An edit as the checks see it, and the messages the checks report.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/lang_text.h"
#include "pareditor/pages/pages_init.h"
#include "pareditor/shell/shell_hooks.h"
#include "pareditor/shell/shell_init.h"

namespace pareditor {

struct FakeEdit {
  std::string text;
  int focused = 0;
  const std::string& Text() const { return text; }
  void SetFocus() { ++focused; }
};

inline std::vector<ErrorCode> reported;

class CheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitEditorShell();
    InitEditorPages();
    reported.clear();
    Shell.ReportError = [](ErrorCode code) {
      if (code != kErrorNone) reported.push_back(code);
    };
  }
  void TearDown() override { common::LangIndex = 0; }
};

}  // namespace pareditor
