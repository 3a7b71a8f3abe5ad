// The systems with one fixed parameter set: the HDSL, ISDN and voice-band
// modem rows of the catalogue and the test sequence. Each runner writes the
// kind, the first 28 bytes of the system parameters and the cable limits of
// the automatic-test record image and starts the automatic test.
#pragma once

#include <cstdint>

namespace firmware {

// A limit source: code, then five columns of eight values: frequency (kHz,
// Hz in the voice band; 0 ends), loss maximum, impedance minimum and maximum
// (ohm), balance minimum (0.01 dB).
struct LimitSource {
  std::uint8_t code;
  std::int16_t columns[5][8];
};

// The first 237 bytes of the CableLimitBlock from the default image, then
// the source's code and columns; the rest of the block stays.
void LoadSystemLimits(const LimitSource& source);

// The test sequence's kind, system parameters (its impedance choice at +20)
// and the default limits; the automatic test then applies its band.
void LoadTestSequence();

// Runners; they return what the automatic test returns.
std::uint8_t RunHdslOnePair2B1Q();
std::uint8_t RunHdslOnePairCap();
std::uint8_t RunHdslTwoPair2B1Q();
std::uint8_t RunHdslTwoPairCap();
std::uint8_t RunIsdnBasicRate();
std::uint8_t RunIsdnPrimaryRate();
std::uint8_t RunModemV26();
std::uint8_t RunModemV17();
std::uint8_t RunModemV92();

}  // namespace firmware
