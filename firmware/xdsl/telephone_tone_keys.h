// The TONE and TEL soft keys: an identification tone for acoustic pair
// detection and a speech connection over L1, each telling the far end what
// to do through the link block (id 6 tone on or off, id 7 telephone).
#pragma once

namespace firmware {

// The block set to switch the far end's tone on (1) or off (0).
void SendFarEndToneOn();
void SendFarEndToneOff();
// One second of ringing on the line, speaker and microphone off.
void RingLine();

}  // namespace firmware
