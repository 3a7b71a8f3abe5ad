// The inputs of the DSL edit checks fuzz target: byte 0 a page kind of the
// editor window, bytes 1-2 the frequency limit of the connected instrument
// (little-endian), then a system and a cable block and edits typed into the
// page as the DSL pages target types them. Only the DSL one pair, DSL two
// pair and voice pages have a member; on them the blocks are shown, the
// edits typed and each left as the window leaves it, then the page
// checked. An edit the page's checks accept is never refused as it is
// left. A page that passes is read back, and the capability check before a
// save must refuse it exactly when a frequency of the set (the band's
// bounds, the rows' frequencies up to the first empty one) lies above the
// instrument's limit, signed 16-bit as the instrument compares; a voice set
// every instrument takes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/byte_order.h"
#include "pareditor/pages/dsl_family.h"
#include "pareditor/pages/page_selection.h"
#include "pareditor/pages/tests/dsl_pages_fuzz_input.h"
#include "pareditor/shell/param_memory.h"
#include "pareditor/shell/param_set.h"

namespace dsl_edit_checks_fuzz {

using namespace pareditor;

struct EditChecksRun {
  bool kept = true;
  bool member = false;  // the page kind has a DSL member
  bool valid = false;   // the page passed its checks
  bool capable = false;  // the capability check took the set
};

inline const DslMember* Shown = nullptr;

// Each edit as the window leaves it: an empty one is not checked; the
// crosstalk cells only where the page shows them.
inline bool EveryExitPasses(const DslMember& m, dsl_pages_fuzz::Page& page) {
  bool passes = true;
  for (int f = 0; f < kDslSystemFields; ++f) {
    auto& edit = page.system[f];
    if (!edit.Text().empty()) passes = CheckSystemEdit(m, static_cast<DslSystemField>(f), edit) && passes;
  }
  for (size_t r = 0; r < kDslRows; ++r) {
    for (int f = 0; f < kDslCableFields; ++f) {
      auto& cell = page.cells[r][f];
      if ((f == kNextField || f == kFextField) && !m.crosstalk) continue;
      if (!cell.Text().empty()) passes = CheckCableEdit(m, static_cast<DslCableField>(f), cell) && passes;
    }
  }
  return passes;
}

// The capability rule over the packed blocks: the band's bounds, then the
// row frequencies up to the first empty one.
// Where the set record keeps them: the band's words in the system block,
// the frequency column of twelve words in the cable block.
inline constexpr size_t kFreqMinAt = 10;
inline constexpr size_t kFreqMaxAt = 12;
inline constexpr size_t kFreqColumn = 5;

inline bool WithinLimit(const DslMember& m, uint16_t frequencyLimit) {
  const auto limit = static_cast<int16_t>(frequencyLimit);
  for (size_t at : {kFreqMinAt, kFreqMaxAt}) {
    if (common::ReadS16BE(m.systemBlock + at) > limit) return false;
  }
  for (size_t r = 0; r < kDslRows; ++r) {
    const int16_t f = common::ReadS16BE(m.cableBlock + kFreqColumn + 2 * r);
    if (f == 0) break;
    if (f > limit) return false;
  }
  return true;
}

inline EditChecksRun RunEditChecksInput(const uint8_t* data, size_t size) {
  EditChecksRun run;
  if (size < 3) return run;
  // The target's start-up: the DSL pages target's own.
  const uint8_t none = 0;
  dsl_pages_fuzz::RunDslPagesInput(&none, 1);
  const int32_t pageKind = data[0];
  Shown = DslMemberOfPage(pageKind);
  if (!Shown) return run;
  run.member = true;
  const DslMember& m = *Shown;
  FrequencyLimit = static_cast<uint16_t>(data[1] | data[2] << 8);
  data += 3;
  size -= 3;
  constexpr size_t kBlocksSize = 28 + kCableBlockSize;
  dsl_pages_fuzz::Load(data, size, m.systemBlock, 28, m.cableBlock);
  dsl_pages_fuzz::Page page;
  const DslPage<dsl_pages_fuzz::Edit> view = page.View();
  ShowSystem(m, view);
  FillCable(m, view, 1);
  if (size > kBlocksSize) dsl_pages_fuzz::TypeEdits(page, data + kBlocksSize, size - kBlocksSize);
  const bool exits = EveryExitPasses(m, page);
  run.valid = ValidateSystem(m, view) == 1 && ValidateCable(m, view) == 1;
  run.kept = exits || !run.valid;
  if (!run.valid) return run;
  ReadSystem(m, view);
  ReadCable(m, view);
  SetType = SetTypeOfPage(pageKind, 0);
  Memory.CapabilityValuesOf = [](int32_t, CapabilityValues* values) { CapabilityValuesOfMember(*Shown, values); };
  run.capable = CheckInstrumentCapability();
  run.kept = run.kept && run.capable == (m.voice || WithinLimit(m, FrequencyLimit));
  return run;
}

}  // namespace dsl_edit_checks_fuzz
