/*
 * Runs a page that sends a line and tone setup to the DSP and switches the speaker and microphone
 * from the soft keys. The loop reads a key, changes the matching setting, passes it on to the DSP
 * or the hardware and updates the display. The settings are globals and survive leaving the page,
 * while the hardware is switched off on both entry and exit.
 */
#include "firmware/core/acoustic_pair_detection.h"

#include "firmware/core/draw_helpers.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"

namespace firmware {

std::uint8_t AcousticLine = 0;
std::uint8_t AcousticVolume = 0;
bool AcousticSpeakerOn = false;
bool AcousticMicrophoneOn = false;

void InitAcousticPairDetection() {
  AcousticLine = 0;
  AcousticVolume = 0;
  AcousticSpeakerOn = false;
  AcousticMicrophoneOn = false;
}

namespace {

constexpr std::int32_t kValueX = 163;
constexpr std::uint8_t kLineRow = 100;
constexpr std::uint8_t kVolumeRow = 114;
constexpr std::uint8_t kStatusRow = 212;
constexpr std::uint8_t kHighestVolume = 8;

void DrawLineName() {
  FillBox(kValueX, kLineRow, 40, CurrentFont.height, 0);
  SetTextPosition(kValueX, kLineRow);
  DrawTextId(AcousticLine ? kTextTdrL2 : kTextTdrL1);
}

void DrawVolume() {
  FillBox(kValueX, kVolumeRow, 20, CurrentFont.height, 0);
  SetTextPosition(kValueX, kVolumeRow);
  LcdPrintf("%d", AcousticVolume + 1);
}

void DrawStates() {
  ClearLine(kStatusRow);
  SetTextPosition(20, kStatusRow);
  DrawTextId(AcousticSpeakerOn ? kTextStateOn : kTextStateOff);
  TextX = 70;
  DrawTextId(AcousticMicrophoneOn ? kTextStateOn : kTextStateOff);
}

void SendLineSetup() {
  // Circuit 8 is L1 and 9 is L2, matching the name DrawLineName shows.
  DspCommandBlock.circuit = AcousticLine ? 9 : 8;
  DspCommandBlock.impedance = 4;
  DspCommandBlock.command = kDspLineSetup;
  DspSendCommand(false);
}

void SendToneIndication() {
  // The volume goes into the low byte and bit 0x100 is always set: volume 3, shown as 4, is sent
  // as 0x103.
  DspCommandBlock.gain = AcousticVolume | 0x100;
  DspCommandBlock.command = kDspToneIndication;
  DspSendCommand(false);
}

void SwitchSpeaker(bool on) {
  AcousticSpeakerOn = on;
  if (on)
    SpeakerOn();
  else
    SpeakerOff();
}

void SwitchMicrophone(bool on) {
  AcousticMicrophoneOn = on;
  if (on)
    MicrophoneOn();
  else
    MicrophoneOff();
}

void DrawPage() {
  ClearLayer(kPlane0);
  SetTextPosition(160, 25);
  DrawTextIdCentered(kTextAcousticPairDetection);
  SetTextPosition(160, kLineRow);
  DrawTextIdRight(kTextLineLabel);
  SetTextPosition(160, kVolumeRow);
  DrawTextIdRight(kTextVolumeLabel);
  DrawSoftKeyLabel(1, kTextSpeakKey);
  DrawSoftKeyLabel(2, kTextMicKey);
  DrawSoftKeyLabel(3, kTextLineKey);
  DrawSoftKeyLabel(4, kTextVolumeKey);
  ClearLine(kStatusRow);
  DrawLineName();
  DrawVolume();
}

// Up and down change the volume until Enter or Esc; the page stays.
void EditVolume() {
  HighlightBar(kValueX, kVolumeRow, 7);
  for (;;) {
    CurrentKey = GetKey();
    const std::uint8_t key = CurrentKey;
    if (key == kKeyEnter || key == kKeyEsc || key == kKeyPower) break;
    const bool up = key == kKeyUp || key == kKeyUpLong;
    const bool down = key == kKeyDown || key == kKeyDownLong;
    // The limits are tested before the step, so the unsigned volume can't wrap below 0; at either
    // end the key sends nothing.
    if ((up && AcousticVolume < kHighestVolume) || (down && AcousticVolume > 0)) {
      AcousticVolume = static_cast<std::uint8_t>(up ? AcousticVolume + 1 : AcousticVolume - 1);
      SendToneIndication();
      DrawVolume();
    }
    DrawStates();
  }
  HighlightBar(0, 0, 0);
}

}  // namespace

void AcousticPairDetection() {
  SetPowerRelays(3);
  SpeakerOff();
  MicrophoneOff();
  DrawPage();
  SendLineSetup();
  SendToneIndication();
  // The flags still hold the choice of the last visit, so what was on then is switched on again
  // after the line and tone are set up.
  if (AcousticSpeakerOn) SpeakerOn();
  if (AcousticMicrophoneOn) MicrophoneOn();
  DrawStates();
  for (;;) {
    CurrentKey = GetKey();
    const std::uint8_t key = CurrentKey;
    if (key == kKeyEsc || key == kKeyPower) break;
    if (key == kKeyF1) SwitchSpeaker(!AcousticSpeakerOn);
    if (key == kKeyF2) SwitchMicrophone(!AcousticMicrophoneOn);
    if (key == kKeyF3) {
      AcousticLine = AcousticLine ? 0 : 1;
      SendLineSetup();
      SendToneIndication();
      DrawLineName();
    }
    if (key == kKeyF4) {
      EditVolume();
      // EditVolume leaves its last key in CurrentKey; power there must leave this page too, while
      // Enter or Esc only ends the volume edit.
      if (CurrentKey == kKeyPower) break;
    }
    DrawStates();
  }
  DspStop();
  // The flags are left as they are, because the next visit restores from them.
  SpeakerOff();
  MicrophoneOff();
  SetPowerRelays(0);
}

}  // namespace firmware
