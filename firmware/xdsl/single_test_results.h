// The single-test results' power-on check. It comes with the single-test
// results; until then it finds every entry sound.
#pragma once

namespace firmware {

// Removes single-test entries of a wrong kind or sum.
void ValidateSingleResults();

}  // namespace firmware
