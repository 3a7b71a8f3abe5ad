// The battery side of the headless host: tests set what the charger
// controller reports (status, level, full scale, raw readings) and read the
// command letters the firmware sent it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace firmware::headless {

class ChargerControl {
 public:
  // Starts listening for commands; the destructor stops and puts the demo's
  // readings back.
  ChargerControl();
  ~ChargerControl();
  ChargerControl(const ChargerControl&) = delete;
  ChargerControl& operator=(const ChargerControl&) = delete;

  void SetStatus(std::uint8_t status);
  void SetLevel(std::uint8_t level, std::uint8_t fullScale);
  // Mains voltage, battery voltage, offset voltage, current, temperature, sixth value.
  void SetRawReadings(const std::array<std::uint8_t, 6>& readings);

  // Every command byte sent, in order.
  const std::vector<std::uint8_t>& commands() const { return commands_; }
  void clear() { commands_.clear(); }

 private:
  static void Observe(std::uint8_t command);
  std::vector<std::uint8_t> commands_;
};

}  // namespace firmware::headless
