// Writes a Tova codes file as an administrator would: one line per code,
// "<level> <salt> <hex SHA-256 of salt + code>".
#pragma once

#include <openssl/sha.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace transfer_test {

inline std::string TovaCodeLine(int level, const std::string& salt, const std::string& code) {
  const std::string input = salt + code;
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest);
  std::string line = std::to_string(level) + " " + salt + " ";
  char hex[3];
  for (unsigned char b : digest) {
    std::snprintf(hex, sizeof hex, "%02x", b);
    line += hex;
  }
  return line;
}

// The file "TovaCodes.txt" in dir (with its trailing '/'), the lines given.
inline void WriteTovaCodesFile(const std::string& dir, const std::vector<std::string>& lines) {
  std::ofstream out(dir + "TovaCodes.txt", std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\n";
}

}  // namespace transfer_test
