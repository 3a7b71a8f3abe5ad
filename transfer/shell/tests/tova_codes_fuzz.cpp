// Arbitrary bytes as the text of a Tova codes file; the first line of the
// input is also the entry matched against what was read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "transfer/shell/tova_access_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto codes = transfer::ParseTovaCodes(text);
  for (const transfer::TovaCodeLine& code : codes) {
    if (code.Level != 1 && code.Level != 2) __builtin_trap();
  }
  const int level = transfer::MatchTovaCode(codes, text.substr(0, text.find('\n')));
  if (level < 0 || level > 2) __builtin_trap();
  return 0;
}
