// Conversions between the big-endian words of a parameter set record and
// the values the editor pages work with, the tests of typed texts and value
// ranges, the conversions of edit texts into numbers, and the comparators
// that sort cable rows by frequency.
//
// A "word" is the record's two bytes as they lie in memory, read as a host
// uint16_t: WordBytes(0x001C word) puts 0x00 0x1C into the record.
#pragma once

#include <cstdint>
#include <string>

namespace pareditor {

// Record words and values.
uint16_t ToneFromBE(uint16_t word);
uint16_t ToneToBE(uint16_t tone);
uint16_t BitloadFromBE(uint16_t word);
uint16_t BitloadToBE(uint16_t bitload);
uint16_t UkFreqFromBE(uint16_t word);
// tone x 4.3125 kHz.
float ToneToKHz(uint16_t tone);
// Hundredths of a dB to dB and back. The way back truncates toward zero the
// decimal value the float stands for, not its binary approximation: 0.29
// gives 29 hundredths and 1.999 gives 199, so a value read from a set and
// saved again keeps its word however often the set is saved.
float CentiFromBE(uint16_t word);
uint16_t CentiToBE(float value);
// The same as a native word, for blocks written in place.
uint16_t CentiWord(float value);
int32_t RateFromBE(uint16_t word);
uint16_t RateToBE(int32_t rate);
float SignedFromBE(uint16_t word);
uint16_t SignedToBE(float value);
float UnsignedFromBE(uint16_t word);
uint16_t UnsignedToBE(float value);
// The four bytes of an IEEE single reversed; its own inverse.
float FloatFromBE(float value);
float FloatToBE(float value);
// Codes 0..4 <-> 100, 120, 135, 150, 600 Ohm; anything else gives 0.
int16_t ImpedanceFromCode(uint16_t word);
uint16_t ImpedanceToCode(int16_t ohm);
// Codes 0..9 and 100 <-> filter index 0..9 and 10; anything else gives 0.
uint16_t FilterFromCode(uint16_t word);
uint16_t FilterToCode(uint16_t index);

// The low 16 bits of value truncated toward zero; 0 for a value that is not
// a number, infinite or beyond the 64-bit range.
uint16_t TruncatedLowWord(double value);

// Typed texts. Mode 0: digits only; mode 1: an optional sign, then digits
// with at most one point; other modes pass. An empty text fails silently.
inline constexpr uint8_t kUnsignedText = 0;
inline constexpr uint8_t kDecimalText = 1;
bool ScanNumberText(uint8_t mode, const char* text);
// The same test; a failure reports error 177.
bool CheckNumberText(uint8_t mode, const char* text);

// Ranges, unsigned where the arguments are integers. The Check functions
// report error 178 on failure.
bool InRange16(uint16_t value, uint16_t min, uint16_t max);
bool CheckRange16(uint16_t value, uint16_t min, uint16_t max);
bool CheckRangeFloat(float value, float min, float max);
bool CheckRange32(uint32_t value, uint32_t min, uint32_t max);

// Edit texts to numbers: leading blanks, an optional sign, the digits up to
// the first other character, 0 without digits. Beyond the type's range the
// value saturates; TextToUInt takes a negative value as the C library does
// (-1 is 0xFFFFFFFF).
int32_t TextToInt(const char* text);
uint32_t TextToUInt(const char* text);
// "%f" into a single; 0 when the text does not start with a number.
float TextToFloat(const char* text);

// A value as an edit shows it, through a printf format of one number. A
// value that shows as zero shows without a sign: "-0.0" would read back
// as the 0.0 it stands for and change the page's text on the next showing.
std::string ValueText(const char* format, double value);

// qsort comparators of cable rows: the first single of each row, ascending.
int CompareAdslFreq(const void* a, const void* b);
int CompareDsl1Freq(const void* a, const void* b);
int CompareDsl2Freq(const void* a, const void* b);
int CompareVoiceFreq(const void* a, const void* b);
int CompareUkFreq(const void* a, const void* b);

}  // namespace pareditor
