#include "transfer/views/auto/cab_param_forms.h"

#include <string>
#include <vector>

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "gui/language_charset.h"

namespace transfer {

TCabAdslForm* CabAdslForm = nullptr;
TCabAdsl2Form* CabAdsl2Form = nullptr;
TCabDsl1Form* CabDsl1Form = nullptr;
TCabVoiceForm* CabVoiceForm = nullptr;
TCabDsl2Form* CabDsl2Form = nullptr;

namespace {

using common::MultiLangText;

const MultiLangText kCaption{"Cable parameters", "Einstellungen für Grenzwertmasken",
                             "Допустимые пределы параметров линии"};
const MultiLangText kClose{"Close", "Abbrechen", "Закрыть"};
const MultiLangText kFrequency{"Frequency", "Frequenz", "Частота"};
const MultiLangText kLoss{"Loss", "Dämpf.", "Затух."};
const MultiLangText kImpedance{"Impedance", "Impedanz", "Импеданс"};
const MultiLangText kReturnLoss{"Return loss", "Refl.", "Зат. несогл."};
const MultiLangText kBalance{"Balance", "Unsymm.", "Асимм."};
const MultiLangText kMax{"max", " ", "макс"};
const MultiLangText kMin{"min", " ", "мин"};
const MultiLangText kKhz{"kHz", " ", "кГц"};
const MultiLangText kHz{"Hz", " ", "Гц"};
const MultiLangText kDb{"dB", " ", "дБ"};
const MultiLangText kOhm{"Ohm", " ", "Ом"};
const MultiLangText kN{"n"};
const MultiLangText kNext{"Next"};
const MultiLangText kFext{"Fext"};

constexpr int kBandRows = 12;
constexpr int kBreakpoints = 11;
constexpr int kRowHeight = 31;
constexpr int kFirstRowTop = 60;
constexpr int kFirstBreakpointTop = 81;
constexpr int kEditHeight = 21;
// The three header lines stand 15 pixels apart; a taller label would lie
// over the one below.
constexpr int kLabelHeight = 15;

// A header label: its number, text, left, width and which of the three
// header lines (top 10, 25, 40) it stands on.
struct LabelSpec {
  int number;
  const MultiLangText* text;
  int left, width, line;
};

// A limit column: the number of its first edit, its left edge and width.
struct ColumnSpec {
  int firstEdit;
  int left, width;
};

}  // namespace

TCabParamForm::TCabParamForm(CabLayout layout) : layout_(layout) {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  const bool adsl = layout == CabLayout::Adsl;
  const bool twoPair = layout == CabLayout::TwoPair;
  const int groupWidth = adsl ? 460 : twoPair ? 540 : 410;
  SetClientSize(groupWidth + 7, 483);
  GroupBox1.SetBounds(0, 0, groupWidth, 440);

  // The limit columns lie 10 pixels into their panel; one pair and two
  // pair have no tone column, so their panels start further left.
  const int panelLeft = adsl ? 130 : 80;
  const int shift = panelLeft - 130;
  std::vector<LabelSpec> labels;
  std::vector<ColumnSpec> breakpointColumns;
  if (adsl) {
    labels = {{1, &kFrequency, 10, 115, 0}, {2, &kN, 10, 40, 1}, {3, &kKhz, 60, 60, 1}};
    breakpointColumns = {{0, 10, 40}, {20, 60, 60}};
  } else {
    // The voice table's boundaries are in Hz.
    labels = {{1, &kFrequency, 10, 60, 0}, {2, layout == CabLayout::Voice ? &kHz : &kKhz, 10, 60, 1}};
    breakpointColumns = {{20, 10, 60}};
  }
  // The return loss heading reaches into the gaps beside its column, as
  // its Russian text is wider than the column.
  const LabelSpec limitLabels[] = {
      {4, &kLoss, 140, 50, 0},        {5, &kDb, 140, 50, 1},   {6, &kMax, 140, 50, 2},
      {7, &kImpedance, 205, 105, 0},  {8, &kOhm, 205, 105, 1}, {9, &kMin, 205, 50, 2},
      {10, &kMax, 260, 50, 2},        {11, &kReturnLoss, 312, 76, 0}, {12, &kDb, 325, 50, 1},
      {13, &kMin, 325, 50, 2},        {14, &kBalance, 390, 50, 0}, {15, &kDb, 390, 50, 1},
      {16, &kMin, 390, 50, 2},
  };
  for (LabelSpec l : limitLabels) {
    l.left += shift;
    labels.push_back(l);
  }
  std::vector<ColumnSpec> limitColumns = {{40, 140, 50}, {60, 205, 50}, {80, 260, 50}, {100, 325, 50}, {120, 390, 50}};
  if (twoPair) {
    const LabelSpec crosstalk[] = {{17, &kNext, 405, 50, 0}, {18, &kDb, 405, 50, 1}, {19, &kMin, 405, 50, 2},
                                   {20, &kFext, 470, 50, 0}, {21, &kDb, 470, 50, 1}, {22, &kMin, 470, 50, 2}};
    labels.insert(labels.end(), std::begin(crosstalk), std::end(crosstalk));
    limitColumns.push_back({140, 405 - shift, 50});
    limitColumns.push_back({160, 470 - shift, 50});
  }
  for (const LabelSpec& l : labels) {
    auto label = std::make_unique<gui::StaticText>(&GroupBox1);
    label->SetAutoSize(false);
    label->SetAlignment(gui::Alignment::Center);
    label->SetBounds(l.left, 10 + 15 * l.line, l.width, kLabelHeight);
    labels_[l.number] = std::move(label);
    labelTexts_[l.number] = l.text;
  }
  const int panelWidth = twoPair ? 450 : 320;
  for (int r = 0; r < kBandRows; ++r) {
    auto panel = std::make_unique<gui::Panel>(&GroupBox1);
    panel->SetBounds(panelLeft, kFirstRowTop + r * kRowHeight, panelWidth, kRowHeight);
    for (const ColumnSpec& c : limitColumns) {
      auto edit = std::make_unique<gui::Edit>(panel.get());
      edit->SetBounds(c.left + shift - panelLeft, 5, c.width, kEditHeight);
      edit->SetEnabled(false);
      edits_[c.firstEdit + r] = std::move(edit);
    }
    panels_[r + 1] = std::move(panel);
  }
  for (int r = 0; r < kBreakpoints; ++r) {
    for (const ColumnSpec& c : breakpointColumns) {
      auto edit = std::make_unique<gui::Edit>(&GroupBox1);
      edit->SetBounds(c.left, kFirstBreakpointTop + r * kRowHeight, c.width, kEditHeight);
      edit->SetEnabled(false);
      edits_[c.firstEdit + r] = std::move(edit);
    }
  }
  // A limit is read as the headings over its column, from the top line
  // down, and the number of its band or breakpoint ("Loss dB max 3").
  for (const std::vector<ColumnSpec>* columns : {&limitColumns, &breakpointColumns}) {
    for (const ColumnSpec& c : *columns) {
      const int centre = (columns == &limitColumns ? c.left + shift : c.left) + c.width / 2;
      std::vector<gui::Label*> headings;
      for (int line = 0; line < 3; ++line) {
        for (const LabelSpec& l : labels) {
          if (l.line == line && l.left <= centre && centre < l.left + l.width) headings.push_back(labels_[l.number].get());
        }
      }
      const int count = columns == &limitColumns ? kBandRows : kBreakpoints;
      for (int r = 0; r < count; ++r) {
        edits_[c.firstEdit + r]->SetNameLabels(headings);
        edits_[c.firstEdit + r]->SetNameRow(std::to_string(r + 1));
      }
    }
  }
  CloseButton.SetBounds(0, 450, 75, 25);
  CloseButton.SetModalResult(gui::mrOk);
  // Escape closes the one-pair and two-pair views only.
  CloseButton.SetCancel(!adsl);
  SetCabParamLabels();
  OnShow = [this](gui::Component*) { FormShow(); };
}

gui::Edit* TCabParamForm::Edit(int number) const {
  const auto it = edits_.find(number);
  return it == edits_.end() ? nullptr : it->second.get();
}

gui::StaticText* TCabParamForm::StaticText(int number) const {
  const auto it = labels_.find(number);
  return it == labels_.end() ? nullptr : it->second.get();
}

void TCabParamForm::SetCabParamLabels() {
  SetCaption(common::GetLangText(kCaption));
  for (const auto& [number, text] : labelTexts_) labels_[number]->SetCaption(common::GetLangText(*text));
}

void TCabParamForm::FormShow() {
  SetWidth(layout_ == CabLayout::Adsl ? 467 : layout_ == CabLayout::TwoPair ? 548 : 418);
  // The frame here is thicker than the one these widths were given for:
  // the client area still holds the whole group.
  if (ClientWidth() < GroupBox1.Width()) SetClientSize(GroupBox1.Width(), ClientHeight());
  SetCharset(gui::LanguageCharset());
  CloseButton.SetCaption(common::GetLangText(kClose));
  CloseButton.SetLeft((Width() - CloseButton.Width()) / 2);
  const gui::Application* app = gui::Application::Instance();
  if (const gui::Form* main = app ? app->MainForm() : nullptr; main && main != this) {
    SetLeft(main->Left() + (main->ClientWidth() - Width()) / 2);
    SetTop(main->Top() + (main->ClientHeight() - Height()) / 2 + 20);
  }
}

}  // namespace transfer
