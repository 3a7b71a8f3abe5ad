// The key-sequence file of display mode: bytes 0-254 are keys to queue, byte
// 255 a pause point where "Con&tinue" resumes.
#pragma once

namespace firmware {

inline constexpr unsigned char kInitKeyPause = 255;

// Offset after the last pause read; 0 = no pause pending.
extern long InitKeyResumeOffset;

// Queues the keys up to the next pause (at start and on "Con&tinue"); only in
// display mode.
void ReadInitKeys();
// A key of the user's cancels the rest of a paused file.
void StopInitKeys();

}  // namespace firmware
