/*
 * Expands the compact host-order sources into big-endian block images, one fixed-size slot per
 * template. BuildTemplates clears and fills the system blocks and the tone rate tables,
 * BuildCableTemplates the cable blocks, and neither needs the other to have run. The Convert
 * functions write just the fields a template defines and rely on the slot being zero beforehand.
 * ShdslTemplateIndex holds addresses into both block arrays, so its entries lead to zeroed blocks
 * until the builders have run.
 */
#include "pareditor/shell/standard_templates.h"

#include <cstring>

#include "common/byte_order.h"

namespace pareditor {

uint8_t SystemTemplates[kSystemTemplateCount][kAdslSystemBlockSize];
uint8_t CableTemplates[kCableTemplateCount][kCableBlockSize];
ToneRateTable ToneRateTables[4];

namespace {

constexpr uint16_t kFilterSystem = 100;
constexpr uint16_t kZ135 = 2;
constexpr uint16_t kAdslKind = 10;
constexpr int16_t kToneLevelDown = -365;
constexpr int16_t kToneLevelUp = -165;
constexpr int16_t kShortFormBalance = 4000;

// Takes addresses, not contents, so it can run at compile time, before the blocks are built. Entry
// 5 points at SystemTemplates[14], and entry 117 (112 + 5) at CableTemplates[14].
constexpr std::array<const uint8_t*, kShdslIndexSize> MakeShdslIndex() {
  std::array<const uint8_t*, kShdslIndexSize> index{};
  for (size_t k = 0; k < kShdslTemplates; ++k) {
    index[k] = SystemTemplates[kShdslSystemBase + k];
    index[kShdslTemplates + k] = CableTemplates[kShdslCableBase + k];
  }
  return index;
}

// The cast keeps the low 16 bits, so a negative value is stored in two's complement: -365 becomes
// the bytes FE 93.
void PutWord(uint8_t* block, size_t offset, int32_t value) {
  common::WriteU16BE(block + offset, static_cast<uint16_t>(value));
}

void ConvertDsl(const DslTemplateSource& s, uint8_t* block) {
  for (size_t i = 0; i < 10; ++i) PutWord(block, 2 * i, s.words[i]);
  PutWord(block, 20, s.impedanceCode);
  PutWord(block, 22, kFilterSystem);
}

// The kind at offset 0 comes from the pair version, so the source words start at offset 2:
// words[3], the bitrate, lands at offset 8, where a DSL block has it too.
void ConvertShdsl(const ShdslTemplateSource& s, bool twoPair, uint8_t* block) {
  PutWord(block, 0, twoPair ? kSetTypeDsl2 : kSetTypeDsl1);
  for (size_t i = 0; i < 9; ++i) PutWord(block, 2 + 2 * i, s.words[i]);
  PutWord(block, 20, kZ135);
  PutWord(block, 22, kFilterSystem);
  PutWord(block, 24, s.word24);
  block[26] = s.byte26;
}

// Margin and coding gain are each written twice from one source value. Offsets 2 to 7, 20 to 23,
// 40, 41 and 43 are not written and keep the zeros of the caller's memset.
void ConvertAdsl(const AdslTemplateSource& s, uint8_t* block) {
  PutWord(block, 0, kAdslKind);
  for (size_t i = 0; i < 4; ++i) PutWord(block, 8 + 2 * i, s.tones[i]);
  PutWord(block, 16, kToneLevelDown);
  PutWord(block, 18, kToneLevelUp);
  PutWord(block, 24, s.noiseMargin);
  PutWord(block, 26, s.noiseMargin);
  PutWord(block, 28, s.bitLoadDown);
  PutWord(block, 30, s.bitLoadUp);
  PutWord(block, 32, s.codingGain);
  PutWord(block, 34, s.codingGain);
  PutWord(block, 36, 0);
  PutWord(block, 38, kFilterSystem);
  block[42] = s.lineStandardCode;
}

// Each column is 12 words, 24 bytes, long. Row 3 of the loss column is at 29 + 6 = 35.
void PutCell(uint8_t* block, CableColumn column, size_t row, int16_t value) {
  PutWord(block, kCableColumnOffsets[column] + 2 * row, value);
}

void ConvertFullCable(const FullCableSource& s, uint8_t* block) {
  PutWord(block, 0, s.word0);
  PutWord(block, 2, s.word2);
  block[4] = s.byte4;
  for (size_t c = 0; c < 9; ++c) {
    for (size_t row = 0; row < kCableRows; ++row) {
      const auto column = static_cast<CableColumn>(c);
      PutCell(block, column, row, column == kColUnused ? kNoValue : s.columns[c][row]);
    }
  }
  common::WriteF32BE(block + kLoopResistanceOffset, s.loopResistance);
  common::WriteF32BE(block + kInsulationOffset, s.insulation);
}

// Whether the row holds a value in one of the columns the balance rule
// looks at (every column but the frequency and the balance itself).
bool RowHoldsValue(const uint8_t* block, size_t row) {
  for (CableColumn c : {kColLoss, kColUnused, kColReturnLoss, kColImpedanceMin, kColImpedanceMax, kColNext, kColFext}) {
    // Reads the block back, so the row's cells must be written first. A kListEndValue cell counts
    // as a value here.
    if (common::ReadS16BE(block + kCableColumnOffsets[c] + 2 * row) != kNoValue) return true;
  }
  return false;
}

}  // namespace

constinit const std::array<const uint8_t*, kShdslIndexSize> ShdslTemplateIndex = MakeShdslIndex();

void ExpandShortCable(const ShortCableSource& s, uint8_t* block) {
  std::memset(block, 0, kCableBlockSize);
  for (size_t row = 0; row < kCableRows; ++row) {
    // The source has 8 rows and the block 12, so rows 8 to 11 get frequency 0 and no limits.
    const bool sourced = row < kShortCableRows;
    PutCell(block, kColFrequency, row, sourced ? s.frequencies[row] : 0);
    PutCell(block, kColLoss, row, sourced ? s.losses[row] : kNoValue);
    PutCell(block, kColImpedanceMin, row, sourced ? s.impedances->minima[row] : kNoValue);
    PutCell(block, kColImpedanceMax, row, sourced ? s.impedances->maxima[row] : kNoValue);
    for (CableColumn c : {kColUnused, kColReturnLoss, kColBalance, kColNext, kColFext}) PutCell(block, c, row, kNoValue);
  }
  // Balance 40 dB in the rows with a frequency from row 1 on; the first row
  // without one keeps it too when it holds another limit, unless it is row 8.
  size_t row = 0;
  while (row < kShortCableRows && s.frequencies[row] != 0) PutCell(block, kColBalance, row++, kShortFormBalance);
  // With five leading frequencies, rows 0 to 4 have the balance by now and row 5 gets it if, say,
  // an impedance limit stands there. With seven, row is 7 and stays without.
  if (row < kShortCableRows - 1 && RowHoldsValue(block, row)) PutCell(block, kColBalance, row, kShortFormBalance);
  common::WriteF32BE(block + kLoopResistanceOffset, kNoValueFloat);
  common::WriteF32BE(block + kInsulationOffset, kNoValueFloat);
}

void BuildTemplates() {
  std::memset(SystemTemplates, 0, sizeof SystemTemplates);
  for (size_t i = 0; i < kVoiceIsdnHdslTemplates; ++i) ConvertDsl(kDslTemplateSources[i], SystemTemplates[i]);
  for (size_t k = 0; k < kShdslTemplates; ++k) {
    ConvertShdsl(ShdslSourceOf(k), ShdslPlaceOf(k).twoPair, SystemTemplates[kShdslSystemBase + k]);
  }
  for (size_t n = 0; n < kAdslTemplates; ++n) ConvertAdsl(kAdslTemplateSources[n], SystemTemplates[kAdslSystemBase + n]);
  std::memcpy(ToneRateTables, kToneRateSources, sizeof ToneRateTables);
}

void BuildCableTemplates() {
  std::memset(CableTemplates, 0, sizeof CableTemplates);
  for (size_t i = 0; i < kVoiceIsdnHdslTemplates; ++i) ConvertFullCable(kFullCableSources[i], CableTemplates[i]);
  for (size_t i = 0; i < kShortCableTemplates; ++i) {
    // Source 0 goes to slot 9 and source 112, the first ADSL one, to slot 121, which is
    // kAdslCableBase.
    ExpandShortCable(kShortCableSources[i], CableTemplates[kShdslCableBase + i]);
  }
}

void InitStandardTemplates() {
  std::memset(SystemTemplates, 0, sizeof SystemTemplates);
  std::memset(CableTemplates, 0, sizeof CableTemplates);
  std::memset(ToneRateTables, 0, sizeof ToneRateTables);
}

}  // namespace pareditor
