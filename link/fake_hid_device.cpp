/*
 * Plays the USB box in memory: a test queues input reports and inspects the written ones, while
 * FakeHidDevice forwards the driver's calls to the same box. One mutex guards the state, as the
 * test and the channel's thread use it at the same time. The box is held by shared pointer, so a
 * test that keeps its own copy can still look at it after the device is gone.
 */
#include "link/fake_hid_device.h"

#include <algorithm>

namespace vkt_link {

void FakeHidBox::PushLinkBytes(const std::vector<uint8_t>& linkBytes) {
  std::vector<uint8_t> report(64, 0);
  report[0] = static_cast<uint8_t>(linkBytes.size());
  // Three link bytes give a count of 3, the bytes at 1..3 and zeros up to 63.
  std::copy_n(linkBytes.begin(), std::min<size_t>(linkBytes.size(), 63), report.begin() + 1);
  // No lock is held here, since PushRawReport takes the mutex and it is not recursive.
  PushRawReport(report);
}

void FakeHidBox::PushRawReport(const std::vector<uint8_t>& report) {
  std::lock_guard lock(mutex_);
  input_.push_back(report);
}

void FakeHidBox::Unplug() {
  std::lock_guard lock(mutex_);
  unplugged_ = true;
}

void FakeHidBox::FailOpen() {
  std::lock_guard lock(mutex_);
  openFails_ = true;
}

std::vector<std::vector<uint8_t>> FakeHidBox::Written() {
  std::lock_guard lock(mutex_);
  // Returns a copy made under the lock, so the caller can walk it while the channel goes on
  // writing.
  return written_;
}

bool FakeHidBox::Open() {
  std::lock_guard lock(mutex_);
  open_ = !openFails_;
  return open_;
}

int32_t FakeHidBox::Read(uint8_t* buffer, size_t size) {
  std::lock_guard lock(mutex_);
  // Tested before the queue, so reports still waiting can no longer be read after Unplug.
  if (unplugged_) return -1;
  if (input_.empty()) return 0;
  const std::vector<uint8_t>& report = input_.front();
  const size_t n = std::min(size, report.size());
  std::copy_n(report.begin(), n, buffer);
  // Popped only after the copy, because report refers to the front element. The whole report goes,
  // even if the buffer took just part of it.
  input_.pop_front();
  return static_cast<int32_t>(n);
}

int32_t FakeHidBox::Write(const uint8_t* report, size_t size) {
  std::lock_guard lock(mutex_);
  if (unplugged_) return -1;
  written_.emplace_back(report, report + size);
  return static_cast<int32_t>(size);
}

void FakeHidBox::Close() {
  std::lock_guard lock(mutex_);
  open_ = false;
}

bool FakeHidBox::IsOpen() {
  std::lock_guard lock(mutex_);
  return open_;
}

namespace {

class FakeHidDevice final : public HidDevice {
 public:
  explicit FakeHidDevice(std::shared_ptr<FakeHidBox> box) : box_(std::move(box)) {}
  bool Open() override { return box_->Open(); }
  int32_t Read(uint8_t* buffer, size_t size) override { return box_->Read(buffer, size); }
  int32_t Write(const uint8_t* report, size_t size) override { return box_->Write(report, size); }
  void Close() override { box_->Close(); }

 private:
  std::shared_ptr<FakeHidBox> box_;
};

}  // namespace

std::unique_ptr<HidDevice> MakeFakeHidDevice(std::shared_ptr<FakeHidBox> box) {
  return std::make_unique<FakeHidDevice>(std::move(box));
}

}  // namespace vkt_link
