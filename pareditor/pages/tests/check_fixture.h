// An edit as the checks see it, and the messages the checks report.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/lang_text.h"
#include "pareditor/pages/pages_init.h"
#include "pareditor/shell/shell_hooks.h"
#include "pareditor/shell/shell_init.h"

namespace pareditor {

struct FakeEdit {
  FakeEdit() = default;
  FakeEdit(std::string t) : text(std::move(t)) {}
  std::string text;
  int focused = 0;
  std::string hint;
  std::string widest;
  const std::string& Text() const { return text; }
  void SetText(const std::string& t) { text = t; }
  void SetFocus() { ++focused; }
  void SetHint(const std::string& h) { hint = h; }
  // As a page's hint callable hands them over.
  void SetRange(const std::string& h, const std::string& w) {
    hint = h;
    widest = w;
  }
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
