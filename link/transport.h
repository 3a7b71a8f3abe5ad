// The byte transport under a link channel: a serial port, the USB box or an
// in-memory line in tests. The channels above it are written once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace vkt_link {

struct LineSettings {
  int32_t baud;
  int32_t dataBits;  // 7 or 8
  int32_t stopBits;  // 1 or 2
  int32_t parity;    // kParityNone, kParityOdd, kParityEven
  bool ctsFlowControl;  // only while a modem is dialled
};

// What the port reports since the last fetch; fetching clears the error
// flags. Ports without modem lines report carrier present and CTS on.
struct LineStatus {
  bool lineError;      // overrun, parity, framing or break
  bool inputOverflow;  // the input buffer overflowed
  bool carrier;        // receive-line-signal-detect
  bool ctsHold;        // output is held waiting for CTS
  size_t pendingOutput;  // bytes written but not yet sent
};

class Transport {
 public:
  virtual ~Transport() = default;
  virtual bool Open() = 0;
  // Serial ports only; the USB box ignores it.
  virtual bool SetLine(const LineSettings& settings) = 0;
  // What has arrived, without waiting: bytes read (0 none), -1 when the
  // device failed. The USB box gives one report per call.
  virtual int32_t Read(uint8_t* buffer, size_t size) = 0;
  // Bytes accepted (possibly fewer than given), -1 when the device failed.
  virtual int32_t Write(const uint8_t* data, size_t size) = 0;
  virtual LineStatus FetchStatus() = 0;
  virtual void Close() = 0;
};

// Makes the transport of a port (1..4 serial, 5 the USB box) or null when
// the port does not exist. ComDlcInit restores the real ports; tests put an
// in-memory line in their place after it.
using TransportFactory = std::function<std::unique_ptr<Transport>(int32_t port)>;
void SetTransportFactory(TransportFactory factory);

}  // namespace vkt_link
