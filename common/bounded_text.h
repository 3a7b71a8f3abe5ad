// Fixed-size text fields: every copy and format is bounded by the field, a
// long input is cut and the field is always terminated.
//
// Numbers are formatted by the C library, whose numeric locale the programs
// keep at "C", so a decimal point is always '.'.
#pragma once

#include <cstddef>
#include <cstdint>

namespace common {

// Copies src into dst[size], cut to size-1 characters; returns the length copied.
size_t CopyText(char* dst, size_t size, const char* src);
// printf into dst[size], cut; returns the length written.
size_t FormatText(char* dst, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Reads a field of fieldSize bytes that may lack its terminator into dst[size].
size_t ReadFixedText(const uint8_t* field, size_t fieldSize, char* dst, size_t size);
// Writes src into a field of fieldSize bytes: cut, terminated, the rest zeroed.
void WriteFixedText(uint8_t* field, size_t fieldSize, const char* src);

// The program's arguments after its name joined with single blanks into
// dst[size], cut: the one command line a desktop program receives.
void JoinCommandLine(int argc, char** argv, char* dst, size_t size);

template <size_t N>
size_t CopyText(char (&dst)[N], const char* src) {
  return CopyText(dst, N, src);
}

}  // namespace common
