// Text table A. Blanks inside short labels and between a number and its unit
// are the fonts' fine spaces (¦ and the width in pixels).
#include "firmware/core/lcd_literal.h"
#include "firmware/core/text_tables.h"

namespace firmware {

namespace {

// Rows may stand in any order, because SpreadTextRows places each by its id. If two rows share an
// id, the later one wins without a message. Give both columns even where they are equal: an
// omitted German text would be a null pointer, not the empty text. A fixed id whose English text
// is also given in numbered_texts.cpp has to be changed in both places.
constexpr TextRow kRowsA[] = {
    {kTextNone, "NONE"_lcd, "KEIN"_lcd},
    {kTextPsopho, "PSOPHO"_lcd, "POTS"_lcd},
    {kTextJan, "JAN"_lcd, "JAN"_lcd},
    {kTextFeb, "FEB"_lcd, "FEB"_lcd},
    {kTextMar, "MAR"_lcd, "MÄR"_lcd},
    {kTextApr, "APR"_lcd, "APR"_lcd},
    {kTextMay, "MAY"_lcd, "MAI"_lcd},
    {kTextJun, "JUN"_lcd, "JUN"_lcd},
    {kTextJul, "JUL"_lcd, "JUL"_lcd},
    {kTextAug, "AUG"_lcd, "AUG"_lcd},
    {kTextSep, "SEP"_lcd, "SEP"_lcd},
    {kTextOct, "OCT"_lcd, "OKT"_lcd},
    {kTextNov, "NOV"_lcd, "NOV"_lcd},
    {kTextDec, "DEC"_lcd, "DEZ"_lcd},
    {kTextImpedance100, "100"_lcd, "100"_lcd},
    {kTextImpedance120, "120"_lcd, "120"_lcd},
    {kTextImpedance135, "135"_lcd, "135"_lcd},
    {kTextImpedance150, "150"_lcd, "150"_lcd},
    {kTextImpedance600, "600"_lcd, "600"_lcd},
    {kTextRange100m, "100m"_lcd, "100m"_lcd},
    {kTextRange250m, "250m"_lcd, "250m"_lcd},
    {kTextRange500m, "500m"_lcd, "500m"_lcd},
    {kTextRange1km, "1km"_lcd, "1km"_lcd},
    {kTextRange2500m, "2.5km"_lcd, "2.5km"_lcd},
    {kTextRange5km, "5km"_lcd, "5km"_lcd},
    {kTextRange10km, "10km"_lcd, "10km"_lcd},
    {kTextRange20km, "20km"_lcd, "20km"_lcd},
    {kTextEnglish, "ENGLISH"_lcd, "ENGLISCH"_lcd},
    {kTextRussian, "RUSSIAN"_lcd, "RUSSISCH"_lcd},
    {kTextDeutsch, "DEUTSCH"_lcd, "DEUTSCH"_lcd},
    {kTextAdsl2Plus, "ADSL2+"_lcd, "ADSL2+"_lcd},
    {kTextAdsl2, "ADSL2"_lcd, "ADSL2"_lcd},
    {kTextAdsl, "ADSL"_lcd, "ADSL"_lcd},
    {kTextReadsl2, "READSL2"_lcd, "READSL2"_lcd},
    {kTextDbm, "dBm"_lcd, "dBm"_lcd},
    {kTextDb, "dB"_lcd, "dB"_lcd},
    {kTextSlaveKlu5mr, "SLAVE KLU5MR"_lcd, "SLAVE KLU5MR"_lcd},
    {kTextOff, "OFF"_lcd, "AUS"_lcd},
    {kTextOn, "ON"_lcd, "EIN"_lcd},
    {kTextDmmTests, "DMM TESTS"_lcd, "DMM TESTS"_lcd},
    {kTextTdrTests, "TDR TESTS"_lcd, "TDR TESTS"_lcd},
    {kTextBridgeTests, "BRIDGE TESTS"_lcd, "BRÜCKEN TESTS"_lcd},
    {kTextWarningLine1, "Warning: The measured value can be inaccurate"_lcd, "Warnung: Der Messwert kann ungenau sein,"_lcd},
    {kTextWarningLine2, "if illegal/disturbing voltage is on the line."_lcd, "wenn Störspannung auf der Leitung liegt."_lcd},
    {kTextWarningLine3, "First check disturbing voltages."_lcd, "Zuerst Störspannungen prüfen."_lcd},
    {kTextCableLibrary, "CABLE LIBRARY"_lcd, "KABEL BIBLIOTHEK"_lcd},
    {kTextGroupDelay, "GROUP DELAY DISTORTION"_lcd, "GRUPPENLAUFZEIT"_lcd},
    {kTextPressStart, "PRESS START"_lcd, "START TASTE DRÜCKEN"_lcd},
    {kTextBridgeSelfCal, "BRIDGE SELF CALIBRATION"_lcd, "BRÜCKE SELBSTKALIBRIERUNG"_lcd},
    {kTextBridgeCalLeads, "BRIDGE CAL OF TEST LEADS"_lcd, "BRÜCKE KAL. MESSLEITUNGEN"_lcd},
    {kTextBatteryLevel, "BATTERY LEVEL: "_lcd, "LADEZUSTAND:  "_lcd},
};

}  // namespace

// Being constexpr, the table is built at compile time, and a row whose id falls outside 0-881
// stops the build instead of writing past the array. As kTableAFirst is 0, the index equals the
// id: kTextOct lands at 32. Ids without a row hold the empty text in both columns. The extern
// declaration in text_tables.h gives this constant external linkage; without that include it would
// be local to this file.
constexpr std::array<TextPair, kTableASize> kTextTableA = SpreadTextRows<kTableASize>(kRowsA, kTableAFirst);

}  // namespace firmware
