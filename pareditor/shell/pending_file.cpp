/*
 * Extracts one file name from a text that may be quoted, cutting it to fit the caller's buffer.
 */
#include "pareditor/shell/pending_file.h"

#include <cstring>

#include "common/bounded_text.h"

namespace pareditor {

void PendingFileName(const char* text, char* name, size_t size) {
  if (size == 0) return;
  name[0] = '\0';
  if (!text) return;
  if (text[0] != '"') {
    common::CopyText(name, size, text);
    return;
  }
  const char* start = text + 1;
  const char* end = std::strchr(start, '"');
  const size_t length = end ? static_cast<size_t>(end - start) : std::strlen(start);
  // One byte stays for the NUL: with size 5, six characters keep four.
  const size_t kept = length < size - 1 ? length : size - 1;
  std::memcpy(name, start, kept);
  name[kept] = '\0';
}

}  // namespace pareditor
