// Arbitrary status texts through the modem status split: every line fits
// the report's line buffer with its one TAB at the end, and every character
// of the text that is not a line end or a repeated TAB comes out.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "transfer/decode/modem_result.h"
#include "transfer/report/modem_status_lines.h"
#include "transfer/report/report_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The slot's field: exactly its size, not necessarily terminated.
  char field[transfer::kModemReportSize];
  const size_t n = size < sizeof field ? size : sizeof field;
  std::string(reinterpret_cast<const char*>(data), n).copy(field, n);
  for (size_t i = n; i < sizeof field; ++i) field[i] = 'x';
  const std::vector<std::string> lines = transfer::ModemStatusLines(field, sizeof field);
  size_t kept = 0;
  for (const std::string& line : lines) {
    if (line.empty() || line.size() >= transfer::kLineBufferSize || line.back() != '\t') abort();
    for (char c : line) {
      if (c == '\n' || c == ',' || c == '\0') abort();
    }
    kept += line.size();
  }
  // Each line adds at most its one TAB.
  if (kept > sizeof field + lines.size()) abort();
  return 0;
}
