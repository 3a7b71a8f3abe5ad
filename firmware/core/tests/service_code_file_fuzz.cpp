// Arbitrary text as a service-code file: the reader must never read past its
// input, and every line it keeps must be well formed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "firmware/core/service_code_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto codes = firmware::ParseServiceCodes(text);
  for (const auto& code : codes)
    if (code.name.empty() || code.name.size() > 32 || code.salt.empty() || code.salt.size() > 64) __builtin_trap();
  if (!codes.empty()) firmware::MatchServiceCode(codes, codes.front().name.c_str(), "1234");
  return 0;
}
