/*
 * Adapts a HID device to the byte transport that channels use. Reads are shifted by one byte so
 * that reports have the same layout in both directions, while writes pass through unchanged. The
 * parameterless factory looks for the box first and then hands a hidapi device to the other one.
 */
#include "link/usb_box_transport.h"

namespace vkt_link {
namespace {

class UsbBoxTransport final : public Transport {
 public:
  explicit UsbBoxTransport(std::unique_ptr<HidDevice> device) : device_(std::move(device)) {}
  ~UsbBoxTransport() override { Close(); }

  bool Open() override { return device_->Open(); }
  bool SetLine(const LineSettings&) override { return true; }

  int32_t Read(uint8_t* buffer, size_t size) override {
    // A smaller buffer has no room behind the report number, and with size 0 the subtraction below
    // would wrap around.
    if (size < 2) return 0;
    // hidraw leaves out the report number of a device without report IDs.
    const int32_t n = device_->Read(buffer + 1, size - 1);
    // Nothing read and a failed device are passed on as they are, without counting the added byte.
    if (n <= 0) return n;
    buffer[0] = 0;
    return n + 1;
  }

  int32_t Write(const uint8_t* data, size_t size) override { return device_->Write(data, size); }
  LineStatus FetchStatus() override { return LineStatus{false, false, true, false, 0}; }
  void Close() override { device_->Close(); }

 private:
  std::unique_ptr<HidDevice> device_;
};

}  // namespace

std::unique_ptr<Transport> MakeUsbBoxTransport(std::unique_ptr<HidDevice> device) {
  return std::make_unique<UsbBoxTransport>(std::move(device));
}

std::unique_ptr<Transport> MakeUsbBoxTransport() {
  char path[kUsbPathSize] = {};
  if (!FindUsbBoxPath(0, path)) return nullptr;
  return MakeUsbBoxTransport(MakeHidapiDevice(path));
}

}  // namespace vkt_link
