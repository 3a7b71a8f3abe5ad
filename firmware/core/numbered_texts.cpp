// The text numbers the firmware's screens fix, ascending, each with the
// English text the tables hold there once the screen that shows it is built.
// No other text may take these numbers; text_ids.h says where the others go.
#include "firmware/core/lcd_literal.h"
#include "firmware/core/text_tables.h"

namespace firmware {

namespace {

// Each row gives the first and last number it covers and the text. Rows with a text cover a single
// number; a null text only reserves its numbers, as 298 to 324 does. Keep the rows ascending and
// free of overlap. The numbers are tied to code elsewhere: 0 ends a menu table, 1 labels soft keys
// that show nothing, and MenuItemVisible tests 161, 386, 797, 1204, 1441, 1481, 1632 and 1633 as
// bare numbers. A text does not identify its row, since some occur twice, such as PSOPHO at 3 and
// 13.
constexpr NumberedText kRows[] = {
    // table A
    {0, 1, nullptr},  // the empty texts
    {2, 2, "NONE"_lcd},
    {3, 3, "PSOPHO"_lcd},
    {4, 4, "E ISDN BRA"_lcd},
    {5, 5, "F HDSL"_lcd},
    {6, 6, "F-E¦3HDSL¦32-pair"_lcd},
    {7, 7, "F1-E HDSL"_lcd},
    {8, 8, "G ADSL"_lcd},
    {9, 9, "G2-E ISDN PRA"_lcd},
    {10, 10, "1010 Hz NOTCH"_lcd},
    {11, 11, "ADSL2+"_lcd},
    {13, 13, "PSOPHO"_lcd},
    {23, 23, "JAN"_lcd},
    {24, 24, "FEB"_lcd},
    {25, 25, "MAR"_lcd},
    {26, 26, "APR"_lcd},
    {27, 27, "MAY"_lcd},
    {28, 28, "JUN"_lcd},
    {29, 29, "JUL"_lcd},
    {30, 30, "AUG"_lcd},
    {31, 31, "SEP"_lcd},
    {32, 32, "OCT"_lcd},
    {33, 33, "NOV"_lcd},
    {34, 34, "DEC"_lcd},
    {35, 35, "L1"_lcd},
    {36, 36, "L2"_lcd},
    {37, 37, "100"_lcd},
    {38, 38, "120"_lcd},
    {39, 39, "135"_lcd},
    {40, 40, "150"_lcd},
    {41, 41, "600"_lcd},
    {45, 45, "100m"_lcd},
    {46, 46, "250m"_lcd},
    {47, 47, "500m"_lcd},
    {48, 48, "1km"_lcd},
    {49, 49, "2.5km"_lcd},
    {50, 50, "5km"_lcd},
    {51, 51, "10km"_lcd},
    {52, 52, "20km"_lcd},
    {62, 62, "1¦3kHz to 10¦3kHz"_lcd},
    {63, 63, "5¦3kHz to 50¦3kHz"_lcd},
    {64, 64, "10¦3kHz to 100¦3kHz"_lcd},
    {65, 65, "20¦3kHz to 200¦3kHz"_lcd},
    {66, 66, "50¦3kHz to 500¦3kHz"_lcd},
    {67, 67, "100¦3kHz to 1000¦3kHz"_lcd},
    {68, 68, "200¦3kHz to 2000¦3kHz"_lcd},
    {69, 69, "1¦3kHz to 5¦3kHz"_lcd},
    {70, 70, "300¦3Hz to 3400¦3Hz"_lcd},
    {71, 71, "300¦3Hz to 3600¦3Hz"_lcd},
    {72, 72, "1    5    10"_lcd},
    {73, 73, "5    25    50"_lcd},
    {74, 74, "10    50    100"_lcd},
    {75, 75, "20    100    200"_lcd},
    {76, 76, "50    250    500"_lcd},
    {77, 77, "100    500    1000"_lcd},
    {78, 78, "200    1000    2000"_lcd},
    {79, 79, "0.5    2.5    5"_lcd},
    {80, 80, "0.3    2.0    3.4"_lcd},
    {81, 81, "0.3    1.0    3.6"_lcd},
    {82, 82, "0.2 - 10¦3kHz"_lcd},
    {83, 83, "1 - 50¦3kHz"_lcd},
    {84, 84, "2 - 100¦3kHz"_lcd},
    {85, 85, "4 - 200¦3kHz"_lcd},
    {86, 86, "10 - 500¦3kHz"_lcd},
    {87, 87, "20 - 1000¦3kHz"_lcd},
    {99, 99, "ENGLISH"_lcd},
    {100, 100, "RUSSIAN"_lcd},
    {101, 101, "DEUTSCH"_lcd},
    {102, 102, "ADSL2+"_lcd},
    {103, 103, nullptr},
    {104, 104, "ADSL2"_lcd},
    {105, 105, nullptr},
    {106, 106, "ADSL"_lcd},
    {107, 108, nullptr},
    {109, 109, "READSL2"_lcd},
    {110, 119, nullptr},  // ADSL services and duplex modes
    {161, 161, nullptr},  // UK SYSTEMS
    {193, 198, nullptr},  // HDSL and ISDN system names
    {276, 293, nullptr},  // SHDSL rows and line codes
    {298, 324, nullptr},  // SHDSL rates
    {336, 339, nullptr},  // wire gauges
    {354, 355, nullptr},  // ETSI ADSL standards
    {357, 364, nullptr},  // SHDSL and voice-band system names
    {386, 386, nullptr},  // DT SYSTEMS
    {424, 425, nullptr},  // band lines
    {449, 449, nullptr},
    {469, 469, "dBm"_lcd},
    {470, 470, "dB"_lcd},
    {471, 471, "dBm/Hz"_lcd},
    {501, 501, "SLAVE KLU5MR"_lcd},
    {503, 503, "OFF"_lcd},
    {504, 504, "ON"_lcd},
    {514, 515, nullptr},  // standards
    {519, 520, nullptr},
    {525, 525, "DMM TESTS"_lcd},
    {526, 526, "TDR TESTS"_lcd},
    {527, 527, "BRIDGE TESTS"_lcd},
    {531, 531, "Warning: The measured value can be inaccurate"_lcd},
    {532, 532, "if illegal/disturbing voltage is on the line."_lcd},
    {533, 533, "First check disturbing voltages."_lcd},
    {545, 545, "CABLE LIBRARY"_lcd},
    {579, 579, "GROUP DELAY DISTORTION"_lcd},
    {590, 590, "SELECT BY ↑↓ AND PRESS ENTER"_lcd},
    {591, 591, "OTHER IMPEDANCES ONLY OVER 10¦3kHz"_lcd},
    {596, 596, "◀FR▶"_lcd},
    {598, 598, nullptr},  // per frequency
    {611, 611, nullptr},
    {615, 615, nullptr},  // FIX FR.
    {619, 619, "L1→L2"_lcd},
    {629, 629, "PRESS START"_lcd},
    {731, 731, "PAGE↓"_lcd},
    {732, 732, "PAGE↑"_lcd},
    {734, 735, nullptr},  // RATE down, RATE up soft keys
    {797, 797, nullptr},  // BRIDGE YEARLY CALIBRATION
    {800, 800, "CALIBRATION CODE WAS CORRECT,"_lcd},
    {801, 801, "RE-ADJUSTMENT ENABLED"_lcd},
    {802, 802, "CALIBRATION CODE WAS NOT CORRECT,"_lcd},
    {803, 803, "CALIBRATION CODE IS MISSING,"_lcd},
    {804, 804, "RE-ADJUSTMENT DISABLED"_lcd},
    {805, 805, "BRIDGE SELF CALIBRATION"_lcd},
    {806, 806, "BRIDGE CAL OF TEST LEADS"_lcd},
    {818, 818, "BATTERY LEVEL: "_lcd},
    {862, 862, "100, 120 or 135"_lcd},  // impedance lists of the help pages
    {863, 863, "100, 120, 135 or 150"_lcd},
    {864, 864, "120"_lcd},
    {865, 865, "150"_lcd},
    {866, 866, "135"_lcd},
    {867, 867, "150"_lcd},
    {868, 868, "135 Ohm"_lcd},
    {869, 869, "150 Ohm"_lcd},
    {881, 881, nullptr},  // empty
    // table B
    {1000, 1000, nullptr},  // empty
    {1095, 1095, "OPEN THE FAR ENDINGS OF"_lcd},
    {1096, 1096, "THE a AND b WIRES"_lcd},
    {1097, 1097, "THE a AND b WIRES"_lcd},
    {1100, 1100, "ATTENTION!"_lcd},
    {1101, 1101, "EXCESSIVE VOLTAGE OR CURRENT ON THE LINE"_lcd},
    {1102, 1102, "ATTENTION! DISTURBING VOLTAGE ON THE LINE"_lcd},
    {1104, 1104, "JOIN THE FAR ENDINGS OF"_lcd},
    {1107, 1107, "STRAP OPEN OR LINE TOO LONG"_lcd},
    {1122, 1122, "tan¦1δ"_lcd},
    {1157, 1157, "STO CAB"_lcd},
    {1175, 1175, "ATTENTION! CHECK THE CONNECTION!"_lcd},
    {1187, 1187, "THE a AND b AND c WIRES"_lcd},
    {1190, 1190, "ATTENTION! REDUCED ACCURACY"_lcd},
    {1191, 1191, "REDUCED ACCURACY (Fa0≈Fb0)"_lcd},
    {1193, 1193, "THE a AND b WIRES AND PRESS START"_lcd},
    {1195, 1195, "CALIBRATION COMPLETED"_lcd},
    {1196, 1196, "CALIBRATION NOT COMPLETED!"_lcd},
    {1202, 1202, "      "_lcd},
    {1204, 1204, nullptr},  // CALIBRATE CAPACITANCE
    {1237, 1237, nullptr},
    {1238, 1238, "NEW VALUE STORED"_lcd},
    {1245, 1245, "RESISTANCE HAS NOT BEEN CALIBRATED YET,"_lcd},
    {1254, 1254, "DC VOLTAGE HAS NOT BEEN CALIBRATED YET,"_lcd},
    {1279, 1279, "CONNECT THE TEMPERATURE PROBE"_lcd},
    {1281, 1281, "TEMPERATURE IS TOO LOW,"_lcd},
    {1282, 1282, "DO NOT USE VKT2 BELOW -20°C"_lcd},
    {1283, 1283, "NO TEMPERATURE PROBE"_lcd},
    {1284, 1284, "IS CONNECTED"_lcd},
    {1285, 1285, "TEMPERATURE IS TOO HIGH,"_lcd},
    {1286, 1286, "DO NOT USE VKT2 OVER +60°C"_lcd},
    {1287, 1287, "→¦3TEMP"_lcd},
    {1441, 1441, "DMM RESULTS"_lcd},
    {1449, 1449, "DMM SELF CALIBRATION"_lcd},
    {1452, 1452, "MUTUAL CAPACITANCE"_lcd},
    {1481, 1481, nullptr},  // DMM YEARLY CALIBRATION
    {1537, 1537, "DMM EEPROM"_lcd},
    {1540, 1540, "DMM HARDWARE TEST"_lcd},
    {1547, 1547, "THE a AND b WIRES AND GROUND"_lcd},
    {1573, 1573, "PASS"_lcd},  // short verdicts
    {1574, 1574, "PASS"_lcd},
    {1576, 1576, "FAIL"_lcd},
    {1585, 1585, "SAVE"_lcd},
    {1619, 1619, "LOAD FACTORY DEFAULT"_lcd},
    {1632, 1632, "TDR RESULTS"_lcd},
    {1633, 1633, "BRIDGE RESULTS"_lcd},
    {1666, 1666, "MEASURING"_lcd},
    {1788, 1788, "LANG"_lcd},
    {1847, 1847, "01234 qwertyuiopasdfghjklzxcvbnm"_lcd},
    {1848, 1848, "56789 QWERTYUIOPASDFGHJKLZXCVBNM"_lcd},
    {1878, 1878, nullptr},  // micro interruptions: start level
    {1880, 1884, nullptr},  // micro interruptions: duration categories
    {1889, 1890, nullptr},  // micro interruptions: start messages
    {1892, 1896, nullptr},  // micro interruptions: category column heads
    {1902, 1902, nullptr},  // TOVA
    {1937, 1937, nullptr},  // empty
    // table C
    {2000, 2001, nullptr},  // empty
};

}  // namespace

// The span takes its length from the array, so a new row needs no separate count. It owns nothing
// and stays valid because kRows lives as long as the program.
const std::span<const NumberedText> kNumberedTexts{kRows};

}  // namespace firmware
