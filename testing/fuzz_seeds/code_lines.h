// A line of a code file as an administrator writes it: "<label> <salt>
// <hex SHA-256 of salt + code>", the label a level or a code's name.
#pragma once

#include <openssl/sha.h>

#include <cstdio>
#include <string>

namespace vkt_testing {

inline std::string SaltedCodeLine(const std::string& label, const std::string& salt, const std::string& code) {
  const std::string input = salt + code;
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest);
  std::string line = label + " " + salt + " ";
  char hex[3];
  for (unsigned char b : digest) {
    std::snprintf(hex, sizeof hex, "%02x", b);
    line += hex;
  }
  return line;
}

}  // namespace vkt_testing
