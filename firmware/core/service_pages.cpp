/*
 * Runs the full-screen service pages: key and LED test, display pattern, character table, relay
 * test and software information. The four test pages draw themselves and then hold the caller in
 * their own GetKey loop, leaving the last key in CurrentKey; the information page draws once and
 * returns. They work on shared state such as the port images, the font, the language and the
 * layers, so pages that wipe the whole of layer 1 redraw the status line frame before they return.
 */
#include <cstdio>

#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/reflectometer.h"
#include "firmware/core/card_config.h"
#include "firmware/core/clock.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/dmm_card_record.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/hardware.h"
#include "firmware/core/lcd_literal.h"
#include "firmware/core/power_on.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/xdsl_calibration.h"

namespace firmware {
namespace {

// Drops other keys while waiting, so the page on display stays until Esc or the power key.
std::uint8_t WaitForEsc() {
  for (;;) {
    CurrentKey = GetKey();
    if (CurrentKey == kKeyEsc || CurrentKey == kKeyPower) return CurrentKey;
  }
}

// The key test's name of a key.
void KeyTestName(std::uint8_t key, char* out, int size) {
  const auto n = static_cast<std::size_t>(size);
  switch (key) {
    case kKeyStartStop: std::snprintf(out, n, "START"); return;
    case kKeyHelp: std::snprintf(out, n, "HELP "); return;
    case kKeyMinus: std::snprintf(out, n, "MINUS"); return;
    case kKeyUp: std::snprintf(out, n, "UP"); return;
    case kKeyDown: std::snprintf(out, n, "DOWN"); return;
    case kKeyLeft: std::snprintf(out, n, "LEFT"); return;
    case kKeyRight: std::snprintf(out, n, "RIGHT"); return;
    case kKeyEnter: std::snprintf(out, n, "ENTER"); return;
    case kKeyEsc: std::snprintf(out, n, "ESC"); return;
    case kKeyUpLong: std::snprintf(out, n, "XUP"); return;
    case kKeyDownLong: std::snprintf(out, n, "XDOWN"); return;
    case kKeyLeftLong: std::snprintf(out, n, "XLEFT"); return;
    case kKeyRightLong: std::snprintf(out, n, "XRIGHT"); return;
    default: break;
  }
  // Digits show as themselves and function keys count from kKeyF1. Other codes appear in hex
  // padded to two places, so 0x9C reads "?9C?" and 0x0A reads "? A?".
  if (key >= '0' && key <= '9')
    std::snprintf(out, n, "%c", key);
  else if (key >= kKeyF1 && key <= kKeyF6)
    std::snprintf(out, n, "F%d", key - kKeyF1 + 1);
  else
    std::snprintf(out, n, "?%2X?", key);
}

}  // namespace

void KeyboardLedTest() {
  constexpr std::uint8_t kMeasLedBit = 0x04, kRemoteLedBit = 0x08;
  ClearLayer(kPlane0);
  CentredAt(kTextKeyboardLed, 140, 12);
  PrintAt("Exit: 3 x ESC or F1", 20, 90);
  PrintAt("Key:", 40, 50);
  PrintAt("F1:  MEAS LED", 10, 162);
  PrintAt("F2:  REMOTE LED", 10, 174);
  int endKeys = 0;
  while (endKeys < 3) {
    CurrentKey = GetKey();
    const std::uint8_t key = CurrentKey;
    char name[16];
    KeyTestName(key, name, sizeof name);
    // Names differ in length: without the clearing, "UP" would leave the end of "RIGHT" standing.
    FillBox(80, 50, 50, CurrentFont.height, 0);
    PrintAt(name, 80, 50);
    if (key == kKeyF1 || key == kKeyF2) {
      // Flips one bit in the shared image and writes the whole image, so the other outputs on the
      // port keep their state. The flip outlasts the page.
      LedPortImage ^= key == kKeyF1 ? kMeasLedBit : kRemoteLedBit;
      WritePort(kLedPort, LedPortImage);
    }
    // Only an unbroken run of three counts, and Esc and F1 may be mixed in it; another key starts
    // the count again. F1 does both jobs, so leaving with three presses of it also flips the MEAS
    // LED three times.
    endKeys = key == kKeyEsc || key == kKeyF1 ? endKeys + 1 : 0;
  }
}

void DisplayTest() {
  constexpr int kBands = 8, kBandRows = 30, kSquare = 40;
  ClearLayer(kPlane0);
  ClearLayer1Full();
  ClearLayer(kPlane2);
  DrawPlane = kPlane0;
  // Builds a checkerboard of fields 40 wide and 30 high, covering 8 * 30 = 240 rows. Odd bands
  // shift by one field: in band 1 the last field starts at 2 * 40 * 3 + 40 = 280 and ends at 320.
  for (int band = 0; band < kBands; ++band)
    for (int y = band * kBandRows; y < (band + 1) * kBandRows; ++y)
      for (int k = 0; k < 4; ++k) DrawHLine(2 * kSquare * k + (band % 2) * kSquare, y, kSquare, 1);
  WaitForEsc();
  // ClearLayer1Full took the status line away with the rest, so its frame is drawn again.
  DrawStatusLineFrame(kPlane1);
}

void CodepageTest() {
  static constexpr const char* kFontNames[4] = {"SMALL", "NORMAL", "LARGE", "THIN"};
  // Next font by current font number, in the order of kFontNames with wrap-around; kDown holds the
  // reverse steps, so Up followed by Down returns to the same font.
  static constexpr std::uint8_t kUp[4] = {1, 2, 3, 0};
  static constexpr std::uint8_t kDown[4] = {3, 0, 1, 2};
  // The page starts in language 0 and F1 switches between 0 and 1, so the user's language is kept
  // here for the way out.
  const std::uint8_t language = FirmwareLanguage;
  FirmwareLanguage = 0;
  std::uint8_t font = kFontSmall;
  for (;;) {
    ClearLayer(kPlane0);
    ClearLayer1Full();
    // Selected anew in each round, so a font or language changed by the last key takes effect on
    // the whole table.
    SelectLcdFont(font);
    if (font != kFontLarge) {
      CentredAt(kTextLangKey, 27, kSoftKeyRow);
      TextAt(kTextEntryRowLower, 70, 215);
      TextAt(kTextEntryRowUpper, 70, 230);
    }
    PrintAt(kFontNames[font], 0, 0);
    for (int c = 0; c < 16; ++c) {
      SetTextPosition(58 + 16 * c, 1);
      LcdPrintf("%X", c);
    }
    // The row gives the high hex digit and the column the low one: row 4, column 1 shows character
    // 0x41. Rows follow the font height plus 2.
    for (int r = 0; r < 16; ++r) {
      SetTextPosition(31, 17 + (CurrentFont.height + 2) * r);
      LcdPrintf("%02X  ", 16 * r);
      for (int c = 0; c < 16; ++c) {
        // Each character gets its own x, so the columns stay under their headings whatever the
        // glyph widths; column 15 stands at 58 + 240 = 298.
        TextX = 58 + 16 * c;
        PutChar(static_cast<std::uint8_t>(16 * r + c));
      }
    }
    CurrentKey = GetKey();
    const std::uint8_t key = CurrentKey;
    if (key == kKeyEsc || key == kKeyPower) break;
    if (key == kKeyUp) font = kUp[font];
    if (key == kKeyDown) font = kDown[font];
    if (key == kKeyF1) FirmwareLanguage = FirmwareLanguage == 0 ? 1 : 0;
  }
  DrawStatusLineFrame(kPlane1);
  // The language goes back before the font is selected, because the glyph set follows the
  // language.
  FirmwareLanguage = language;
  SelectLcdFont(kFontNormal);
}

namespace {

// The relay test's own switches; the four power switches live in the port
// image itself.
struct RelayTestState {
  bool speaker = false;
  bool microphone = false;
  bool buzzer = false;
  // One flag for a two-way choice: F4 sets it, F5 clears it, and the last two state columns show
  // it and its opposite.
  bool tdrSide = false;
};

// Port bits of switches [1]-[4]; [2] switches on with its bit clear.
constexpr std::uint8_t kSwitchBits[4] = {0x01, 0x08, 0x02, 0x04};
// The bit of switch [2], the second entry of kSwitchBits.
constexpr std::uint8_t kInvertedSwitch = 0x08;
constexpr std::uint8_t kSwitchRows[4] = {100, 112, 124, 136};

// n runs from 0 to 3 for switches [1] to [4]. The state is read from the port image, so the
// display cannot drift from what the keys change there.
bool SwitchOn(int n) {
  const bool set = (PowerRelayImage & kSwitchBits[n]) != 0;
  return kSwitchBits[n] == kInvertedSwitch ? !set : set;
}

// Clears the bits of [1], [3] and [4] and sets the inverted one, keeping the upper four bits: 0xA7
// becomes 0xA8. Only the image changes; the port takes it with the next WritePort.
void SwitchesOff() { PowerRelayImage = static_cast<std::uint8_t>((PowerRelayImage & 0xF8) | kInvertedSwitch); }

void DrawState(std::int32_t x, std::uint8_t y, bool on, bool centred) {
  SetTextPosition(x, y);
  if (centred)
    DrawTextIdCentered(on ? kTextOn : kTextOff);
  else
    DrawTextId(on ? kTextOn : kTextOff);
}

void DrawRelayStates(const RelayTestState& s) {
  for (int n = 0; n < 4; ++n) {
    // On and off texts can differ in width, so the old one is cleared before the new one is drawn.
    FillBox(110, kSwitchRows[n], 30, CurrentFont.height, 0);
    DrawState(110, kSwitchRows[n], SwitchOn(n), false);
  }
  constexpr std::uint8_t kStateRow = 212;
  ClearLine(kStateRow);
  DrawState(27, kStateRow, s.speaker, true);
  DrawState(80, kStateRow, s.microphone, true);
  DrawState(133, kStateRow, s.buzzer, true);
  DrawState(186, kStateRow, s.tdrSide, true);
  DrawState(239, kStateRow, !s.tdrSide, true);
}

}  // namespace

// Each key changes its switch or flag first, and the next round of the loop redraws all states.
// Both Esc and the power key leave.
void PowerSpeakerRelayTest() {
  RelayTestState s;
  ClearLayer(kPlane0);
  CentredAt(kTextPowerSpeakerRelay, 140, 12);
  DrawSoftKeyLabel(1, kTextSpeakKey);
  DrawSoftKeyLabel(2, kTextMicKey);
  DrawSoftKeyLabel(3, kTextBuzzerKey);
  DrawSoftKeyLabel(4, kTextTdr);
  DrawSoftKeyLabel(5, kTextBridge);
  DrawSoftKeyLabel(6, kTextShort);
  SetTextPosition(50, 80);
  DrawStringCentered("POWER");
  static constexpr const char* kLabels[4] = {"[1] ADO:", "[2] 10VEN:", "[3] VEVO:", "[4] BR:"};
  for (int n = 0; n < 4; ++n) PrintAt(kLabels[n], 40, kSwitchRows[n]);
  SwitchesOff();
  for (;;) {
    DrawRelayStates(s);
    CurrentKey = GetKey();
    const std::uint8_t key = CurrentKey;
    if (key == kKeyEsc || key == kKeyPower) break;
    switch (key) {
      case kKeyF1:
        s.speaker = !s.speaker;
        if (s.speaker) SpeakerOn(); else SpeakerOff();
        break;
      case kKeyF2:
        s.microphone = !s.microphone;
        if (s.microphone) MicrophoneOn(); else MicrophoneOff();
        break;
      case kKeyF3:
        s.buzzer = !s.buzzer;
        BuzzerByte = s.buzzer ? 250 : 6;
        break;
      case kKeyF4:
        s.tdrSide = true;
        SetLineRelays(1);
        break;
      case kKeyF5:
        s.tdrSide = false;
        SetLineRelays(0);
        break;
      case kKeyF6:
        WritePort(kLedPort, LedPortImage);
        break;
      default:
        if (key >= '1' && key <= '4') {
          // A flip serves the inverted switch as well: key '2' clears bit 0x08 to switch on and
          // sets it to switch off.
          PowerRelayImage ^= kSwitchBits[key - '1'];
          WritePort(kPowerRelayPort, PowerRelayImage);
        }
        break;
    }
  }
  // Leaving puts the four switches off at the port as well as in the image and returns the line
  // relays to 0, the setting of the bridge key.
  SwitchesOff();
  WritePort(kPowerRelayPort, PowerRelayImage);
  SetLineRelays(0);
}

void SoftwareInfoPage() {
  ClearLayer(kPlane0);
  ClearLayer1Full();
  SelectLcdFont(kFontSmall);
  PrintAt(DeviceIdentity.deviceType, 80, 0);
  PrintAt("SOFTWARE INFO", 140, 0);
  char version[kIdentityTextSize];
  FormatSoftwareVersion(version);
  PrintAt("CPU:", 10, 9);
  PrintAt(version, 90, 9);
  SetTextPosition(150, 9);
  LcdPrintf("%s  %s", "Jan  9 2014", "10:18:52");
  SetHardwareVersion();
  PrintAt("PIC:", 10, 36);
  SetTextPosition(90, 36);
  LcdPrintf("%c", HardwareVariant);
  TextX = 150;
  const std::uint8_t* v = HardwareVersionBytes;
  LcdPrintf("%02d%02d%02d%02d%02d", v[0], v[1], v[2], v[3], HardwareVersionWord);

  GetDeviceName();
  const bool dmm = CardConfig == kCardDmm;
  // A row's label is the literal if there is one, otherwise the text id. A null value marks the
  // language row, whose value is a text and not a string.
  struct Line {
    TextId label;
    const char* literal;
    const char* value;
  };
  // The bridge card row has a literal label because its wording depends on the card fitted.
  const Line lines[8] = {
      {kTextDeviceNameLabel, nullptr, DeviceIdentity.deviceName},
      {kTextSubversionLabel, nullptr, DeviceIdentity.subversion},
      {kTextSerialNumberLabel, nullptr, DeviceIdentity.serialNumber},
      {kTextCpuCardLabel, nullptr, DeviceIdentity.cpuCardNumber},
      {kTextTdrCardLabel, nullptr, DeviceIdentity.tdrCardNumber},
      {0, dmm ? "DMM card num:" : "Bridge card num:", DeviceIdentity.bridgeCardNumber},
      {kTextHardwareVersion, nullptr, DeviceName},
      {kTextLanguageLabel, nullptr, nullptr},
  };
  // Row i stands at 45 + 9 * i, so the CPU card row, i = 3, is at 72; the TDR board state goes to
  // the right on that same row.
  constexpr std::uint8_t kFirstRow = 45, kRowStep = 9, kCpuCardRow = 72;
  for (int i = 0; i < 8; ++i) {
    const auto y = static_cast<std::uint8_t>(kFirstRow + kRowStep * i);
    if (lines[i].literal != nullptr)
      PrintAt(lines[i].literal, 10, y);
    else
      TextAt(lines[i].label, 10, y);
    // The language names must have consecutive text ids from kTextEnglish on, as the language
    // number is added to it.
    if (lines[i].value != nullptr)
      PrintAt(lines[i].value, 150, y);
    else
      TextAt(kTextEnglish + DeviceIdentity.language, 150, y);
  }
  PrintAt(TdrBoardPresent ? "TDR HW OK" : "TDR HW BAD", 255, kCpuCardRow);
  ShowTdrInfo();
  PrintAt("Level cal:", 10, 117);
  DrawXdslAdjustmentDate(150, 117);
  LcdPrintf(" %s", GetXdslCalibrationStatusText());
  // A DMM card shows its own calibration date; with other cards the build date stands in this row.
  if (dmm) {
    PrintAt("DMM cal:", 10, 126);
    DrawDate(DmmCardCalibrationDate, 80, 126);
  } else {
    PrintAt("Bridge cal:", 10, 126);
    SetTextPosition(80, 126);
    DrawBuildDate();
  }
  SelectLcdFont(kFontNormal);
  DrawStatusLineFrame(kPlane1);
  // The page does not wait for a key, and clearing this keeps the caller from acting on the one
  // that opened it.
  CurrentKey = 0;
}

}  // namespace firmware
