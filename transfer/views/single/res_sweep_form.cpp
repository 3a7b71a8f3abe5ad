/*
 * Fills the window of a swept single test from the active single slot and opens the graph that
 * belongs to it. The test code picks one of three layouts, and that choice drives the headings,
 * list columns, button places and window size. ShowSweepResult also leaves the parameter texts in
 * the slot. GraphButtonClick fills the slot's SweepGraph block with points, titles and axis range,
 * and only then tells the new graph form to show itself. With no active slot, both do nothing.
 */
#include "transfer/views/single/res_sweep_form.h"

#include <string>

#include "common/lang_text.h"
#include "transfer/decode/single_result.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/single/gr_sweep_form.h"
#include "transfer/views/single/single_view_parts.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kGraphButton{"Graph.", "Graph", "График"};
const MultiLangText kKhz{"kHz"};
const MultiLangText kDbm{"dBm"};
const MultiLangText kDbmHz{"dBm/Hz"};
const MultiLangText kDb{"dB"};
const MultiLangText kOhm{"Ohm"};
const MultiLangText kInputL1{"Input L1", "Eing. L1", "Input L1"};
const MultiLangText kTerminated{"Terminated"};
const MultiLangText kHighImp{"High imp."};
const MultiLangText kEr10{"ER 10"};
const MultiLangText kA20{"a = 20 dB"};
const MultiLangText kA40{"a = 40 dB"};
const MultiLangText kImp{"Imp."};
const MultiLangText kBandw{"Bandw."};
const MultiLangText kMax{"Max."};
const MultiLangText kFixedRbw{"15"};
const MultiLangText kCoil{"Coil detected !", "Spule gefunden", "Coil detected !"};
const MultiLangText kNoCoil{"No coil detected !", "Keine Spule gefunden", "No coil detected !"};

// The level unit of the spectrum-analyzer headings: each code-24 window
// sets it from its result's unit, and a result without a known unit keeps
// the one the previous window set.
const MultiLangText* SpectrumHeadingUnit = &kDbm;

enum class SweepLayout { Single, Three, Spectrum };

// Codes other than 11, 24 and 26 get the three-pair layout, and so does the 0 that SetListHeight
// passes when no slot is active.
SweepLayout LayoutOf(uint8_t code) {
  if (code == 11) return SweepLayout::Single;
  if (code == 24 || code == 26) return SweepLayout::Spectrum;
  return SweepLayout::Three;
}

// Writes alternating kHz and level-unit cells and returns how many there are. Code 19 has three
// pairs in ohms and returns 6; codes 24 and 26 have four pairs and fill 8, so the caller's array
// needs room for 8.
int HeadingCells(uint8_t code, HeaderCell* cells) {
  const MultiLangText* unit = &kDb;
  int pairs = 3;
  switch (code) {
    case 11: unit = &kDbm; pairs = 1; break;
    case 19: case 25: unit = &kOhm; break;
    case 24: unit = SpectrumHeadingUnit; pairs = 4; break;
    case 26: unit = &kDbm; pairs = 4; break;
    default: break;
  }
  int n = 0;
  for (int p = 0; p < pairs; ++p) {
    cells[n++] = {60, &kKhz, false};
    cells[n++] = {60, unit, false};
  }
  return n;
}

// Variant 0 leaves the choice to the InputTermination flag, while 1 to 5 name the text directly.
// An unknown variant gives null, which Lang turns into the empty text.
const MultiLangText* TerminationText(const SingleResultSlot& slot) {
  switch (slot.TerminationVariant) {
    case 0: return slot.InputTermination ? &kTerminated : &kHighImp;
    case 1: return &kHighImp;
    case 2: return &kTerminated;
    case 3: return &kEr10;
    case 4: return &kA20;
    case 5: return &kA40;
    default: return nullptr;
  }
}

const char* Lang(const MultiLangText* text) { return text ? GetLangText(*text) : common::kEmptyText; }

TGrSweepForm* CreateGraph() { return CreateSweepGraphForm(); }

}  // namespace

TResSweepForm::TResSweepForm() {
  HeaderControl.SetHeight(17);
  GraphButton.SetBounds(0, 0, 75, 25);
  OnCanResize = [this](gui::Component*, int& w, int& h, bool& resize) { FormCanResize(w, h, resize); };
  GraphButton.OnClick = [this](gui::Component*) { GraphButtonClick(); };
}

void TResSweepForm::ShowSweepResult() {
  SingleResultSlot* slot = ActiveSingle();
  if (!slot) return;
  const uint8_t code = slot->SingleTestCode;
  // SetUpFrame takes a std::string, which must not be built from a null pointer, so a missing mode
  // text becomes an empty literal.
  SetUpFrame(*slot, slot->ModeText && slot->ModeText != common::kEmptyText ? slot->ModeText : "");
  const SweepLayout layout = LayoutOf(code);

  // The unit has to be settled before HeadingCells runs, because that reads SpectrumHeadingUnit
  // for code 24.
  if (code == 24 && slot->LevelUnit == 0) SpectrumHeadingUnit = &kDbm;
  if (code == 24 && slot->LevelUnit == 2) SpectrumHeadingUnit = &kDbmHz;
  HeaderCell cells[8];
  BuildHeaderSections(HeaderControl, cells, HeadingCells(code, cells), SectionList);
  // In the two narrower layouts the header and the Graph button are centred as one block within
  // GroupBox. The spectrum header starts at the box's left edge, and the button goes to its right.
  HeaderControl.SetLeft(layout == SweepLayout::Spectrum
                            ? GroupBox.Left()
                            : GroupBox.Left() + (GroupBox.Width() - HeaderControl.Width() - GraphButton.Width()) / 2);
  HeaderControl.SetTop(GroupBox.Top() + GroupBox.Height() + 5);

  static const int kWidths[] = {57, 60, 60, 60, 60, 60, 60, 60};
  const int columns = layout == SweepLayout::Single ? 2 : layout == SweepLayout::Three ? 6 : 8;
  BuildListColumns(ListView, kWidths, columns, gui::Alignment::LeftJustify, {&HeaderControl});
  // The list is 5 pixels wider than its columns: 5 + 57 + 60 = 122 for one pair, 362 for three and
  // 482 for four, which the spectrum layout raises to 498.
  int listWidth = 5;
  for (int c = 0; c < columns; ++c) listWidth += kWidths[c];
  ListView.SetWidth(layout == SweepLayout::Spectrum ? listWidth + 16 : listWidth);
  SingleListView rows(ListView);
  FillSweepResultList(*slot, rows);
  ListView.SetLeft(HeaderControl.Left());
  ListView.SetTop(HeaderControl.Top() + HeaderControl.Height());

  GraphButton.SetCaption(GetLangText(kGraphButton));
  switch (layout) {
    case SweepLayout::Single: GraphButton.SetLeft(GroupBox.Left() + GroupBox.Width() - GraphButton.Width() - 40); break;
    case SweepLayout::Three: GraphButton.SetLeft(GroupBox.Left() + GroupBox.Width() - GraphButton.Width() - 20); break;
    case SweepLayout::Spectrum: GraphButton.SetLeft(HeaderControl.Left() + HeaderControl.Width() + 40); break;
  }
  GraphButton.SetTop(GroupBox.Top() + GroupBox.Height() + 20);
  // Close takes its position from Graph, so Graph must be placed first.
  CloseButton.SetLeft(GraphButton.Left());
  CloseButton.SetTop(GraphButton.Top() + 50);

  const int height = layout == SweepLayout::Single ? 290 : layout == SweepLayout::Three ? 415 : 480;
  const int width = GroupBox.Width() + 10 + (layout == SweepLayout::Spectrum ? GraphButton.Width() : 0);
  SetBounds(Left(), Top(), width, height);
  // For a spectrum the height of 480 gives a list of 340; the other two layouts ignore the
  // argument.
  SetListHeight(height);
  FillSweepParamTexts(*slot);
  PlaceInMainForm(width, height, 0);
}

void TResSweepForm::SetListHeight(int height) {
  const SingleResultSlot* slot = ActiveSingle();
  switch (LayoutOf(slot ? slot->SingleTestCode : 0)) {
    case SweepLayout::Single: ListView.SetHeight(150); break;
    case SweepLayout::Three: ListView.SetHeight(275); break;
    case SweepLayout::Spectrum: ListView.SetHeight(height - 140); break;
  }
}

void TResSweepForm::FormCanResize(int& /*newWidth*/, int& /*newHeight*/, bool& resize) {
  resize = true;
  SetListHeight(Height());
}

// Each text has a fixed index: 0 and 1 input and termination, 2 to 4 impedance, 5 to 7 bandwidth,
// 8 to 12 the maximum, 13 the coil message. The array is cleared first so that a slot shown again
// keeps no entry from an earlier fill.
void TResSweepForm::FillSweepParamTexts(SingleResultSlot& slot) {
  const char** p = slot.SweepParamTexts;
  // An entry a code does not fill is the empty text, never null.
  for (int i = 0; i < kSweepParamTexts; ++i) p[i] = common::kEmptyText;
  const uint8_t code = slot.SingleTestCode;
  const bool spectrum = code == 24 || code == 26;
  if (code == 11 || spectrum) {
    p[0] = GetLangText(kInputL1);
    p[1] = Lang(TerminationText(slot));
  }
  // Codes 19 and 25, whose values are in ohms, leave the impedance entries empty.
  if (code != 19 && code != 25) {
    p[2] = GetLangText(kImp);
    p[3] = slot.RefImpedanceText;
    p[4] = GetLangText(kOhm);
  }
  if (spectrum) {
    p[5] = GetLangText(kBandw);
    // Code 24 takes bandwidth and unit from the slot, with null replaced by the empty text; code
    // 26 shows the fixed 15 kHz.
    p[6] = code == 24 ? (slot.RbwText ? slot.RbwText : common::kEmptyText) : GetLangText(kFixedRbw);
    p[7] = code == 24 ? (slot.RbwUnit ? slot.RbwUnit : common::kEmptyText) : GetLangText(kKhz);
    p[8] = GetLangText(kMax);
    p[9] = slot.PeakFrequencyText;
    p[10] = GetLangText(kKhz);
    p[11] = slot.PeakValueText;
    // A code 24 result whose unit is neither 0 nor 2 leaves this entry empty, unlike the list
    // heading, which keeps the previous unit.
    if (code == 26 || slot.LevelUnit == 0) p[12] = GetLangText(kDbm);
    if (code == 24 && slot.LevelUnit == 2) p[12] = GetLangText(kDbmHz);
  }
  // Only the value 1 counts as a detected coil.
  if (code == 25) p[13] = GetLangText(slot.CoilDetected == 1 ? kCoil : kNoCoil);
}

void TResSweepForm::GraphButtonClick() {
  SingleResultSlot* slot = ActiveSingle();
  if (!slot) return;
  const int slotIndex = ActiveSingleSlot;
  ActiveSweepGraph = 0;
  SweepGraphRequest& b = slot->SweepGraph;
  // One slot has at most one sweep graph, so an open one is closed before its block is filled
  // again.
  if (b.Window) b.Window->Close();
  // The close may have activated another window and moved the current slot.
  ActiveSingleSlot = slotIndex;
  // A closing graph window resets its index, so graph 0 has to be made current a second time.
  ActiveSweepGraph = 0;
  TGrSweepForm* form = CreateGraph();
  if (!form) {
    ShellReportError(kErrorNoMemory);
    return;
  }
  b.Window = form;

  const uint8_t code = slot->SingleTestCode;
  b.TestCode = code;
  FillGraphBlockHeader(b, *slot);
  b.PointCount = slot->PointCount;
  b.XValues = PointValues(slot->XValues);
  b.XTexts = PointTexts(slot->XTexts);
  b.XTextWidth = sizeof(ValueCell);
  b.XAxisTitle = GetLangText(kKhz);
  b.YValues = PointValues(slot->YValues);
  b.YTexts = PointTexts(slot->YTexts);
  b.YTextWidth = sizeof(ValueCell);
  if (slot->RefCurve.Present == 1) {
    b.ReferenceValues = PointValues(slot->RefCurve.Values);
    b.ReferenceTexts = PointTexts(slot->RefCurve.Texts);
  }
  // The initial values, 0 to 82 dB, serve the codes without a case of their own, such as 13 and
  // 21.
  struct Axis {
    const MultiLangText* title;
    float min, max;
  } axis{&kDb, 0, 82};
  switch (code) {
    case 11: axis = {&kDbm, -72, 6}; break;
    case 15: case 17: axis = {&kDb, 0, 62}; break;
    // Step codes 0 and 7 get the range up to 1600 ohms, the other step codes 400.
    case 19: axis = {&kOhm, 0, slot->SweepStepCode == 0 || slot->SweepStepCode == 7 ? 1600.0f : 400.0f}; break;
    case 23: axis = {&kDb, 0, 102}; break;
    // The range stays -120 to 10 for each unit; a unit other than 0 or 2 gives a null title, which
    // is handled below.
    case 24: axis = {slot->LevelUnit == 0 ? &kDbm : slot->LevelUnit == 2 ? &kDbmHz : nullptr, -120, 10}; break;
    case 25: axis = {&kOhm, 0, 1600}; break;
    case 26: axis = {&kDbm, -120, 10}; break;
    default: break;
  }
  // A spectrum without a known unit keeps the title of the block's last
  // opening, the empty text at first.
  if (axis.title) {
    b.YAxisTitle = GetLangText(*axis.title);
  } else if (!b.YAxisTitle) {
    b.YAxisTitle = common::kEmptyText;
  }
  b.YMin = axis.min;
  b.YMax = axis.max;
  form->ShowSweepGraph();
}

}  // namespace transfer
