/*
 * Draws one or two frequency curves with a cursor, a panel of test parameters and a readout for
 * the point under the cursor. ShowSweepGraph has to run first: it takes the current slot, keeps
 * pointers to the slot and its sweep block, and sets captions, axes, series and panels from them.
 * The private overrides then answer the base frame from that same block, and ShowReadout turns a
 * point index into text. The form holds pointers, not copies, so slot and block must stay alive
 * while it uses them.
 */
#include "transfer/views/single/gr_sweep_form.h"

#include <algorithm>
#include <string>

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/single/single_view_parts.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kGraph{"Graph", "Graph", "График"};
const MultiLangText kReference{"Reference", "Reference", "Эталон"};
const MultiLangText kL1ToL2{"L1 -> L2"};
const MultiLangText kDbm{"dBm"};

constexpr int kPanelWidth = 112;
constexpr int kReadoutHeight = 95, kReferenceReadoutHeight = 115;

TGrSweepForm* NewSweepGraphForm() { return new TGrSweepForm; }

}  // namespace

TGrSweepForm* (*CreateSweepGraphForm)() = NewSweepGraphForm;

// Panel tops, series titles and series colours are starting values here; ShowSweepGraph sets them
// again for the result it shows.
TGrSweepForm::TGrSweepForm() : SingleGraphFrame(GraphWindowKind::Sweep) {
  FocusChartOnActivate = true;
  Chart.BottomAxis.SetMinorGrid(true);
  Chart.Legend.SetColorWidth(15);
  Chart.SetBackColor(gui::clWhite);
  Result1.SetColor(gui::clRed);
  Result1.SetTitle("Result");
  Result2.SetColor(gui::clBlue);
  Result2.SetTitle("Result2");
  // A GraphLineMode other than 0 or 1 leaves the stairs setting of the series at its default.
  if (common::GraphLineMode == 1) Result1.SetStairs(true);
  if (common::GraphLineMode == 0) Result1.SetStairs(false);

  Panel2.SetBounds(585, 120, kPanelWidth, 135);
  const struct {
    gui::StaticText& text;
    int left, top, width;
  } rows[] = {
      {StaticText10, 5, 5, 45},   {StaticText11, 50, 5, 60},  {StaticText12, 5, 25, 45},  {StaticText13, 50, 25, 35},
      {StaticText14, 85, 25, 25}, {StaticText15, 5, 45, 45},  {StaticText16, 50, 45, 35}, {StaticText17, 85, 45, 25},
      {StaticText18, 5, 65, 45},  {StaticText19, 50, 65, 35}, {StaticText20, 85, 65, 25}, {StaticText21, 5, 85, 100},
      {StaticText23, 5, 112, 102},
  };
  for (const auto& r : rows) {
    r.text.SetAutoSize(false);
    r.text.SetBounds(r.left, r.top, r.width, 17);
  }
  StaticText21.SetAlignment(gui::Alignment::RightJustify);
  StaticText23.SetAlignment(gui::Alignment::Center);

  Panel3.SetBounds(585, 280, kPanelWidth, kReadoutHeight);
  StaticText4.SetBounds(6, 5, 100, 17);
  LeftRight.SetBounds(31, 25, 50, 22);
  // Text 5 and text 6 fit the lower readout height, as 75 + 17 = 92 is within 95. The third text
  // ends at 95 + 17 = 112, which is why a reference needs a height of 115.
  const int tops[] = {55, 75, 95};
  gui::StaticText* readouts[] = {&StaticText5, &StaticText6, &StaticText7};
  for (int i = 0; i < 3; ++i) readouts[i]->SetBounds(6, tops[i], 100, 17);
  for (gui::StaticText* t : {&StaticText4, &StaticText5, &StaticText6, &StaticText7}) {
    t->SetAutoSize(false);
    t->SetAlignment(gui::Alignment::Center);
  }
  Wire(Result1, Cursor, LeftRight, {&Panel2, &Panel3});
  SetVisible(true);
}

int TGrSweepForm::PointTotal() const {
  // Zero without a block or X values, so the fill loop does not run. The cap keeps every index
  // below the total within kSingleTextCells - 1 even when PointCount is larger.
  return block_ && block_->XValues ? std::min<int>(block_->PointCount, kSingleTextCells - 1) : 0;
}
// The index must be below PointTotal(), which also guarantees that block_ and XValues are set.
double TGrSweepForm::PointX(int i) const { return block_->XValues[i]; }
float TGrSweepForm::RangeMin() const { return block_ ? block_->YMin : 0; }
float TGrSweepForm::RangeMax() const { return block_ ? block_->YMax : 0; }

void TGrSweepForm::ShowSweepGraph() {
  SingleResultSlot* slot = ActiveSingle();
  // Graph index 0 is the one accepted. ForgetWindow sets it to -1, so a caller must select the
  // graph again before showing a new window.
  if (!slot || ActiveSweepGraph != 0) return;
  slot_ = slot;
  block_ = &slot->SweepGraph;
  const SweepGraphRequest& b = *block_;
  SetUpButtons();

  std::string caption = std::string(GetLangText(kGraph)) + ": " + RefText(b.Title);
  if (b.ModeText && b.ModeText != common::kEmptyText) caption += b.ModeText;
  // Codes 13 and 23 name the fixed direction L1 -> L2, while 15, 17, 19 and 25 name the line
  // stored in the slot. Other codes get no suffix.
  switch (b.TestCode) {
    case 13: case 23:
      caption += LineSuffix(GetLangText(kL1ToL2));
      break;
    case 15: case 17: case 19: case 25:
      caption += MeasuredLineSuffix(slot->TestLine);
      break;
    default:
      break;
  }
  SetCaption(caption);
  StaticText1.SetCaption(RefText(b.ObjectLabel));
  StaticText2.SetCaption(RefText(b.HeaderTexts[0]));
  StaticText3.SetCaption(RefText(b.HeaderTexts[2]) + "  " + RefText(b.HeaderTexts[3]));
  StaticText4.SetCaption(RefText(b.CursorLabel));

  // Panel1 and Panel3 are placed first because ShowParameterRows centres Panel2 between them.
  Panel1.SetTop(Chart.Top() + 40);
  Panel3.SetTop(Chart.Top() + Chart.Height() - Panel3.Height() - 30);
  ShowParameterRows();

  const int n = PointTotal();
  // Without points the axis runs from 0 to 1, because there is no first or last X value to read.
  Chart.BottomAxis.SetMinMax(n > 0 ? b.XValues[0] : 0, n > 0 ? b.XValues[n - 1] : 1);
  Chart.BottomAxis.SetTitle(RefText(b.XAxisTitle));
  Chart.LeftAxis.SetMinMax(b.YMin, b.YMax);
  Chart.LeftAxis.SetTitle(RefText(b.YAxisTitle));
  // Both series start empty and inactive, so a reference curve from an earlier call does not stay
  // when this result has none; fill activates what it draws.
  for (chart::LineSeries* s : {&Result1, &Result2}) {
    s->Clear();
    s->SetActive(false);
    s->SetPenWidth(2);
  }
  // The colours come before the fill, which passes the series colour with each point.
  Result1.SetColor(common::GraphColors[common::kSingleResultColor]);
  Result2.SetColor(common::GraphColors[common::kSingleRefResultColor]);
  StartCursor(Cursor);
  Result1.SetTitle(RefText(b.Title));
  Result2.SetTitle(GetLangText(kReference));
  ArrangeGraphControls(Width(), Height());

  auto fill = [&](chart::LineSeries& series, const float* values) {
    series.SetActive(true);
    for (int i = 0; i < n; ++i) series.Add(b.XValues[i], Clipped(values[i]), series.Color());
  };
  fill(Result1, b.YValues);
  if (slot->RefCurve.Present == 1 && b.ReferenceValues) fill(Result2, b.ReferenceValues);
  ShowCursorPoint();
  Chart.SetFocus();
  PlaceGraphWindow();
}

void TGrSweepForm::ShowParameterRows() {
  const SweepGraphRequest& b = *block_;
  const char* const* p = slot_->SweepParamTexts;
  auto set = [](gui::StaticText& t, const char* text, bool visible) {
    t.SetCaption(RefText(text));
    t.SetVisible(visible);
  };
  const uint8_t code = b.TestCode;
  // The code alone decides which texts show. Codes 11, 24 and 26 show texts 10 and 11, codes other
  // than 19 and 25 show 12 to 14, and 24 and 26 add 15 to 21. Code 25 shows only text 23, and code
  // 19 shows nothing.
  const bool spectrum = code == 24 || code == 26;
  const bool input = code == 11 || spectrum;
  set(StaticText10, p[0], input);
  set(StaticText11, p[1], input);
  StaticText23.SetVisible(false);
  const bool impedance = code != 19 && code != 25;
  for (auto [text, entry] : {std::pair{&StaticText12, 2}, {&StaticText13, 3}, {&StaticText14, 4}}) {
    set(*text, p[entry], impedance);
    // These texts take the top row at 5 when text 10 is hidden, so text 10 must be set before this
    // loop.
    text->SetTop(StaticText10.Visible() ? 25 : 5);
  }
  if (code == 25) {
    set(StaticText23, p[13], true);
    StaticText23.SetTop(5);
  }
  gui::StaticText* spectrumRows[] = {&StaticText15, &StaticText16, &StaticText17,
                                     &StaticText18, &StaticText19, &StaticText20};
  for (int i = 0; i < 6; ++i) set(*spectrumRows[i], p[5 + i], spectrum);
  std::string separator = "  ";
  if (code == 24) separator = RefText(p[12]) == GetLangText(kDbm) ? "   " : " ";
  StaticText21.SetCaption(RefText(p[11]) + separator + RefText(p[12]));
  StaticText21.SetVisible(spectrum);

  Panel2.SetVisible(false);
  // The candidates run from the lowest position up, and the first visible one sets the height.
  // Code 24 gives 85 + 17 + 3 = 105, code 13 gives 5 + 17 + 3 = 25. If none is visible, the panel
  // stays hidden.
  for (const gui::StaticText* last : {&StaticText21, &StaticText15, &StaticText12, &StaticText23, &StaticText10}) {
    if (!last->Visible()) continue;
    Panel2.SetHeight(last->Top() + last->Height() + 3);
    Panel2.SetVisible(true);
    break;
  }
  // Splits the space left between Panel1 and Panel3 equally above and below Panel2, which needs
  // its final height by now.
  Panel2.SetTop(Panel1.Top() + Panel1.Height() + (Panel3.Top() - Panel1.Top() - Panel1.Height() - Panel2.Height()) / 2);
}

void TGrSweepForm::ShowReadout(int i) {
  const SweepGraphRequest& b = *block_;
  StaticText5.SetCaption(CellText(b.XTexts, b.XTextWidth, i) + " " + RefText(b.XAxisTitle));
  StaticText6.SetFontColor(Result1.Color());
  StaticText6.SetCaption(CellText(b.YTexts, b.YTextWidth, i) + " " + RefText(b.YAxisTitle));
  const bool reference = slot_->RefCurve.Present == 1;
  if (reference) {
    StaticText7.SetFontColor(Result2.Color());
    StaticText7.SetCaption(CellText(b.ReferenceTexts, b.YTextWidth, i) + " " + RefText(b.YAxisTitle));
  }
  StaticText7.SetVisible(reference);
  Panel3.SetHeight(reference ? kReferenceReadoutHeight : kReadoutHeight);
}

void TGrSweepForm::ForgetWindow() {
  // The block may already name another window, so its pointer is cleared only while it still names
  // this form.
  if (block_ && block_->Window == this) block_->Window = nullptr;
  ActiveSweepGraph = -1;
}

}  // namespace transfer
