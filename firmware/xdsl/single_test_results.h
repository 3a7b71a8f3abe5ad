// The single-test results' power-on check and the view of a stored single
// test. They come with the single-test results; until then the check finds
// every entry sound and the view returns at once.
#pragma once

#include <cstdint>

namespace firmware {

// Removes single-test entries of a wrong kind or sum.
void ValidateSingleResults();
// STORED RESULTS -> SINGLE TESTS; returns 0.
std::uint8_t ShowStoredSingleResult();

}  // namespace firmware
