/*
 * Drives the bridge and DMM yearly calibration routines on a simulated instrument. A test queues
 * key clicks at future times of the host clock and then calls the routine, which takes the keys
 * while it runs; the checks on drawn texts, stored records, factors and flags follow once it has
 * returned. A key script therefore has to end with a key that leaves the routine. Code state,
 * flags, language and stored records are globals that last from one pass of a loop to the next, so
 * the passes set what they depend on and count their times from the present clock. The DMM fixture
 * extends the bridge fixture and swaps the card.
 */
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/bridge_calibration.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/bridge_self_calibration.h"
#include "firmware/bridge/dmm_calibration.h"
#include "firmware/bridge/dmm_card_data.h"
#include "firmware/bridge/tests/bridge_fixture.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/card_config.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/dmm_card_record.h"
#include "firmware/core/lcd_literal.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/service_code_check.h"
#include "firmware/core/shell_state.h"
#include "firmware/core/stored_results.h"
#include "firmware/core/text_engine.h"
#include "firmware/headless/text_log.h"

namespace firmware::testing {
namespace {

// The minus key doubles as the decimal point: EntryBuffer::Minus enters a point when the field is
// unsigned. The scripts type their points with it.
constexpr std::uint8_t kEnter = kKeyEnter, kEsc = kKeyEsc, kF1 = kKeyF1, kF6 = kKeyF6, kDown = kKeyDown,
                       kPoint = kKeyMinus;

// Both name and digits must match, so a routine that asked for a code under another name would be
// refused even with the right digits.
bool CodeIs12345(const char* name, const char* digits) {
  return std::string(name) == kCalibrationCodeName && std::string(digits) == "12345";
}

// Points straight into the simulated flash, at bank times bank size plus offset, without a copy.
// What is read through it is the content at that moment, so the checks run after the routine has
// saved.
const std::uint8_t* StoredBody(int slot) {
  const FlashPlace place = BridgeBodyPlace(static_cast<std::uint8_t>(slot));
  return FlashMemory + place.bank * kFlashBankSize + place.offset;
}
// The readings are little-endian floats of four bytes one after another, so i = 2 reads 8 bytes
// past kReadings. The calibration tests find the mean at 0 and the reference at 1.
float StoredValue(int slot, int i) {
  return common::ReadF32LE(StoredBody(slot) + bridge_body::kReadings + 4 * static_cast<std::size_t>(i));
}

// Bridge card fitted and a known calibration code in place; the DMM tests build on the same
// set-up.
class YearlyCalibrationTest : public BridgeTest {
 protected:
  // The base set-up runs first, so the card and the checker chosen here are the ones in force when
  // the test body starts.
  void SetUp() override {
    BridgeTest::SetUp();
    CardConfig = kCardBridge;
    SetServiceCodeChecker(CodeIs12345);
  }
  // The checker is a global hook and would otherwise stay installed for the tests that run
  // afterwards.
  void TearDown() override { SetServiceCodeChecker(nullptr); }
  // Used as the way out of a menu: the click is queued like the other keys and ends the menu loop
  // when its time comes.
  void Power(std::uint64_t atMs) { host.ClickKey(atMs, PanelKeyOf(kKeyPower)); }
  // Queues the characters 150 ms apart and returns the time of the last one, so that the caller
  // can place Enter after it. Typing "10000" from 600 gives clicks at 750 to 1350, and an Enter at
  // 1500 comes after them. An empty text queues nothing and returns the time unchanged.
  std::uint64_t Type(std::uint64_t at, const char* keys) {
    for (const char* k = keys; *k; ++k) Keys(at += 150, {*k == '.' ? kPoint : static_cast<std::uint8_t>(*k)});
    return at;
  }
  // The pixels of every plane in one number: the menu frames and the
  // cursor bar, which the menu engine draws.
  std::uint32_t PlanesPrint() const { return Hash(Lcd.bitmaps.data(), sizeof Lcd.bitmaps); }
};

// The menus' texts at the places their tables give. The menu frames and the
// cursor bar are the menu engine's own, so the planes each walk through a
// menu leaves are also pinned by one number.
TEST_F(YearlyCalibrationTest, TheBridgeMenusArePinnedScreenByScreen) {
  // The cursor down through every item and back up, then power-off.
  Keys(500, {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown,
             kKeyUp, kKeyUp});
  // The twelve cursor keys were queued from 500 on; the power click has to come after them, or the
  // walk would be cut short and the pinned number would differ.
  Power(3000);
  RunBridgeYearlyCalibration();
  EXPECT_TRUE(Drew("BRIDGE YEARLY CALIBRATION", 70, 13));
  const char* items[] = {"CALIBRATION CODE",    "CALIBRATE RESISTANCE",       "CALIBRATE CAPACITANCE",
                         "CALIBRATE AC VOLTAGE", "CALIBRATE DC VOLTAGE",       "CALIBRATE COMM. DC VOLTAGE",
                         "MEASURE RESISTANCE",  "MEASURE CAPACITANCE",        "MEASURE VOLTAGE"};
  // Items stand 12 pixels apart: the first on row 56, the ninth on 56 + 12 * 8 = 152.
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(Drew(items[i], 80, 56 + 12 * i)) << items[i];
  // Ten Downs for nine items push the cursor past the last one, so this number also depends on
  // what the menu does at its end.
  EXPECT_EQ(PlanesPrint(), 0x813f1334u) << "bridge yearly calibration";

  Restart();
  // The first menu has used up clock time, so the second script counts from the present time;
  // fixed times could already lie in the past.
  const std::uint64_t t = host.NowMs();
  Keys(t + 500, {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyUp});
  Power(t + 3000);
  RunFaultLocationMenu();
  const struct {
    const char* text;
    int x, y;
  } texts[] = {{"FAULT LOCATION WITH BRIDGE", 67, 13}, {"DC FAULT LOCATION:", 120, 56},
               {"AC FAULT LOCATION:", 120, 135},        {"MURRAY", 152, 80},
               {"BREAK WITHOUT LEAKAGE", 152, 159},     {"BREAK WITH LEAKAGE", 152, 171}};
  for (const auto& text : texts) EXPECT_TRUE(Drew(text.text, text.x, text.y)) << text.text;
  EXPECT_EQ(PlanesPrint(), 0xbe1ec5e7u) << "fault location";
}

// State and flags are given other values beforehand, so the checks show that opening the menu
// itself resets them. A code entered in an earlier visit does not carry over.
TEST_F(YearlyCalibrationTest, OpeningTheBridgeMenuStartsWithoutCodeAndFlags) {
  CalibrationState = kCalibrationDisabled;
  ResistanceCalibrated = DcVoltageCalibrated = 1;
  Power(500);
  RunBridgeYearlyCalibration();
  EXPECT_EQ(CalibrationState, kCalibrationNoCode);
  EXPECT_EQ(ResistanceCalibrated, 0);
  EXPECT_EQ(DcVoltageCalibrated, 0);
}

// Covers the right code, a wrong one and no digits at all; Enter on an empty entry counts as a
// wrong code.
TEST_F(YearlyCalibrationTest, TheCalibrationCodeEnablesOrDisablesReadjustmentForFiveSeconds) {
  const struct {
    const char* typed;
    std::uint8_t state;
    const char* first;
  } cases[] = {{"12345", kCalibrationEnabled, "CALIBRATION CODE WAS CORRECT,"},
               {"54321", kCalibrationDisabled, "CALIBRATION CODE WAS NOT CORRECT,"},
               {"", kCalibrationDisabled, "CALIBRATION CODE WAS NOT CORRECT,"}};
  for (const auto& c : cases) {
    // Without this the message of an earlier case could satisfy the check of a later one.
    log.clear();
    // Enter goes 150 ms after the last digit. With nothing typed, Type returns its start time, so
    // Enter still lies in the future.
    const std::uint64_t at = Type(host.NowMs(), c.typed) + 150;
    Keys(at, {kEnter});
    EnterCalibrationCode();
    EXPECT_EQ(CalibrationState, c.state) << c.typed;
    EXPECT_TRUE(Drew(c.first)) << c.typed;
    // The clock advances while the message stands, so the time after the return shows how long it
    // was held, counted from Enter.
    EXPECT_GE(host.NowMs(), at + 5000) << c.typed;
    EXPECT_TRUE(log.Find(c.typed).empty()) << "the digits are masked";
  }
}

// CALIBRATE RESISTANCE with 10000.0, ten readings, the page, A SAVE.
TEST_F(YearlyCalibrationTest, AResistanceCalibrationSavesItsRecordAndLeavesTheFactor) {
  // Taken before the run, because saving a record must not change the factor in use.
  const float factor = BridgeCalibrationSet.resistanceFactor;
  // The cursor starts on CALIBRATION CODE; one Down and Enter open CALIBRATE RESISTANCE and leave
  // the code unentered.
  Keys(200, {kDown, kEnter});
  Type(600, "10000");
  Keys(1500, {kEnter});
  // The gap from 1500 to 20000 gives the ten readings time to finish, so that F1 meets the result
  // page and not the measurement. F1 and Enter save the record.
  Keys(20000, {kF1, kEnter});
  // Esc leaves the result page for the menu, and the power click a second later leaves the menu.
  Keys(30000, {kEsc});
  Power(31000);
  RunBridgeYearlyCalibration();
  EXPECT_TRUE(Drew("MEASURED:"));
  EXPECT_TRUE(Drew("REFERENCE:"));
  EXPECT_FALSE(Drew("STORE")) << "no code entered";
  // The first byte of a directory entry is the kind of record; 55 is the resistance calibration.
  EXPECT_EQ(BridgeDirectory[0][0], 55);
  EXPECT_EQ(StoredBody(0)[bridge_body::kSubCode], kCalibrationSubCode);
  EXPECT_EQ(StoredBody(0)[bridge_body::kCalibrationState], kCalibrationNoCode);
  EXPECT_FLOAT_EQ(StoredValue(0, 1), 10000.0f);
  EXPECT_NEAR(StoredValue(0, 0), 10000.0f, 10.0f);
  // The third value is the deviation from 10000 in percent, without sign: a mean of 10005 gives
  // |100.05 - 100| = 0.05.
  EXPECT_NEAR(StoredValue(0, 2), std::fabs(StoredValue(0, 0) / 100.0f - 100.0f), 1e-3f);
  EXPECT_FLOAT_EQ(BridgeCalibrationSet.resistanceFactor, factor);

  // STORED RESULTS shows it again.
  log.clear();
  // The log was emptied, so the texts checked below can come only from showing the stored record.
  // Enter opens it, and the Escs lead back out.
  Keys(host.NowMs() + 200, {kEnter});
  Keys(host.NowMs() + 1500, {kEsc, kEsc});
  StoredBridgeResults();
  EXPECT_TRUE(Drew("CALIBRATE RESISTANCE"));
  EXPECT_TRUE(Drew("CALIBRATION CODE IS MISSING,"));
}

// With the code, STORE applies; a record from the capacitance carries the
// resistance flag, one from the common DC voltage the DC flag.
TEST_F(YearlyCalibrationTest, StoreIsOfferedWithTheCodeAndRecordsCarryTheFlagTheyNeed) {
  // Each row pairs a procedure with the flag it needs before it offers STORE, and with the kind
  // its record gets.
  const struct {
    std::uint8_t (*procedure)();
    std::uint8_t* flag;
    std::uint8_t kind;
    const char* reference;
  } cases[] = {{CalibrateCapacitance, &ResistanceCalibrated, 56, "100"},
               {CalibrateCommonDcVoltage, &DcVoltageCalibrated, 59, "100"}};
  // Each pass saves one record and entries fill in order, so the slot moves on with the cases.
  int slot = 0;
  for (const auto& c : cases) {
    // Code and flag must both hold for STORE to be offered; they are set in each pass, so a case
    // does not lean on the one before.
    CalibrationState = kCalibrationEnabled;
    *c.flag = 1;
    log.clear();
    const std::uint64_t t = host.NowMs();
    Type(t + 100, c.reference);
    Keys(t + 1000, {kEnter});
    // F1 saves although STORE is on offer: saving and storing are separate steps, and this test
    // wants the record.
    Keys(t + 20000, {kF1, kEnter});
    Keys(t + 30000, {kEsc});
    c.procedure();
    EXPECT_TRUE(Drew("STORE")) << int(c.kind);
    EXPECT_EQ(BridgeDirectory[slot][0], c.kind);
    EXPECT_EQ(StoredBody(slot)[bridge_body::kTemperatureTaken], 1) << int(c.kind);
    ++slot;
  }

  // Without the resistance flag the capacitance page withholds STORE.
  ResistanceCalibrated = 0;
  // Needed for the negative check below, because the earlier passes did draw STORE.
  log.clear();
  const std::uint64_t t = host.NowMs();
  Type(t + 100, "100");
  Keys(t + 1000, {kEnter});
  // Esc alone leaves the page. The code is still enabled from the loop, so the missing flag is
  // what withholds STORE.
  Keys(t + 20000, {kEsc});
  CalibrateCapacitance();
  EXPECT_TRUE(Drew("RESISTANCE HAS NOT BEEN CALIBRATED YET,"));
  EXPECT_FALSE(Drew("STORE"));

  // F6 makes the new factor the bridge's.
  const float before = BridgeCalibrationSet.resistanceFactor;
  const std::uint64_t s = host.NowMs();
  Type(s + 100, "10100");
  Keys(s + 1000, {kEnter});
  // No Esc follows F6, so storing has to end the page by itself.
  Keys(s + 20000, {kF6});
  CalibrateResistance();
  EXPECT_NE(BridgeCalibrationSet.resistanceFactor, before);
  // Compared as a ratio, so the check does not depend on the factor the bridge started with: 10100
  // / 10000 = 1.01, with 0.002 left for the scatter of the readings.
  EXPECT_NEAR(BridgeCalibrationSet.resistanceFactor / before, 1.01f, 0.002f) << "10100 over a mean near 10000";
  EXPECT_EQ(ResistanceCalibrated, 1);
}

// A page whose sub code is not the calibration's must return at once. An unmoved clock shows that
// it did not wait for a key, and an empty log that it drew nothing.
TEST_F(YearlyCalibrationTest, ACalibrationPageOfAnotherSubCodeShowsNothingAndDoesNotWait) {
  for (const std::uint8_t kind : {55, 59, 64, 70, 75}) {
    log.clear();
    // Set anew in each pass, so that every kind starts from the same foreign sub code.
    BridgeSubCode = 100;
    const std::uint64_t before = host.NowMs();
    ShowBridgeResultPage(kind, 1);
    EXPECT_EQ(host.NowMs(), before) << int(kind);
    EXPECT_TRUE(log.entries().empty()) << int(kind);
  }
}

// Only language 1 switches to kilohm; 0 and 2 stay in ohms. Both forms keep six significant
// digits: 1234.5 is shown as 1234.50 or as 1.23450k.
TEST_F(YearlyCalibrationTest, TheMeasuredResistanceShowsKiloohmInTheSecondFontVariant) {
  static constexpr struct {
    float ohms;
    std::uint8_t language;
    const char* text;
  } kCases[] = {
      {1234.5f, 0, "MEASURED: R=1234.50\x82"},
      {1234.5f, 1, "GEMESSEN: R=1.23450k\x82"},
      {10500.0f, 1, "GEMESSEN: R=10.5000k\x82"},
      {10500.0f, 2, "GEMESSEN: R=10500.0\x82"},
  };
  for (const auto& c : kCases) {
    log.clear();
    FirmwareLanguage = c.language;
    // The page takes its value from this global, so the text can be checked without a measurement.
    BridgeValues[0] = c.ohms;
    ShowMeasureResistanceResult(0);
    EXPECT_TRUE(Drew(c.text, 60, 96)) << c.text;
  }
  // The language is global; the checks of other tests expect the English texts.
  FirmwareLanguage = 0;
}

// Whether a text beginning with these bytes was drawn on row y.
bool DrewStartingWith(const headless::TextLog& log, const std::string& start, int y) {
  for (const auto& e : log.entries())
    if (e.y == y && e.bytes.rfind(start, 0) == 0) return true;
  return false;
}

// The procedures' prompts and reading labels, the measure items' prompts and
// the capacitance page; the second glyph set (1) shows the German texts.
TEST_F(YearlyCalibrationTest, TheProcedureAndMeasureScreensSpeakTheLanguageOfTheInstrument) {
  static constexpr struct {
    std::uint8_t language;
    const char* acApproximately;
    const char* acUnitLine;
    const char* commonApproximately;
    const char* reading;
    const char* measuredC;
    const char* connect[3];
  } kCases[] = {
      {0, "OF APPROXIMATELY 100VAC/50Hz TO A&B", "OF THE REFERENCE AC VOLTAGE IN V", "OF APPROXIMATELY 100VDC TO A&E",
       "MEASURED: V=", "MEASURED:    C=",
       {"CONNECT THE RESISTANCE TO A&B", "CONNECT THE CAPACITANCE TO A&B", "CONNECT THE VOLTAGE SOURCE TO A&B"}},
      {1, "VON CA. 100VAC/50Hz AN A&B", "DER REFERENZ-WECHSELSPANNUNG IN V", "VON CA. 100VDC AN A&E", "GEMESSEN: V=",
       "GEMESSEN:    C=",
       {"WIDERSTAND AN A&B ANSCHLIESSEN", "KAPAZITÄT AN A&B ANSCHLIESSEN"_lcd, "SPANNUNGSQUELLE AN A&B ANSCHLIESSEN"}},
      {2, "VON CA. 100VAC/50Hz AN A&B", "DER REFERENZ-WECHSELSPANNUNG IN V", "VON CA. 100VDC AN A&E", "GEMESSEN: V=",
       "GEMESSEN:    C=",
       {"WIDERSTAND AN A&B ANSCHLIESSEN", "KAPAZITÄT AN A&B ANSCHLIESSEN"_lcd, "SPANNUNGSQUELLE AN A&B ANSCHLIESSEN"}},
  };
  for (const auto& c : kCases) {
    log.clear();
    FirmwareLanguage = c.language;
    // Esc is queued before the call and leaves the procedure at its prompt, which is enough for
    // the connection and unit texts.
    Keys(host.NowMs() + 200, {kEsc});
    CalibrateAcVoltage();
    Keys(host.NowMs() + 200, {kEsc});
    CalibrateCommonDcVoltage();
    // This procedure runs on into its readings, since the label looked for on row 180 appears only
    // once a reference has been entered.
    const std::uint64_t t = host.NowMs();
    Type(t + 100, "100");
    Keys(t + 1000, {kEnter});
    Keys(t + 20000, {kEsc});
    CalibrateDcVoltage();
    std::uint8_t (*const items[])() = {MeasureResistanceForCalibration, MeasureCapacitanceForCalibration,
                                       MeasureVoltageForCalibration};
    // The measure items wait for a key as well, so each gets its own Esc before it is called.
    for (auto* item : items) {
      Keys(host.NowMs() + 200, {kEsc});
      item();
    }
    // Values put in by hand, 100 nF and a loss factor of 0.01, so the capacitance page can be
    // drawn without a measurement.
    BridgeValues[0] = 100e-9f;
    BridgeValues[1] = 0.01f;
    ShowMeasureCapacitanceResult(0);
    EXPECT_TRUE(Drew(c.acApproximately)) << c.acApproximately;
    EXPECT_TRUE(Drew(c.acUnitLine)) << c.acUnitLine;
    EXPECT_TRUE(Drew(c.commonApproximately)) << c.commonApproximately;
    EXPECT_TRUE(DrewStartingWith(log, c.reading, 180)) << c.reading;
    for (const char* connect : c.connect) EXPECT_TRUE(Drew(connect)) << connect;
    EXPECT_TRUE(Drew(c.measuredC, 60, 96)) << c.measuredC;
    EXPECT_TRUE(Drew("tan¦1δ"_lcd, 60, 108)) << "the loss factor's delta";
    // A whole-screen check for the German languages: a text left in English fails the test even if
    // the table above does not name it.
    if (c.language != 0)
      for (const auto& e : log.EnglishOnly()) ADD_FAILURE() << "English at (" << e.x << ", " << int(e.y) << "): " << e.bytes;
  }
  FirmwareLanguage = 0;
}

// STORE of a new bridge factor voids the lead corrections of the session,
// the test-lead resistances with them; SAVE alone keeps them.
TEST_F(YearlyCalibrationTest, StoringANewFactorClearsTheTestLeadResistances) {
  // Five procedures store with F6 and must clear the corrections. The last row repeats the AC
  // voltage with F1 and must leave them alone.
  const struct {
    std::uint8_t (*procedure)();
    const char* reference;
    std::uint8_t key;
    bool cleared;
  } kCases[] = {{CalibrateResistance, "10000", kF6, true}, {CalibrateCapacitance, "100", kF6, true},
                {CalibrateAcVoltage, "100", kF6, true},     {CalibrateDcVoltage, "100", kF6, true},
                {CalibrateCommonDcVoltage, "100", kF6, true}, {CalibrateAcVoltage, "100", kF1, false}};
  for (const auto& c : kCases) {
    CalibrationState = kCalibrationEnabled;
    ResistanceCalibrated = DcVoltageCalibrated = 1;
    // Filled again in each pass, because a case that stored has set them to zero. Distinct values
    // show that each lead keeps its own.
    TestLeadResistances[0] = 0.2;
    TestLeadResistances[1] = 0.3;
    TestLeadResistances[2] = 0.4;
    SavedBridgeCorrectionValues[0] = 5.0f;
    const std::uint64_t t = host.NowMs();
    Type(t + 100, c.reference);
    Keys(t + 1000, {kEnter});
    Keys(t + 20000, {c.key});
    // Saving does not end the page the way storing does, so this path needs Enter to save and an
    // Esc to leave.
    if (c.key == kF1) Keys(t + 25000, {kEnter, kEsc}, 300);
    c.procedure();
    const double lead = c.cleared ? 0.0 : 0.3;
    EXPECT_DOUBLE_EQ(TestLeadResistances[0], c.cleared ? 0.0 : 0.2) << c.reference << int(c.key);
    EXPECT_DOUBLE_EQ(TestLeadResistances[1], lead);
    EXPECT_DOUBLE_EQ(TestLeadResistances[2], c.cleared ? 0.0 : 0.4);
    // Exact comparison is fine here: the value is either set to zero or not touched, and no
    // arithmetic is involved.
    EXPECT_EQ(SavedBridgeCorrectionValues[0], c.cleared ? 0.0f : 5.0f);
  }
}

class DmmCalibrationTest : public YearlyCalibrationTest {
 protected:
  void SetUp() override {
    // The parent's set-up chooses the bridge card, so it has to run before the DMM card is
    // selected below.
    YearlyCalibrationTest::SetUp();
    CardConfig = kCardDmm;
    DmmCardFitted = 1;
    // The session and the card record come after the defaults, so what they load is not
    // overwritten. The tests count on range factors of 1.0 at the end of this set-up.
    SetDmmDefaults();
    StartDmmSession();
    LoadDmmCardRecord();
    InitDmmCalibration();
  }
};

TEST_F(DmmCalibrationTest, TheMenusArePinnedScreenByScreen) {
  // DC VOLTAGE: every range and back; down to CAPACITANCE: both ranges and
  // back; then power-off.
  Keys(500, {kKeyDown, kEnter, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kEsc});
  // Back at CALIBRATE DC VOLTAGE, four Downs pass current, loop resistance and insulation and
  // reach CAPACITANCE. The title check needs no clearing, as the whole walk stays in one log.
  Keys(3000, {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kEnter, kKeyDown, kKeyDown, kEsc, kKeyUp});
  Power(6000);
  RunDmmYearlyCalibration();
  // The title is checked by its centre, not its left edge: x plus half the text width must be 160,
  // with one pixel allowed because halving an odd width rounds.
  bool titled = false;
  for (const auto& e : log.Find("DMM YEARLY CALIBRATION"))
    titled |= e.y == 13 && std::abs(e.x + static_cast<int>(TextWidth("DMM YEARLY CALIBRATION")) / 2 - 160) <= 1;
  EXPECT_TRUE(titled) << "the title centred at (160, 13)";
  const struct {
    const char* text;
    int x, y;
  } texts[] = {{"CALIBRATION CODE", 80, 56},
               {"CALIBRATE DC VOLTAGE", 80, 68},
               {"CALIBRATE CURRENT", 80, 80},
               {"CALIBRATE LOOP RESISTANCE", 80, 92},
               {"CALIBRATE INSULATION RESISTANCE", 80, 104},
               {"CALIBRATE CAPACITANCE", 80, 116},
               {"CALIBRATE DC VOLTAGE", 90, 13},
               {"200mV", 148, 56},
               {"2V", 148, 68},
               {"3V", 148, 80},
               {"10V", 148, 92},
               {"100V", 148, 104},
               {"180V", 148, 116},
               {"CALIBRATE CAPACITANCE", 90, 13},
               {"100nF", 148, 56},
               {"500nF", 148, 68}};
  // The texts of the main menu and both submenus are looked up in the same log, so their order is
  // not checked.
  for (const auto& text : texts) EXPECT_TRUE(Drew(text.text, text.x, text.y)) << text.text;
  EXPECT_EQ(PlanesPrint(), 0xe1b80333u) << "DMM yearly calibration";
}

TEST_F(DmmCalibrationTest, TheNewFactorIsReferenceOverMeanTimesThePrevious) {
  float f = 0.0f;
  // The plain rule: 10.0 / 9.95 * 1.0 = 1.005025.
  ASSERT_TRUE(DmmNewFactor(5, 10.0, 9.95, 1.0, f));
  EXPECT_NEAR(f, 1.005025f, 1e-6f);
  ASSERT_TRUE(DmmNewFactor(15, 510e-9, 500e-9, 1.0, f));
  // Number 15 follows a power law in nanofarads: reference minus mean, divided by (mean - 100) to
  // the power 1.77. Here that is 10 / 400^1.77, about 0.000248.
  EXPECT_NEAR(f, 10.0 / std::pow(400.0, 1.77), 1e-9);
  // No factor from a mean that cannot give one.
  EXPECT_FALSE(DmmNewFactor(5, 10.0, 0.0, 1.0, f));
  // At a mean of 100 nF the base of the power is zero, and at 90 nF negative, so neither can give
  // a factor.
  EXPECT_FALSE(DmmNewFactor(15, 510e-9, 100e-9, 1.0, f));
  EXPECT_FALSE(DmmNewFactor(15, 510e-9, 90e-9, 1.0, f));
}

TEST_F(DmmCalibrationTest, The200mVRangeTakesItsReferenceInMillivoltsWithinTenPercent) {
  // Ten percent around 200 allows 180 to 220, so 250.00 is turned down and the second entry is
  // accepted.
  Type(100, "250.00");
  Keys(1200, {kEnter});
  Type(2000, "200.00");
  Keys(3000, {kEnter});
  Keys(20000, {kEsc});
  // The nominal value is passed in volts while the entry is in millivolts; the last two arguments
  // match the typed form, 3 digits before the point and 2 after it.
  RunDmmCalibrationStep(8, 0.2f, DmmRangeFactors[0], 3, 2);
  EXPECT_EQ(log.Find("PLEASE ENTER THE EXACT VALUE").size(), 2u) << "250.00 asked again";
  EXPECT_TRUE(Drew("MEASURED:"));
  EXPECT_FLOAT_EQ(DmmRangeFactors[0], 1.0f) << "Esc keeps the factor";
}

TEST_F(DmmCalibrationTest, TheRangeScreenSpeaksTheLanguageOfTheInstrument) {
  static constexpr struct {
    std::uint8_t language;
    const char* title;
    const char* connect;
    const char* approximately;
    const char* unit;
    const char* reading;
    const char* capacitanceReading;
  } kCases[] = {
      {0, "CALIBRATE 200mV", "PLEASE CONNECT THE REFERENCE VOLTAGE", "OF APPROXIMATELY 200mVDC TO A&B/L2",
       "OF THE REFERENCE DC VOLTAGE IN mV", "MEASURED: V=", "MEASURED: C="},
      {1, "200mV KALIBRIEREN", "BITTE REFERENZSPANNUNG ANSCHLIESSEN", "VON CA. 200mVDC AN A&B/L2",
       "DER REFERENZ-GLEICHSPANNUNG IN mV", "GEMESSEN: V=", "GEMESSEN: C="},
      {2, "200mV KALIBRIEREN", "BITTE REFERENZSPANNUNG ANSCHLIESSEN", "VON CA. 200mVDC AN A&B/L2",
       "DER REFERENZ-GLEICHSPANNUNG IN mV", "GEMESSEN: V=", "GEMESSEN: C="},
  };
  for (const auto& c : kCases) {
    log.clear();
    FirmwareLanguage = c.language;
    std::uint64_t t = host.NowMs();
    Type(t + 100, "200.00");
    Keys(t + 1200, {kEnter});
    Keys(t + 20000, {kEsc});
    RunDmmCalibrationStep(8, 0.2f, DmmRangeFactors[0], 3, 2);
    // The voltage step has moved the clock on, so the capacitance script needs a fresh starting
    // time.
    t = host.NowMs();
    Type(t + 100, "100.00");
    Keys(t + 1200, {kEnter});
    Keys(t + 20000, {kEsc});
    RunDmmCapacitanceCalibrationStep(14, DmmCapacitanceGain, 3, 2);
    EXPECT_TRUE(Drew(c.title)) << c.title;
    EXPECT_TRUE(Drew(c.connect)) << c.connect;
    EXPECT_TRUE(Drew(c.approximately)) << c.approximately;
    EXPECT_TRUE(Drew(c.unit)) << c.unit;
    EXPECT_TRUE(DrewStartingWith(log, c.reading, 180)) << c.reading;
    EXPECT_TRUE(Drew(c.capacitanceReading)) << c.capacitanceReading;
    if (c.language != 0)
      for (const auto& e : log.EnglishOnly()) ADD_FAILURE() << "English at (" << e.x << ", " << int(e.y) << "): " << e.bytes;
  }
  FirmwareLanguage = 0;
}

// The code is enabled, yet the current range also needs the voltages calibrated first. Saving a
// record stays possible without them.
TEST_F(DmmCalibrationTest, WithoutTheVoltagesTheCurrentRangeSavesButDoesNotStore) {
  CalibrationState = kCalibrationEnabled;
  Type(100, "100.00");
  Keys(1200, {kEnter});
  Keys(20000, {kF1, kEnter});
  // F6 has no effect while STORE is withheld, which is why an Esc has to follow it to leave the
  // page.
  Keys(25000, {kF6, kEsc});
  RunDmmCalibrationStep(11, 0.1f, DmmRangeFactors[6], 3, 2);
  EXPECT_TRUE(Drew("VOLTAGES NOT CALIBRATED"));
  EXPECT_FALSE(Drew("STORE"));
  EXPECT_FLOAT_EQ(DmmRangeFactors[6], 1.0f);
  EXPECT_EQ(BridgeDirectory[0][0], 70);
  EXPECT_EQ(StoredBody(0)[bridge_body::kSubCode], kCalibrationSubCode);
}

TEST_F(DmmCalibrationTest, OnlyStateTwentyStoresAndStoringSetsTheRangeFlag) {
  const std::uint8_t states[] = {kCalibrationNoCode, kCalibrationDisabled, kCalibrationEnabled};
  int slot = 0;
  // The enabled state comes last, so the earlier passes still find the factor at 1.0.
  for (const std::uint8_t state : states) {
    CalibrationState = state;
    log.clear();
    const std::uint64_t t = host.NowMs();
    Type(t + 100, "10.000");
    Keys(t + 1200, {kEnter});
    Keys(t + 20000, {kF1, kEnter});
    // With the code F6 stores and ends the page; in the other two states Esc is the way out.
    Keys(t + 25000, {state == kCalibrationEnabled ? kF6 : kEsc});
    RunDmmCalibrationStep(5, 10.0f, DmmRangeFactors[3], 2, 3);
    EXPECT_EQ(Drew("STORE"), state == kCalibrationEnabled) << int(state);
    EXPECT_EQ(BridgeDirectory[slot][0], 64);
    EXPECT_EQ(StoredBody(slot)[bridge_body::kCalibrationState], state);
    const float mean = StoredValue(slot, 0);
    EXPECT_FLOAT_EQ(StoredValue(slot, 1), 10.0f);
    if (state == kCalibrationEnabled) {
      // The previous factor was 1.0, so the new one is just reference over mean.
      EXPECT_NEAR(DmmRangeFactors[3], 10.0f / mean, 1e-5f);
      EXPECT_EQ(DmmCalibratedFlags[3], 1);
    } else {
      EXPECT_FLOAT_EQ(DmmRangeFactors[3], 1.0f);
    }
    ++slot;
  }
}

TEST_F(DmmCalibrationTest, ARangeWhoseFactorChangesByLessThanATenthPercentCountsAsCalibrated) {
  // The readings are seeded from the clock: pinned before each Enter, both
  // runs read the same ten values.
  constexpr std::uint32_t kPinned = 5000;
  float mean = 0.0f;
  std::uint64_t t = host.NowMs();
  Type(t + 100, "10.000");
  // The last digit falls at 1000 and Enter at 1200; pinning the clock register between them fixes
  // the seed just before the readings start.
  host.At(t + 1150, [] { RtcCounter = kPinned; });
  Keys(t + 1200, {kEnter});
  // Picks up the mean while the result page waits, after the readings and before the Esc at 20000.
  host.At(t + 15000, [&] { mean = BridgeValues[0]; });
  Keys(t + 20000, {kEsc});
  RunDmmCalibrationStep(5, 10.0f, DmmRangeFactors[3], 2, 3);
  // Stops the test if the mean was not picked up; the next line divides by it.
  ASSERT_GT(mean, 9.0f);
  // The expected flag is worked out from the mean: 9.995 deviates by 0.05 percent and sets the
  // flag, 9.98 by 0.2 percent and does not.
  EXPECT_EQ(DmmCalibratedFlags[3], std::fabs(10.0f / mean - 1.0f) * 100.0f < 0.1f ? 1 : 0);

  // The mean itself as reference: the factor would stay, so no STORE is needed.
  DmmCalibratedFlags[3] = 0;
  char typed[16];
  // Rounding to the three decimals of the field moves the reference by at most 0.0005, about 0.005
  // percent at 10 V, well inside the 0.1 percent limit.
  std::snprintf(typed, sizeof typed, "%.3f", static_cast<double>(mean));
  t = host.NowMs();
  Type(t + 100, typed);
  host.At(t + 1150, [] { RtcCounter = kPinned; });
  Keys(t + 1200, {kEnter});
  Keys(t + 20000, {kEsc});
  RunDmmCalibrationStep(5, 10.0f, DmmRangeFactors[3], 2, 3);
  EXPECT_EQ(DmmCalibratedFlags[3], 1);
  EXPECT_FLOAT_EQ(DmmRangeFactors[3], 1.0f) << "the factor is not stored";
}

// A card whose record has no valid sum: the loader finds no identity.
void ReadUncalibratedCard() {
  DmmCardData.recordStatus = 0xFF;
  DmmCardData.identityText[0] = 0;
}

TEST_F(DmmCalibrationTest, ANewCardAsksForItsTypeAndWritesTypeAndIdentityBeforeTheMenu) {
  SetDmmCardReader(ReadUncalibratedCard);
  common::CopyText(DeviceIdentity.bridgeCardNumber, "6483/A");
  // The digits are added to the fixed start of the type, so 12 becomes 6483/C12.
  Keys(500, {'1', '2'});
  Keys(2000, {kEnter});
  Power(3000);  // leaves the menu
  RunDmmYearlyCalibration();
  // The reader is a global hook and is taken out as soon as the run is over.
  SetDmmCardReader(nullptr);
  EXPECT_TRUE(Drew("THIS DMM HAS NOT BEEN CALIBRATED YET!"));
  EXPECT_TRUE(Drew("6483/"));
  EXPECT_STREQ(DmmCardData.cardTypeText, "6483/C12");
  // Comparing the record bytes as C strings also checks that the terminating zero was written.
  EXPECT_STREQ(reinterpret_cast<const char*>(DmmCardRecord + dmm_card::kIdentity), "DMM1.0");
  EXPECT_STREQ(reinterpret_cast<const char*>(DmmCardRecord + dmm_card::kCardType), "6483/C12");
  EXPECT_STREQ(DeviceIdentity.bridgeCardNumber, "6483/C12");
  EXPECT_TRUE(Drew("DMM YEARLY CALIBRATION", 72, 13)) << "the menu opens";
  EXPECT_EQ(CalibrationState, kCalibrationNoCode);
}

TEST_F(DmmCalibrationTest, EscAtTheCardTypeLeavesTheCardAsItWas) {
  SetDmmCardReader(ReadUncalibratedCard);
  common::CopyText(DeviceIdentity.bridgeCardNumber, "6483/A");
  // A marker: opening the menu would change it to kCalibrationNoCode, so finding it unchanged
  // shows that the menu did not open.
  CalibrationState = kCalibrationDisabled;
  // No power click is queued, so Esc at the card type has to leave the whole routine.
  Keys(500, {'7', kEsc});
  RunDmmYearlyCalibration();
  SetDmmCardReader(nullptr);
  EXPECT_TRUE(Drew("ENTER THE DMMCARD TYPE"));
  // The first byte of the type still reads 0xFF, so the typed 7 did not reach the record.
  EXPECT_EQ(DmmCardRecord[dmm_card::kCardType], 0xFF);
  EXPECT_STREQ(DeviceIdentity.bridgeCardNumber, "6483/A");
  EXPECT_EQ(CalibrationState, kCalibrationDisabled) << "the menu did not open";
}

}  // namespace
}  // namespace firmware::testing
