// The two Windows code pages that the programs' 8-bit texts are held in:
// 1252 for English and German, 1251 for Russian, as the instrument, the
// records and the files carry them. The screen and the source files speak
// UTF-8; these conversions sit at those two edges.
#pragma once

#include <string>
#include <string_view>

namespace common {

enum class CodePage { Windows1252, Windows1251 };

// 8-bit text in cp to UTF-8. Every byte has a character: the few positions
// a code page leaves undefined stand for the C1 control of the same number,
// so any byte string converts and converts back unchanged.
std::string ToUtf8(std::string_view bytes, CodePage cp);
// UTF-8 to 8-bit text in cp. A character that cp cannot hold becomes '?';
// malformed input (a stray byte, a cut, overlong or surrogate sequence)
// gives '?' too, so the result never holds more bytes than the input.
std::string FromUtf8(std::string_view utf8, CodePage cp);

}  // namespace common
