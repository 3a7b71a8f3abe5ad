// Edit texts and record words from outside: every conversion and check.
#include <cstdint>
#include <cstring>
#include <string>

#include "pareditor/shell/value_conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pareditor;
  const std::string text(reinterpret_cast<const char*>(data), size);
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
  return 0;
}
