/*
 * Runs two key-driven screens that put line L1 on the DSP and the speaker: one for finding a pair
 * by tone, one for using the line as a telephone. Both write their request for the far end into
 * the shared link command block and drive the local side through the shared DSP command block.
 * Each takes the line on entry and, on Esc or Power, silences the audio, stops the DSP and drops
 * the relays before returning.
 */
#include "firmware/xdsl/telephone_tone_keys.h"

#include "firmware/core/core_screen_entries.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/master_slave_link.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

namespace {

constexpr std::int32_t kToneGain = 261;
constexpr std::int32_t kTelephoneGain = 260;

void SetWord(int word, std::int32_t value) { LinkCommandBlock.word[word] = value; }

// The on/off state travels in kNum; the other words are the same for both requests.
void SendFarEndTone(std::int32_t on) {
  SetWord(link_word::kMasterImp, 4);
  SetWord(link_word::kSlaveImp, 4);
  SetWord(link_word::kId, kLinkTone);
  SetWord(link_word::kNum, on);
  ClearLinkResults();
}

// Sends the command block as it stands, so a command's fields must be filled in before the call.
void SendCommand(std::int32_t command, bool ledOn = false) {
  DspCommandBlock.command = command;
  DspSendCommand(ledOn);
}

// The line L1 taken with the MEAS LED and the local tone generator started.
void TakeLine(std::int32_t circuit, std::int32_t gain) {
  // Power relays close before the line relays, and the line setup is sent before the tone
  // indication. ReleaseLine undoes this in reverse, stopping the DSP first.
  SetPowerRelays(3);
  DspCommandBlock.termination = 1;
  SetLineRelays(1);
  DspCommandBlock.circuit = circuit;
  DspCommandBlock.impedance = 4;
  DspCommandBlock.termination = 1;
  SendCommand(kDspLineSetup, true);
  DspCommandBlock.gain = gain;
  SendCommand(kDspToneIndication);
}

void ReleaseLine() {
  DspStop();
  SetLineRelays(0);
  SetPowerRelays(0);
}

void DrawToneScreen() {
  ClearLayer(kPlane0);
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  TextAt(kTextAcousticPairDetection, 70, 50);
  TextAt(kTextLineLabel, 130, 80);
  TextAt(kTextLineL1, 165, 80);
  TextAt(kTextTone, 146, 212);
  DrawSoftKeyLabel(3, kTextOn);
  DrawSoftKeyLabel(4, kTextOff);
}

void DrawTelephoneScreen() {
  ClearLayer(kPlane0);
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  SetTextPosition(160, 100);
  DrawTextIdCentered(kTextTelephone);
  TextAt(kTextLineLabel, 135, 120);
  TextX += 4;
  DrawTextId(kTextLineL1);
  DrawSoftKeyLabel(4, kTextRing);
  DrawSoftKeyLabel(6, kTextMicKey);
}

}  // namespace

void SendFarEndToneOn() { SendFarEndTone(1); }
void SendFarEndToneOff() { SendFarEndTone(0); }

// Returns after one second with speaker and microphone off and the generator start as the last
// command sent. The caller has to bring back listening itself.
void RingLine() {
  SpeakerOff();
  MicrophoneOff();
  DspCommandBlock.txfreq = 4;
  DspCommandBlock.txlevel = 0;
  SendCommand(kDspGeneratorLow);
  SendCommand(kDspStartGenerator);
  SleepMs(1000);
}

void RunToneKey() {
  DrawToneScreen();
  for (;;) {
    // F3 and F4 leave the inner loop to get here, so the line is set up afresh after each far-end
    // request, without being released in between.
    TakeLine(0, kToneGain);
    SpeakerOn();
    bool again = false;
    while (!again) {
      CurrentKey = GetKey();
      switch (CurrentKey) {
        case kKeyHelp:
          // Help overwrites the screen, so it is drawn again; the line and speaker are left as
          // they were.
          ShowHelp(2069);
          DrawToneScreen();
          break;
        case kKeyF3: case kKeyF4:
          SpeakerOff();
          if (CurrentKey == kKeyF3)
            SendFarEndToneOn();
          else
            SendFarEndToneOff();
          again = true;
          break;
        case kKeyEsc: case kKeyPower:
          SpeakerOff();
          ReleaseLine();
          return;
        default: break;
      }
    }
  }
}

void RunTelephoneKey() {
  DrawTelephoneScreen();
  SetWord(link_word::kMasterImp, 4);
  SetWord(link_word::kSlaveImp, 4);
  SetWord(link_word::kId, kLinkTelephone);
  ClearLinkResults();
  TakeLine(8, kTelephoneGain);
  MicrophoneOff();
  SpeakerOn();
  for (;;) {
    WaitUntil(KeyPending);
    CurrentKey = GetKey();
    switch (CurrentKey) {
      case kKeyEsc: case kKeyPower:
        // Follows ReleaseLine's order, but written out because the far-end request goes between
        // the DSP stop and the relays.
        SpeakerOff();
        MicrophoneOff();
        DspStop();
        // The next exchange switches the far end's tone on again.
        SendFarEndToneOn();
        SetLineRelays(0);
        SetPowerRelays(0);
        return;
      case kKeyHelp:
        ShowHelp(2068);
        DrawTelephoneScreen();
        break;
      case kKeyF6:
        SpeakerOn();
        MicrophoneOff();
        break;
      case kKeyF4:
        RingLine();
        // Restores the telephone gain and tone indication that ringing replaced; the microphone
        // stays off.
        DspCommandBlock.gain = kTelephoneGain;
        SendCommand(kDspToneIndication);
        SpeakerOn();
        break;
      default: break;
    }
  }
}

}  // namespace firmware
