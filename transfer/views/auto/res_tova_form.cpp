/*
 * Shows a TOVA result in one of two forms chosen by the kind byte of the slot's record: the
 * type-13 window, whose contents depend on the access level of the result, and the wider type-14
 * window, which always shows its tables. ShowResultPage sizes the window, sets the captions,
 * builds head and list, and then decides which parameter panel is visible. ArrangeControls places
 * everything that depends on the window size and runs both at the end of the list building and on
 * resizing. A password raises or lowers the access level stored in the result area, after which
 * the whole page is built again. Graph requests point into the arrays of that area from the first
 * tone of TovaListSpan onward.
 */
#include "transfer/views/auto/res_tova_form.h"

#include <algorithm>
#include <string>

#include "common/lang_text.h"
#include "gui/language_charset.h"
#include "transfer/decode/curve_texts.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/graph_request_writer.h"
#include "transfer/views/auto/password_form.h"
#include "transfer/views/auto/tova_views.h"
#include "transfer/views/result_header.h"

namespace transfer {

namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kCaption{"Automatic Test Result", "Automessungen", "Результаты авт. измерений"};
const MultiLangText kTovaCaption{"Tova Result (Loss at 1 MHz)", "Tova ergebnis (Dämpfung bei 1 MHz)", " "};
const MultiLangText kObject{"Object", "Objekt", "Объект"};
const MultiLangText kRemark{"Remark", "Bemerkung", "Замечани"};
const MultiLangText kOperator{"Operator", " ", "Оператор"};
const MultiLangText kDate{"Date", "Datum", "Дата"};
const MultiLangText kTime{"Time", "Zeit", "Время"};
const MultiLangText kMasterEnd{"Receiving at master end", "Empfänger am master ende", " "};
const MultiLangText kSlaveEnd{"Receiving at slave end", "Empfänger am slave ende", " "};
const MultiLangText kImpedance{"Impedance", "Impedanz", "Импеданс"};
const MultiLangText kOhm{"Ohm", " ", "Ом"};
const MultiLangText kGauge{"Gauge", "Durchmesser", "Диаметр"};
const MultiLangText kMm{"mm", " ", "мм"};
const MultiLangText kPassword{"Password", "Passwort", " "};
const MultiLangText kClose{"Close", "Abbrechen", "Закрыть"};
const MultiLangText kExtrapolation{"Extrapolation from n = ", "Kalkuliert von n = ", " "};

const MultiLangText kFrequency{"Frequency", "Frequenz", "Частота"};
// The type-13 Loss cell is 120 pixels wide against 240 in type 14, so it takes the abbreviated
// texts; FillTovaGraph titles its loss graph with the full word for both types.
const MultiLangText kLoss13{"Loss", "Dämpf.", "Затух."};
const MultiLangText kLoss14{"Loss", "Dämpfung"};
const MultiLangText kNoise{"Noise", "Rauschen", "Шум"};
const MultiLangText kMeasured{"Measured", "Gemessen", "Измерено"};
const MultiLangText kExtPol{"Ext.Pol.", "Extrapol.", "Экстрапол."};
const MultiLangText kCalculated{"Calculated", "Berechnet", "Расчёт"};
const MultiLangText kN{"n"};
const MultiLangText kKhz{"kHz", " ", "кГц"};
const MultiLangText kDb{"dB", " ", "дБ"};
const MultiLangText kDbm{"dBm", " ", "дБм"};
const MultiLangText kLine1{"Line 1", "Leitung 1", "Линия 1"};

// Nine cells in rows of 3, 2 and 4, as the page layout says. The first and third rows are both 300
// wide (120 + 120 + 60 and 60 + 60 + 120 + 60), and the second covers just the Loss cell. The
// table is not constant, because UpdateCellClickFlags writes to entries 1 and 2, and all windows
// of the class share it.
HeaderCell kCells13[kTovaCells] = {
    {120, &kFrequency, 0}, {120, &kLoss13, 0}, {60, &kNoise, 0}, {60, &kMeasured, 0}, {60, &kExtPol, 0},
    {60, &kN, 0},          {60, &kKhz, 0},     {120, &kDb, 0},   {60, &kDbm, 0},
};
// The same rows with Loss twice as wide: 120 + 240 + 60 = 420. The click flags of Loss and Noise
// are fixed at 1 here; whether a curve exists is decided when the graph is requested.
HeaderCell kCells14[kTovaCells] = {
    {120, &kFrequency, 0}, {240, &kLoss14, 1}, {60, &kNoise, 1}, {120, &kMeasured, 0}, {120, &kCalculated, 0},
    {60, &kN, 0},          {60, &kKhz, 0},     {240, &kDb, 0},   {60, &kDbm, 0},
};
// Five list columns under the head; the first is 57 wide, 3 less than the cell above it, which
// gives list widths of 297 here and 417 for type 14.
constexpr ResultPageLayout kPage13{0, {3, 2, 4}, {}, 5, {57, 60, 60, 60, 60}};
constexpr ResultPageLayout kPage14{0, {3, 2, 4}, {}, 5, {57, 60, 120, 120, 60}};

// The rows of the parameter panels: label, caption, value edit, unit label
// (0: none) and, in the type-14 panel, the column (the Loss rows stand
// beside their Freq rows) and line.
struct PanelRow {
  int Panel;  // 1 OtherPanel, 2 OtherPanel2
  int Label;
  MultiLangText Caption;
  int Edit;
  int Unit;
  int Column;
  int Line;
};
const PanelRow kPanelRows[] = {
    {1, 100, MultiLangText("A"), 100, 0, 0, 0},           {1, 101, MultiLangText("B"), 101, 0, 0, 1},
    {1, 102, MultiLangText("C"), 102, 0, 0, 2},           {1, 103, MultiLangText("SNR min"), 103, 104, 0, 3},
    {1, 105, MultiLangText("Tx Level"), 104, 106, 0, 4},  {1, 107, MultiLangText("Freq Till"), 105, 0, 0, 5},
    {1, 108, MultiLangText("Till Max"), 106, 0, 0, 6},    {1, 109, MultiLangText("Till SNR"), 107, 0, 0, 7},
    {1, 110, MultiLangText("Loss Till"), 108, 111, 0, 8}, {1, 112, MultiLangText("Loss SNR"), 109, 113, 0, 9},
    {1, 114, MultiLangText("Loss Till-1"), 110, 115, 0, 10}, {1, 116, MultiLangText("Loss Till"), 111, 117, 0, 11},
    {1, 118, MultiLangText("Loss Till+1"), 112, 119, 0, 12}, {1, 120, MultiLangText("TOVA Till"), 113, 121, 0, 13},
    {1, 122, MultiLangText("TOVA"), 114, 123, 0, 14},
    {2, 200, MultiLangText("FreqMin"), 200, 0, 0, 0},     {2, 225, MultiLangText("FreqMax"), 219, 0, 0, 1},
    {2, 201, MultiLangText("FreqStep"), 201, 0, 0, 2},    {2, 202, MultiLangText("OrigMax"), 202, 0, 0, 3},
    {2, 203, MultiLangText("FreqTill"), 203, 0, 0, 4},    {2, 204, MultiLangText("Loss"), 204, 205, 0, 5},
    {2, 206, MultiLangText("Pausal TOVA"), 205, 207, 0, 6}, {2, 208, MultiLangText("A"), 206, 0, 0, 7},
    {2, 209, MultiLangText("B"), 207, 0, 0, 8},           {2, 210, MultiLangText("C"), 208, 0, 0, 9},
    {2, 211, MultiLangText("Auto TOVA"), 209, 212, 0, 10}, {2, 213, MultiLangText("Freq1"), 210, 0, 0, 11},
    {2, 214, MultiLangText("Loss1"), 211, 215, 1, 11},    {2, 216, MultiLangText("Freq2"), 212, 0, 0, 12},
    {2, 217, MultiLangText("Loss2"), 213, 218, 1, 12},    {2, 219, MultiLangText("Freq3"), 214, 0, 0, 13},
    {2, 220, MultiLangText("Loss3"), 215, 221, 1, 13},    {2, 222, MultiLangText("A"), 216, 0, 0, 14},
    {2, 223, MultiLangText("B"), 217, 0, 0, 15},          {2, 224, MultiLangText("C"), 218, 0, 0, 16},
};
constexpr int kPanelLine = 22;

int Bottom(const gui::Control& c) { return c.Top() + c.Height(); }
int Right(const gui::Control& c) { return c.Left() + c.Width(); }
void Label(gui::StaticText& label, const MultiLangText& text) { label.SetCaption(GetLangText(text)); }

}  // namespace

TResTovaForm::TResTovaForm() {
  // The frame's header without system, program and verdict.
  for (gui::Control* c : {static_cast<gui::Control*>(&StaticText1), static_cast<gui::Control*>(&Edit1),
                          static_cast<gui::Control*>(&StaticText2), static_cast<gui::Control*>(&Edit2),
                          static_cast<gui::Control*>(&StaticText8), static_cast<gui::Control*>(&Edit8),
                          static_cast<gui::Control*>(&SysparButton), static_cast<gui::Control*>(&CableButton),
                          static_cast<gui::Control*>(&NextButton), static_cast<gui::Control*>(&PrevButton),
                          static_cast<gui::Control*>(&HeaderControl4), static_cast<gui::Control*>(&HeaderControl5)}) {
    c->Hide();
  }
  GroupBox1.SetBounds(0, 0, 580, 85);
  const struct {
    gui::StaticText& label;
    gui::Edit& edit;
    int labelLeft, top, editLeft, editWidth;
  } header[] = {
      {StaticText3, Edit3, 10, 11, 65, 200},  {StaticText5, Edit5, 275, 11, 330, 240},
      {StaticText6, Edit6, 10, 34, 65, 120},  {StaticText7, Edit7, 275, 34, 330, 120},
      {StaticText4, Edit4, 10, 57, 65, 505},
  };
  for (const auto& h : header) {
    h.label.SetBounds(h.labelLeft, h.top + 3, h.editLeft - h.labelLeft - 2, 13);
    h.edit.SetBounds(h.editLeft, h.top, h.editWidth, 21);
    h.label.SetFocusControl(&h.edit);
  }

  GroupBox2.SetBounds(590, 0, 160, 107);
  StaticText10.SetBounds(8, 20, 144, 13);
  StaticText13.SetBounds(8, 80, 55, 13);
  Edit12.SetBounds(65, 77, 55, 21);
  StaticText14.SetBounds(124, 80, 30, 13);
  StaticText11.SetBounds(8, 60, 55, 13);
  Edit11.SetBounds(65, 57, 55, 21);
  StaticText12.SetBounds(124, 60, 30, 13);
  StaticText11.SetFocusControl(&Edit11);
  StaticText13.SetFocusControl(&Edit12);
  Edit11.SetReadOnly(true);
  Edit12.SetReadOnly(true);

  // These positions agree with what ArrangeControls works out later: the group box starts 10 below
  // the header at 95, and (580 - 300) / 2 = 140 centres it.
  ResGroupBox.SetBounds(140, Bottom(GroupBox1) + 10, 300, 50);
  ResultText.SetAutoSize(false);
  ResultText.SetBounds(5, 20, 290, 20);
  ResultText.SetAlignment(gui::Alignment::Center);
  ResultText.SetFontBold(true);
  StaticText1000.SetAutoSize(false);
  StaticText1000.SetBounds(ResGroupBox.Left(), Bottom(ResGroupBox) + 10, ResGroupBox.Width(), 13);
  StaticText1000.SetAlignment(gui::Alignment::Center);

  PwButton.SetBounds(5, 5, 75, 25);
  PwButton.OnClick = [this](gui::Component*) { PwButtonClick(); };
  ButtonPanel.SetBounds(0, 0, 85, 70);

  for (const PanelRow& row : kPanelRows) {
    gui::Panel& panel = row.Panel == 1 ? OtherPanel : OtherPanel2;
    labels_[row.Label] = std::make_unique<gui::StaticText>(&panel);
    edits_[row.Edit] = std::make_unique<gui::Edit>(&panel);
    if (row.Unit) labels_[row.Unit] = std::make_unique<gui::StaticText>(&panel);
    const int left = row.Column == 0 ? 5 : 155;
    const int top = 5 + row.Line * kPanelLine;
    gui::StaticText& label = *labels_[row.Label];
    gui::Edit& edit = *edits_[row.Edit];
    label.SetBounds(left, top + 3, row.Column == 0 ? 72 : 38, 13);
    edit.SetBounds(left + (row.Column == 0 ? 75 : 40), top, row.Column == 0 ? 70 : 65, 21);
    edit.SetReadOnly(true);
    label.SetFocusControl(&edit);
    if (row.Unit) labels_[row.Unit]->SetBounds(Right(edit) + 3, top + 3, 22, 13);
  }
  // The coefficients A, B and C of the second panel stand under the pausal
  // and under the automatic TOVA: each carries its TOVA in its name.
  const struct {
    int Edit, Tova, Coefficient;
  } coefficients[] = {{206, 206, 208}, {207, 206, 209}, {208, 206, 210},
                      {216, 211, 222}, {217, 211, 223}, {218, 211, 224}};
  for (const auto& c : coefficients) {
    edits_[c.Edit]->SetNameLabels({labels_[c.Tova].get(), labels_[c.Coefficient].get()});
  }
  // The first panel shows "Loss Till" twice (the loss at the extrapolation
  // start, and again between its neighbours Till-1 and Till+1): the second
  // is named "Loss Till 2", so that a screen reader tells the two apart.
  edits_[111]->SetNameRow("2");
  // The heights come to 340 and 384 pixels: one line of 22 for each row line and 5 at top and
  // bottom. A further line in the row table needs a higher count here.
  OtherPanel.SetBounds(0, 0, 200, 5 + 15 * kPanelLine + 5);
  OtherPanel2.SetBounds(0, 0, 290, 5 + 17 * kPanelLine + 5);
  OtherPanel.Hide();
  OtherPanel2.Hide();
  ListView.SetHint("Tones");
  // The size itself is always accepted; the handler only rearranges the controls. It can run
  // before a result is attached, in which case ArrangeControls returns at once.
  OnCanResize = [this](gui::Component*, int&, int&, bool& resize) {
    ArrangeControls();
    resize = true;
  };
}

// A number that is not in the row table gives null and creates no entry, unlike the index operator
// used in the constructor.
gui::Edit* TResTovaForm::Edit(int number) const {
  const auto it = edits_.find(number);
  return it == edits_.end() ? nullptr : it->second.get();
}

gui::StaticText* TResTovaForm::StaticText(int number) const {
  const auto it = labels_.find(number);
  return it == labels_.end() ? nullptr : it->second.get();
}

// Null when the window has no area or its area belongs to another test type, so callers check it
// before use.
TovaResultArea* TResTovaForm::OwnTova() const { return dynamic_cast<TovaResultArea*>(OwnArea()); }

// Without a slot the kind is 0, which equals neither TOVA type; Page and Cells then fall back to
// the type-13 tables.
int TResTovaForm::ResultType() const {
  const AutoResultSlot* slot = OwnSlot();
  return slot ? slot->Record[rec::kKind] : 0;
}

const ResultPageLayout* TResTovaForm::Page(int page) const {
  if (page != 1) return nullptr;
  return ResultType() == static_cast<int>(AutoTestType::Tova2) ? &kPage14 : &kPage13;
}

HeaderCell* TResTovaForm::Cells() {
  return ResultType() == static_cast<int>(AutoTestType::Tova2) ? kCells14 : kCells13;
}

// For type 13 the access level sets how much is seen: at 0 the window is 230 high and has no
// tables, above 0 it is 580 high with head and list, and at 2 the first parameter panel is added.
// Type 14 ignores the level and shows its panel by DebugSwitch. The panels must be made visible
// after SetPanelLabels, because that method hides both.
void TResTovaForm::ShowResultPage() {
  const TovaResultArea* a = OwnTova();
  if (!a) return;
  const bool tova2 = ResultType() == static_cast<int>(AutoTestType::Tova2);
  SetCharset(gui::LanguageCharset());
  if (tova2) {
    SetBounds(Left(), Top(), DebugSwitch == 1 ? 860 : 800, 600);
  } else {
    SetBounds(Left(), Top(), 760, a->AccessLevel != 0 ? 580 : 230);
  }
  Edit4.SetMaxLength(kRemarkLength);
  SetCaption(std::string(GetLangText(kCaption)) + ": " + GetLangText(kTovaCaption));
  ResultText.SetCaption(a->ResultText);
  SetHeaderLabels();
  SetInfoLabels();
  SetButtonCaptions();
  if (tova2) {
    BuildExpertTables();
  } else {
    BuildResultTables();
  }
  SetPanelLabels();
  ShowExtrapolationText();
  OtherPanel.SetVisible(!tova2 && a->AccessLevel == 2);
  OtherPanel2.SetVisible(tova2 && DebugSwitch != 0);
  FillTovaPanels(*this);
  PlaceInMainWindow(VerticalOffset());
}

void TResTovaForm::SetHeaderLabels() {
  Label(StaticText3, kObject);
  Label(StaticText4, kRemark);
  Label(StaticText5, kOperator);
  Label(StaticText6, kDate);
  Label(StaticText7, kTime);
  FitEditsRightOfLabels({{&StaticText3, &Edit3, 65},
                         {&StaticText6, &Edit6, 65},
                         {&StaticText4, &Edit4, 65},
                         {&StaticText5, &Edit5, 330},
                         {&StaticText7, &Edit7, 330}});
}

void TResTovaForm::SetInfoLabels() {
  const TovaResultArea* a = OwnTova();
  if (!a) return;
  Label(StaticText10, a->ReceivingEnd != 0 ? kMasterEnd : kSlaveEnd);
  Label(StaticText11, kImpedance);
  Label(StaticText12, kOhm);
  Edit11.SetText(a->LineImpedanceText);
  Edit11.SetLongestText(kWidestWordText);
  Label(StaticText13, kGauge);
  Label(StaticText14, kMm);
  // The gauge row appears only for type 13, with a body word of at least 2 and a value above 0. A
  // result without a gauge hides label, edit and unit together.
  const bool gauge = ResultType() == static_cast<int>(AutoTestType::Tova) && a->TovaBodyWord >= 2 &&
                     a->GaugeValue > 0;
  for (gui::Control* c : {static_cast<gui::Control*>(&StaticText13), static_cast<gui::Control*>(&Edit12),
                          static_cast<gui::Control*>(&StaticText14)}) {
    c->SetVisible(gauge);
  }
  // Alone, the impedance row stands at 60; with the gauge row at 80 it moves up to 50. The edits
  // sit 3 pixels above their labels, at 57 or 47. The tops are set on each showing, since the
  // window may have held a result of the other form before.
  const int row = gauge ? 50 : 60;
  StaticText11.SetTop(row);
  Edit11.SetTop(row - 3);
  StaticText12.SetTop(row);
  if (gauge) {
    StaticText13.SetTop(80);
    Edit12.SetTop(77);
    StaticText14.SetTop(80);
    Edit12.SetText(a->GaugeText);
  }
  // A longer label in German or Russian ("Durchmesser") moves its value edit right.
  std::vector<LabelledEdit> rows = {{&StaticText11, &Edit11, 65}};
  // A hidden gauge row is left out of the fitting, so its label has no say in where the visible
  // edit stands.
  if (gauge) rows.push_back({&StaticText13, &Edit12, 65});
  FitEditsRightOfLabels(rows);
}

void TResTovaForm::SetButtonCaptions() {
  PwButton.SetCaption(GetLangText(kPassword));
  CloseButton.SetCaption(GetLangText(kClose));
}

// Entries 1 and 2 are the Loss and Noise cells of the first head row. The table is shared, so the
// flags hold whatever result was written last and must be set again for the window being built.
void TResTovaForm::UpdateCellClickFlags() {
  if (ResultType() != static_cast<int>(AutoTestType::Tova)) return;
  const TovaResultArea* a = OwnTova();
  if (!a) return;
  kCells13[1].Clickable = a->MeasuredLoss.Present == 1 || a->ExtrapolatedLoss.Present == 1;
  kCells13[2].Clickable = a->TovaNoise.Present == 1;
}

void TResTovaForm::BuildResultTables() {
  BuildTables();
  BuildResultList();
}

void TResTovaForm::BuildExpertTables() {
  BuildTables();
  BuildExpertList();
}

void TResTovaForm::BuildTables() {
  // The class name is required: an unqualified call would find this class's own BuildResultTables,
  // which calls BuildTables again without end.
  TAutoResultForm::BuildResultTables();
  const int widest = std::max({HeaderControl1.Width(), HeaderControl2.Width(), HeaderControl3.Width()});
  // The head is centred under the header group by its widest row: a row 300 wide in the 580 of the
  // group starts at 140, one 420 wide at 80. The second row is moved right by 120, the width of
  // the Frequency cell, so that it stands under Loss; a new cell width must be repeated here.
  HeaderControl1.SetLeft(GroupBox1.Left() + (GroupBox1.Width() - widest) / 2);
  HeaderControl2.SetLeft(HeaderControl1.Left() + 120);
  HeaderControl3.SetLeft(HeaderControl1.Left());
  HeaderControl1.SetTop(Bottom(StaticText1000) + 10);
  HeaderControl2.SetTop(Bottom(HeaderControl1));
  HeaderControl3.SetTop(Bottom(HeaderControl2));
}

// Both names lead to the same code; BuildList finds the layout and the alignment from the result
// type itself.
void TResTovaForm::BuildResultList() { BuildList(); }
void TResTovaForm::BuildExpertList() { BuildList(); }

// Columns and items are cleared first, because a password or a new result builds the list again in
// the same window. The list is 21 pixels wider than its columns: 297 + 21 = 318 for type 13 and
// 417 + 21 = 438 for type 14. ArrangeControls comes last, as it needs the final list width and the
// bottom of the head.
void TResTovaForm::BuildList() {
  const ResultPageLayout* page = Page(1);
  if (!page) return;
  const gui::Alignment align =
      ResultType() == static_cast<int>(AutoTestType::Tova2) ? gui::Alignment::Center : gui::Alignment::LeftJustify;
  ListView.ClearColumns();
  int width = 0;
  for (int c = 0; c < page->ListColumns; ++c) {
    ListView.AddColumn({"", page->ListWidths[c], align});
    width += page->ListWidths[c];
  }
  ListView.SetWidth(width + 21);
  ListView.BeginUpdate();
  ListView.ClearItems();
  // Below its access level the list stays empty, not merely hidden.
  if (TablesShown()) FillResultList();
  ListView.EndUpdate();
  ListView.SetLeft(HeaderControl1.Left());
  ListView.SetTop(Bottom(HeaderControl3));
  ArrangeControls();
}

void TResTovaForm::FillResultList() { FillTovaResultList(*this); }

// The one rule for showing head and list, used both to fill the list and to set its visibility, so
// the two cannot disagree.
bool TResTovaForm::TablesShown() const {
  const TovaResultArea* a = OwnTova();
  return a && (ResultType() == static_cast<int>(AutoTestType::Tova2) || a->AccessLevel != 0);
}

void TResTovaForm::ArrangeControls() {
  const TovaResultArea* a = OwnTova();
  if (!a) return;
  const bool tova2 = ResultType() == static_cast<int>(AutoTestType::Tova2);
  // In the 230-pixel window the head begins at 178 and nothing is left for a list; the lower limit
  // keeps the height from going negative.
  ListView.SetHeight(std::max(0, Height() - Bottom(HeaderControl3) - 50));
  ResGroupBox.SetTop(Bottom(GroupBox1) + 10);
  ResGroupBox.SetLeft(GroupBox1.Left() + (GroupBox1.Width() - ResGroupBox.Width()) / 2);
  const bool tables = TablesShown();
  for (gui::Control* c : {static_cast<gui::Control*>(&HeaderControl1), static_cast<gui::Control*>(&HeaderControl2),
                          static_cast<gui::Control*>(&HeaderControl3), static_cast<gui::Control*>(&ListView)}) {
    c->SetVisible(tables);
  }
  StaticText1000.SetTop(Bottom(ResGroupBox) + 10);
  StaticText1000.SetLeft(ResGroupBox.Left());
  const int centred = GroupBox2.Left() + (GroupBox2.Width() - ButtonPanel.Width()) / 2;
  // Beside the result group, the buttons would reach into the receiving-end
  // group above them: they start below it.
  const int belowInfo = Bottom(GroupBox2) + 5;
  // With the info group ending at 107, the buttons start at 112 rather than at 95, the top of the
  // result group. The panel of 70 holds Password above Close, and the parameter panel follows at
  // 112 + 70 + 5 = 187. With a list from 140 to 458 it starts at 483 and, being 200 wide, ends at
  // 683 in the window of 760.
  if (!tova2) {
    ButtonPanel.SetBounds(centred, std::max(ResGroupBox.Top(), belowInfo), ButtonPanel.Width(), 70);
    PwButton.SetVisible(true);
    PwButton.SetTop(5);
    CloseButton.SetTop(40);
    OtherPanel.SetTop(Bottom(ButtonPanel) + 5);
    OtherPanel.SetLeft(Right(ListView) + 25);
    return;
  }
  const int top = ResGroupBox.Top() + (ResGroupBox.Height() - ButtonPanel.Height()) / 2;
  // Only Close is left, so the panel shrinks to 35. The gap of 40 below it puts the second
  // parameter panel at 112 + 35 + 40 = 187, the same height as the first panel in the other form.
  ButtonPanel.SetBounds(centred, std::max(top, belowInfo), ButtonPanel.Width(), 35);
  PwButton.SetVisible(false);
  CloseButton.SetTop(5);
  OtherPanel2.SetTop(Bottom(ButtonPanel) + 40);
  OtherPanel2.SetLeft(Right(ListView) + 25);
}

// Only the panel of the current type gets captions. Both are hidden while this runs, and
// ShowResultPage decides afterwards whether one returns. Each unit label in the row table reads
// dB.
void TResTovaForm::SetPanelLabels() {
  OtherPanel.Hide();
  OtherPanel2.Hide();
  const int panel = ResultType() == static_cast<int>(AutoTestType::Tova2) ? 2 : 1;
  for (const PanelRow& row : kPanelRows) {
    if (row.Panel != panel) continue;
    Label(*labels_[row.Label], row.Caption);
    if (row.Unit) Label(*labels_[row.Unit], kDb);
  }
}

void TResTovaForm::ShowExtrapolationText() {
  const TovaResultArea* a = OwnTova();
  if (!a) return;
  StaticText1000.SetCaption(std::string(GetLangText(kExtrapolation)) + a->LimitTone.Text);
}

void TResTovaForm::SectionClicked(int row, int column) {
  // Rows and columns count from 1, and only Loss and Noise in the top row open a graph. Noise,
  // column 3, uses request 1 and code 11 << 24, which FillTovaGraph reads back as kind 11.
  if (row != 1 || (column != 2 && column != 3)) return;
  FindAutoSlotByWindow(this);
  ActiveGraphRequest = column == 2 ? 0 : 1;
  SetGraph(static_cast<uint32_t>(column == 2 ? 1 : 11) << 24);
}

void TResTovaForm::SetGraph(uint32_t code) { WriteGraphRequest(code, FillTovaGraph); }

void TResTovaForm::PwButtonClick() {
  if (!PasswordForm || !OwnTova()) return;
  PasswordForm->SetFormA();
  if (PasswordForm->ShowModal() != gui::mrOk) return;
  // The area is looked up again, since the modal dialog processes events while open and the result
  // of this window may have changed meanwhile. The level is stored with the result, not with the
  // window. The page is then rebuilt in full, because window height, list contents and panel all
  // depend on the level. If the dialog is cancelled, the earlier level stays.
  TovaResultArea* a = OwnTova();
  if (!a) return;
  a->AccessLevel = PasswordForm->GrantedLevel();
  ShowResultPage();
  Invalidate();
}

namespace {

// W is deduced from the curve and becomes the text width, so it always fits the array behind it.
// Values and texts advance by the same s, which keeps them in step with the tone arrays. The
// pointers are set even for an absent curve; the presence flag, reduced to 0 or 1, tells whether
// they count.
template <int W>
void SetCurve(const char*& legend, uint32_t& present, const float*& values, const char*& texts, uint32_t& width,
              CurveBlock<kTovaTones, W>& c, int s, const MultiLangText& name) {
  present = c.Present == 1 ? 1 : 0;
  values = c.Values + s;
  texts = c.Texts[s];
  width = W;
  legend = GetLangText(name);
}

}  // namespace

bool FillTovaGraph(AutoResultSlot& slot, GraphRequest& r, uint32_t code) {
  auto* a = dynamic_cast<TovaResultArea*>(slot.TypeArea.get());
  if (!a) return false;
  // The span gives the first tone and the number of tones, and every array pointer below starts at
  // First. With First 5 and Count 100, point 0 reads element 5 and the last point element 104. An
  // empty span gives no graph.
  const TovaSpan span = TovaListSpan(*a);
  const int s = span.First;
  if (span.Count < 1) return false;
  r.Subtitle = GetLangText(kLine1);
  r.PlotMode = 0;
  r.ToneAxisTitle = GetLangText(kN);
  r.FreqAxisTitle = GetLangText(kKhz);
  r.ToneIndexes = a->ToneNumbers + s;
  r.XValues = a->ToneFreqs + s;
  r.ToneTexts = a->ToneNumberTexts[s];
  r.ToneTextWidth = sizeof a->ToneNumberTexts[0];
  r.XTexts = a->ToneFreqTexts[s];
  r.XTextWidth = sizeof a->ToneFreqTexts[0];
  r.PointCount = static_cast<uint16_t>(span.Count);
  // The type is read from the slot, as this function knows no window. It only decides whether the
  // second loss curve is called calculated or extrapolated.
  const bool tova2 = slot.Record[rec::kKind] == static_cast<uint8_t>(AutoTestType::Tova2);
  // The common fields are already written when the kind is tested, so the request is complete only
  // if the result is true. The kind is taken from bits 24 to 27; 1 is loss from 0 to 122 dB, 11 is
  // noise from -102 to 0 dBm, and other values are refused.
  switch (code >> 24 & 0xF) {
    case 1:
      if (a->MeasuredLoss.Present != 1) return false;
      r.Title = GetLangText(kLoss14);
      r.YAxisTitle = GetLangText(kDb);
      r.YMin = 0;
      r.YMax = 122;
      SetCurve(r.Result1Legend, r.Result1Present, r.Result1Values, r.Result1Texts, r.Result1TextWidth, a->MeasuredLoss,
               s, kMeasured);
      // An absent second curve is not drawn as a line of zeros.
      SetCurve(r.Result2Legend, r.Result2Present, r.Result2Values, r.Result2Texts, r.Result2TextWidth,
               a->ExtrapolatedLoss, s, tova2 ? kCalculated : kExtPol);
      return true;
    case 11:
      if (a->TovaNoise.Present != 1) return false;
      r.Title = GetLangText(kNoise);
      r.YAxisTitle = GetLangText(kDbm);
      r.YMin = -102;
      r.YMax = 0;
      SetCurve(r.Result1Legend, r.Result1Present, r.Result1Values, r.Result1Texts, r.Result1TextWidth, a->TovaNoise, s,
               kNoise);
      return true;
    default:
      return false;
  }
}

}  // namespace transfer
