/*
 * Builds the system parameter dialogs from tables of rows, so that one base class serves all
 * layouts. The constructor picks a table, turns each row into numbered labels and disabled edits,
 * and keeps the label texts by number so that they can be set again in another language. Result
 * fillers reach the controls through those numbers, not through their position. On showing, a
 * dialog places its buttons and centres itself over the main window; the ADSL2 form adds a button
 * that leads on to the PSD dialog.
 */
#include "transfer/views/auto/sys_param_forms.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/settings_values.h"
#include "gui/language_charset.h"
#include "transfer/decode/adsl2_result.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/psd_forms.h"
#include "transfer/views/result_header.h"

namespace transfer {

// Null until CreateParamViews has run.
TSysAdslForm* SysAdslForm = nullptr;
TSysAdsl2Form* SysAdsl2Form = nullptr;
TSysDsl1Form* SysDsl1Form = nullptr;
TSysDsl2Form* SysDsl2Form = nullptr;
TSysVoiceForm* SysVoiceForm = nullptr;
TSysFreeForm* SysFreeForm = nullptr;
TSysUkForm* SysUkForm = nullptr;
TSysTovaForm* SysTovaForm = nullptr;

namespace {

using common::MultiLangText;

const MultiLangText kSystemParameters{"System parameters", "Systemparameter", "Параметры системы"};
const MultiLangText kTestParameters{"Test parameters", "Testparameter", "Параметры теcт"};
const MultiLangText kClose{"Close", "Abbrechen", "Закрыть"};
const MultiLangText kSeePsd{"See PSD", "Down. PSD", "См. PSD"};
const MultiLangText kDownStream{"Down stream", "Downstream", "Нисход. поток"};
const MultiLangText kUpStream{"Up stream", "Upstream", "Восход. поток"};
const MultiLangText kTonesMin{"Tones fr. min.", "Töne min.", "Тоны мин."};
const MultiLangText kTonesMax{"Tones fr. max.", "Töne max.", "Тоны макс."};
const MultiLangText kBitrates{"Bitrates", "Bitraten", "Скорости"};
const MultiLangText kNoiseMargin{"Noise margin", "Rauschabstand", "Запас по шуму"};
const MultiLangText kMaxBitload{"Max. bitload", "Max. Bitload", "Макс. загрузка"};
const MultiLangText kCodingGain{"Coding gain", "Codiergewinn", "Выигрыш кодир."};
const MultiLangText kLineImpedance{"Line impedance", "Leitungsimpedanz", "Импеданс линии"};
const MultiLangText kFilter{"Filter", " ", "Фильтр"};
const MultiLangText kTova{"Tova"};
const MultiLangText kMus{"MUS"};
const MultiLangText kAdlu{"ADLU"};
const MultiLangText kFreqMin{"Freq. min", "Frequenz min", "Частота мин"};
const MultiLangText kFreqMax{"Freq. max", "Frequenz max", "Частота макс"};
const MultiLangText kSystemLevel{"System level", "Systempegel", "Уровень системы"};
const MultiLangText kRWireMax{"R Wire max", "R Ader max", "R жилы макс"};
const MultiLangText kCoils{"Number of coils", "Anzahl Spulen", "Число катушек"};
const MultiLangText kRCoil{"R Loading coil", "R Spule", "R катушки"};
const MultiLangText kCableLength{"Cable length", "Kabellänge", "Длина кабеля"};
const MultiLangText kGroundTemperature{"Ground temperature", "Bodentemperatur", "Температура грунта"};
const MultiLangText kN{"n"};
const MultiLangText kKhz{"kHz", " ", "кГц"};
const MultiLangText kHz{"Hz", " ", "Гц"};
const MultiLangText kKbps{"kbps"};
const MultiLangText kDb{"dB", " ", "дБ"};
const MultiLangText kDbm{"dBm", " ", "дБм"};
const MultiLangText kDbmHz{"dBm/Hz"};
const MultiLangText kBpsHz{"bps/Hz"};
const MultiLangText kOhm{"Ohm", " ", "Ом"};
const MultiLangText kOhmKm{"Ohm/km", " ", "Ом/км"};
const MultiLangText kCelsius{"C"};

// Compared with the result's Adsl2SystemCode to decide whether the PSD button is shown.
constexpr uint8_t kLineStandardWithPsd = 141;
constexpr int kRowHeight = 24;
constexpr int kFirstRowTop = 38;

// One row: its name label, up to two value edits and a unit label; 0 for
// none. A row without a name is the second line of the row above.
struct RowSpec {
  // Name and unit labels share one series of numbers, so within a layout no number may be used
  // twice across these two fields. The edits have a series of their own.
  int label;
  const MultiLangText* text;
  int edit1, edit2;
  int unit;
  // Null with a nonzero unit still creates the label but gives it no caption in this class.
  const MultiLangText* unitText;
};

// Label numbers 1 and 2 are left out here because the constructor uses them for the two column
// headings. The order of the entries is the order on screen.
const RowSpec kAdslRows[] = {
    {3, &kTonesMin, 1, 2, 4, &kN},        {0, nullptr, 3, 4, 5, &kKhz},
    {6, &kTonesMax, 5, 6, 7, &kN},        {0, nullptr, 7, 8, 8, &kKhz},
    {9, &kBitrates, 9, 10, 10, &kKbps},   {11, &kNoiseMargin, 11, 12, 12, &kDb},
    {13, &kMaxBitload, 13, 14, 14, &kBpsHz}, {15, &kCodingGain, 15, 16, 16, &kDb},
    {17, &kLineImpedance, 17, 0, 18, &kOhm}, {19, &kFilter, 18, 0, 0, nullptr},
};
// Appended below the ADSL rows, so the numbers go on where those end: labels from 20, edits from
// 19.
const RowSpec kAdsl2Rows[] = {
    {20, &kTova, 19, 0, 21, &kDb}, {22, &kMus, 20, 0, 23, &kDbmHz}, {24, &kAdlu, 21, 0, 25, &kN}};
const RowSpec kOnePairRows[] = {
    {1, &kFreqMin, 1, 0, 2, &kKhz},        {3, &kFreqMax, 2, 0, 4, &kKhz},    {5, &kSystemLevel, 3, 0, 6, &kDbm},
    {7, &kBitrates, 4, 0, 8, &kKbps},      {9, &kNoiseMargin, 5, 0, 10, &kDb}, {11, &kCodingGain, 6, 0, 12, &kDb},
    {13, &kLineImpedance, 7, 0, 14, &kOhm}, {15, &kFilter, 8, 0, 0, nullptr},
};
// The voice band is given in Hz.
const RowSpec kVoiceBandRows[] = {{1, &kFreqMin, 1, 0, 2, &kHz}, {3, &kFreqMax, 2, 0, 4, &kHz}};
const RowSpec kFreeRows[] = {
    {1, &kFreqMin, 1, 0, 2, &kKhz}, {3, &kFreqMax, 2, 0, 4, &kKhz}, {5, &kLineImpedance, 3, 0, 6, &kOhm}};
// The first row on screen carries the numbers 13 and 7: position comes from the order of the
// table, while the numbers are what Edit and StaticText look up. Renumbering by position would
// send values to the wrong edits.
const RowSpec kUkRows[] = {
    {13, &kRWireMax, 7, 0, 14, &kOhmKm},       {1, &kCoils, 1, 0, 0, nullptr},
    {3, &kRCoil, 2, 0, 4, &kOhm},               {5, &kCableLength, 3, 0, 6, nullptr},
    {7, &kGroundTemperature, 4, 0, 8, &kCelsius}, {9, &kLineImpedance, 5, 0, 10, &kOhm},
    {11, &kFilter, 6, 0, 0, nullptr},
};

template <size_t N>
std::vector<RowSpec> Rows(const RowSpec (&rows)[N]) {
  // Copies the fixed table into a vector, so that a layout can append or replace rows without
  // touching the shared constants.
  return std::vector<RowSpec>(std::begin(rows), std::end(rows));
}

}  // namespace

// Creates all controls of the layout once. The layout cannot change afterwards; only captions,
// values and positions do.
TSysParamForm::TSysParamForm(SysLayout layout) : layout_(layout) {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  const bool twoColumns = layout == SysLayout::Adsl || layout == SysLayout::Adsl2;
  std::vector<RowSpec> rows;
  int width = 270, height = 298;
  switch (layout) {
    case SysLayout::Adsl:
      rows = Rows(kAdslRows);
      width = 350;
      height = 383;
      break;
    case SysLayout::Adsl2:
      rows = Rows(kAdslRows);
      // Thirteen rows in all: the last starts at 38 + 12 * 24 = 326 and ends at 347, within the
      // group height of 483 - 45 = 438.
      rows.insert(rows.end(), std::begin(kAdsl2Rows), std::end(kAdsl2Rows));
      width = 350;
      height = 483;
      break;
    case SysLayout::OnePair: rows = Rows(kOnePairRows); break;
    case SysLayout::Voice:
      rows = Rows(kOnePairRows);
      // Overwrites the first two one-pair rows, the frequency limits, with the versions in Hz. The
      // numbers are the same, so edits 1 and 2 keep their meaning. The vector must already hold at
      // least two rows.
      std::copy(std::begin(kVoiceBandRows), std::end(kVoiceBandRows), rows.begin());
      break;
    case SysLayout::Free:
      rows = Rows(kFreeRows);
      height = 148;
      break;
    case SysLayout::Uk:
      rows = Rows(kUkRows);
      height = 268;
      break;
  }
  SetClientSize(width, height);
  // The 45 pixels left under the group hold the button row.
  GroupBox1.SetBounds(0, 0, width, height - 45);
  const int labelWidth = twoColumns ? 110 : 120;
  const int edit1Left = labelWidth + 15, editWidth = twoColumns ? 80 : 70;
  const int edit2Left = edit1Left + editWidth + 5;
  // With two columns the lefts are 125, 210 and 295 for first value, second value and unit; with
  // one column the value stands at 135 and the unit at 210.
  const int unitLeft = (twoColumns ? edit2Left + editWidth : edit1Left + editWidth) + 5;
  auto addLabel = [this](int number, const MultiLangText* text, int left, int top, int w) {
    auto label = std::make_unique<gui::StaticText>(&GroupBox1);
    label->SetAutoSize(false);
    label->SetBounds(left, top, w, 13);
    labels_[number] = std::move(label);
    // A label without a text is kept out of the text map, so SetSysParamLabels never overwrites a
    // caption given to it from elsewhere.
    if (text) labelTexts_[number] = text;
  };
  auto addEdit = [this](int number, int left, int top, int w) {
    auto edit = std::make_unique<gui::Edit>(&GroupBox1);
    edit->SetBounds(left, top, w, 21);
    // Disabled, so the user cannot type into it; code can still set the text.
    edit->SetEnabled(false);
    edits_[number] = std::move(edit);
  };
  // Two columns start lower, at 38, because the headings take the line at 16.
  const int top0 = twoColumns ? kFirstRowTop : 16;
  if (twoColumns) {
    addLabel(1, &kDownStream, edit1Left, 16, editWidth);
    addLabel(2, &kUpStream, edit2Left, 16, editWidth);
  }
  // Carries the last name label on to a row that has none. The first row of a table must therefore
  // have a name.
  int rowLabel = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const RowSpec& r = rows[i];
    const int top = top0 + static_cast<int>(i) * kRowHeight;
    if (r.label) addLabel(r.label, r.text, 10, top + 3, labelWidth);
    if (r.label) rowLabel = r.label;
    if (r.edit1) addEdit(r.edit1, edit1Left, top, editWidth);
    if (r.edit2) addEdit(r.edit2, edit2Left, top, editWidth);
    // The line impedance's unit stands in the upstream column.
    const int unitAt = twoColumns && r.edit1 && !r.edit2 && r.unit == 18 ? edit2Left : unitLeft;
    // The unit label has to exist before the naming loop below, which takes its pointer from the
    // map; looking up a number not yet added would yield null.
    if (r.unit) addLabel(r.unit, r.unitText, unitAt, top + 3, 50);
    // A value is read as its row's name (the second line's too), the
    // heading of its column where the row has two, and its unit.
    for (const auto& [edit, heading] : {std::pair{r.edit1, 1}, std::pair{r.edit2, 2}}) {
      if (!edit) continue;
      std::vector<gui::Label*> names{labels_[rowLabel].get()};
      // The heading is added only for a row with two values. In the one-column layouts label 1 is
      // a row name, not a heading. In the ADSL table, edit 4 is named by labels 3, 2 and 5:
      // minimum tones, up stream, kHz.
      if (r.edit2) names.push_back(labels_[heading].get());
      if (r.unit) names.push_back(labels_[r.unit].get());
      edits_[edit]->SetNameLabels(names);
    }
  }
  CloseButton.SetBounds(0, height - 65, 75, 25);
  CloseButton.SetCancel(true);
  CloseButton.SetModalResult(gui::mrOk);
  // Comes after the loop, since it writes to labels that must already exist.
  SetSysParamLabels();
  // FormShow is virtual and is called when the dialog is shown, not during construction, so a
  // derived form's own version runs.
  OnShow = [this](gui::Component*) { FormShow(); };
}

// Uses find rather than the index operator, which would add an empty entry for an unknown number.
// The form keeps ownership of the edit.
gui::Edit* TSysParamForm::Edit(int number) const {
  const auto it = edits_.find(number);
  return it == edits_.end() ? nullptr : it->second.get();
}

gui::StaticText* TSysParamForm::StaticText(int number) const {
  const auto it = labels_.find(number);
  return it == labels_.end() ? nullptr : it->second.get();
}

void TSysParamForm::SetSysParamLabels() {
  SetCaption(common::GetLangText(layout_ == SysLayout::Free ? kTestParameters : kSystemParameters));
  // Every number in the text map also has a label, because addLabel enters both; the lookup
  // therefore never meets a missing one.
  for (const auto& [number, text] : labelTexts_) labels_[number]->SetCaption(common::GetLangText(*text));
}

void TSysParamForm::FormShow() {
  CloseButton.SetCaption(common::GetLangText(kClose));
  CloseButton.SetLeft((Width() - CloseButton.Width()) / 2);
  PlaceDialog();
}

// Sets the vertical place of the close button only; its horizontal place is left to the FormShow
// that calls this. Without another form as main window the dialog stays where it is.
void TSysParamForm::PlaceDialog() {
  SetCharset(gui::LanguageCharset());
  CloseButton.SetTop(Height() - 65);
  const gui::Application* app = gui::Application::Instance();
  if (const gui::Form* main = app ? app->MainForm() : nullptr; main && main != this) {
    SetLeft((main->ClientWidth() - Width()) / 2 + main->Left());
    SetTop((main->ClientHeight() - Height()) / 2 + main->Top() + 20);
  }
}

TSysAdsl2Form::TSysAdsl2Form() : TSysParamForm(SysLayout::Adsl2) {
  // The top of 0 is provisional: FormShow aligns the button with the close button.
  PsdButton.SetBounds(50, 0, 75, 25);
  PsdButton.OnClick = [this](gui::Component*) { PsdButtonClick(); };
}

// Replaces the base version because the close button's place depends on whether the PSD button is
// there. The choice is made again at each showing, as the same dialog serves successive results.
void TSysAdsl2Form::FormShow() {
  CloseButton.SetCaption(common::GetLangText(kClose));
  PsdButton.SetCaption(common::GetLangText(kSeePsd));
  const Adsl2ResultArea* a = ActiveAdsl2Area();
  // No active ADSL2 result counts as no PSD, so the button is hidden.
  const bool psd = a && a->Adsl2SystemCode == kLineStandardWithPsd;
  PsdButton.SetVisible(psd);
  if (psd) {
    PsdButton.SetLeft(50);
    // The two buttons are equally wide and stand 50 from either edge: for a form width of 350 the
    // lefts are 50 and 350 - 75 - 50 = 225.
    CloseButton.SetLeft(Width() - PsdButton.Width() - 50);
  } else {
    CloseButton.SetLeft((Width() - CloseButton.Width()) / 2);
  }
  PlaceDialog();
  // Only after PlaceDialog, which has just set the top copied here.
  PsdButton.SetTop(CloseButton.Top());
}

void TSysAdsl2Form::PsdButtonClick() {
  // The PSD dialog is created last but one in CreateParamViews; before that there is nothing to
  // open.
  if (!PsdForm) return;
  PsdForm->SetFormA();
  // Opens on top of this dialog, which stays open and is active again once the PSD dialog is
  // closed.
  PsdForm->ShowModal();
}

void CreateParamViews() {
  // The first pointer stands for the whole set: once it is set, a further call creates nothing. A
  // dialog added to the list needs no check of its own.
  if (SysAdslForm) return;
  SysAdslForm = CreateResultForm<TSysAdslForm>();
  SysAdsl2Form = CreateResultForm<TSysAdsl2Form>();
  SysDsl1Form = CreateResultForm<TSysDsl1Form>();
  SysDsl2Form = CreateResultForm<TSysDsl2Form>();
  SysVoiceForm = CreateResultForm<TSysVoiceForm>();
  SysFreeForm = CreateResultForm<TSysFreeForm>();
  SysUkForm = CreateResultForm<TSysUkForm>();
  SysTovaForm = CreateResultForm<TSysTovaForm>();
  CabAdslForm = CreateResultForm<TCabAdslForm>();
  CabAdsl2Form = CreateResultForm<TCabAdsl2Form>();
  CabDsl1Form = CreateResultForm<TCabDsl1Form>();
  CabVoiceForm = CreateResultForm<TCabVoiceForm>();
  CabDsl2Form = CreateResultForm<TCabDsl2Form>();
  PsdForm = CreateResultForm<TPsdForm>();
  GrPsdForm = CreateResultForm<TGrPsdForm>();
}

}  // namespace transfer
