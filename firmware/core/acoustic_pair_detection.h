// ACOUSTIC PAIR DETECTION: tone tracing of a pair with the instrument's
// speaker and microphone, opened by the TEL item of the TEST MODE MENU (the
// TEL soft key of the MAIN MENU is the telephone connection instead).
#pragma once

#include <cstdint>

namespace firmware {

// Kept from one visit of the page to the next.
extern std::uint8_t AcousticLine;    // 0 L1, 1 L2
extern std::uint8_t AcousticVolume;  // 0-8, shown as 1-9
extern bool AcousticSpeakerOn;
extern bool AcousticMicrophoneOn;

// L1, the lowest volume, speaker and microphone off.
void InitAcousticPairDetection();

// F1 speaker, F2 microphone, F3 line, F4 volume (up/down, ended by Enter or
// Esc); Esc outside the volume leaves with everything switched off.
void AcousticPairDetection();

}  // namespace firmware
