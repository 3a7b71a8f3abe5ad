// Engineering value texts of bridge and DMM results: a number with an SI
// prefix and a unit, sized for the 19-character value fields of the bridge
// window, and the special texts for insulation, capacitance, temperature,
// wire diameter and resistance per metre. Prefix letters and unit words are
// three-language texts taken in the language current at decoding.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/lang_text.h"

namespace transfer {

// A finished text, returned by value so that no formatter shares a buffer.
struct EngText {
  char Text[32];
};
// Appends to a text, cut at its end.
void AppendText(EngText& text, const char* tail);

struct EngPrefix {
  float Factor;
  char Prefix;  // first character of the prefix's text in the current language
};

inline constexpr int kEngPrefixCount = 9;
enum EngPrefixIndex : int {
  kPrefixPico = 0,
  kPrefixNano = 1,
  kPrefixMicro = 2,
  kPrefixMilli = 3,
  kPrefixNone = 4,
  kPrefixKilo = 5,
  kPrefixMega = 6,
  kPrefixGiga = 7,
  kPrefixTera = 8,
};

// Factors 1e-12 .. 1e12; the letters stay 0 until RefreshEngPrefixes.
extern EngPrefix EngPrefixTable[kEngPrefixCount];

// Takes the prefix letters in the current language. Run before every bridge
// or DMM decoding, so a result keeps the language it was opened in.
void RefreshEngPrefixes();
// Clears the letters again.
void InitEngPrefixTable();

enum class EngUnit : int {
  None = 0,
  Ohm = 1,
  Farad = 2,
  VoltsAc = 3,
  VoltsDc = 4,
  Metre = 5,
  Kilometre = 6,  // a length in metres shown with the kilo prefix and "m"
  Volt = 7,
  Ampere = 8,
  Number = 9,  // a plain number of the given width and decimals
};

// The value with its prefix and unit. With sign, "+", "-" or a blank for
// zero stands before it. rangeFlag 1 shows resistances above 1e10 ohm as
// "> 10 G". Width and decimals are used by EngUnit::Number alone.
EngText FormatEngValue(float value, EngUnit unit, bool sign = false, uint8_t rangeFlag = 0, int width = 5,
                       int decimals = 3);
// Num(width, decimals): a plain number that fills a value field.
inline EngText FormatEngNumber(float value, int width, int decimals) {
  return FormatEngValue(value, EngUnit::Number, false, 0, width, decimals);
}

// Insulation resistance in ohms: "<10 kOhm" below 10 kOhm, ">20 GOhm" above
// 20 GOhm when rangeFlag is 1, ">999 GOhm" above that, else 1 decimal (none
// from 10 to 99 kOhm).
EngText InsulationText(float value, uint8_t rangeFlag);
// Capacitance in farad, femto to no prefix.
EngText CapacitanceText(float farad);
// Temperature in degrees Celsius with its sign.
EngText TemperatureText(float celsius);
// Wire diameter in mm.
EngText DiameterText(float millimetres);
// Resistance per metre in ohm per metre.
EngText ResistivityText(float ohmPerMetre);
// 1 / resistance per metre in metres per ohm; the quotient goes to inverse.
EngText InverseResistivityText(float ohmPerMetre, float& inverse);

// Copper: the temperature coefficient 0.00393 per degree, around 20 C.
float NormaliseTo20C(float celsius, float resistance);
float ScaleFrom20C(float celsius, float resistanceAt20);

// The unit words of the bridge and DMM texts; take them with GetLangText.
extern const common::MultiLangText kUnitOhm;
extern const common::MultiLangText kUnitFarad;
extern const common::MultiLangText kUnitVoltsAc;
extern const common::MultiLangText kUnitVoltsDc;
extern const common::MultiLangText kUnitMetre;
extern const common::MultiLangText kUnitVolt;
extern const common::MultiLangText kUnitAmpere;
extern const common::MultiLangText kUnitCelsius;
extern const common::MultiLangText kUnitHertz;
extern const common::MultiLangText kUnitPerMetre;
extern const common::MultiLangText kUnitPerOhm;
extern const common::MultiLangText kUnitPerKm;

// The letter of a prefix as the last refresh left it, and the same as a text.
inline char PrefixLetter(EngPrefixIndex index) { return EngPrefixTable[index].Prefix; }
struct PrefixText {
  char Text[2];
};
inline PrefixText PrefixString(EngPrefixIndex index) { return PrefixText{{PrefixLetter(index), '\0'}}; }

}  // namespace transfer
