// A frame as the instrument puts it on the line, written out byte by byte
// for the tests: DLE STX, the data with every 0x10 doubled, DLE ETX.
#pragma once

#include <cstdint>
#include <vector>

namespace vkt_link {

using Bytes = std::vector<uint8_t>;

inline Bytes Framed(const Bytes& data) {
  Bytes line{0x10, 0x02};
  for (uint8_t b : data) {
    line.push_back(b);
    if (b == 0x10) line.push_back(0x10);
  }
  line.insert(line.end(), {0x10, 0x03});
  return line;
}

}  // namespace vkt_link
