// The access codes of Tova results. They live in "TovaCodes.txt" in the
// program directory, which the program only reads: one code a line,
// "<level> <salt> <digest>", the level 1 or 2, the salt printable
// characters without blanks, the digest the hexadecimal SHA-256 of the
// salt's bytes followed by the code's upper-case bytes; a line starting
// with '#' is a comment, any other line that is not of this form is
// skipped. No code is built into the program: without the file, or without
// a valid line in it, no entry is accepted.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace transfer {

inline constexpr char kTovaCodesFileName[] = "TovaCodes.txt";

struct TovaCodeLine {
  int Level;  // 1 or 2
  std::string Salt;
  std::array<uint8_t, 32> Digest;
};

std::vector<TovaCodeLine> ParseTovaCodes(std::string_view text);

// The level an entry grants: the level-1 lines are tried before the
// level-2 ones, each digest compared in constant time; 0 when no line
// matches or the entry is empty.
int MatchTovaCode(const std::vector<TovaCodeLine>& codes, std::string_view entry);

// Reads the codes file of the program directory and matches the entry
// against it.
int CheckTovaAccessCode(std::string_view entry);

}  // namespace transfer
