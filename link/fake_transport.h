// An in-memory serial line for tests: what the driver writes is kept, what
// the test pushes is read, and line errors, input overflow, carrier loss and
// a full output buffer can be injected where a pseudo-terminal has none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "link/transport.h"

namespace vkt_link {

struct FakeLine {
  std::vector<uint8_t> written;
  LineSettings settings{};
  bool open = false;
  bool openFails = false;
  bool carrier = true;
  bool ctsHold = false;
  size_t pendingOutput = 0;
  size_t writeLimit = SIZE_MAX;  // bytes the port takes per write

  void Push(const std::vector<uint8_t>& bytes);
  // The error is raised when the reader reaches this point of the input.
  void PushLineError();
  void PushOverflow();

  // Used by the fake transport.
  int32_t Read(uint8_t* buffer, size_t size);
  LineStatus Fetch();

 private:
  struct Mark {
    size_t position;  // counted from the start of the input
    bool overflow;
  };
  std::deque<uint8_t> input_;
  std::deque<Mark> marks_;
  size_t consumed_ = 0;
  bool lineError_ = false;
  bool overflow_ = false;
  void RaiseReachedMarks();
};

std::unique_ptr<Transport> MakeFakeTransport(std::shared_ptr<FakeLine> line);

}  // namespace vkt_link
