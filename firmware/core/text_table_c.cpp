// Text table C: the two empty texts the screens fix, then project texts.
#include "firmware/core/lcd_literal.h"
#include "firmware/core/text_tables.h"

namespace firmware {

namespace {

// Several rows are given as a base id plus an offset, so each base needs a run of free ids behind
// it: eight for each of the two SHDSL lists and four for the user system titles. If a base moved
// too close to its neighbour, the later row would silently replace the earlier one. The leading
// blank in rates such as 256 and 512 fills the place of the fourth digit, so every rate takes four
// characters.
constexpr TextRow kRowsC[] = {
    {kTextItuShdslRow2W + 0, " 256 KBPS 16-TCPAM 2W"_lcd, " 256 KBPS 16-TCPAM 2W"_lcd},
    {kTextItuShdslRow2W + 1, " 512 KBPS 16-TCPAM 2W"_lcd, " 512 KBPS 16-TCPAM 2W"_lcd},
    {kTextItuShdslRow2W + 2, " 768 KBPS 16-TCPAM 2W"_lcd, " 768 KBPS 16-TCPAM 2W"_lcd},
    {kTextItuShdslRow2W + 3, "1024 KBPS 16-TCPAM 2W"_lcd, "1024 KBPS 16-TCPAM 2W"_lcd},
    {kTextItuShdslRow2W + 4, "1280 KBPS 16-TCPAM 2W"_lcd, "1280 KBPS 16-TCPAM 2W"_lcd},
    {kTextItuShdslRow2W + 5, "1536 KBPS 16-TCPAM 2W"_lcd, "1536 KBPS 16-TCPAM 2W"_lcd},
    {kTextItuShdslRow2W + 6, "2048 KBPS 16-TCPAM 2W"_lcd, "2048 KBPS 16-TCPAM 2W"_lcd},
    {kTextItuShdslRow2W + 7, "2304 KBPS 16-TCPAM 2W"_lcd, "2304 KBPS 16-TCPAM 2W"_lcd},
    {kTextItuShdslRow4W + 0, " 512 KBPS 16-TCPAM 4W"_lcd, " 512 KBPS 16-TCPAM 4W"_lcd},
    {kTextItuShdslRow4W + 1, "1024 KBPS 16-TCPAM 4W"_lcd, "1024 KBPS 16-TCPAM 4W"_lcd},
    {kTextItuShdslRow4W + 2, "1536 KBPS 16-TCPAM 4W"_lcd, "1536 KBPS 16-TCPAM 4W"_lcd},
    {kTextItuShdslRow4W + 3, "2048 KBPS 16-TCPAM 4W"_lcd, "2048 KBPS 16-TCPAM 4W"_lcd},
    {kTextItuShdslRow4W + 4, "2560 KBPS 16-TCPAM 4W"_lcd, "2560 KBPS 16-TCPAM 4W"_lcd},
    {kTextItuShdslRow4W + 5, "3072 KBPS 16-TCPAM 4W"_lcd, "3072 KBPS 16-TCPAM 4W"_lcd},
    {kTextItuShdslRow4W + 6, "4096 KBPS 16-TCPAM 4W"_lcd, "4096 KBPS 16-TCPAM 4W"_lcd},
    {kTextItuShdslRow4W + 7, "4608 KBPS 16-TCPAM 4W"_lcd, "4608 KBPS 16-TCPAM 4W"_lcd},
    {kTextUserSystemsTitle + 0, "USER DEFINED ADSL SYSTEMS"_lcd, "BENUTZER ADSL SYSTEME"_lcd},
    {kTextUserSystemsTitle + 1, "USER DEFINED 1 PAIR SYSTEMS"_lcd, "BENUTZER 1 PAAR SYSTEME"_lcd},
    {kTextUserSystemsTitle + 2, "USER DEFINED 2 PAIR SYSTEMS"_lcd, "BENUTZER 2 PAAR SYSTEME"_lcd},
    {kTextUserSystemsTitle + 3, "USER DEFINED VOICE FR. SYSTEMS"_lcd, "BENUTZER SPRACHBAND SYSTEME"_lcd},
    {kTextImpedanceColon, "IMPEDANCE:"_lcd, "IMPEDANZ:"_lcd},
    {kTextRecKey, "REC."_lcd, "EMPF."_lcd},
    {kTextReceivingAt, "RECEIVING AT"_lcd, "EMPFANG AM"_lcd},
    {kTextMasterEnd, "MASTER END"_lcd, "MASTER-ENDE"_lcd},
    {kTextSlaveEnd, "SLAVE END"_lcd, "SLAVE-ENDE"_lcd},
    {kTextTovaResultTitle, "TOVA RESULT"_lcd, "TOVA ERGEBNIS"_lcd},
    {kTextLossAt1MHz, "(LOSS AT 1 MHz)"_lcd, "(DÄMPFUNG BEI 1 MHz)"_lcd},
    {kTextCalculatedFrom, "Calculated from n = "_lcd, "Berechnet aus n = "_lcd},
    {kTextCalculatedLabel, "Calculated:"_lcd, "Berechnet:"_lcd},
    {kTextMeasuredCurveLabel, "Measured:"_lcd, "Gemessen:"_lcd},
    {kTextQuickXtalkTitle, "QUICK XTALK TEST PROGRAM"_lcd, "SCHNELLTEST NEBENSPRECHEN"_lcd},
    {kTextPleaseSelect, "PLEASE SELECT"_lcd, "BITTE WÄHLEN"_lcd},
    {kTextBothKey, "BOTH"_lcd, "BEIDE"_lcd},
    {kTextFreqPlainKey, "FREQ"_lcd, "FREQ"_lcd},
    {kTextMasterColon, "MASTER:"_lcd, "MASTER:"_lcd},
    {kTextSlaveColon, "SLAVE:"_lcd, "SLAVE:"_lcd},
    {kTextQuickProgram, "QUICK"_lcd, "QUICK"_lcd},
    {kTextPausal, "Pausal"_lcd, "Pausal"_lcd},
    {kTextAutoModel, "Auto"_lcd, "Auto"_lcd},
};

}  // namespace

// The index is the id minus 2000, so id 2001 is position 1 and the last valid id is 2000 + 232 - 1
// = 2231. A smaller id would wrap round in the unsigned subtraction to a huge index; like an id
// above 2231, it fails to compile because the table is constexpr. To add texts beyond 2231, raise
// kTableCSize in text_tables.h first. Positions without a row keep the empty text in both
// languages.
constexpr std::array<TextPair, kTableCSize> kTextTableC = SpreadTextRows<kTableCSize>(kRowsC, kTableCFirst);

}  // namespace firmware
