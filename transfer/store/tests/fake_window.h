// A window that records its closing, for the slot store and opener tests.
#pragma once

#include <functional>

#include "transfer/record/result_window.h"

namespace transfer {

class FakeWindow : public ResultWindow {
 public:
  void Close() override {
    ++closed;
    if (onClose) onClose();
  }
  int closed = 0;
  std::function<void()> onClose;
};

}  // namespace transfer
