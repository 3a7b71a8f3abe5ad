// The receiver test of the TEST MODE MENU: the level of a tone at one
// frequency, with the receiver's gain stages chosen automatically or by hand.
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/single_test_editors.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"

namespace firmware {

// Outlives a visit to the test, so the mode is the same on the next one. The stage settings do
// not: ReceivingTest writes the gain word afresh on entry.
bool ReceivingManualGain = false;

void InitReceivingTest() { ReceivingManualGain = false; }

namespace {

// Base of the gain word in manual mode, with the stage bits ORed into it; in automatic mode the
// gain field is 0.
constexpr std::int32_t kManualGain = 0xFF00;
// Stage bits of the manual gain word.
constexpr std::int32_t kStage1 = 0x01, kStage2Low = 0x02, kStage2High = 0x04;
constexpr std::int32_t kStage3 = 0x08, kStage4Low = 0x10, kStage4High = 0x20;
constexpr std::int32_t kTenKilohertz = 100;  // in 100 Hz
constexpr int kImpedance600 = 4;

constexpr TemplatePosition Right(std::int32_t x, std::uint8_t y) { return {2000 + x, y}; }
constexpr TemplateText Text(TemplatePosition p, TextId id) { return {{p, p, p}, id}; }
constexpr TemplateText kTemplate[] = {
    Text({129, 10}, kTextReceiving),
    Text(Right(164, 127), kTextInputL1Label),
    Text(Right(164, 141), kTextZLabel),
    Text({204, 141}, kTextOhm),
    Text(Right(164, 155), kTextFrequencyLabel),
    Text({204, 155}, kTextKhz),
    {{}, 0},
};

// SingleFrequency in units of 100 Hz, also while it is held in Hz.
std::int32_t FrequencyUnits() { return VoiceBandMode == 1 ? SingleFrequency / 100 : SingleFrequency; }

void DrawSettings() {
  FillBox(166, 127, 60, CurrentFont.height, 0);
  SetTextPosition(198, 127);
  // The text ids of the lines, and below those of the impedances, must follow each other in index
  // order, because the index is added to the first id.
  DrawTextIdRight(kTextLineL1 + static_cast<TextId>(SingleLine));
  SetTextPosition(198, 141);
  DrawTextIdRight(kTextImpedance100 + static_cast<TextId>(ImpedanceIndex));
  SetTextPosition(165, 155);
  // Both cases print kilohertz: 1020 held in Hz shows 1.02, and 1500 held in units of 100 Hz shows
  // 150.
  LcdPrintf("%5g", VoiceBandMode == 1 ? SingleFrequency * 0.001 : SingleFrequency * 0.1);
}

void DrawGainLine() {
  const std::int32_t gain = DspCommandBlock.gain;
  ClearLine(186);
  ClearLine(198);
  ClearLine(210);
  auto stage = [](const char* text) {
    LcdPrintf("%s", text);
    PutChar(3);
    LcdPrintf("dB ");
  };
  // The high bit wins over the low one. A gain of 0xFF05 therefore shows -12, 21, 0 and 9.
  auto highStage = [](std::int32_t bits, std::int32_t low, std::int32_t high) {
    return (bits & high) != 0 ? "21" : (bits & low) != 0 ? "15" : " 9";
  };
  SetTextPosition(60, 210);
  stage((gain & kStage1) != 0 ? "-12" : "  0");
  stage(highStage(gain, kStage2Low, kStage2High));
  stage((gain & kStage3) != 0 ? "-12" : "  0");
  stage(highStage(gain, kStage4Low, kStage4High));
}

void DrawScreen() {
  DrawScreenTemplate(kTemplate);
  // The two modes use different slots; without this the label in slot 2 would remain after a
  // switch to automatic.
  for (int slot = 1; slot <= 6; ++slot) ClearSoftKeyLabel(slot);
  if (ReceivingManualGain) {
    DrawSoftKeyLabel(1, kTextAuto);
    DrawSoftKeyLabel(2, kTextStage1Key);
    DrawSoftKeyLabel(3, kTextStage2Key);
    DrawSoftKeyLabel(4, kTextStage3Key);
    DrawSoftKeyLabel(5, kTextStage4Key);
    DrawGainLine();
  } else {
    DrawSoftKeyLabel(1, kTextFixGainKey);
    DrawSoftKeyLabel(3, kTextLineKey);
    DrawSoftKeyLabel(4, kTextImpedKey);
    DrawSoftKeyLabel(5, kTextFreqKey);
  }
  DrawSettings();
}

// Sends two commands through the same block: the line setup first, then the level reading for one
// of three ranges. Up to and including 10 kHz (100 units) is low, up to and including 100 kHz
// (1000 units) is mid, and anything above is high. rxfreq gets SingleFrequency in whichever unit
// it is held.
void SendLevelCommand() {
  const std::int32_t units = FrequencyUnits();
  DspCommandBlock.circuit = SingleLine == 1 ? 1 : 0;
  DspCommandBlock.impedance = ImpedanceIndex;
  DspCommandBlock.command = kDspLineSetup;
  DspSendCommand(false);
  DspCommandBlock.rxfreq = SingleFrequency;
  DspCommandBlock.command = units > 1000 ? kDspReceiveLevelHigh : units > 100 ? kDspReceiveLevelMid : kDspReceiveLevelLow;
  DspSendCommand(false);
}

void ShowLevel() {
  // The font is put back at the end because the other drawing here uses the current one. The level
  // comes in hundredths of a dBm: -1234 shows as -12.34.
  const std::uint8_t font = CurrentFontNumber;
  SelectLcdFont(kFontLarge);
  SetTextPosition(108, 95);
  LcdPrintf("%7.2f", DspResultBlock.rxlevel[0] * 0.01);
  PutChar(3);
  LcdPrintf("dBm");
  SelectLcdFont(font);
}

// The next manual gain word of a stage key: the whole word is written, so
// the other stages go back to their rest values.
std::int32_t NextGain(std::uint8_t key, std::int32_t gain) {
  // Pressing F3 repeatedly from 0xFF00 gives 0xFF03, 0xFF05, 0xFF01 and then 0xFF03 again; F5 does
  // the same with 0xFF11 and 0xFF21. Both also set the stage 1 bit, while F2 and F4 switch a
  // single bit on and off.
  switch (key) {
    case kKeyF2: return (gain & kStage1) != 0 ? kManualGain : kManualGain | kStage1;
    case kKeyF3:
      if ((gain & kStage2High) != 0) return kManualGain | kStage1;
      if ((gain & kStage2Low) != 0) return kManualGain | kStage1 | kStage2High;
      return kManualGain | kStage1 | kStage2Low;
    case kKeyF4: return (gain & kStage3) != 0 ? kManualGain : kManualGain | kStage3;
    case kKeyF5:
      if ((gain & kStage4High) != 0) return kManualGain | kStage1;
      if ((gain & kStage4Low) != 0) return kManualGain | kStage1 | kStage4High;
      return kManualGain | kStage1 | kStage4Low;
    default: return gain;
  }
}

// The frequency editor takes the keys until Enter or Esc; below 10 kHz
// only 600 ohm is offered, above it 600 ohm gives way to 135 ohm.
void EditReceiveFrequency() {
  CurrentKey = 0;
  SingleFrequency = EditFrequency(172, 155, SingleFrequency);
  // Goes on for as long as EditFrequency leaves CurrentKey at 0.
  while (CurrentKey == 0) {
    CurrentKey = GetKey();
    // Leaves the power key in CurrentKey, where ReceivingTest looks for it to end the test.
    if (CurrentKey == kKeyPower) return;
    SingleFrequency = EditFrequency(172, 155, SingleFrequency);
  }
  CurrentKey = 0;
  // Exactly 10 kHz counts as above the limit. The impedance choice in ReceivingTest covers 0 to 3,
  // so 600 ohm is set only here.
  if (FrequencyUnits() < kTenKilohertz)
    ImpedanceIndex = kImpedance600;
  else if (ImpedanceIndex == kImpedance600)
    ImpedanceIndex = 2;
}

// Reads the level again and again until a key is pressed.
void MeasureUntilKey() {
  // KeyPending leaves the key in place, and ReceivingTest fetches it afterwards. After each result
  // the command is sent again to ask for the next one.
  while (!KeyPending()) {
    if (!DspPollResult()) continue;
    ShowLevel();
    SendLevelCommand();
  }
}

}  // namespace

// Each pass sends the current settings, measures if switched on, and then handles one key, so a
// changed setting takes effect at the top of the next pass. Esc and power leave the loop for the
// common shutdown, with the key still in CurrentKey for the caller.
void ReceivingTest() {
  DspCommandBlock.average = 1;
  DspCommandBlock.termination = 1;
  SetPowerRelays(2);
  SetLineRelays(1);
  DspCommandBlock.gain = ReceivingManualGain ? kManualGain : 0;
  bool measuring = false;
  DrawScreen();
  for (;;) {
    SendLevelCommand();
    if (measuring) MeasureUntilKey();
    CurrentKey = GetKey();
    const std::uint8_t key = CurrentKey;
    if (key == kKeyEsc || key == kKeyPower) break;
    if (key == kKeyStartStop) {
      measuring = !measuring;
      if (measuring) {
        DspCommandBlock.command = kDspReceiveLevelHigh;
        DspSendCommand(false);
      } else {
        DspStop();
      }
      continue;
    }
    if (key == kKeyF1) {
      ReceivingManualGain = !ReceivingManualGain;
      // Switching modes discards the stage choices: manual always starts from the rest word.
      DspCommandBlock.gain = ReceivingManualGain ? kManualGain : 0;
      DrawScreen();
      continue;
    }
    // In manual mode F2 to F5 step the gain stages, so line, impedance and frequency can be
    // changed only in automatic mode.
    if (ReceivingManualGain) {
      if (key >= kKeyF2 && key <= kKeyF5) {
        DspCommandBlock.gain = NextGain(key, DspCommandBlock.gain);
        DrawGainLine();
      }
      continue;
    }
    if (key == kKeyF3) {
      SingleLine = SingleLine == 0 ? 1 : 0;
      DrawLineLabel(185, 127, false);
    } else if (key == kKeyF4) {
      SelectImpedance(178, 141, 0, 3, false);
      DrawSettings();
    } else if (key == kKeyF5) {
      EditReceiveFrequency();
      if (CurrentKey == kKeyPower) break;
      DrawSettings();
    }
  }
  // Both ways out of the loop pass here, so the gain returns to automatic, the DSP stops and the
  // relays go back to 0.
  DspCommandBlock.gain = 0;
  DspStop();
  SetPowerRelays(0);
  SetLineRelays(0);
}

}  // namespace firmware
