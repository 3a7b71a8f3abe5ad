// Writes a Tova codes file as an administrator would: one line per code,
// "<level> <salt> <hex SHA-256 of salt + code>".
#pragma once

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "testing/fuzz_seeds/code_lines.h"

namespace transfer_test {

inline std::string TovaCodeLine(int level, const std::string& salt, const std::string& code) {
  return vkt_testing::SaltedCodeLine(std::to_string(level), salt, code);
}

// The file "TovaCodes.txt" in dir (with its trailing '/'), the lines given.
inline void WriteTovaCodesFile(const std::string& dir, const std::vector<std::string>& lines) {
  std::ofstream out(dir + "TovaCodes.txt", std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\n";
}

}  // namespace transfer_test
