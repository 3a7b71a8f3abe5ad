/*
 * Searches the HID bus for a box and wraps hidapi as a HidDevice that keeps its own copy of the
 * path and opens by it. The zero timeout makes a read return at once when no report waits.
 */
#include <hidapi.h>

#include <cstring>

#include "link/hid_device.h"

namespace vkt_link {
namespace {

class HidapiDevice final : public HidDevice {
 public:
  explicit HidapiDevice(const char* path) { std::strncpy(path_, path, sizeof path_ - 1); }
  ~HidapiDevice() override { Close(); }

  bool Open() override {
    device_ = hid_open_path(path_);
    return device_ != nullptr;
  }

  int32_t Read(uint8_t* buffer, size_t size) override {
    return hid_read_timeout(device_, buffer, size, 0);
  }

  int32_t Write(const uint8_t* report, size_t size) override {
    return hid_write(device_, report, size);
  }

  void Close() override {
    if (device_) hid_close(device_);
    device_ = nullptr;
  }

 private:
  char path_[kUsbPathSize] = {};
  hid_device* device_ = nullptr;
};

}  // namespace

int32_t FindUsbBoxPath(int32_t index, char (&path)[kUsbPathSize]) {
  hid_device_info* devices = hid_enumerate(kUsbBoxVendorId, kUsbBoxProductId);
  int32_t found = 0;
  int32_t count = 0;
  for (hid_device_info* d = devices; d; d = d->next) {
    // Entries without a path are not counted, as the test ends before count++. With index 1 the
    // second entry that has a path is taken; a path too long ends the search.
    if (!d->path || count++ != index) continue;
    if (std::strlen(d->path) < sizeof path) {
      std::strcpy(path, d->path);
      found = 1;
    }
    break;
  }
  hid_free_enumeration(devices);
  return found;
}

std::unique_ptr<HidDevice> MakeHidapiDevice(const char* path) {
  return std::make_unique<HidapiDevice>(path);
}

}  // namespace vkt_link
