// The inputs of the DSL pages fuzz target: system and cable blocks through the ADSL, DSL one pair, DSL
// two pair, voice and UK pages: shown, filled, checked, read back and packed,
// then arranged, without reading or writing out of bounds. The first byte
// picks the member. On the DSL and voice pages the bytes past the two
// blocks are typed into the edits before the checks, as a user types them:
// pairs of an edit's number (see EditNumber) and its text, ended by a 0
// byte or after kEditTextMax characters; the page's cable table and
// frequency column are checked and its raster line refreshed.
//
// Then the blocks as the page left them are shown again: where they pass
// the page's checks, the system values and the cable table read back and
// shown once more show the same texts, so saving an unchanged page
// changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "pareditor/pages/adsl_page.h"
#include "pareditor/pages/dsl_page.h"
#include "pareditor/pages/frequency_raster.h"
#include "pareditor/pages/tests/fake_adsl_page.h"
#include "pareditor/pages/tests/fake_dsl_page.h"
#include "pareditor/pages/tests/fake_uk_page.h"
#include "pareditor/pages/pages_init.h"
#include "pareditor/shell/param_limits.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/shell_init.h"

namespace dsl_pages_fuzz {

using namespace pareditor;

struct Edit {
  std::string text;
  const std::string& Text() const { return text; }
  void SetText(const std::string& t) { text = t; }
  void SetFocus() {}
  void SetHint(const std::string&) {}
};

using Page = StandInDslPage<Edit>;

inline constexpr size_t kEditTextMax = 16;

// The number of an edit of a DSL or voice page in the typed part of an
// input: the system edits, the frequency cells, the cable cells row by
// row, loop resistance and insulation.
inline constexpr size_t kDslEdits = kDslSystemFields + kFrequencyCells + kDslRows * kDslCableFields + 2;
inline uint8_t SystemEditNumber(DslSystemField field) { return static_cast<uint8_t>(field); }
inline uint8_t FreqEditNumber(size_t row) { return static_cast<uint8_t>(kDslSystemFields + row); }
inline uint8_t CellEditNumber(size_t row, DslCableField field) {
  return static_cast<uint8_t>(kDslSystemFields + kFrequencyCells + row * kDslCableFields + field);
}

// The outcome of the last input's cable checks on a DSL or voice page.
inline bool cableValid = false, columnValid = false;

inline Edit* EditOfNumber(Page& page, size_t number) {
  number %= kDslEdits;
  if (number < kDslSystemFields) return &page.system[number];
  number -= kDslSystemFields;
  if (number < kFrequencyCells) return &page.freq[number];
  number -= kFrequencyCells;
  if (number < kDslRows * kDslCableFields) return &page.cells[number / kDslCableFields][number % kDslCableFields];
  return number == kDslRows * kDslCableFields ? &page.loopRes : &page.insRes;
}

// Types the texts of data into the page's edits.
inline void TypeEdits(Page& page, const uint8_t* data, size_t size) {
  size_t at = 0;
  while (at < size) {
    Edit* edit = EditOfNumber(page, data[at++]);
    std::string text;
    while (at < size && data[at] != 0 && text.size() < kEditTextMax) text += static_cast<char>(data[at++]);
    if (at < size && data[at] == 0) ++at;
    edit->SetText(text);
  }
}

using Texts = std::vector<std::string>;

inline void Append(Texts& texts, const Edit& edit) { texts.push_back(edit.Text()); }
template <class Edits>
void AppendAll(Texts& texts, const Edits& edits) {
  for (const auto& edit : edits) Append(texts, edit);
}

inline Texts DslSystemTexts(const Page& page) {
  Texts t;
  AppendAll(t, page.system);
  return t;
}

inline Texts DslCableTexts(const Page& page) {
  Texts t;
  AppendAll(t, page.freq);
  for (const auto& row : page.cells) AppendAll(t, row);
  Append(t, page.loopRes);
  Append(t, page.insRes);
  return t;
}

// Shown values that pass the checks are read back into the block and
// shown from it again: the texts stay as they were.
template <class Show, class Validate, class Read, class TextsOfPage>
void CheckShownAgain(Show show, Validate validate, Read read, TextsOfPage texts) {
  if (!show() || validate() != 1) return;
  const Texts before = texts();
  read();
  show();
  if (texts() != before) __builtin_trap();
}

// Copies up to size bytes into the two blocks, the rest zero.
inline void Load(const uint8_t* data, size_t size, uint8_t* system, size_t systemSize, uint8_t* cable) {
  std::memset(system, 0, systemSize);
  std::memset(cable, 0, kCableBlockSize);
  const size_t s = size < systemSize ? size : systemSize;
  std::memcpy(system, data, s);
  const size_t c = size - s < kCableBlockSize ? size - s : kCableBlockSize;
  std::memcpy(cable, data + s, c);
}

inline bool RunAdsl(const uint8_t* data, size_t size) {
  Load(data, size, AdslSystemBlock, sizeof AdslSystemBlock, AdslCableBlock);
  StandInAdslPage<Edit> page;
  page.toneLevelHidden = size > 0 && (data[0] & 1);
  const AdslPage<Edit> view = page.View();
  ShowAdslSystem(view);
  FillAdslCable(view, 1);
  ShowAdslHints(view, [](Edit* e, const std::string& range, const std::string&) { e->SetHint(range); });
  const bool valid = ValidateAdslSystem(view) == 1;
  if (valid) ReadAdslSystem(view);
  for (size_t r = 0; r < kFrequencyCells; ++r) UpdateToneCompanion(*view.cable.freq[r], *view.cableFreq[r], 0, false);
  ReadAdslCable(view);
  SortAdslRows();
  FillAdslCable(view, 0);
  ArrangeAdslChecked(view);
  CheckShownAgain([&] { return ShowAdslSystem(view) != AdslShown::kEmpty; },
                  [&] { return ValidateAdslSystem(view); }, [&] { ReadAdslSystem(view); },
                  [&] {
                    Texts t;
                    AppendAll(t, page.system);
                    AppendAll(t, page.systemFreq);
                    return t;
                  });
  CheckShownAgain([&] { return FillAdslCable(view, 1), true; }, [&] { return ValidateAdslCable(view); },
                  [&] { ReadAdslCable(view); },
                  [&] {
                    Texts t = DslCableTexts(page.cable);
                    AppendAll(t, page.cableFreq);
                    return t;
                  });
  return valid;
}

inline bool RunUk(const uint8_t* data, size_t size) {
  Load(data, size, UkSystemBlock, sizeof UkSystemBlock, UkCableBlock);
  StandInUkPage<Edit> page;
  const UkPage<Edit> view = page.View();
  ShowUkSystem(view);
  FillUkCable(view, 1);
  ShowUkHints(view, [](Edit* e, const std::string& hint, const std::string&) { e->SetHint(hint); });
  const bool valid = ValidateUkSystem(view) == 1;
  if (valid) ReadUkSystem(view);
  if (ValidateUkCable(view) == 1) ArrangeUkChecked(view);
  ReadUkCable(view);
  SortUkRows();
  FillUkCable(view, 0);
  PackUkSystem();
  CheckShownAgain([&] { return ShowUkSystem(view), true; }, [&] { return ValidateUkSystem(view); },
                  [&] { ReadUkSystem(view); },
                  [&] { return Texts{page.rWireMax.Text(), page.rLoadingCoil.Text()}; });
  CheckShownAgain([&] { return FillUkCable(view, 1), true; }, [&] { return ValidateUkCable(view); },
                  [&] { ReadUkCable(view); },
                  [&] {
                    Texts t;
                    for (const auto& row : page.rows) AppendAll(t, row);
                    Append(t, page.noiseLevel);
                    return t;
                  });
  return valid;
}

// One input: byte 0 picks the member (DSL one pair, two pair, voice, ADSL,
// UK), then its system block and its cable block. True when the system
// block passed the page's checks.
inline bool RunDslPagesInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    InitEditorShell();
    InitEditorPages();
    BuildLimitTexts();
    return true;
  }();
  (void)ready;
  if (size == 0) return false;
  const DslMember* members[] = {&kDsl1Member, &kDsl2Member, &kVoiceMember};
  const uint8_t pick = data[0] % 5;
  ++data;
  --size;
  if (pick == 3) return RunAdsl(data, size);
  if (pick == 4) return RunUk(data, size);
  const DslMember& m = *members[pick];
  constexpr size_t kBlocksSize = 28 + kCableBlockSize;
  Load(data, size, m.systemBlock, 28, m.cableBlock);

  Page page;
  const DslPage<Edit> view = page.View();
  ShowSystem(m, view);
  FillCable(m, view, 1);
  ShowHints(m, view, [](Edit* e, const std::string& range, const std::string&) { e->SetHint(range); });
  if (size > kBlocksSize) TypeEdits(page, data + kBlocksSize, size - kBlocksSize);
  // A page that passes its checks is read back as a save does; the cable
  // table is checked and read back in any case, as an arrangement after
  // its check, and the raster line follows the texts.
  const bool valid = ValidateSystem(m, view) == 1;
  if (valid) ReadSystem(m, view);
  cableValid = ValidateCable(m, view) == 1;
  const std::string* texts[kFrequencyCells];
  for (size_t r = 0; r < kFrequencyCells; ++r) texts[r] = &page.freq[r].Text();
  uint32_t step = 0;
  RefreshRaster(m.pageKind, page.system[kFreqMaxField].Text(), texts, step);
  columnValid = CheckFrequencyColumn(m.pageKind, view.freq) == 1;
  ReadCable(m, view);
  SortRows(m);
  FillCable(m, view, 0);
  ArrangeChecked(m, view);
  CheckShownAgain([&] { return !ShowSystem(m, view); }, [&] { return ValidateSystem(m, view); },
                  [&] { ReadSystem(m, view); }, [&] { return DslSystemTexts(page); });
  CheckShownAgain([&] { return FillCable(m, view, 1), true; }, [&] { return ValidateCable(m, view); },
                  [&] { ReadCable(m, view); }, [&] { return DslCableTexts(page); });
  return valid;
}

}  // namespace dsl_pages_fuzz
