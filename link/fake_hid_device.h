// A USB box in memory for tests, behaving as hidraw does: input reports
// arrive without the report number, output reports carry it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "link/hid_device.h"

namespace vkt_link {

class FakeHidBox {
 public:
  // Queues one input report: the count byte, the link bytes, padding to 64.
  void PushLinkBytes(const std::vector<uint8_t>& linkBytes);
  // Queues an input report exactly as given.
  void PushRawReport(const std::vector<uint8_t>& report);
  void Unplug();
  void FailOpen();
  std::vector<std::vector<uint8_t>> Written();

  // Used by the fake device, on the channel's thread.
  bool Open();
  int32_t Read(uint8_t* buffer, size_t size);
  int32_t Write(const uint8_t* report, size_t size);
  void Close();
  bool IsOpen();

 private:
  std::mutex mutex_;
  std::deque<std::vector<uint8_t>> input_;
  std::vector<std::vector<uint8_t>> written_;
  bool unplugged_ = false;
  bool openFails_ = false;
  bool open_ = false;
};

std::unique_ptr<HidDevice> MakeFakeHidDevice(std::shared_ptr<FakeHidBox> box);

}  // namespace vkt_link
