/*
 * Holds the core's menus as constant record arrays, together with the small actions and the focus
 * hook they need. The main menu opens its sub-menus through Open, which nests another RunMenu,
 * while most leaf records start a screen. Since a menu action takes no arguments, test codes and
 * modes are bound as template parameters. Every table keeps one order: selectable records first,
 * then soft keys if it has them, then labels, then kEnd. The interpreter derives the cursor range
 * from that order, so a label or plain soft key placed earlier would cut off the items below it.
 */
#include "firmware/core/menu_tables.h"

#include "firmware/bridge/bridge_calibration.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/dmm_calibration.h"
#include "firmware/bridge/fault_location.h"
#include "firmware/core/acoustic_pair_detection.h"
#include "firmware/core/battery_manager.h"
#include "firmware/core/card_config.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/hardware.h"
#include "firmware/core/menu_records.h"
#include "firmware/core/settings_page.h"
#include "firmware/core/status_options_page.h"
#include "firmware/core/stored_results.h"
#include "firmware/core/switch_adapter.h"
#include "firmware/core/test_mode.h"
#include "firmware/xdsl/catalogue_menus.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/xdsl_adjustment.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

namespace {

using namespace menu_records;

template <std::uint8_t Code>
std::uint8_t SingleTest() {
  // The code is handed over in this global, as RunSingleTest takes no argument, so it must be set
  // before the call.
  CurrentTestCode = Code;
  RunSingleTest();
  return 0;
}
template <int Mode>
std::uint8_t Tdr() {
  RunTdrTest(Mode);
  return 0;
}
// The comparison modes first take a stored TDR result to draw against.
template <int Mode>
std::uint8_t TdrCompare() {
  const int slot = BrowseTdrResults();
  // A result is taken only if the browser returned a slot and was left with Enter. Otherwise no
  // test runs, and the 0 returned below brings the menu back.
  if (slot >= 0 && CurrentKey == kKeyEnter) {
    TdrCompareSlot = slot;
    RunTdrTest(Mode);
  }
  return 0;
}
std::uint8_t SwitchAdapterTestAction() {
  SwitchAdapterTest();
  return 0;
}
std::uint8_t SwitchAdapterRelayTestAction() {
  SwitchAdapterRelayTest();
  return 0;
}
// Reached by F1 of the main menu while DebugFlag is set. Returning 0 redraws the menu and leaves
// the stack as it is.
std::uint8_t ToggleHiRes() {
  HiRes = !HiRes;
  return 0;
}
std::uint8_t ToggleCalMode() {
  CalMode = !CalMode;
  return 0;
}

// "Other texts" of the text menu has nothing to show.
std::uint8_t OtherTexts() { return 0; }

// Focus hook of the bridge items without warning lines: blanks their area.
void BlankWarningArea() {
  // Covers rows 182 to 217, which is three text lines of 12 pixels. The last bridge item starts at
  // 40 + 9 * 12 = 148, so the items stay untouched.
  for (std::int32_t r = 0; r < 36; ++r) DrawHLine(0, 182 + r, 319, 0);
}

}  // namespace

// The thirteen tests run from y 46 down to 46 + 12 * 12 = 190. The group delay item, hidden when
// XdslVariant is 0, comes last, so nothing moves when it is absent. The title is record 13 and
// thereby sets the selectable count to 13.
const MenuItem kSingleTestsMenu[] = {
    At(100, 46, kTextTransmitting, Run<RunTransmitting>),
    At(100, kNext, kTextReceiving, SingleTest<21>),
    At(100, kNext, kTextInsertionLoss, SingleTest<23>),
    At(100, kNext, kTextNearEndXtalk, SingleTest<38>),
    At(100, kNext, kTextBalance, SingleTest<25>),
    At(100, kNext, kTextReturnLoss, SingleTest<27>),
    At(100, kNext, kTextImpedance, SingleTest<29>),
    At(100, kNext, kTextNoiseLevel, SingleTest<31>),
    At(100, kNext, kTextImpulseNoise, SingleTest<32>),
    At(100, kNext, kTextSpectrumAnalyzer, Run<RunSpectrumAnalyzer>),
    At(100, kNext, kTextLoadCoilDetection, Run<RunLoadCoilDetection>),
    At(100, kNext, kTextMicroInterruptions, Run<RunMicroInterruptions>),
    At(100, kNext, kTextGroupDelay, Run<RunGroupDelay>, MenuKindConditional),
    Label(100, 16, kTextSingleTests),
    kEnd,
};

// The rows follow the order on screen, not the mode numbers, so moving a row does not change its
// test. Modes 5 and 6 go through TdrCompare because they need a stored slot first; the others
// start at once.
const MenuItem kTdrTestsMenu[] = {
    At(100, 46, kTextTdrL1, Tdr<1>),
    At(100, kNext, kTextTdrL2, Tdr<2>),
    At(100, kNext, kTextTdrL1Lt, Tdr<7>),
    At(100, kNext, kTextTdrL2Lt, Tdr<8>),
    At(100, kNext, kTextTdrL1AndL2, Tdr<3>),
    At(100, kNext, kTextTdrXtalk, Tdr<4>),
    At(100, kNext, kTextTdrL1AndM, TdrCompare<5>),
    At(100, kNext, kTextTdrL1MinusM, TdrCompare<6>),
    Label(100, 16, kTextTdrTestsMenu),
    kEnd,
};

// The kind field holds a focus hook here, so these items cannot be conditional at the same time.
// Capacitive unbalance needs no hook: the cursor reaches it from its two neighbours, which both
// blank the warning area, and a redraw clears both layers.
const MenuItem kBridgeTestsMenu[] = {
    At(60, 40, kTextVoltage, Run<RunVoltageTest>, BlankWarningArea),
    At(60, kNext, kTextInsulationResistance, Run<RunInsulationTest>, DrawWarningLines),
    At(60, kNext, kTextLoopResistance, Run<RunLoopResistanceTest>, DrawWarningLines),
    At(60, kNext, kTextResistance2Wire, Run<RunResistance2WireTest>, DrawWarningLines),
    At(60, kNext, kTextSearchShort, Run<RunShortSearch>, BlankWarningArea),
    At(60, kNext, kTextResistanceDifference, Run<RunResistanceDifference>, DrawWarningLines),
    At(60, kNext, kTextMutualCapacitance, Run<RunMutualCapacitanceTest>, BlankWarningArea),
    At(60, kNext, kTextCapacitiveUnbalance, Run<RunCapacitiveUnbalanceTest>),
    At(60, kNext, kTextCableTemperature, Run<RunCableTemperatureTest>, BlankWarningArea),
    At(60, kNext, kTextFaultLocation, Run<RunFaultLocationMenu>, DrawWarningLines),
    Label(80, 16, kTextBridgeTestsMenu),
    kEnd,
};

// The main menu offers this table only with CardConfig at kCardDmm, so on that path XdslVariant
// alone decides whether the capacitance item shows. As the last item it leaves no gap.
const MenuItem kDmmTestsMenu[] = {
    At(100, 46, kTextDcVoltage, Run<RunDmmVoltageTest>),
    At(100, kNext, kTextInsulationResistance, Run<RunDmmInsulationTest>),
    At(100, kNext, kTextLoopResistance, Run<RunDmmLoopResistanceTest>),
    At(100, kNext, kTextDcCurrent, Run<RunDmmCurrentTest>),
    At(100, kNext, kTextDmmMutualCapacitance, Run<RunDmmCapacitanceTest>, MenuKindConditional),
    Label(90, 16, kTextDmmTestsMenu),
    kEnd,
};

// Two columns share one table. Since a relative y counts from the previous drawn record, the
// right-hand column gives absolute values. With the ADSL2+ item shown, READSL2 lies at 92 and
// voice at 152; with it hidden they rise to 80 and 140, while the absolute 184 keeps the test
// sequence group in place. The sixteen selectable records end at the F5 soft key, ahead of the
// MenuKindType6472 keys that would not end the range. Both of those run ResetFarEnd and draw their
// label in slot 4.
const MenuItem kMasterModeMenu[] = {
    At(30, 56, kTextAdsl, Run<RunAdslCatalogue>),
    At(30, kNext, kTextAdsl2, Run<RunAdsl2Catalogue>),
    At(30, kNext, kTextAdsl2Plus, Run<RunAdsl2PlusCatalogue>, MenuKindConditional),
    At(30, kNext, kTextReadsl2, Run<RunReadsl2Catalogue>),
    At(30, kNext, kTextAdslGLite, Run<RunGLiteCatalogue>),
    At(30, kNext, kTextHdslSystems, Run<RunHdslCatalogue>),
    At(30, kNext, kTextShdslSystems, Run<RunShdslCatalogue>),
    At(30, kNext, kTextIsdnSystems, Run<RunIsdnCatalogue>),
    At(30, kNext, kTextVoiceSystems, Run<RunVoiceCatalogue>),
    At(30, 184, kTextTestSequence, Run<RunTestSequence>),
    At(30, kNext, kTextTovaMeasurement, Run<RunTovaMeasurement>, MenuKindConditional),
    At(30, kNext, kTextQuickXtalk, Run<RunQuickXtalk>, MenuKindConditional),
    At(215, 68, kTextAdslDmt, Run<RunUserSystemAdsl>),
    At(215, 80, kTextDsl1Pair, Run<RunUserSystemOnePair>),
    At(215, 92, kTextDsl2Pair, Run<RunUserSystemTwoPair>),
    At(215, 104, kTextVoiceFreq, Run<RunUserSystemVoice>),
    SoftKey(5, kKeyF5, kTextTel, Run<RunTelephoneKey>),
    SoftKey(6, kKeyF6, kTextTone, Run<RunToneKey>),
    SoftKey(4, kKeyF3, kTextReset, ResetFarEnd, MenuKindType6472),
    SoftKey(4, kKeyF4, kTextReset, ResetFarEnd, MenuKindType6472),
    Label(90, 212, kTextSlaveKlu5mr),
    At3(90, 11, 75, 11, 90, 11, kTextMasterModeMenu, MenuNoAction),
    Label(20, 44, kTextStandardSystems),
    Label(20, 172, kTextSystemIndependent),
    At3(204, 44, 203, 44, 197, 44, kTextUserDefined, MenuNoAction),
    At3(217, 56, 219, 56, 199, 56, kTextSystems, MenuNoAction),
    kEnd,
};

// The bridge and DMM items exclude each other, as CardConfig holds one value. The code 254 leaves
// a blank line before the yearly item wherever the list ends: at 70 + 24 = 94 with the bridge
// card, at 58 + 24 = 82 with the DMM card. F6 is found by its key although it shows no label.
const MenuItem kCalibrationMenu[] = {
    At(60, 46, kTextXdslSelfCal, Run<XdslSelfCalibration>),
    At(60, kNext, kTextBridgeSelfCal, Run<BridgeSelfCalibration>, MenuKindConditional),
    At(60, kNext, kTextBridgeCalLeads, Run<BridgeTestLeadCalibration>, MenuKindConditional),
    At(60, kNext, kTextDmmSelfCal, Run<DmmSelfCalibration>, MenuKindConditional),
    At(60, 254, kTextYearlyCalibration, Run<YearlyCalibrationPrompt>),
    SoftKey(6, kKeyF6, kUnlabelled, ServiceCodePrompt),
    Label(100, 16, kTextCalibration),
    kEnd,
};

// These actions are entered directly instead of through Run, so their own results reach RunMenu
// and can keep the screen or close the nested menus.
const MenuItem kYearlyCalibrationMenu[] = {
    At(80, 56, kTextBridgeYearlyCalibration, RunBridgeYearlyCalibration, MenuKindConditional),
    At(80, kNext, kTextDmmYearlyCalibration, RunDmmYearlyCalibration, MenuKindConditional),
    At(80, kNext, kTextXdslYearlyCalibration, RunXdslYearlyCalibration),
    Label(90, 13, kTextYearlyCalibration),
    kEnd,
};

// Sixteen items need the high start at y 14; the last then lies at 14 + 15 * 12 = 194, or at 170
// when both DMM items are hidden. CurrentKey still holds the pressed key when an action starts,
// which lets one action serve all four unlabelled keys.
const MenuItem kTestModeMenu[] = {
    At(60, 14, kTextReceiving, Run<ReceivingTest>, DrawReceivingSwitches),
    At(60, kNext, kTextGainCheck, Run<GainCheck>),
    At(60, kNext, kTextQtr48Set, Run<Qtr48Set>),
    At(60, kNext, kTextKeyboardLed, Run<KeyboardLedTest>),
    At(60, kNext, kTextPowerSpeakerRelay, Run<PowerSpeakerRelayTest>),
    At(60, kNext, kTextTel, Run<AcousticPairDetection>),
    At(60, kNext, kTextPrelltest, Run<Prelltest>),
    At(60, kNext, kTextKeyboardTest, Run<KeyboardTest>),
    At(60, kNext, kTextBatteryInfo, Run<BatteryInfo>),
    At(60, kNext, kTextBatteryTest, Run<BatteryTest>),
    At(60, kNext, kTextKluTest, SwitchAdapterTestAction),
    At(60, kNext, kTextKluRelayTest, SwitchAdapterRelayTestAction),
    At(60, kNext, kTextTdrDelayLineTest, Run<TdrDelayLineTest>),
    At(60, kNext, kTextDmmHardwareTest, Run<DmmHardwareTest>, MenuKindConditional),
    At(60, kNext, kTextDmmEeprom, Run<DmmEepromPage>, MenuKindConditional),
    At(60, kNext, kTextIdentification, IdentificationPage),
    SoftKey(1, kKeyF1, kUnlabelled, TestModeSwitchKeys),
    SoftKey(2, kKeyF2, kUnlabelled, TestModeSwitchKeys),
    SoftKey(5, kKeyF5, kUnlabelled, TestModeSwitchKeys),
    SoftKey(6, kKeyF6, kUnlabelled, TestModeSwitchKeys),
    Label(100, 2, kTextTestModeMenu),
    kEnd,
};

// No item is conditional, so the rows are fixed at 56, 68, 80 and 92.
const MenuItem kSecondTestMenu[] = {
    At(90, 56, kTextKeyboardLed, Run<KeyboardLedTest>),
    At(90, kNext, kTextPrelltest, Run<Prelltest>),
    At(90, kNext, kTextKeyboardTest, Run<KeyboardTest>),
    At(90, kNext, kTextDisplayTest, Run<DisplayTest>),
    Label(90, 26, kTextTestModeMenu),
    kEnd,
};

// MenuTextBrowser returns its own result to RunMenu, whereas OtherTexts always returns 0 and so
// just redraws this menu.
const MenuItem kTextMenu[] = {
    At(90, 46, kTextMenuTexts, MenuTextBrowser),
    At(90, kNext, kTextOtherTexts, OtherTexts),
    At(90, kNext, kTextHelpTexts, Run<HelpTextBrowser>),
    At(90, kNext, kTextCodepage, Run<CodepageTest>),
    Label(90, 16, kTextTestModeMenu),
    kEnd,
};

// At most three manual modes show, at 46, 58 and 70, because the bridge and DMM items exclude each
// other; that leaves a gap before the absolute 90. The group names end at pixel 150, so the arrow
// at 160 - 8 = 152 fits between name and item; the other languages use 145, 148 and 156. If the
// cable library is hidden, the items below it move up 12 pixels. The plain F5 key ends the
// thirteen selectable records, so it must stay ahead of the debug keys.
const MenuItem kMainMenu[] = {
    At(160, 46, kTextSingleTests, Open<kSingleTestsMenu>, MenuKindItem, 156),
    At(160, kNext, kTextTdrTests, Open<kTdrTestsMenu>, MenuKindConditional, 156),
    At(160, kNext, kTextBridgeTests, Open<kBridgeTestsMenu>, MenuKindConditional, 156),
    At(160, kNext, kTextDmmTests, Open<kDmmTestsMenu>, MenuKindConditional, 156),
    At(160, 90, kTextMaster, Open<kMasterModeMenu>, MenuKindItem, 156),
    At(160, 102, kTextSlave, Run<RunSlaveMode>, MenuKindItem, 156),
    At(160, 122, kTextHelpMenu, Run<ShowHelpMenu>, MenuKindItem, 156),
    At(160, kNext, kTextPcControl, ShowPcControl, MenuKindItem, 156),
    At(160, kNext, kTextCableLibrary, Run<RunCableLibrary>, MenuKindConditional, 156),
    At(160, kNext, kTextStoredResults, Run<StoredResultsMenu>, MenuKindItem, 156),
    At(160, kNext, kTextBatteryManager, BatteryManager, MenuKindItem, 156),
    At(160, kNext, kTextSettings, SettingsMenu, MenuKindItem, 156),
    At(160, kNext, kTextStatusOptions, Run<StatusOptionsPage>, MenuKindItem, 156),
    SoftKey(5, kKeyF5, kTextTel, Run<RunTelephoneKey>),
    SoftKey(6, kKeyF6, kTextCal, Open<kCalibrationMenu>),
    SoftKey(1, kKeyF1, kTextHiRes, ToggleHiRes, MenuKindDebug),
    SoftKey(2, kKeyF2, kTextCalMode, ToggleCalMode, MenuKindDebug),
    SoftKey(3, kKeyF3, kTextTestMenuKey, Open<kTestModeMenu>, MenuKindDebug),
    Label(120, 16, kTextMainMenu, 115),
    Label(-150, 46, kTextManualModes, -145),
    Label(-150, 90, kTextAutoModes, -145),
    Label(-150, 122, kTextOthers, -145),
    kEnd,
};

// The size is fixed by kMenuListCount, so it has to change together with this list: a surplus
// entry does not compile, and a shortfall leaves null pointers at the end. The yearly calibration
// menu is not listed.
const MenuItem* const MenuList[kMenuListCount] = {
    kMainMenu,        kSingleTestsMenu, kTdrTestsMenu,   kBridgeTestsMenu, kDmmTestsMenu,
    kMasterModeMenu,  kCalibrationMenu, kTestModeMenu,   kSecondTestMenu,  kTextMenu,
    kSettingsMenu,    kStoredResultsMenu,
    kAdslItuMenu,     kAdslEtsiMenu,    kReadsl2Menu,    kGLiteMenu,       kAdsl2Menu,
    kAdsl2PlusMenu,   kShdslItu2WireMenu, kShdslItu4WireMenu, kShdslEtsi2WireMenu, kShdslEtsi4WireMenu,
    kHdslMenu,        kIsdnMenu,        kVoiceMenu,       kFaultLocationMenu,
};

// Started with an empty MenuStack this returns only on the power code, with result 0, because the
// outermost menu ignores Esc and redraws on a closing result.
std::uint8_t RunMainMenu() { return RunMenu(kMainMenu); }

}  // namespace firmware
