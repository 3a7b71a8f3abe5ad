// Pieces the sweep, micro-interruption and group-delay windows share: the
// list view as the decoder's list fillers see it, header rows built from a
// table of cells, list columns from a table of widths, and the creation of
// a graph window into its block.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/lang_text.h"
#include "gui/gui.h"
#include "transfer/decode/single_lists.h"
#include "transfer/record/single_result_slot.h"

namespace transfer {

// Each row of a filler becomes one item: the first cell its caption, the
// others its sub-items.
class SingleListView : public SingleResultList {
 public:
  explicit SingleListView(gui::ListView& view) : view_(view) {}
  void AddRow(const SingleListRow& row) override;

 private:
  gui::ListView& view_;
};

// One heading of a header row: width, text and whether a click on it
// means anything.
struct HeaderCell {
  int Width;
  const common::MultiLangText* Text;
  bool Clickable;
};

// Clears the header's sections and adds one centred section a cell, of
// fixed width, in the current language; the new sections into sections.
void BuildHeaderSections(gui::HeaderControl& header, const HeaderCell* cells, int count,
                         std::vector<gui::HeaderSection*>& sections);
// Clears the list's columns and rows and adds one column a width, named by
// the sections of the header strips drawn above it.
void BuildListColumns(gui::ListView& list, const int* widths, int count, gui::Alignment alignment,
                      const std::vector<const gui::HeaderControl*>& strips);

// The position of a section in sections, or -1.
int SectionPosition(const std::vector<gui::HeaderSection*>& sections, const gui::HeaderSection* section,
                    int searched);

// Sizes a window and centres it in the main window's client area, topOffset
// pixels lower.
void PlaceFormInMainForm(gui::Form& form, int width, int height, int topOffset);

// Cell i of a text-cell array of the given width, up to its terminator.
inline std::string CellText(const char* cells, uint32_t width, int i) {
  if (!cells || width == 0 || i < 0) return "";
  const char* cell = cells + static_cast<size_t>(i) * width;
  return std::string(cell, strnlen(cell, width));
}
// A text reference that may be null.
inline std::string RefText(const char* text) { return text ? text : ""; }
// " ---- Line  - " and the line's name, in the current language.
std::string LineSuffix(const char* lineName);
// The suffix with "L1", or "L2" for the second line.
std::string MeasuredLineSuffix(uint16_t measuredLine);
// The line suffix and ", " impedance " Ohm" of the break and group windows.
std::string LineImpedanceSuffix(uint16_t measuredLine, const std::string& impedance);

// "Line 1" or "Line 2", "Object:" and "Cursor" in the current language.
const char* LineNameText(uint16_t measuredLine);
const char* ObjectLabelText();
const char* CursorLabelText();

// The fields every graph block takes alike from its slot.
template <typename Block>
void FillGraphBlockHeader(Block& block, const SingleResultSlot& slot) {
  block.Title = slot.TestName;
  block.LineName = LineNameText(slot.TestLine);
  block.HeaderTexts[0] = slot.Header.ObjectText;
  block.HeaderTexts[1] = slot.Header.OperatorText;
  block.HeaderTexts[2] = slot.Header.DateText;
  block.HeaderTexts[3] = slot.Header.TimeText;
  block.ObjectLabel = ObjectLabelText();
  block.CursorLabel = CursorLabelText();
}

}  // namespace transfer
