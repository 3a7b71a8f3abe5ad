// The service-code file that the hosts read beside the program: one code a
// line as "NAME SALT DIGEST", where DIGEST is the hexadecimal SHA-256 of the
// salt followed by the code's decimal digits. Lines starting with '#' and
// blank lines are skipped, and so is any line that is not of this form. The
// codes themselves never appear in the file or in the program.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace firmware {

struct ServiceCodeLine {
  std::string name;
  std::string salt;
  std::array<std::uint8_t, 32> digest;
};

inline constexpr const char* kServiceCodeFileName = "vktcodes.txt";

std::vector<ServiceCodeLine> ParseServiceCodes(std::string_view text);
// True when digits hash, with the salt of a line of that name, to its digest.
bool MatchServiceCode(const std::vector<ServiceCodeLine>& codes, const char* name, const char* digits);
// Reads the file and makes its codes the firmware's answer to "is this the
// code for that name"; without a readable file no code is accepted.
// Returns the number of codes read.
int InstallServiceCodeFile(const std::string& path);

}  // namespace firmware
