// The inputs of the conversions fuzz target: a text as typed into one of the
// editor's value edits, through every conversion and check; its first four
// bytes also as a record word and a float. The same bytes as the text of
// an edit in each code page: every byte shows on the screen and comes back
// from it unchanged, and a screen text comes back from the 8-bit text it
// gives whenever each of its characters has a byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/code_page.h"
#include "pareditor/shell/value_conversions.h"

namespace conversions_fuzz {

inline void CheckCodePages(const std::string& text) {
  for (const common::CodePage cp : {common::CodePage::Windows1252, common::CodePage::Windows1251}) {
    if (common::FromUtf8(common::ToUtf8(text, cp), cp) != text) __builtin_trap();
    const std::string bytes = common::FromUtf8(text, cp);
    if (bytes.size() > text.size()) __builtin_trap();
    // '?' stands for a character the code page lacks, so only a text
    // without one must come back whole.
    const std::string shown = common::ToUtf8(bytes, cp);
    if (bytes.find('?') == std::string::npos && shown != text) __builtin_trap();
    if (common::FromUtf8(shown, cp) != bytes) __builtin_trap();
  }
}

// The value the text reads as.
inline float RunConversionsInput(const uint8_t* data, size_t size) {
  using namespace pareditor;
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckCodePages(text);
  ScanNumberText(kUnsignedText, text.c_str());
  ScanNumberText(kDecimalText, text.c_str());
  TextToInt(text.c_str());
  TextToUInt(text.c_str());
  const float f = TextToFloat(text.c_str());
  CentiToBE(f);
  SignedToBE(f);
  UnsignedToBE(f);
  if (size >= 4) {
    float raw;
    std::memcpy(&raw, data, 4);
    CentiToBE(raw);
    SignedToBE(raw);
    UnsignedToBE(raw);
    FloatFromBE(raw);
    uint16_t word;
    std::memcpy(&word, data, 2);
    CentiFromBE(word);
    ImpedanceFromCode(word);
    FilterFromCode(word);
    FilterToCode(word);
    ImpedanceToCode(static_cast<int16_t>(word));
  }
  return f;
}

}  // namespace conversions_fuzz
