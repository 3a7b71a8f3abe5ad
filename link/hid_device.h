// A HID device as the USB box's channel sees it. Reads come as the system
// gives them: on Linux hidraw drops the report number of a device without
// report IDs, so an input report starts with its count byte. Writes carry
// the report number 0 in front.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace vkt_link {

inline constexpr uint16_t kUsbBoxVendorId = 0xFFFF;
inline constexpr uint16_t kUsbBoxProductId = 0x0008;
inline constexpr size_t kUsbPathSize = 261;

class HidDevice {
 public:
  virtual ~HidDevice() = default;
  virtual bool Open() = 0;
  // One input report without waiting: its length, 0 when none arrived, -1
  // when the device failed (unplugged).
  virtual int32_t Read(uint8_t* buffer, size_t size) = 0;
  // One output report: the bytes written, -1 when the device failed.
  virtual int32_t Write(const uint8_t* report, size_t size) = 0;
  virtual void Close() = 0;
};

// Looks for the index-th present box (counted from 0) and copies its device
// path into path; 1 found, 0 not found.
int32_t FindUsbBoxPath(int32_t index, char (&path)[kUsbPathSize]);
// The box at path, through hidapi.
std::unique_ptr<HidDevice> MakeHidapiDevice(const char* path);

}  // namespace vkt_link
