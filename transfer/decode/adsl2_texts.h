// The texts of an ADSL2+ result: every value of the area formatted once
// into the text field beside it, bounded by that field, and the plan of the
// tone page (which tone indices get a row, and of which kind).
#pragma once

#include "transfer/decode/adsl2_result.h"

namespace transfer {

// Fills every text field of the area. Blocks not present keep empty texts;
// a limit row without a breakpoint, and a value meaning "no limit", are one
// blank.
void FormatAdsl2Texts(Adsl2ResultArea& a);

// The row of tone index k on the tone page: in both tone ranges, in only
// one of them, a loss row between the ranges, or none. With the full tone
// range both ranges are indices 0 to 510.
enum class Adsl2RowKind { None, Tone, Downstream, Upstream, Loss };
Adsl2RowKind Adsl2ToneRow(const Adsl2ResultArea& a, bool fullToneRange, int k);
// The tone index that row `row` of the tone page lists; -1 past the list.
int Adsl2ListedTone(const Adsl2ResultArea& a, bool fullToneRange, int row);

// The tone indices the loss graph covers: it spans both bands (16-bit
// arithmetic), with the full tone range 511 points from index 0; never past
// the tone axis.
struct ToneSpan {
  int First;
  int Count;
};
// The same for any tone axis of `tones` tones; with the full tone range
// tones - 1 points from index 0.
ToneSpan BandUnionSpan(uint16_t dsFirst, uint16_t dsCount, uint16_t usFirst, uint16_t usCount, int tones,
                       bool fullToneRange);
ToneSpan Adsl2LossSpan(const Adsl2ResultArea& a, bool fullToneRange);

}  // namespace transfer
