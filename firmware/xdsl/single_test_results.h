// Single-test results: saving the current test into the single-test
// directory, the power-on check of that directory, and showing a stored
// result again through its test's screen.
#pragma once

#include <cstdint>

namespace firmware {

// The ResultKind a test code is stored as; 0 for codes that are not saved.
std::uint8_t SingleResultKind(std::uint8_t code);
// F1 SAVE of the single-test screens: 1 when stored, 0 otherwise.
int SaveSingleResult();
// Removes single-test entries of a wrong kind or sum.
void ValidateSingleResults();
// Puts the settings and values of the loaded record image back into the
// single-test settings. A record with a setting outside its range (span,
// zoom, window start, sweep and transmit range, noise filter and duration,
// impedance) is refused: false, and nothing is changed. An impedance the
// device does not offer becomes its first.
bool RestoreSingleResult();
// STORED RESULTS -> SINGLE TESTS; returns 0. With BaselinePick set it only
// loads the record chosen.
std::uint8_t ShowStoredSingleResult();

}  // namespace firmware
