/*
 * Simulates a serial line through a FakeLine shared by the test and the transport. Injected errors
 * are kept as marks at positions in the input stream; reads stop at the next mark, and the flag it
 * raises stays set until Fetch reports and clears it. Nothing is locked, so both sides must run on
 * one thread.
 */
#include "link/fake_transport.h"

#include <algorithm>

namespace vkt_link {

void FakeLine::Push(const std::vector<uint8_t>& bytes) {
  input_.insert(input_.end(), bytes.begin(), bytes.end());
}

void FakeLine::PushLineError() {
  // Positions count from the start of the stream: with 10 bytes consumed and 5 waiting, the mark
  // sits at 15.
  marks_.push_back({consumed_ + input_.size(), false});
}

void FakeLine::PushOverflow() {
  marks_.push_back({consumed_ + input_.size(), true});
}

void FakeLine::RaiseReachedMarks() {
  while (!marks_.empty() && marks_.front().position <= consumed_) {
    (marks_.front().overflow ? overflow_ : lineError_) = true;
    marks_.pop_front();
  }
}

int32_t FakeLine::Read(uint8_t* buffer, size_t size) {
  // Raises marks set while the input was empty. Any mark left then lies beyond consumed_, so the
  // limit below is at least 1 and reading cannot stall.
  RaiseReachedMarks();
  size_t n = std::min(size, input_.size());
  // With 10 consumed, a mark at 15 and 8 bytes waiting, this read returns 5 and the next one 3.
  if (!marks_.empty()) n = std::min(n, marks_.front().position - consumed_);
  std::copy_n(input_.begin(), n, buffer);
  input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(n));
  consumed_ += n;
  RaiseReachedMarks();
  return static_cast<int32_t>(n);
}

LineStatus FakeLine::Fetch() {
  LineStatus status{lineError_, overflow_, carrier, ctsHold, pendingOutput};
  lineError_ = false;
  overflow_ = false;
  return status;
}

namespace {

class FakeTransport final : public Transport {
 public:
  explicit FakeTransport(std::shared_ptr<FakeLine> line) : line_(std::move(line)) {}
  bool Open() override {
    if (line_->openFails) return false;
    line_->open = true;
    return true;
  }
  bool SetLine(const LineSettings& settings) override {
    line_->settings = settings;
    return true;
  }
  int32_t Read(uint8_t* buffer, size_t size) override { return line_->Read(buffer, size); }
  int32_t Write(const uint8_t* data, size_t size) override {
    // A small writeLimit produces short writes, and 0 acts as a full port.
    const size_t n = std::min(size, line_->writeLimit);
    line_->written.insert(line_->written.end(), data, data + n);
    return static_cast<int32_t>(n);
  }
  LineStatus FetchStatus() override { return line_->Fetch(); }
  void Close() override { line_->open = false; }

 private:
  std::shared_ptr<FakeLine> line_;
};

}  // namespace

std::unique_ptr<Transport> MakeFakeTransport(std::shared_ptr<FakeLine> line) {
  return std::make_unique<FakeTransport>(std::move(line));
}

}  // namespace vkt_link
