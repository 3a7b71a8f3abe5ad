/*
 * Splits the modem's status text into TAB-ended report lines in one pass.
 */
#include "transfer/report/modem_status_lines.h"

#include "transfer/decode/modem_result.h"

namespace transfer {

std::vector<std::string> ModemStatusLines(const char* text, size_t size) {
  std::vector<std::string> lines;
  std::string line;
  bool tab = false;
  const auto endLine = [&] {
    if (!line.empty() && line.back() == '\t') line.pop_back();
    line += '\t';
    lines.push_back(line);
    line.clear();
  };
  const size_t limit = size < kModemReportSize ? size : kModemReportSize;
  // The TAB flag outlives a line end: "UP", TAB, line feed, TAB, "Rate", comma gives "UP" and
  // "Rate", each with one TAB.
  for (size_t i = 0; i < limit && text[i] != '\0'; ++i) {
    const char c = text[i];
    if (c == '\n' || c == ',') {
      endLine();
      continue;
    }
    if (c == '\t') {
      if (tab) continue;
      tab = true;
    } else {
      tab = false;
    }
    line += c;
    if (line.size() >= kModemStatusLineLength) endLine();
  }
  if (!line.empty()) lines.push_back(line + '\t');
  return lines;
}

}  // namespace transfer
