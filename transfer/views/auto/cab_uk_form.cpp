/*
 * Builds, fills and pages a modal table of UK cable limits. The constructor lays out the controls
 * from two constant tables and files the labels, edits and panels in maps by number; the later
 * methods reach labels and edits through those numbers. ShowCablePage sets captions and visibility
 * for CablePage, then has FillCablePage copy the active UK result's row texts into the edits.
 * FormShow fits buttons, width and place at each showing, so a page change hides the form, sets
 * CablePage, refills and shows it again. The constructor writes no texts, so ShowCablePage must
 * run before the first showing.
 */
#include "transfer/views/auto/cab_uk_form.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/lang_text.h"
#include "gui/language_charset.h"
#include "transfer/decode/uk_result.h"

namespace transfer {

TCabUkForm* CabUkForm = nullptr;

namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kCaption1{"Cable parameters 1."};
const MultiLangText kCaption2{"Cable parameters 2."};
const MultiLangText kFrequency{"Frequency", "Frequenz", "Частота"};
const MultiLangText kLoss{"Loss", "Dämpf.", "Затух."};
const MultiLangText kImpedance{"Impedance", "Impedanz", "Импеданс"};
const MultiLangText kReturnLoss{"Return loss", "Refl.", "Зат. несогл."};
const MultiLangText kBalance{"Balance", "Unsymm.", "Асимм."};
const MultiLangText kKhz{"kHz", " ", "кГц"};
const MultiLangText kDbKm{"dB/km"};
const MultiLangText kOhm{"Ohm", " ", "Ом"};
const MultiLangText kDb{"dB", " ", "дБ"};
const MultiLangText kMax{"max", " ", "макс"};
const MultiLangText kMin{"min", " ", "мин"};
const MultiLangText kConductorRes{"Conductor res."};
const MultiLangText kNoiseLevel{"Noise level"};
const MultiLangText kClose{"Close", "Abbrechen", "Закрыть"};
const MultiLangText kNext{"Next", "Nächste", "Далее"};
const MultiLangText kPrev{"Prev.", "Vorherige", "Предыдущий"};

constexpr int kLines = 12;
constexpr int kRowsShown = 11;  // from the page's first row; the twelfth line differs
// Twelve rows of 31 end at 60 + 372 = 432, inside the 440 high GroupBox1; a taller row needs a
// taller box too.
constexpr int kRowHeight = 31;
constexpr int kFirstRowTop = 60;
constexpr int kEditHeight = 21;
// The header lines stand 15 pixels apart; a taller label would lie over
// the one below.
constexpr int kLabelHeight = 15;
// The six columns: the first edit number (line n adds n - 1), its left
// edge in the panel and its width.
constexpr struct {
  // The first numbers stand 20 apart and a column uses twelve, so the ranges cannot meet: 20 to
  // 31, then 40 to 51. FillCablePage pairs its texts with these entries by position.
  int firstEdit, left, width;
} kColumns[] = {{20, 5, 60}, {40, 80, 50}, {60, 145, 50}, {80, 200, 50}, {100, 265, 50}, {120, 330, 50}};
// The labels in the table and the two boxes: number, text, box, left,
// line (0..3 from the top), width. The return loss heading reaches into
// the gaps beside its column, as its Russian text is wider than the column.
struct LabelSpec {
  int number;
  const MultiLangText* text;
  int box, left, line, width;
};
// These values index the boxes array in the constructor, whose entry 0 is null.
constexpr int kTable = 1, kResistanceBox = 2, kNoiseBox = 3;
const LabelSpec kLabels[] = {
    {1, &kFrequency, kTable, 10, 0, 60},   {2, &kKhz, kTable, 10, 1, 60},
    {4, &kLoss, kTable, 85, 0, 50},        {5, &kDbKm, kTable, 85, 1, 50},   {6, &kMax, kTable, 85, 2, 50},
    {7, &kImpedance, kTable, 150, 0, 105}, {8, &kOhm, kTable, 150, 1, 105},  {9, &kMin, kTable, 150, 2, 50},
    {10, &kMax, kTable, 205, 2, 50},       {11, &kReturnLoss, kTable, 257, 0, 76}, {12, &kDb, kTable, 270, 1, 50},
    {13, &kMin, kTable, 270, 2, 50},       {14, &kBalance, kTable, 335, 0, 50}, {15, &kDb, kTable, 335, 1, 50},
    {16, &kMin, kTable, 335, 2, 50},
    {30, &kConductorRes, kResistanceBox, 5, 0, 75}, {31, &kOhm, kResistanceBox, 5, 1, 75},
    {32, &kMax, kResistanceBox, 5, 2, 75},
    {40, &kNoiseLevel, kNoiseBox, 5, 0, 75}, {41, &kDb, kNoiseBox, 5, 1, 75}, {42, &kMax, kNoiseBox, 5, 2, 75},
};

// Reads at most N characters, so a text that fills its whole array without a terminating zero is
// still taken correctly. N comes from the array type, so a plain pointer does not compile here.
template <size_t N>
std::string Cell(const char (&cell)[N]) {
  return std::string(cell, strnlen(cell, N));
}

}  // namespace

TCabUkForm::TCabUkForm() {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  SetClientSize(512, 483);
  GroupBox1.SetBounds(5, 0, 410, 440);
  GroupBox2.SetBounds(420, 0, 85, 95);
  GroupBox3.SetBounds(420, 95, 85, 95);
  gui::GroupBox* boxes[] = {nullptr, &GroupBox1, &GroupBox2, &GroupBox3};
  for (const LabelSpec& l : kLabels) {
    auto label = std::make_unique<gui::StaticText>(boxes[l.box]);
    label->SetAutoSize(false);
    label->SetAlignment(gui::Alignment::Center);
    // The third line ends at 10 + 30 + 15 = 55, just above the first row at 60.
    label->SetBounds(l.left, 10 + 15 * l.line, l.width, kLabelHeight);
    labels_[l.number] = std::move(label);
  }
  for (int n = 1; n <= kLines; ++n) {
    auto panel = std::make_unique<gui::Panel>(&GroupBox1);
    panel->SetBounds(10, kFirstRowTop + (n - 1) * kRowHeight, 390, kRowHeight);
    for (const auto& c : kColumns) {
      auto edit = std::make_unique<gui::Edit>(panel.get());
      edit->SetBounds(c.left, 5, c.width, kEditHeight);
      edit->SetEnabled(false);
      edits_[c.firstEdit + n - 1] = std::move(edit);
    }
    // Moving the pointer leaves the panel itself in place, so the edits keep a valid parent. The
    // header declares panels_ before edits_, so on destruction the edits go before the panels that
    // hold them.
    panels_[n] = std::move(panel);
  }
  // A cell is read as the headings over its column, from the top line
  // down, and the number of the table's row it shows ("Loss dB/km max 13").
  for (const auto& c : kColumns) {
    // The column positions count from the panel, which starts 10 into the box, while the labels
    // count from the box. For the loss column this gives 10 + 80 + 25 = 115, inside its heading
    // from 85 to 135.
    const int centre = 10 + c.left + c.width / 2;
    std::vector<gui::Label*> headings;
    for (int line = 0; line < 3; ++line) {
      for (const LabelSpec& l : kLabels) {
        // A heading wider than one column counts for each column whose centre it covers:
        // "Impedance" runs from 150 to 255 and takes in the centres 180 and 235, while "min" below
        // it ends at 200 and takes in only the first.
        if (l.box == kTable && l.line == line && l.left <= centre && centre < l.left + l.width) {
          headings.push_back(labels_[l.number].get());
        }
      }
    }
    for (int n = 1; n <= kLines; ++n) edits_[c.firstEdit + n - 1]->SetNameLabels(headings);
  }
  for (auto [number, box] : {std::pair{200, &GroupBox2}, std::pair{210, &GroupBox3}}) {
    auto edit = std::make_unique<gui::Edit>(box);
    edit->SetBounds(10, 62, 65, kEditHeight);
    edit->SetEnabled(false);
    // The box's title names the value for screen readers.
    labels_[number == 200 ? 30 : 40]->SetFocusControl(edit.get());
    edits_[number] = std::move(edit);
  }
  PrevButton.SetBounds(95, 450, 75, 25);
  CloseButton.SetBounds(220, 450, 75, 25);
  NextButton.SetBounds(345, 450, 75, 25);
  CloseButton.SetCancel(true);
  CloseButton.SetModalResult(gui::mrOk);
  PrevButton.OnClick = [this](gui::Component*) { PrevButtonClick(); };
  NextButton.OnClick = [this](gui::Component*) { NextButtonClick(); };
  OnShow = [this](gui::Component*) { FormShow(); };
}

// Uses find, as operator[] would add an empty entry for an unknown number.
gui::Edit* TCabUkForm::Edit(int number) const {
  const auto it = edits_.find(number);
  return it == edits_.end() ? nullptr : it->second.get();
}

gui::StaticText* TCabUkForm::StaticText(int number) const {
  const auto it = labels_.find(number);
  return it == labels_.end() ? nullptr : it->second.get();
}

// The order matters: the captions must be set before the buttons are measured, and the width must
// be final before the form is centred with it.
void TCabUkForm::FormShow() {
  SetCharset(gui::LanguageCharset());
  CloseButton.SetCaption(GetLangText(kClose));
  NextButton.SetCaption(GetLangText(kNext));
  PrevButton.SetCaption(GetLangText(kPrev));
  // Each button grows to a longer caption ("Предыдущий") from its place.
  for (gui::Button* b : {&PrevButton, &CloseButton, &NextButton}) b->SetWidth(std::max(75, b->CaptionWidth()));
  // The first page reaches to GroupBox2, 420 + 85 = 505, giving a width of 515. The second ends
  // with the table at 415, so there the Next button at 345 + 75 = 420 decides and gives 430, or
  // more with a longer caption.
  const gui::Control& edge = CablePage == 1 ? static_cast<const gui::Control&>(GroupBox2) : GroupBox1;
  // The second page is as wide as its table, but no narrower than the
  // button row.
  SetWidth(std::max(edge.Left() + edge.Width(), NextButton.Left() + NextButton.Width()) + 10);
  const gui::Application* app = gui::Application::Instance();
  // Without a main window, or when this form is itself the main one, the form stays where it is.
  // Otherwise it is centred, 20 pixels below the middle.
  if (const gui::Form* main = app ? app->MainForm() : nullptr; main && main != this) {
    SetLeft(main->Left() + (main->ClientWidth() - Width()) / 2);
    SetTop(main->Top() + (main->ClientHeight() - Height()) / 2 + 20);
  }
}

void TCabUkForm::ShowCablePage() {
  // May be null: the headings and buttons are still set, the noise box stays hidden, and the cells
  // keep whatever they showed before.
  const UkResultArea* a = ActiveUkArea();
  const bool first = CablePage != 2;
  SetCaption(GetLangText(first ? kCaption1 : kCaption2));
  PrevButton.SetEnabled(!first);
  NextButton.SetEnabled(first);
  GroupBox2.SetVisible(first);
  GroupBox3.SetVisible(first && a && a->UkSystemCode == kUkCodeNoNoiseCheck);
  for (const LabelSpec& l : kLabels) labels_[l.number]->SetCaption(GetLangText(*l.text));
  FillCablePage();
}

void TCabUkForm::FillCablePage() {
  const UkResultArea* a = ActiveUkArea();
  if (!a) return;
  // Rows are counted from 0: the first page shows 0 to 11, the second 12 to 22.
  const int first = CablePage == 2 ? 12 : 0;
  auto fillLine = [this, a](int line, int row) {
    // The order must follow kColumns, since the index of a text picks its column.
    const std::string texts[] = {Cell(a->UkFreqTexts[row]),         Cell(a->UkLossMax.Texts[row]),
                                 Cell(a->UkImpedanceMin.Texts[row]), Cell(a->UkImpedanceMax.Texts[row]),
                                 Cell(a->UkReturnLossMin.Texts[row]), Cell(a->UkBalanceMin.Texts[row])};
    for (int c = 0; c < 6; ++c) {
      edits_[kColumns[c].firstEdit + line - 1]->SetText(texts[c]);
      edits_[kColumns[c].firstEdit + line - 1]->SetNameRow(std::to_string(row + 1));
    }
  };
  for (int line = 1; line <= kRowsShown; ++line) fillLine(line, first + line - 1);
  if (first == 0) {
    fillLine(kLines, kRowsShown);
  } else {
    // The second page has no twelfth row, so its last line is blanked; otherwise it would go on
    // showing the first page's row 12.
    for (const auto& c : kColumns) {
      edits_[c.firstEdit + kLines - 1]->SetText(" ");
      edits_[c.firstEdit + kLines - 1]->SetNameRow("");
    }
  }
  // Both boxes are filled on either page, even while hidden; ShowCablePage alone decides whether
  // they are seen.
  edits_[200]->SetText(Cell(a->ConductorResistanceMaxText));
  edits_[210]->SetText(Cell(a->NoiseLevelMaxText));
}

// The form is hidden first so that Show runs FormShow again, which sets the width for the new
// page. ShowCablePage disables the button that would leave the two pages, so no range check is
// needed here.
void TCabUkForm::PrevButtonClick() {
  Hide();
  CablePage = 1;
  ShowCablePage();
  Show();
}

void TCabUkForm::NextButtonClick() {
  Hide();
  CablePage = 2;
  ShowCablePage();
  Show();
}

}  // namespace transfer
