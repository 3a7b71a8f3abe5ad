/*
 * Copies, formats and joins text in buffers of a fixed size, cutting off what does not fit.
 * Functions that fill a char buffer end it with a zero byte, and do nothing if its size is 0.
 */
#include "common/bounded_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace common {

size_t CopyText(char* dst, size_t size, const char* src) {
  if (size == 0) return 0;
  size_t n = src ? strnlen(src, size - 1) : 0;
  memcpy(dst, src ? src : "", n);
  dst[n] = '\0';
  return n;
}

size_t FormatText(char* dst, size_t size, const char* format, ...) {
  if (size == 0) return 0;
  va_list args;
  va_start(args, format);
  int n = vsnprintf(dst, size, format, args);
  va_end(args);
  if (n < 0) {
    dst[0] = '\0';
    return 0;
  }
  // vsnprintf returns the length the whole text needs, not what it wrote: 10 characters for a size
  // of 8 give n = 10, and 7 is returned.
  return static_cast<size_t>(n) < size ? static_cast<size_t>(n) : size - 1;
}

size_t ReadFixedText(const uint8_t* field, size_t fieldSize, char* dst, size_t size) {
  if (size == 0) return 0;
  size_t limit = fieldSize < size - 1 ? fieldSize : size - 1;
  size_t n = 0;
  while (n < limit && field[n] != 0) ++n;
  memcpy(dst, field, n);
  dst[n] = '\0';
  return n;
}

void WriteFixedText(uint8_t* field, size_t fieldSize, const char* src) {
  if (fieldSize == 0) return;
  memset(field, 0, fieldSize);
  size_t n = src ? strnlen(src, fieldSize - 1) : 0;
  memcpy(field, src, n);
}

void JoinCommandLine(int argc, char** argv, char* dst, size_t size) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  CopyText(dst, size, line.c_str());
}

}  // namespace common
