// Text table C: the two empty texts the screens fix, then project texts.
#include "firmware/core/lcd_literal.h"
#include "firmware/core/text_tables.h"

namespace firmware {

namespace {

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
};

}  // namespace

constexpr std::array<TextPair, kTableCSize> kTextTableC = SpreadTextRows<kTableCSize>(kRowsC, kTableCFirst);

}  // namespace firmware
