/*
 * Builds what the two tone result windows have alike: a summary group and a DMM group of read-only
 * edits, and the header cells of the tone and grid pages. The constructor fixes places and screen
 * reader names but sets no captions; those come from SetSummaryLabels and SetDmmLabels, which are
 * left to the derived window to call. ShowDmmValues then fills the DMM edits from one line's
 * block. The DMM group starts hidden and nothing here shows it again, so that too is up to the
 * window.
 */
#include "transfer/views/auto/tone_result_form.h"

#include <string>

#include "transfer/views/slot_text.h"

namespace transfer {

using common::GetLangText;
using common::MultiLangText;

namespace tone_texts {
// The header declares these names extern. Without that declaration in view, a const at namespace
// scope would be local to this file and its users elsewhere would not link.
const MultiLangText kDownStream{"Down stream", "Downstream", "Нисход. поток"};
const MultiLangText kUpStream{"Up stream", "Upstream", "Восход. поток"};
const MultiLangText kLine1{"Line 1", "Leitung 1", "Линия 1"};
const MultiLangText kLine2{"Line 2", "Leitung 2", "Линия 2"};
const MultiLangText kRemote{"Remote", "Fern", "Удал."};
const MultiLangText kCentral{"Central", "Zentral", "Центр."};
const MultiLangText kFrequency{"Frequency", "Frequenz", "Частота"};
const MultiLangText kBitload{"Bitload"};
const MultiLangText kReturnLoss{"Return loss", "Refl.", "Зат. несогл."};
const MultiLangText kImpedance{"Impedance", "Impedanz", "Импеданс"};
const MultiLangText kBalance{"Balance", "Unsymm.", "Асимм."};
const MultiLangText kN{"n"};
const MultiLangText kKhz{"kHz", " ", "кГц"};
const MultiLangText kDb{"dB", " ", "дБ"};
const MultiLangText kDbm{"dBm", " ", "дБм"};
const MultiLangText kBpsHz{"bps/Hz"};
const MultiLangText kOhm{"Ohm", " ", "Ом"};
}  // namespace tone_texts

namespace {

using namespace tone_texts;

const MultiLangText kKbps{"kbps"};
const MultiLangText kPass{"PASS", "Eingeh.", "СООТВ"};
const MultiLangText kFail{"FAIL", "Überschr.", "НЕ СООТВ"};
const MultiLangText kLineCapacity{"Line capacity", "Kapazität", "Пропускная способность"};
const MultiLangText kDmm{"DMM"};
const MultiLangText kMutualCapacitance{"Mutual capacitance", "Kapazität", "Емкость"};
const MultiLangText kInsulation{"Insulation resistance", "Isolation", "Сопротивление изоляции"};
const MultiLangText kFab{"Fab"};
const MultiLangText kFae{"Fae"};
const MultiLangText kFbe{"Fbe"};
const MultiLangText kLoopResistance{"Loop resistance", "Schleifenwiderstand", "Сопротивление шлейфа"};

void Label(gui::StaticText& label, const MultiLangText& text) { label.SetCaption(GetLangText(text)); }

}  // namespace

// Every value edit only shows; the DMM group waits for the DMM page.
TToneResultForm::TToneResultForm() {
  // The summary of the page's line, right of the header.
  GroupBox2.SetBounds(590, 0, 160, 155);
  // A value row has its word at 5 to 79, its edit at 80 to 120 and its unit at 125 to 155, all
  // within the group's width of 160. The two labels 150 wide are headings.
  const struct {
    gui::StaticText* label;
    int left, top, width;
  } labels[] = {
      {&StaticText10, 5, 12, 150}, {&StaticText11, 5, 30, 74},  {&StaticText12, 125, 30, 30},
      {&StaticText13, 5, 53, 74},  {&StaticText14, 125, 53, 30}, {&StaticText15, 5, 85, 150},
      {&StaticText16, 5, 105, 74}, {&StaticText17, 125, 105, 30}, {&StaticText18, 5, 128, 74},
      {&StaticText19, 125, 128, 30},
  };
  for (const auto& l : labels) l.label->SetBounds(l.left, l.top, l.width, 13);
  const struct {
    gui::Edit* edit;
    int top;
  } edits[] = {{&Edit9, 27}, {&Edit10, 50}, {&Edit11, 102}, {&Edit12, 125}};
  // An edit is 21 high and a label 13, so each edit starts 3 above the labels of its row, as 27
  // against 30.
  for (const auto& e : edits) e.edit->SetBounds(80, e.top, 40, 21);
  for (gui::Edit* e : {&Edit9, &Edit10, &Edit11, &Edit12, &Edit100, &Edit101, &Edit102, &Edit103, &Edit104,
                       &Edit105, &Edit106, &Edit107}) {
    e->SetReadOnly(true);
  }
  // The labels name their edits for screen readers; the directions of the
  // summary repeat under two headings, which go into their names.
  const struct {
    gui::StaticText& label;
    gui::Edit& edit;
  } names[] = {{StaticText101, Edit100}, {StaticText104, Edit101}, {StaticText106, Edit102},
               {StaticText108, Edit103}, {StaticText110, Edit104}};
  // Edit105 to Edit107 have no label of their own; SetDmmLabels gives them a hint instead.
  for (const auto& n : names) n.label.SetFocusControl(&n.edit);
  Edit9.SetNameLabels({&StaticText10, &StaticText11});
  Edit10.SetNameLabels({&StaticText10, &StaticText13});
  Edit11.SetNameLabels({&StaticText15, &StaticText16});
  Edit12.SetNameLabels({&StaticText15, &StaticText18});
  GroupBox3.Hide();
}

// The cells run row by row and must match the counts 2, 8, 8, 9 and 1 in TonePageLayout, 28 in
// all. The second and third rows are 120 + 7 * 60 = 540 wide, as is the fourth with 9 * 60, so the
// columns line up. A cell inserted before the loss cell would shift kToneGraphCell, which is 11.
// The cells hold pointers to the texts passed in, so those must outlive the returned array; a
// temporary would leave dangling pointers.
std::array<HeaderCell, kTonePageCells> TonePageCells(const MultiLangText& line, const MultiLangText& loss,
                                                     const MultiLangText& noise, const MultiLangText& snr) {
  return {{{180, &kDownStream, 0}, {180, &kUpStream, 0},
           {120, &line, 0}, {60, &kRemote, 0}, {60, &kRemote, 0}, {60, &kRemote, 0}, {60, &kRemote, 0},
           {60, &kCentral, 0}, {60, &kCentral, 0}, {60, &kCentral, 0},
           {120, &kFrequency, 0}, {60, &loss, 1}, {60, &noise, 1}, {60, &snr, 1}, {60, &kBitload, 1},
           {60, &noise, 1}, {60, &snr, 1}, {60, &kBitload, 1},
           {60, &kN, 0}, {60, &kKhz, 0}, {60, &kDb, 0}, {60, &kDbm, 0}, {60, &kDb, 0}, {60, &kBpsHz, 0},
           {60, &kDbm, 0}, {60, &kDb, 0}, {60, &kBpsHz, 0},
           {60, nullptr, 0}}};
}

// The rows of 7, 4, 5 and 6 cells make 22, as GridPageLayout counts them. The first three are each
// 480 wide, for example 120 + 6 * 60. The cells marked 1 are 8 to 10, where kGridGraphCell starts.
// Here too the line's text must outlive the array.
std::array<HeaderCell, kGridPageCells> GridPageCells(const MultiLangText& line) {
  return {{{120, &line, 0}, {60, &kRemote, 0}, {60, &kCentral, 0}, {60, &kRemote, 0}, {60, &kCentral, 0},
           {60, &kRemote, 0}, {60, &kCentral, 0},
           {120, &kFrequency, 0}, {120, &kReturnLoss, 1}, {120, &kImpedance, 1}, {120, &kBalance, 1},
           {60, &kN, 0}, {60, &kKhz, 0}, {120, &kDb, 0}, {120, &kOhm, 0}, {120, &kDb, 0},
           {60, nullptr, 0}, {60, nullptr, 0}, {60, nullptr, 0}, {60, nullptr, 0}, {60, nullptr, 0},
           {60, nullptr, 0}}};
}

// The sense is opposite to the flags ShowDmmValues reads, where 1 marks a failure.
const char* TToneResultForm::Verdict(uint32_t verdict) { return GetLangText(verdict == 1 ? kPass : kFail); }

void TToneResultForm::SetSummaryLabels(const MultiLangText& widebandNoise) {
  const struct {
    gui::StaticText& label;
    const MultiLangText& text;
  } labels[] = {{StaticText10, kLineCapacity}, {StaticText11, kDownStream}, {StaticText12, kKbps},
                {StaticText13, kUpStream},     {StaticText14, kKbps},       {StaticText15, widebandNoise},
                {StaticText16, kDownStream},   {StaticText17, kDbm},        {StaticText18, kUpStream},
                {StaticText19, kDbm}};
  for (const auto& l : labels) Label(l.label, l.text);
}

void TToneResultForm::SetDmmLabels(const MultiLangText& line) {
  StaticText100.SetCaption(std::string(GetLangText(line)) + " ---- " + GetLangText(kDmm));
  Label(StaticText101, kMutualCapacitance);
  Label(StaticText103, kInsulation);
  Label(StaticText104, kFab);
  Label(StaticText106, kFae);
  Label(StaticText108, kFbe);
  Label(StaticText110, kLoopResistance);
  // The side of an insulation path is named by the path.
  Edit105.SetHint(StaticText103.Caption() + " " + StaticText104.Caption());
  // The hints are read back from the captions, so they must be set after the labels above.
  Edit106.SetHint(StaticText103.Caption() + " " + StaticText106.Caption());
  Edit107.SetHint(StaticText103.Caption() + " " + StaticText108.Caption());
  for (gui::StaticText* unit : {&StaticText102, &StaticText105, &StaticText107, &StaticText109, &StaticText111}) {
    unit->SetCaption("");
  }
  // The bottom edge of GroupBox1. With a form height of 500, an edge at 100 and a group 200 high,
  // the top becomes 100 + (400 - 200) / 2 = 200, leaving 100 free above and below. The heights are
  // read at the call, so the form and GroupBox1 must have their sizes by then.
  const int b = GroupBox1.Top() + GroupBox1.Height();
  GroupBox3.SetTop(b + (Height() - b - GroupBox3.Height()) / 2);
  GroupBox3.SetLeft(GroupBox1.Left() + 40);
}

// Edit102 takes index 2 and Edit103 index 1 because their labels are Fae and Fbe; putting the
// indexes in rising order would swap the two readings.
void TToneResultForm::ShowDmmValues(const Adsl2DcBlock& dc) {
  Edit100.SetText(SlotText(dc.CapacitanceText));
  const struct {
    gui::Edit& edit;
    // A reference to the array keeps its size of 8 in the type, which a plain char pointer would
    // lose.
    const char (&text)[8];
    uint8_t failed;
  } values[] = {{Edit101, dc.InsulationTexts[0], dc.InsulationLow[0]},
                {Edit102, dc.InsulationTexts[2], dc.InsulationLow[2]},
                {Edit103, dc.InsulationTexts[1], dc.InsulationLow[1]},
                {Edit104, dc.LoopResistanceText, dc.LoopHigh}};
  for (const auto& v : values) {
    // Black is set as well as red, so a failure shown for one line does not colour the next line's
    // value.
    v.edit.SetFontColor(v.failed == 1 ? gui::clRed : gui::clBlack);
    v.edit.SetText(SlotText(v.text));
  }
  for (gui::Edit* side : {&Edit105, &Edit106, &Edit107}) side->SetText("");
}

}  // namespace transfer
