// Named TextIds of the firmware's screens. The numbers are the positions of
// the texts in tables A (0-881), B (1000-1937) and C (2000-2001).
//
// Some numbers are fixed by the screens that draw them: numbered_texts.cpp
// lists each, with its text once a screen shows it. They lie in
//   A 0-629, 731-735, 797-806, 818, 862-881
//   B 1000, 1095-1287, 1441-1633, 1666, 1788, 1847-1848, 1878-1902, 1937
//   C 2000-2001
// and the free ids inside these spans are left to the same screens.
// Every other text takes its number from the project's own ranges
//   A 630-730, 736-796, 807-817, 819-861
//   B 1001-1094, 1288-1440, 1634-1665, 1667-1787, 1789-1846, 1849-1877, 1903-1936
// in one block per screen group. The blocks taken are listed below; a new
// screen group takes a new block from the rest of these ranges.
#pragma once

#include <cstdint>

namespace firmware {

using TextId = std::uint32_t;

// Texts at the numbers the screens fix (numbered_texts.cpp).
inline constexpr TextId kTextEmpty = 0;
// Id 2 indexes table A directly, because that table starts at 0. It is the visible word NONE (KEIN
// in German), so a blank field needs kTextEmpty, which has no row in table A and therefore reads
// as the empty text.
inline constexpr TextId kTextNone = 2;
inline constexpr TextId kTextPsopho = 13;
// Only ids 35 and 36 are available to the line names, since 37 is already kTextImpedance100. L2
// has no constant of its own and is reached as kTextLineL1 + 1.
inline constexpr TextId kTextLineL1 = 35;  // L2 follows
// The twelve months must stay consecutive and in calendar order, so that month m from 1 to 12 is
// kTextJan + m - 1. October gives 23 + 9 = 32, which is kTextOct. A month of 0 would give 22,
// outside the names, and 13 would give 35, the line name L1.
inline constexpr TextId kTextJan = 23;
inline constexpr TextId kTextFeb = 24;
inline constexpr TextId kTextMar = 25;
inline constexpr TextId kTextApr = 26;
inline constexpr TextId kTextMay = 27;
inline constexpr TextId kTextJun = 28;
inline constexpr TextId kTextJul = 29;
inline constexpr TextId kTextAug = 30;
inline constexpr TextId kTextSep = 31;
inline constexpr TextId kTextOct = 32;
inline constexpr TextId kTextNov = 33;
inline constexpr TextId kTextDec = 34;
// The five impedances run upwards without gaps from 37 to 41, but their values are unevenly
// spaced, so the offset is a list position and not a value: 135 is the third entry, 37 + 2 = 39.
// The texts are bare numbers without a unit.
inline constexpr TextId kTextImpedance100 = 37;
inline constexpr TextId kTextImpedance120 = 38;
inline constexpr TextId kTextImpedance135 = 39;
inline constexpr TextId kTextImpedance150 = 40;
inline constexpr TextId kTextImpedance600 = 41;
// First of eight range labels at 45-52, in rising length. Position 4 gives 45 + 4 = 49, the 2500 m
// range, whose text is written as 2.5km.
inline constexpr TextId kTextRange100m = 45;
// Exactly ten ids, 62-71, lie before kTextReceiveRange0, one for each range named here. The range
// number is not a plain offset at the end of the list: 62 + 10 would be 72, already the first
// receive label, so range 10 has to use the tenth place, 71.
inline constexpr TextId kTextTransmitRange0 = 62;  // ranges 0-7, 8, 10 of transmitting
// The receive labels keep the order of the transmit labels, so the two labels of one range are 10
// apart. Inserting a label in one list without the other would break that distance.
inline constexpr TextId kTextReceiveRange0 = 72;   // the same ranges' receive-graph labels
// This continues the list begun by kTextRange100m at 45; the transmit and receive labels declared
// in between are numbered separately.
inline constexpr TextId kTextRange250m = 46;
inline constexpr TextId kTextRange500m = 47;
inline constexpr TextId kTextRange1km = 48;
inline constexpr TextId kTextRange2500m = 49;
inline constexpr TextId kTextRange5km = 50;
inline constexpr TextId kTextRange10km = 51;
inline constexpr TextId kTextRange20km = 52;
inline constexpr TextId kTextEnglish = 99;
inline constexpr TextId kTextRussian = 100;
inline constexpr TextId kTextDeutsch = 101;
// The ADSL names are not consecutive: 102, 104, 106 and 109 are named and the ids between them are
// not. Stepping by one from here does not reach the next system. The gaps lie in a span left to
// the screens, so project texts must not fill them.
inline constexpr TextId kTextAdsl2Plus = 102;
inline constexpr TextId kTextAdsl2 = 104;
inline constexpr TextId kTextAdsl = 106;
inline constexpr TextId kTextReadsl2 = 109;
inline constexpr TextId kTextDbm = 469;
inline constexpr TextId kTextDb = 470;
inline constexpr TextId kTextSlaveKlu5mr = 501;
// Off comes directly before On, so a flag of 0 or 1 can be added to this id: 503 + 1 = 504 is On.
// kTextStateOn and kTextStateOff have the opposite order.
inline constexpr TextId kTextOff = 503;
inline constexpr TextId kTextOn = 504;
inline constexpr TextId kTextDmmTests = 525;
inline constexpr TextId kTextTdrTests = 526;
inline constexpr TextId kTextBridgeTests = 527;
inline constexpr TextId kTextWarningLine1 = 531;
inline constexpr TextId kTextWarningLine2 = 532;
inline constexpr TextId kTextWarningLine3 = 533;
inline constexpr TextId kTextCableLibrary = 545;
inline constexpr TextId kTextGroupDelay = 579;
inline constexpr TextId kTextSelectHint = 590;
inline constexpr TextId kTextOnlyOver10kHz = 591;
// Last id of the fixed span 0-629. The project's own numbers begin right after it at 630.
inline constexpr TextId kTextPressStart = 629;
inline constexpr TextId kTextBridgeSelfCal = 805;
inline constexpr TextId kTextBridgeCalLeads = 806;
// A single fixed id between two project ranges, 807-817 and 819-861. A project block must stop at
// 817 or start at 819 and cannot run across it.
inline constexpr TextId kTextBatteryLevel = 818;
// The first position of table B, index 1000 - 1000 = 0. It is a different id from kTextEmpty, so a
// comparison with kTextEmpty alone does not recognise it.
inline constexpr TextId kTextEmptyB = 1000;
// The three result titles are not neighbours: this one opens the fixed span 1441-1633, while the
// TDR and bridge titles close it at 1632 and 1633. They cannot be reached from one base id.
inline constexpr TextId kTextDmmResults = 1441;
inline constexpr TextId kTextDmmSelfCal = 1449;
inline constexpr TextId kTextDmmMutualCapacitance = 1452;
inline constexpr TextId kTextDmmEeprom = 1537;
inline constexpr TextId kTextDmmHardwareTest = 1540;
inline constexpr TextId kTextSaveKey = 1585;
inline constexpr TextId kTextLoadFactoryDefault = 1619;
inline constexpr TextId kTextTdrResults = 1632;
inline constexpr TextId kTextBridgeResults = 1633;
// Fixed id standing alone between the project ranges 1667-1787 and 1789-1846. The block of the
// single tests starts directly behind it.
inline constexpr TextId kTextLangKey = 1788;
// The two entry rows fill the whole fixed span 1847-1848, lower case first, so the upper row is
// this id + 1. The next id, 1849, already belongs to the help menu.
inline constexpr TextId kTextEntryRowLower = 1847;
inline constexpr TextId kTextEntryRowUpper = 1848;

// A 630-639: the help lists and the soft keys of the service pages.
inline constexpr TextId kTextOpenSheath = 630;
inline constexpr TextId kTextWetSection = 631;
inline constexpr TextId kTextCapacitanceNetwork = 632;
inline constexpr TextId kTextFixGainKey = 633;
inline constexpr TextId kTextImpedKey = 634;
inline constexpr TextId kTextBuzzerKey = 635;
// Stage n from 1 to 4 is kTextStage1Key + n - 1, so stage 4 is 639. That is also the end of the
// block: a fifth stage would land on 640, which is kTextModeRec, and needs an id elsewhere.
inline constexpr TextId kTextStage1Key = 636;
inline constexpr TextId kTextStage2Key = 637;
inline constexpr TextId kTextStage3Key = 638;
inline constexpr TextId kTextStage4Key = 639;

// A 640-699: the MODE column of the stored results.
inline constexpr TextId kTextModeRec = 640;
inline constexpr TextId kTextModeMtRec = 641;
// From 642 to 649 each single-frequency mode is followed by its sweep, so the sweep id is the
// single id + 1, as in 644 and 645 for balance. Keep the pairs together when changing the list.
inline constexpr TextId kTextModeLoss = 642;
inline constexpr TextId kTextModeSweepLoss = 643;
inline constexpr TextId kTextModeBalance = 644;
inline constexpr TextId kTextModeSweepBalance = 645;
inline constexpr TextId kTextModeReflection = 646;
inline constexpr TextId kTextModeSweepReflection = 647;
inline constexpr TextId kTextModeImpedance = 648;
inline constexpr TextId kTextModeSweepImpedance = 649;
// The pairing of single mode and sweep stops here: 650 and 651 are two different noise modes. It
// returns only for kTextModeNext and kTextModeSweepNext at 652 and 653.
inline constexpr TextId kTextModeWidebandNoise = 650;
inline constexpr TextId kTextModeImpulseNoise = 651;
inline constexpr TextId kTextModeNext = 652;
inline constexpr TextId kTextModeSweepNext = 653;
inline constexpr TextId kTextModeSpectrum = 654;
inline constexpr TextId kTextModeLoadCoil = 655;
inline constexpr TextId kTextModeGroupDelay = 656;
inline constexpr TextId kTextModeInterruptions = 657;
inline constexpr TextId kTextModeSeLoss = 658;
inline constexpr TextId kTextModeTdr = 659;
inline constexpr TextId kTextModeTdrLt = 660;
inline constexpr TextId kTextModeTdrXtalk = 661;
// Easily confused with kTextModeVoltage at 682. The two are separate entries of table A, and a
// change to one text does not reach the other.
inline constexpr TextId kTextModeVolt = 662;
inline constexpr TextId kTextModeInsulation = 663;
inline constexpr TextId kTextModeLoopResistance = 664;
inline constexpr TextId kTextModeResistanceDifference = 665;
inline constexpr TextId kTextModeCapacitance = 666;
inline constexpr TextId kTextModeTemperature = 667;
inline constexpr TextId kTextModeMurray = 668;
inline constexpr TextId kTextModeThreePoint = 669;
inline constexpr TextId kTextModeKuepfmueller = 670;
inline constexpr TextId kTextModeBreak = 671;
inline constexpr TextId kTextModeBreakLeak = 672;
inline constexpr TextId kTextModeVoltInsulation = 673;
inline constexpr TextId kTextModeYearlyResistance = 674;
inline constexpr TextId kTextModeYearlyCapacitance = 675;
inline constexpr TextId kTextModeYearlyVoltage = 676;
inline constexpr TextId kTextModeCalResistance = 677;
inline constexpr TextId kTextModeCalCapacitance = 678;
inline constexpr TextId kTextModeCalAcVoltage = 679;
inline constexpr TextId kTextModeCalDcVoltage = 680;
inline constexpr TextId kTextModeCalCommonDc = 681;
inline constexpr TextId kTextModeVoltage = 682;
inline constexpr TextId kTextModeCurrent = 683;
inline constexpr TextId kTextModeDmmCalVoltage = 684;
inline constexpr TextId kTextModeDmmCalCurrent = 685;
inline constexpr TextId kTextModeDmmCalLoop = 686;
inline constexpr TextId kTextModeDmmCalInsulation = 687;
inline constexpr TextId kTextModeDmmCal100nF = 688;
inline constexpr TextId kTextModeDmmCal500nF = 689;
inline constexpr TextId kTextModeResistance2Wire = 690;
// Last named mode. Ids 692-699 are still unnamed in this block, which leaves room for eight more
// modes before a new block has to be taken from 700 on.
inline constexpr TextId kTextModeCapacitiveUnbalance = 691;

// B 1288-1299: the help lists of the bridge and the TDR waveforms.
inline constexpr TextId kTextCableTests = 1288;
inline constexpr TextId kTextMurray = 1289;
inline constexpr TextId kTextKuepfmueller = 1290;
inline constexpr TextId kTextBreakWithoutLeakage = 1291;
inline constexpr TextId kTextBreakWithLeakage = 1292;
// The seven waveform names run from 1293 to 1299. kTextBreak here is the waveform; the bridge
// faults with a similar name are 1291 and 1292.
inline constexpr TextId kTextShort = 1293;
inline constexpr TextId kTextBreak = 1294;
inline constexpr TextId kTextMismatch = 1295;
inline constexpr TextId kTextSplitResplit = 1296;
inline constexpr TextId kTextJoints = 1297;
inline constexpr TextId kTextTapping = 1298;
// This fills the block. The next id, 1300, is kTextMainMenu, so another waveform cannot simply be
// appended and would need a number outside 1288-1299.
inline constexpr TextId kTextLoadcoil = 1299;

// B 1300-1379: the menu tree: titles, captions, items and soft keys.
inline constexpr TextId kTextMainMenu = 1300;
inline constexpr TextId kTextManualModes = 1301;
inline constexpr TextId kTextAutoModes = 1302;
inline constexpr TextId kTextOthers = 1303;
inline constexpr TextId kTextSingleTests = 1304;
inline constexpr TextId kTextMaster = 1305;
inline constexpr TextId kTextSlave = 1306;
inline constexpr TextId kTextHelpMenu = 1307;
inline constexpr TextId kTextPcControl = 1308;
inline constexpr TextId kTextStoredResults = 1309;
inline constexpr TextId kTextBatteryManager = 1310;
inline constexpr TextId kTextSettings = 1311;
inline constexpr TextId kTextStatusOptions = 1312;
inline constexpr TextId kTextTel = 1313;
inline constexpr TextId kTextCal = 1314;
inline constexpr TextId kTextHiRes = 1315;
inline constexpr TextId kTextCalMode = 1316;
inline constexpr TextId kTextTestMenuKey = 1317;
inline constexpr TextId kTextTransmitting = 1318;
inline constexpr TextId kTextReceiving = 1319;
inline constexpr TextId kTextInsertionLoss = 1320;
inline constexpr TextId kTextNearEndXtalk = 1321;
inline constexpr TextId kTextBalance = 1322;
inline constexpr TextId kTextReturnLoss = 1323;
inline constexpr TextId kTextImpedance = 1324;
inline constexpr TextId kTextNoiseLevel = 1325;
inline constexpr TextId kTextImpulseNoise = 1326;
inline constexpr TextId kTextSpectrumAnalyzer = 1327;
inline constexpr TextId kTextLoadCoilDetection = 1328;
inline constexpr TextId kTextMicroInterruptions = 1329;
// The menu has its own id for this title, apart from the fixed kTextTdrTests at 526 in table A.
// Rewording one leaves the other as it was; the same holds for the bridge and DMM titles at 1339
// and 1350.
inline constexpr TextId kTextTdrTestsMenu = 1330;
inline constexpr TextId kTextTdrL1 = 1331;
inline constexpr TextId kTextTdrL2 = 1332;
inline constexpr TextId kTextTdrL1Lt = 1333;
inline constexpr TextId kTextTdrL2Lt = 1334;
inline constexpr TextId kTextTdrL1AndL2 = 1335;
inline constexpr TextId kTextTdrXtalk = 1336;
inline constexpr TextId kTextTdrL1AndM = 1337;
inline constexpr TextId kTextTdrL1MinusM = 1338;
inline constexpr TextId kTextBridgeTestsMenu = 1339;
inline constexpr TextId kTextVoltage = 1340;
inline constexpr TextId kTextInsulationResistance = 1341;
inline constexpr TextId kTextLoopResistance = 1342;
inline constexpr TextId kTextResistance2Wire = 1343;
inline constexpr TextId kTextSearchShort = 1344;
inline constexpr TextId kTextResistanceDifference = 1345;
inline constexpr TextId kTextMutualCapacitance = 1346;
inline constexpr TextId kTextCapacitiveUnbalance = 1347;
inline constexpr TextId kTextCableTemperature = 1348;
inline constexpr TextId kTextFaultLocation = 1349;
inline constexpr TextId kTextDmmTestsMenu = 1350;
inline constexpr TextId kTextDcVoltage = 1351;
inline constexpr TextId kTextDcCurrent = 1352;
inline constexpr TextId kTextMasterModeMenu = 1353;
inline constexpr TextId kTextStandardSystems = 1354;
inline constexpr TextId kTextSystemIndependent = 1355;
inline constexpr TextId kTextUserDefined = 1356;
inline constexpr TextId kTextSystems = 1357;
inline constexpr TextId kTextAdslGLite = 1358;
inline constexpr TextId kTextHdslSystems = 1359;
inline constexpr TextId kTextShdslSystems = 1360;
inline constexpr TextId kTextIsdnSystems = 1361;
inline constexpr TextId kTextVoiceSystems = 1362;
inline constexpr TextId kTextTestSequence = 1363;
inline constexpr TextId kTextTovaMeasurement = 1364;
inline constexpr TextId kTextQuickXtalk = 1365;
inline constexpr TextId kTextAdslDmt = 1366;
inline constexpr TextId kTextDsl1Pair = 1367;
inline constexpr TextId kTextDsl2Pair = 1368;
inline constexpr TextId kTextVoiceFreq = 1369;
inline constexpr TextId kTextTone = 1370;
inline constexpr TextId kTextReset = 1371;
inline constexpr TextId kTextCalibration = 1372;
inline constexpr TextId kTextXdslSelfCal = 1373;
inline constexpr TextId kTextYearlyCalibration = 1374;
// Last named entry of the menu tree; 1376-1379 remain unnamed. The pages behind this title have
// their names in the next block, starting at 1380.
inline constexpr TextId kTextTestModeMenu = 1375;

// B 1380-1399: the TEST MODE MENU and its service pages.
inline constexpr TextId kTextGainCheck = 1380;
inline constexpr TextId kTextQtr48Set = 1381;
inline constexpr TextId kTextKeyboardLed = 1382;
inline constexpr TextId kTextPowerSpeakerRelay = 1383;
inline constexpr TextId kTextPrelltest = 1384;
inline constexpr TextId kTextKeyboardTest = 1385;
inline constexpr TextId kTextBatteryInfo = 1386;
inline constexpr TextId kTextBatteryTest = 1387;
inline constexpr TextId kTextKluTest = 1388;
inline constexpr TextId kTextKluRelayTest = 1389;
inline constexpr TextId kTextTdrDelayLineTest = 1390;
inline constexpr TextId kTextIdentification = 1391;
inline constexpr TextId kTextDump = 1392;
inline constexpr TextId kTextDspDebug = 1393;
inline constexpr TextId kTextDisplayTest = 1394;
inline constexpr TextId kTextMenuTexts = 1395;
inline constexpr TextId kTextOtherTexts = 1396;
inline constexpr TextId kTextHelpTexts = 1397;
// Only 1399 is left in this block. Ids 1400-1440 also belong to the project and are in no block
// listed here, while 1441 is fixed again.
inline constexpr TextId kTextCodepage = 1398;

// B 1640-1665: settings, status & options, the code prompt, saving.
inline constexpr TextId kTextTimeLabel = 1641;
inline constexpr TextId kTextDateLabel = 1642;
inline constexpr TextId kTextOperatorNameLabel = 1643;
inline constexpr TextId kTextLanguageSettingLabel = 1644;
inline constexpr TextId kTextPowerOffTimeLabel = 1645;
inline constexpr TextId kTextKeySoundLabel = 1646;
inline constexpr TextId kTextDisplayModeLabel = 1647;
inline constexpr TextId kTextLanguageEnglish = 1648;
// The four times follow each other as 10 and 30 minutes, then 1 and 2 hours. Choice 2, counted
// from 0, gives 1649 + 2 = 1651, the text for 1 hour. The offset is the position in the list,
// never a number of minutes.
inline constexpr TextId kText10Minutes = 1649;
inline constexpr TextId kText30Minutes = 1650;
inline constexpr TextId kText1Hour = 1651;
inline constexpr TextId kText2Hours = 1652;
inline constexpr TextId kTextPowerLevel = 1653;
inline constexpr TextId kTextVoltageLevel = 1654;
inline constexpr TextId kTextStatus = 1655;
inline constexpr TextId kTextLastAdjustment = 1656;
inline constexpr TextId kTextWithDmmOption = 1657;
inline constexpr TextId kTextWithBridgeOption = 1658;
// There is a second code prompt, kTextEnterCode at 1918, in the block of the code entry. They are
// independent entries, so both need changing if the wording is to stay alike.
inline constexpr TextId kTextEnterCodeCaps = 1659;
inline constexpr TextId kTextInvalidCode = 1660;
// Ids 1662-1665 are unnamed and can take more texts of this group. The block cannot grow beyond
// them, because 1666 is fixed by a screen.
inline constexpr TextId kTextSavingResult = 1661;

// B 1670-1689: the stored-results browser.
inline constexpr TextId kTextOperatorLabel = 1671;
// The first four column heads are consecutive at 1672-1675, but kTextLengthColumn is at 1688, so a
// loop over neighbouring ids would not reach it. The cells under the mode column come from table
// A, 640-699.
inline constexpr TextId kTextObjectColumn = 1672;
inline constexpr TextId kTextDateColumn = 1673;
inline constexpr TextId kTextTimeColumn = 1674;
inline constexpr TextId kTextModeColumn = 1675;
inline constexpr TextId kTextFree = 1676;
inline constexpr TextId kTextMemoryFull = 1677;
// This is the soft key for emptying, not an empty text. Keys and questions are numbered in
// opposite order: emptying goes from 1678 to 1683, deleting from 1679 to 1682. No common offset
// leads from a key to its question, so each must be named.
inline constexpr TextId kTextEmptyKey = 1678;
inline constexpr TextId kTextDeleteKey = 1679;
inline constexpr TextId kTextPageUpKey = 1680;
inline constexpr TextId kTextPageDownKey = 1681;
inline constexpr TextId kTextDeleteQuestion = 1682;
inline constexpr TextId kTextEmptyQuestion = 1683;
inline constexpr TextId kTextAreYouSureQuestion = 1684;
inline constexpr TextId kTextAutomaticTests = 1685;
inline constexpr TextId kTextSystemLabel = 1686;
inline constexpr TextId kTextProgramLabel = 1687;
inline constexpr TextId kTextLengthColumn = 1688;
// Upper end of the browser's block; 1690 belongs to the battery manager. Within the block only
// 1670 has no name.
inline constexpr TextId kTextStoredTestResults = 1689;

// B 1690-1729: the battery manager.
inline constexpr TextId kTextBatteryOrChargerError = 1690;
// Many names from here on read as parts of longer messages, such as this one and kTextInThisUnit.
// Before rewording one part, check the lines shown with it, in both languages, as word order
// differs between them.
inline constexpr TextId kTextThereIsNoBattery = 1691;
inline constexpr TextId kTextInThisUnit = 1692;
inline constexpr TextId kTextPressAnyKey = 1693;
inline constexpr TextId kTextChargingMode = 1694;
inline constexpr TextId kTextFastCharging = 1695;
inline constexpr TextId kTextRegenerating = 1696;
inline constexpr TextId kTextSelectBy = 1697;
inline constexpr TextId kTextAndPressEnter = 1698;
inline constexpr TextId kTextFastChargingInProgress = 1699;
inline constexpr TextId kTextInitializationInProgress = 1700;
inline constexpr TextId kTextWillBeSwitchedOff = 1701;
inline constexpr TextId kTextToCheckBatteryLevel = 1702;
inline constexpr TextId kTextTurnOnUnit = 1703;
inline constexpr TextId kTextAbortKey = 1704;
inline constexpr TextId kTextChargingVoltageMissing = 1705;
inline constexpr TextId kTextCheckMainsAdapter = 1706;
inline constexpr TextId kTextRegenerationInProgress = 1707;
inline constexpr TextId kTextWillBeDischarged = 1708;
// Separate from kTextPleaseWait at 1923, which belongs to the block of the power-on screen. A
// change to one does not alter the other.
inline constexpr TextId kTextPleaseWaitPlain = 1709;
inline constexpr TextId kTextDoNotDisconnect = 1710;
inline constexpr TextId kTextWillBeFastCharged = 1711;
inline constexpr TextId kTextAndSwitchedOff = 1712;
inline constexpr TextId kTextLevelUnknown = 1713;
inline constexpr TextId kTextAnInitialization = 1714;
inline constexpr TextId kTextProcessRecommended = 1715;
inline constexpr TextId kTextInitialKey = 1716;
inline constexpr TextId kTextSkipKey = 1717;
inline constexpr TextId kTextChargingTimeMax = 1718;
inline constexpr TextId kTextInitializationInterrupted = 1719;
inline constexpr TextId kTextARegenerationProcess = 1720;
inline constexpr TextId kTextIncludingDischarging = 1721;
inline constexpr TextId kTextIsRecommended = 1722;
inline constexpr TextId kTextRegenKey = 1723;
inline constexpr TextId kTextBatteryNotPresent = 1724;
inline constexpr TextId kTextPressStartStop = 1725;
inline constexpr TextId kTextLastDischargingTime = 1726;
inline constexpr TextId kTextDischargingTime = 1727;
// Only 1729 is left in this block, since acoustic pair detection starts at 1730.
inline constexpr TextId kTextDischargeThenDisconnect = 1728;

// B 1730-1749: acoustic pair detection.
inline constexpr TextId kTextAcousticPairDetection = 1730;
inline constexpr TextId kTextLineLabel = 1731;
inline constexpr TextId kTextVolumeLabel = 1732;
inline constexpr TextId kTextSpeakKey = 1733;
inline constexpr TextId kTextMicKey = 1734;
inline constexpr TextId kTextLineKey = 1735;
inline constexpr TextId kTextVolumeKey = 1736;
// On comes before Off here, the reverse of kTextOff and kTextOn. Adding a flag of 1 to this id
// gives 1738, the text for Off, so code that derives the id from a flag must not share its
// arithmetic with 503 and 504.
inline constexpr TextId kTextStateOn = 1737;
inline constexpr TextId kTextStateOff = 1738;

// B 1789-1846: the single tests at one frequency.
inline constexpr TextId kTextBalanceTitle = 1789;
// The titles of the tests are separate from the menu items of the same tests: return loss is 1323
// in the menu and 1790 here. A new wording may have to be entered at both ids.
inline constexpr TextId kTextReturnLossTitle = 1790;
inline constexpr TextId kTextInputL1Label = 1791;
inline constexpr TextId kTextZLabel = 1792;
inline constexpr TextId kTextOhm = 1793;
inline constexpr TextId kTextFrequencyLabel = 1794;
inline constexpr TextId kTextKhz = 1795;
inline constexpr TextId kTextWeightingFilterLabel = 1796;
inline constexpr TextId kTextTimeDurationLabel = 1797;
inline constexpr TextId kTextTimeLeftLabel = 1798;
inline constexpr TextId kTextImpulseCountLabel = 1799;
inline constexpr TextId kTextThresholdLevelLabel = 1800;
inline constexpr TextId kTextHighZKey = 1801;
inline constexpr TextId kTextZKey = 1802;
inline constexpr TextId kTextFreqKey = 1803;
inline constexpr TextId kTextTenFrequenciesKey = 1804;
inline constexpr TextId kTextSweepKey = 1805;
inline constexpr TextId kTextTimeKey = 1806;
inline constexpr TextId kTextFilterKey = 1807;
inline constexpr TextId kTextSpectrumKey = 1808;
inline constexpr TextId kTextThresholdKey = 1809;
inline constexpr TextId kTextTerminated = 1810;
inline constexpr TextId kTextHighImpedance = 1811;
// Last named text of the single tests. Ids 1813-1846 are unnamed, so the group can grow by 34
// texts before it meets the fixed 1847.
inline constexpr TextId kTextEnterNewValue = 1812;

// B 1849-1877: the HELP MENU and its lists.
inline constexpr TextId kTextBasicModes = 1849;
// Every id from 1849 to 1877 has a name, and both neighbours, 1848 and 1878, are fixed by screens.
// A new help text therefore needs a number from another project block.
inline constexpr TextId kTextOptionalModes = 1850;
inline constexpr TextId kTextOptionalPcSw = 1851;
inline constexpr TextId kTextOther = 1852;
inline constexpr TextId kTextSingle = 1853;
inline constexpr TextId kTextAuto = 1854;
inline constexpr TextId kTextTdr = 1855;
inline constexpr TextId kTextDmm = 1856;
inline constexpr TextId kTextBridge = 1857;
inline constexpr TextId kTextDataTransfer = 1858;
inline constexpr TextId kTextPcParameterEditor = 1859;
inline constexpr TextId kTextAdapterKlu5mr = 1860;
inline constexpr TextId kTextHelpForSingleTests = 1861;
inline constexpr TextId kTextWidebandNoise = 1862;
inline constexpr TextId kTextSpectrum = 1863;
inline constexpr TextId kTextHelpForAutoModes = 1864;
inline constexpr TextId kTextTestSequences = 1865;
inline constexpr TextId kTextNoiseMargin = 1866;
inline constexpr TextId kTextCodingGainTable = 1867;
inline constexpr TextId kTextLineCapacity = 1868;
inline constexpr TextId kTextHelpForTdr = 1869;
inline constexpr TextId kTextSinglePairTest = 1870;
inline constexpr TextId kTextXtalkLocation = 1871;
inline constexpr TextId kTextPairComparison = 1872;
inline constexpr TextId kTextBeforeAfter = 1873;
inline constexpr TextId kTextTypicalWaveforms = 1874;
inline constexpr TextId kTextPropagationVelocity = 1875;
inline constexpr TextId kTextHelpForDmmTests = 1876;
inline constexpr TextId kTextHelpForBridge = 1877;

// B 1910-1936: the identification page, code entry and the power-on screen.
inline constexpr TextId kTextDeviceNameLabel = 1910;
inline constexpr TextId kTextSubversionLabel = 1911;
inline constexpr TextId kTextSerialNumberLabel = 1912;
inline constexpr TextId kTextCpuCardLabel = 1913;
inline constexpr TextId kTextTdrCardLabel = 1914;
inline constexpr TextId kTextBridgeCardLabel = 1915;
inline constexpr TextId kTextHardwareVersion = 1916;
inline constexpr TextId kTextLanguageLabel = 1917;
inline constexpr TextId kTextEnterCode = 1918;
inline constexpr TextId kTextSaveQuestion = 1919;
// Yes comes before No, so the answer cannot be found by adding a true flag to a base id: 1921 + 1
// is No. Id 1920, just before, has no name.
inline constexpr TextId kTextYes = 1921;
inline constexpr TextId kTextNo = 1922;
inline constexpr TextId kTextPleaseWait = 1923;
inline constexpr TextId kTextSelftest = 1924;
inline constexpr TextId kTextPassed = 1925;
inline constexpr TextId kTextSoftwareVersion = 1926;
// Ids 1928-1936 are still unnamed. 1937 is fixed and is also the last position of table B, 1000 +
// 938 - 1.
inline constexpr TextId kTextWrongCardId = 1927;

}  // namespace firmware
