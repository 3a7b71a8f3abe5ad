// What the result pipeline knows of a window: that it can be closed. The
// windows themselves belong to the views; the slots hold them by this handle
// so that the slot store and the decoders stay free of any GUI code.
#pragma once

namespace transfer {

class ResultWindow {
 public:
  virtual ~ResultWindow() = default;
  // Closes the window synchronously: when this returns the window is gone
  // and its close handler has run.
  virtual void Close() = 0;
};

}  // namespace transfer
