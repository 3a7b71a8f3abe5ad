// Converters of the raw 16-bit values of a result record. Each reads the
// big-endian word at the given place in a record and turns it into a host
// number, a physical value or a code.
#pragma once

#include <cstdint>

namespace transfer {

uint16_t ReadRawWord(const uint8_t* word);
double ReadUnsignedValue(const uint8_t* word);
double ReadSignedValue(const uint8_t* word);
// Hundredths (dB values) and tenths.
double ReadHundredths(const uint8_t* word);
double ReadTenths(const uint8_t* word);
// Hundredths, then NormalizeLossValue.
double ReadLossHundredths(const uint8_t* word);
// Hundredths; records of the older automatic layout store levels negated.
double ReadLevelHundredths(const uint8_t* word);
// -20000.0 for a NoValue word (unscaled), else hundredths.
float ReadHundredthsOrNoValue(const uint8_t* word);
// Records other than current automatic ones store losses negated; outside
// UK results a loss that is not above 0 reads 0. Looks at CurrentRecord.
double NormalizeLossValue(double value);

// Line impedance in ohms of an impedance code: 100, 120, 135, 150, 600, or
// for code 5 the user impedance of the instrument that delivered
// CurrentRecord; any other code gives 0.
uint16_t LineImpedanceFromCode(const uint8_t* word);
// Weighting filter index: codes 0..9 as they are, 100 gives 10, others 255.
uint16_t FilterIndexFromCode(const uint8_t* word);

// True for a value that a decoder shows as absent: NoValue after scaling by
// 0.01, with either sign, or the unscaled -20000.
bool IsAbsentValue(double value);

}  // namespace transfer
