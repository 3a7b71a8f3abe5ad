// The texts of an ADSL result: every value of the area formatted once into
// the text field beside it, bounded by that field; the plan of a tone page
// (which tone indices get a row, and of which kind) and the span of the
// loss graph.
#pragma once

#include "transfer/decode/adsl2_texts.h"
#include "transfer/decode/adsl_result.h"

namespace transfer {

// Fills every text field of the area. Blocks not present keep empty texts;
// a limit row without a breakpoint, and a value meaning "no limit", are one
// blank.
void FormatAdslTexts(AdslResultArea& a);

// The row of tone index t on a tone page: in both tone ranges, in only one,
// a loss row from the smaller start up to the smaller end (which the two
// bands already cover, so a gap between them lists nothing), or none. With the
// full tone range both ranges are indices 0 to 248.
enum class AdslRowKind { None, Tone, Downstream, Upstream, Loss };
AdslRowKind AdslToneRow(const AdslResultArea& a, bool fullToneRange, int t);
// The tone index of row `row` of a tone page, counted from 0 in list
// order; -1 when the page has no such row.
int AdslListedTone(const AdslResultArea& a, bool fullToneRange, int row);

// The tone indices the loss graph covers: from the smaller first index to
// the larger end (16-bit arithmetic), with the full tone range 249 points
// from index 0; never past the tone axis.
ToneSpan AdslLossSpan(const AdslResultArea& a, bool fullToneRange);

}  // namespace transfer
