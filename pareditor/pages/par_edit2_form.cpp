/*
 * Builds the parameter editor window and switches it between page kinds. The constructor creates
 * the controls of the page kinds once; later changes show, hide and move those same controls.
 * SelectTemplate turns the chooser's selection into a page: it stores page kind and system codes,
 * runs the template applier, sets the visible group boxes and lays them out. FormShow then fixes
 * the height, places window and buttons and refreshes the raster text, so it relies on a layout
 * already made. ValidatePage runs the family's checks, then those on frequency column and name,
 * and stops at the first failure.
 */
#include "pareditor/pages/par_edit2_form.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "gui/language_charset.h"
#include "pareditor/pages/adsl_page.h"
#include "pareditor/pages/frequency_raster.h"
#include "pareditor/pages/page_families.h"
#include "pareditor/pages/page_selection.h"
#include "pareditor/pages/uk_family.h"
#include "pareditor/shell/shell_hooks.h"

namespace pareditor {

TParEdit2Form* ParEdit2Form;

using common::GetLangText;
using common::MultiLangText;

// Indexed directly by UkSystemValues.FilterIndex, so the order is part of the record's meaning:
// index 0 shows "NONE", index 3 "F HDSL". A new name belongs at the end, together with a larger
// kFilterNameCount.
const MultiLangText FilterNames[kFilterNameCount] = {
    MultiLangText{"NONE", "KEIN", "НЕТ"},  MultiLangText{"PSOPHO", " ", "ПСОФОМЕТР"},
    MultiLangText{"E ISDN"},               MultiLangText{"F HDSL"},
    MultiLangText{"F-E HDSL 2P", " ", "F-E HDSL 2П"},
    MultiLangText{"F1-E HDSL"},            MultiLangText{"G ADSL"},
    MultiLangText{"G2-E ISDN"},            MultiLangText{"1010 Hz NOTCH"},
    MultiLangText{"ADSL2+"},               MultiLangText{"SYSTEM", " ", "СИСТЕМА"},
};

namespace {

// The form's captions_ list holds the addresses of these texts and reads them again whenever the
// captions are applied, so they have to outlive the window; as namespace constants they do.
const MultiLangText kSystemParameters{"System parameters", "Systemparameter", "Параметры системы"};
const MultiLangText kCableParameters{"Cable parameters", "Einstellungen für Grenzwertmasken",
                                     "Допустимые пределы параметров линии"};
const MultiLangText kSystemName{"System name", "System", "Название системы"};
const MultiLangText kSaveToInstr{"Save to instr.", "Speichern: Messgerät", "Пом. в прибор"};
const MultiLangText kSaveToDisc{"Save to disc", "Speichern: Festplatte", "Сох. на диске"};
const MultiLangText kArrange{"Arrange", "Ordnen", "Размст"};
const MultiLangText kClose{"Close", "Abbrechen", "Закрыть"};
const MultiLangText kFreqMin{"Freq. min", " ", "Мин. част."};
const MultiLangText kFreqMax{"Freq. max", " ", "Макс. част."};
const MultiLangText kSystemLevel{"System level", "System pegel", "Уровень системы"};
const MultiLangText kBitrates{"Bitrates", "Bitrate", "Скор. передачи"};
const MultiLangText kNoiseMargin{"Noise margin", "Geräuschreserve", "Помехозащ."};
const MultiLangText kCodingGain{"Coding gain", "Kodegewinn", "Кодир. усиления"};
const MultiLangText kZLine{"Z line", "Z", "Z линии"};
const MultiLangText kDown{"Down", " ", "Вниз"};
const MultiLangText kUp{"Up", " ", "Вверх"};
const MultiLangText kStream{"stream", " ", "поток"};
const MultiLangText kTonesMin{"Tones fr. min", "Tonfrequ. min", "Мин. част. тона"};
const MultiLangText kTonesMax{"Tones fr. max", "Tonfrequ. max", "Макс. част. тона"};
const MultiLangText kTonesLevel{"Tones level", "Tonpegel", "Уровен тона"};
const MultiLangText kMaxBitload{"Max. bitload", "Max. Bitladung", "Макс. нагрузка"};
const MultiLangText kAdslImpedance{"Line impedance", "Impedanz", "Имп. линии"};
const MultiLangText kFreq{"Freq.", " ", "Частота"};
const MultiLangText kFrequency{"Frequency", "Frequenz", "Частота"};
const MultiLangText kLoss{"Loss", "Dämpf.", "Затух."};
const MultiLangText kImpedance{"Impedance", "Impedanz", "Импеданс"};
const MultiLangText kBalance{"Balance", "Unsymm.", "Асимм."};
const MultiLangText kReturnLoss{"Return loss", "Refl.", "Зат. несогл."};
const MultiLangText kLoopRes{"Loop Res.", "Schleifenw.", "Сопр. Шлю."};
const MultiLangText kInsRes{"Ins. Res.", "Isolation", "Сопр. Изол."};
const MultiLangText kNext{"NEXT", " ", "NEXT"};
const MultiLangText kFext{"FEXT", " ", "FEXT"};
const MultiLangText kKhz{"kHz", " ", "кГц"};
const MultiLangText kHz{"Hz", " ", "Гц"};
const MultiLangText kDb{"dB", " ", "дБ"};
const MultiLangText kDbm{"dBm", " ", "дБм"};
const MultiLangText kOhm{"Ohm", " ", "Ом"};
const MultiLangText kKohm{"kOhm", " ", "кОм"};
const MultiLangText kMohm{"MOhm", " ", "МОм"};
const MultiLangText kKbits{"kBit/s", " ", "кбит/с"};
const MultiLangText kBits{"Bit/s", " ", "бит/с"};
const MultiLangText kBpsHz{"bps/Hz", " ", "Бит/с/Гц"};
const MultiLangText kDbmTone{"dBm/tone", "dBm/Ton", "дБм/тон"};
const MultiLangText kN{"n", " ", "n"};
const MultiLangText kMax{"max", " ", "макс"};
const MultiLangText kMin{"min", " ", "мин"};
const MultiLangText kRWireMax{"R Wire max"};
const MultiLangText kOhmKm{"Ohm/km"};
const MultiLangText kRLoadingCoil{"R Loading coil"};
const MultiLangText kUkImpedance{"Line impedance"};
const MultiLangText kFilter{"Filter"};
const MultiLangText kDbKm{"dB/km"};
const MultiLangText kNoiseLevel{"Noise level"};
const MultiLangText kPrev{"Prev."};
const MultiLangText kNextPage{"Next"};
const MultiLangText kUkOhm{"Ohm", " ", "Ом"};
const MultiLangText kUkDb{"dB", " ", "дБ"};
const MultiLangText k100Ohm{"100 Ohm", " ", "100 Ом"};
const MultiLangText k120Ohm{"120 Ohm", " ", "120 Ом"};
const MultiLangText k135Ohm{"135 Ohm", " ", "135 Ом"};
const MultiLangText k600Ohm{"600 Ohm", " ", "600 Ом"};
const MultiLangText k1200Ohm{"1200 Ohm", " ", "1200 Ом"};

// The least width of the four command buttons; PlaceButtons widens them together when a caption
// needs more.
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 25;
constexpr int kRowStep = 30;
// Starts the cable rows below the three heading lines at 16, 30 and 44, the last of which ends at
// 57.
constexpr int kFirstRow = 62;
// A tone's frequency beside it shows whole for every tone a record can
// hold (a set from an instrument or a file may hold one outside its range):
// the frequency cells are wider than designed, and the columns right of
// them move by as much.
constexpr uint16_t kWidestTone = 0xFFFF;
constexpr int kAdslCellWidth = 72;
// 72 - 55 = 17 pixels gained by one frequency cell. The system box holds two such cells side by
// side and so grows by twice that, 34.
constexpr int kAdslWidening = kAdslCellWidth - 55;
constexpr int kAdslSystemWidening = 2 * kAdslWidening;
constexpr int kAdslDownLeft = 111;
constexpr int kAdslUpLeft = kAdslDownLeft + kAdslCellWidth + 4;
// 110 + 17 = 127: the frequency cell before it runs from 52 to 124, which leaves a gap of 3
// pixels.
constexpr int kAdslValuesLeft = 110 + kAdslWidening;

// The UK buttons stand this much higher, clear of the table's own buttons.
constexpr int kUkButtonLift = 70;

// Makes a radio group display a single fixed value: the old items go, and the one new item is
// selected. A null item leaves the group empty, which is how a value without a text is shown.
void OnlyItem(gui::RadioGroup& group, const char* item) {
  group.ClearItems();
  if (item) {
    group.AddItem(item);
    group.SetItemIndex(0);
  }
}

// "Loss 3": a cell's name for a screen reader, in the current language.
std::string CellName(const MultiLangText& column, const MultiLangText* detail, size_t row) {
  std::string name = GetLangText(column);
  if (detail) name += std::string(" ") + GetLangText(*detail);
  return name + " " + std::to_string(row);
}

}  // namespace

// Lays out one row from the edit's position: the caption ends 4 pixels before the edit, the unit
// begins 5 pixels after it, and both sit 3 pixels lower to line up with the text. With editLeft
// 100 and editWidth 50 the unit starts at 155.
LabeledEdit::LabeledEdit(gui::Control* box, int top, int editLeft, int editWidth)
    : Caption(box), Edit(box), Unit(box) {
  Caption.SetBounds(8, top + 3, editLeft - 12, 13);
  Edit.SetBounds(editLeft, top, editWidth, 21);
  Unit.SetBounds(editLeft + editWidth + 5, top + 3, 50, 13);
  Caption.SetFocusControl(&Edit);
}

TParEdit2Form::TParEdit2Form(gui::Form* mainWindow, std::function<bool()> getCommandEnabled)
    : mainWindow_(mainWindow), getCommandEnabled_(std::move(getCommandEnabled)) {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  SetVisible(false);
  gui::Font font = GetFont();
  font.Name = "MS Sans Serif";
  font.Size = 8;
  SetFont(font);
  SetClientSize(792, 526);
  // The three system boxes share the top left corner, and the first two UK cable boxes share one
  // rectangle; SetBoxes decides which of them show. The bounds given here are starting values that
  // LayOutPages works from, keeping the widths and heights.
  SysParGroupBox.SetBounds(5, 5, 200, 320);
  AdslSysParGroupBox.SetBounds(5, 5, 280 + kAdslSystemWidening, 385);
  CableGroupBox1.SetBounds(210, 5, 360, 440);
  CableGroupBox2.SetBounds(570, 5, 125, 440);
  AdslCableGroupBox.SetBounds(290 + kAdslSystemWidening, 5, 405 + kAdslWidening, 440);
  CRWGroupBox.SetBounds(700, 5, 70, 190);
  UkSysparGroupBox.SetBounds(5, 5, 280, 155);
  UkCableParGroupBox1.SetBounds(290, 5, 410, 480);
  UkCableParGroupBox2.SetBounds(290, 5, 410, 480);
  UkCableParGroupBox3.SetBounds(705, 5, 75, 95);
  SystemGroupBox.SetBounds(5, 488, 280, 40);
  RasterPanel.SetBounds(5, 414, 200, 31);
  RasterPanel.SetBevelOuter(gui::Bevel::Lowered);
  RasterText.SetBounds(8, 9, 185, 13);
  Edit300.SetBounds(8, 14, 264, 21);
  Edit300.SetHint(GetLangText(kSystemName));
  // This box has no bit in PageBox, so SetBoxes does not reach it; it is hidden here and again in
  // LayOutPages.
  CRWGroupBox.Hide();
  // Only the size counts here, since PlaceButtons gives the buttons their position when the window
  // shows.
  for (gui::Button* b : {&SaveToInstrButton, &SaveToDiscButton, &ArrangeButton, &CloseButton}) {
    b->SetBounds(0, 0, kButtonWidth, kButtonHeight);
  }
  // The three builders come first because SetTabs and NameCells dereference the cells they create.
  // ApplyEditorCaptions comes last: it walks captions_, which the builders fill, and calls
  // NameCells.
  BuildSystemBoxes();
  BuildCableBoxes();
  BuildUkBoxes();
  SetTabs();
  // Work that depends on the chosen page or on where the main window stands waits for the moment
  // the window shows.
  OnShow = [this](gui::Component*) { FormShow(); };
  ConnectCommands();
  ApplyEditorCaptions();
}

// labels_ owns the label, and the returned pointer stays good while the vector grows because each
// label has its own allocation. The address of text goes into captions_, so a temporary must not
// be passed. The label starts 60 pixels wide and without a caption; ApplyEditorCaptions fills that
// in.
gui::Label* TParEdit2Form::AddLabel(gui::Control* box, int left, int top, const MultiLangText& text) {
  labels_.push_back(std::make_unique<gui::Label>(box));
  gui::Label* label = labels_.back().get();
  label->SetBounds(left, top, 60, 13);
  captions_.emplace_back(label, &text);
  return label;
}

// Ownership passes to the caller, which stores the cell in one of the form's arrays; box is handed
// to the edit as its parent control.
std::unique_ptr<gui::Edit> TParEdit2Form::AddCell(gui::Control* box, int left, int top, int width) {
  auto cell = std::make_unique<gui::Edit>(box);
  cell->SetBounds(left, top, width, 21);
  return cell;
}

void TParEdit2Form::BuildSystemBoxes() {
  // The order has to follow the row constants such as kFreqMinRow and kBitrateRow, because the
  // unit labels kept below are looked up through them.
  static const MultiLangText* const kCaptions[kSysRows] = {&kFreqMin,   &kFreqMax,     &kSystemLevel,
                                                           &kBitrates,  &kNoiseMargin, &kCodingGain};
  static const MultiLangText* const kUnits[kSysRows] = {&kKhz, &kKhz, &kDbm, &kKbits, &kDb, &kDb};
  for (int i = 0; i < kSysRows; ++i) {
    SysRows[i] = std::make_unique<LabeledEdit>(&SysParGroupBox, 22 + i * kRowStep, 100, 50);
    captions_.emplace_back(&SysRows[i]->Caption, kCaptions[i]);
    captions_.emplace_back(&SysRows[i]->Unit, kUnits[i]);
  }
  // These units are kept because the voice page shows Hz and bit/s in their place.
  freqMinUnit_ = &SysRows[kFreqMinRow]->Unit;
  freqMaxUnit_ = &SysRows[kFreqMaxRow]->Unit;
  bitrateUnit_ = &SysRows[kBitrateRow]->Unit;
  ZLineLabel.SetBounds(8, 222, 80, 13);
  captions_.emplace_back(&ZLineLabel, &kZLine);
  RadioGroup1.SetBounds(100, 205, 95, 40);
  ZLineLabel.SetFocusControl(&RadioGroup1);

  AddLabel(&AdslSysParGroupBox, kAdslDownLeft + 6, 14, kDown);
  AddLabel(&AdslSysParGroupBox, kAdslUpLeft + 6, 14, kUp);
  AddLabel(&AdslSysParGroupBox, kAdslDownLeft + 6, 28, kStream);
  AddLabel(&AdslSysParGroupBox, kAdslUpLeft + 6, 28, kStream);
  // A null caption marks a tone's frequency row, which stands under the tone itself and shares its
  // caption.
  static const MultiLangText* const kAdslCaptions[kAdslRows] = {
      &kTonesMin, nullptr, &kTonesMax, nullptr, &kTonesLevel, &kBitrates, &kNoiseMargin, &kMaxBitload, &kCodingGain};
  static const MultiLangText* const kAdslUnits[kAdslRows] = {&kN,      &kKhz,         &kN,     &kKhz, &kDbmTone,
                                                             &kKbits,  &kDb,          &kBpsHz, &kDb};
  for (int i = 0; i < kAdslRows; ++i) {
    // Nine rows 26 pixels apart: the last starts at 254 and ends at 275, 10 pixels above the
    // impedance group at 285.
    const int top = 46 + i * 26;
    gui::Label* caption = kAdslCaptions[i] ? AddLabel(&AdslSysParGroupBox, 8, top + 3, *kAdslCaptions[i]) : nullptr;
    if (caption) caption->SetWidth(105);
    // The widest unit, "dBm/tone", ends inside the box.
    gui::Label* unit = AddLabel(&AdslSysParGroupBox, kAdslUpLeft + kAdslCellWidth + 4, top + 3, *kAdslUnits[i]);
    AdslDown[i] = AddCell(&AdslSysParGroupBox, kAdslDownLeft, top, kAdslCellWidth);
    AdslUp[i] = AddCell(&AdslSysParGroupBox, kAdslUpLeft, top, kAdslCellWidth);
    // The frequencies beside the tones only show: Tab passes them by.
    if (i == kToneMinFreqRow || i == kToneMaxFreqRow) {
      for (gui::Edit* e : {AdslDown[i].get(), AdslUp[i].get()}) {
        e->SetReadOnly(true);
        e->SetEnabled(false);
        e->SetLongestText(adsl_page_detail::ToneFrequencyText(kWidestTone));
      }
    }
    // ShowTonesLevelRow hides the whole row, and the caption and unit cannot be reached through
    // the cell arrays, so they are remembered here.
    if (i == kTonesLevelRow) {
      tonesLevelCaption_ = caption;
      tonesLevelUnit_ = unit;
    }
  }
  gui::Label* impedance = AddLabel(&AdslSysParGroupBox, 8, 300, kAdslImpedance);
  impedance->SetWidth(100);
  RadioGroup3.SetBounds(112, 285, 110, 90);
  impedance->SetFocusControl(&RadioGroup3);

  AddLabel(&CRWGroupBox, 8, 16, kLoopRes);
  AddLabel(&CRWGroupBox, 8, 30, kKohm);
  AddLabel(&CRWGroupBox, 8, 44, kMax);
  LoopResEdit.SetBounds(8, 60, 54, 21);
  AddLabel(&CRWGroupBox, 8, 100, kInsRes);
  AddLabel(&CRWGroupBox, 8, 114, kMohm);
  AddLabel(&CRWGroupBox, 8, 128, kMin);
  InsResEdit.SetBounds(8, 144, 54, 21);
}

void TParEdit2Form::BuildCableBoxes() {
  // Column titles, units and the min/max line of a table's value columns.
  struct Title {
    const MultiLangText* title;
    const MultiLangText* unit;
    const MultiLangText* bound;
  };
  // The third column is the max half of the impedance limits. It has neither title nor unit of its
  // own and reads on from the column before it; its bound is still required, since the lambda
  // below dereferences the bound unchecked.
  static const Title kValueTitles[kCableColumns] = {{&kLoss, &kDb, &kMax},
                                                    {&kImpedance, &kOhm, &kMin},
                                                    {nullptr, nullptr, &kMax},
                                                    {&kBalance, &kDb, &kMin},
                                                    {&kReturnLoss, &kDb, &kMin}};
  // Puts the three heading lines over the five value columns; the plain and the ADSL table share
  // it and differ in their left edge.
  auto titles = [this](gui::GroupBox* box, int left, int step) {
    for (int c = 0; c < kCableColumns; ++c) {
      const Title& t = kValueTitles[c];
      const int x = left + c * step;
      if (t.title) AddLabel(box, x, 16, *t.title);
      if (t.unit) AddLabel(box, x, 30, *t.unit);
      AddLabel(box, x, 44, *t.bound);
    }
  };
  AddLabel(&CableGroupBox1, 8, 16, kFreq);
  // Kept for the same reason as the system units: the voice page changes it to Hz.
  cableFreqUnit_ = AddLabel(&CableGroupBox1, 8, 30, kKhz);
  // Columns at 64, 122, 180, 238 and 296; the last cell ends at 348 in a box 360 wide. The cells
  // below use the same left edge and step and have to change along with these.
  titles(&CableGroupBox1, 64, 58);
  AddLabel(&CableGroupBox2, 8, 16, kNext);
  AddLabel(&CableGroupBox2, 8, 30, kDb);
  AddLabel(&CableGroupBox2, 8, 44, kMin);
  AddLabel(&CableGroupBox2, 64, 16, kFext);
  AddLabel(&CableGroupBox2, 64, 30, kDb);
  AddLabel(&CableGroupBox2, 64, 44, kMin);
  AddLabel(&AdslCableGroupBox, 8, 16, kFrequency);
  AddLabel(&AdslCableGroupBox, 8, 30, kN);
  AddLabel(&AdslCableGroupBox, 52, 30, kKhz);
  titles(&AdslCableGroupBox, kAdslValuesLeft, 58);
  for (size_t r = 0; r < kCableRows; ++r) {
    const int top = kFirstRow + static_cast<int>(r) * kRowStep;
    // The frequency and tone columns have kFrequencyCells entries, which can be fewer than the
    // limit rows, so the rows past that get value cells alone.
    if (r < kFrequencyCells) {
      CableFreq[r] = AddCell(&CableGroupBox1, 8, top, 52);
      // A plain pointer beside the owning one, because the raster and the frequency check take the
      // column as an array of edits. Replacing a CableFreq cell later would leave this one
      // dangling.
      freqCells_[r] = CableFreq[r].get();
      // A tone stands between its row and the next.
      AdslTone[r] = AddCell(&AdslCableGroupBox, 8, top + 16, 40);
      AdslToneFreq[r] = AddCell(&AdslCableGroupBox, 52, top + 16, kAdslCellWidth);
      AdslToneFreq[r]->SetReadOnly(true);
      AdslToneFreq[r]->SetEnabled(false);
      AdslToneFreq[r]->SetLongestText(adsl_page_detail::ToneFrequencyText(kWidestTone));
    }
    for (int c = 0; c < kCableColumns; ++c) {
      CableCells[r][c] = AddCell(&CableGroupBox1, 64 + c * 58, top, 52);
      AdslCableCells[r][c] = AddCell(&AdslCableGroupBox, kAdslValuesLeft + c * 58, top, 52);
    }
    // The crosstalk cells take the same top as the cable cells of their row, so the two boxes read
    // as one table when side by side.
    CrosstalkCells[r][0] = AddCell(&CableGroupBox2, 8, top, 52);
    CrosstalkCells[r][1] = AddCell(&CableGroupBox2, 64, top, 52);
  }
}

void TParEdit2Form::BuildUkBoxes() {
  RWireMax = std::make_unique<LabeledEdit>(&UkSysparGroupBox, 18, 120, 75);
  captions_.emplace_back(&RWireMax->Caption, &kRWireMax);
  captions_.emplace_back(&RWireMax->Unit, &kOhmKm);
  RLoadingCoil = std::make_unique<LabeledEdit>(&UkSysparGroupBox, 46, 120, 75);
  captions_.emplace_back(&RLoadingCoil->Caption, &kRLoadingCoil);
  captions_.emplace_back(&RLoadingCoil->Unit, &kUkOhm);
  LineImpedanceLabel.SetBounds(8, 84, 105, 13);
  captions_.emplace_back(&LineImpedanceLabel, &kUkImpedance);
  LineImpedanceRadioGroup.SetBounds(120, 74, 150, 36);
  LineImpedanceLabel.SetFocusControl(&LineImpedanceRadioGroup);
  FilterLabel.SetBounds(8, 124, 105, 13);
  captions_.emplace_back(&FilterLabel, &kFilter);
  FilterRadioGroup.SetBounds(120, 114, 150, 36);
  FilterLabel.SetFocusControl(&FilterRadioGroup);

  // "Return loss" takes more than an edit's width before "Balance".
  static const int kLefts[6] = {8, 74, 132, 190, 248, 318};
  gui::GroupBox* pages[2] = {&UkCableParGroupBox1, &UkCableParGroupBox2};
  for (int p = 0; p < 2; ++p) {
    gui::GroupBox* box = pages[p];
    AddLabel(box, kLefts[0], 14, kFreq);
    AddLabel(box, kLefts[0], 28, kKhz);
    AddLabel(box, kLefts[1], 14, kLoss);
    AddLabel(box, kLefts[1], 28, kDbKm);
    AddLabel(box, kLefts[1], 42, kMax);
    AddLabel(box, kLefts[2], 14, kImpedance);
    AddLabel(box, kLefts[2], 28, kUkOhm);
    AddLabel(box, kLefts[2], 42, kMin);
    // This column has a bound line alone: it is the max beside the impedance min, under the title
    // of the column to its left.
    AddLabel(box, kLefts[3], 42, kMax);
    AddLabel(box, kLefts[4], 14, kReturnLoss);
    AddLabel(box, kLefts[4], 28, kUkDb);
    AddLabel(box, kLefts[4], 42, kMin);
    AddLabel(box, kLefts[5], 14, kBalance);
    AddLabel(box, kLefts[5], 28, kUkDb);
    AddLabel(box, kLefts[5], 42, kMin);
    // The two pages have row counts of their own. The rows must exist before cells are stored in
    // them, and SetTabs and NameCells later go by this size.
    UkRows[p].resize(kUkPageRows[p]);
    for (size_t r = 0; r < kUkPageRows[p]; ++r) {
      const int top = 60 + static_cast<int>(r) * 31;
      // The frequency cell is 60 wide where the limits are 50; it ends at 68, 6 pixels before the
      // loss column.
      for (int c = 0; c < 6; ++c) UkRows[p][r][c] = AddCell(box, kLefts[c], top, c == 0 ? 60 : 50);
    }
  }
  // Each cable page has its own pair of buttons at the same coordinates, so the pair appears in
  // the same place on either page.
  for (gui::Button* b : {&PrevButton1, &PrevButton2}) b->SetBounds(8, 445, 75, 25);
  for (gui::Button* b : {&NextButton1, &NextButton2}) b->SetBounds(90, 445, 75, 25);
  AddLabel(&UkCableParGroupBox3, 8, 14, kNoiseLevel)->SetWidth(70);
  AddLabel(&UkCableParGroupBox3, 8, 28, kUkDb);
  AddLabel(&UkCableParGroupBox3, 8, 42, kMax);
  NoiseLevelEdit.SetBounds(8, 60, 60, 21);
}

// The edits row by row, then the name and the buttons. The impedance and
// filter choices only show the set's values and keep their place in the
// window's own order.
void TParEdit2Form::SetTabs() {
  // One order serves the whole window, so it lists the controls of the different page kinds one
  // after another, hidden or not.
  std::vector<gui::Control*> order;
  for (auto& row : SysRows) order.push_back(&row->Edit);
  // Down comes before up within a row, so Tab moves across the two streams and then to the next
  // parameter.
  for (int i = 0; i < kAdslRows; ++i) {
    order.push_back(AdslDown[i].get());
    order.push_back(AdslUp[i].get());
  }
  // A row runs on through both boxes: frequency, the five limits, then the two crosstalk cells.
  for (size_t r = 0; r < kCableRows; ++r) {
    if (r < kFrequencyCells) order.push_back(CableFreq[r].get());
    for (auto& cell : CableCells[r]) order.push_back(cell.get());
    for (auto& cell : CrosstalkCells[r]) order.push_back(cell.get());
  }
  // The ADSL limit rows, then the tones between them.
  for (size_t r = 0; r < kCableRows; ++r) {
    for (auto& cell : AdslCableCells[r]) order.push_back(cell.get());
  }
  for (auto& tone : AdslTone) order.push_back(tone.get());
  order.push_back(&LoopResEdit);
  order.push_back(&InsResEdit);
  order.push_back(&RWireMax->Edit);
  order.push_back(&RLoadingCoil->Edit);
  for (int p = 0; p < 2; ++p) {
    for (UkRow& row : UkRows[p]) {
      for (auto& cell : row) order.push_back(cell.get());
    }
    // The paging buttons follow the last row of their own page, before the first row of the next
    // one.
    order.push_back(p == 0 ? &PrevButton1 : &PrevButton2);
    order.push_back(p == 0 ? &NextButton1 : &NextButton2);
  }
  order.push_back(&NoiseLevelEdit);
  order.push_back(&Edit300);
  // The order in which PlaceButtons sets them out: the upper row from left to right, then the
  // lower row.
  for (gui::Button* b : {&SaveToInstrButton, &ArrangeButton, &SaveToDiscButton, &CloseButton}) order.push_back(b);
  SetTabOrder(order);
}

// The edits without a label of their own are named for a screen reader by
// column and row; their hints hold their ranges.
void TParEdit2Form::NameCells() {
  // The names are built as finished strings in the language current at the time of the call, so
  // this has to run again after a language change. Rows are counted from 1 in the names and from 0
  // in the arrays.
  for (size_t r = 0; r < kCableRows; ++r) {
    if (r < kFrequencyCells) {
      CableFreq[r]->SetAccessibleName(CellName(kFreq, nullptr, r + 1));
      // The unit tells the two halves of a tone apart: "Frequency n 3" is the tone and "Frequency
      // kHz 3" the frequency beside it.
      AdslTone[r]->SetAccessibleName(CellName(kFrequency, &kN, r + 1));
      AdslToneFreq[r]->SetAccessibleName(CellName(kFrequency, &kKhz, r + 1));
    }
    // Impedance stands twice, and the bounds below separate the two columns: "Impedance min 3" and
    // "Impedance max 3".
    static const MultiLangText* const kColumns[kCableColumns] = {&kLoss, &kImpedance, &kImpedance, &kBalance,
                                                                 &kReturnLoss};
    static const MultiLangText* const kBounds[kCableColumns] = {&kMax, &kMin, &kMax, &kMin, &kMin};
    for (int c = 0; c < kCableColumns; ++c) {
      CableCells[r][c]->SetAccessibleName(CellName(*kColumns[c], kBounds[c], r + 1));
      AdslCableCells[r][c]->SetAccessibleName(CellName(*kColumns[c], kBounds[c], r + 1));
    }
    CrosstalkCells[r][0]->SetAccessibleName(CellName(kNext, nullptr, r + 1));
    CrosstalkCells[r][1]->SetAccessibleName(CellName(kFext, nullptr, r + 1));
  }
  // The two kKhz entries only fill their places; the loop replaces the name of the frequency rows
  // before using it.
  static const MultiLangText* const kAdslNames[kAdslRows] = {&kTonesMin, &kKhz, &kTonesMax, &kKhz, &kTonesLevel,
                                                             &kBitrates, &kNoiseMargin, &kMaxBitload, &kCodingGain};
  for (int i = 0; i < kAdslRows; ++i) {
    // A frequency row borrows the caption of its tone and adds the unit, giving "Tones fr. min kHz
    // Down" where the tone itself is "Tones fr. min Down".
    const MultiLangText& name = i == kToneMinFreqRow ? kTonesMin : i == kToneMaxFreqRow ? kTonesMax : *kAdslNames[i];
    const MultiLangText* unit = i == kToneMinFreqRow || i == kToneMaxFreqRow ? &kKhz : nullptr;
    const std::string row = std::string(GetLangText(name)) + (unit ? std::string(" ") + GetLangText(*unit) : "");
    AdslDown[i]->SetAccessibleName(row + " " + GetLangText(kDown));
    AdslUp[i]->SetAccessibleName(row + " " + GetLangText(kUp));
  }
  static const MultiLangText* const kUkColumns[6] = {&kFreq, &kLoss, &kImpedance, &kImpedance, &kReturnLoss,
                                                     &kBalance};
  static const MultiLangText* const kUkBounds[6] = {nullptr, &kMax, &kMin, &kMax, &kMin, &kMin};
  for (int p = 0; p < 2; ++p) {
    for (size_t r = 0; r < UkRows[p].size(); ++r) {
      // Numbering runs on over the two pages: the first row of the second page is one more than
      // the row count of the first.
      const size_t row = r + 1 + (p == 1 ? kUkPageRows[0] : 0);
      for (int c = 0; c < 6; ++c) UkRows[p][r][c]->SetAccessibleName(CellName(*kUkColumns[c], kUkBounds[c], row));
    }
  }
  LoopResEdit.SetAccessibleName(GetLangText(kLoopRes));
  InsResEdit.SetAccessibleName(GetLangText(kInsRes));
  NoiseLevelEdit.SetAccessibleName(GetLangText(kNoiseLevel));
  Edit300.SetHint(GetLangText(kSystemName));
}

// Sets the texts in the current language. The constructor runs it once the controls exist, and
// SelectTemplate runs it at the start of each page change.
void TParEdit2Form::ApplyEditorCaptions() {
  SysParGroupBox.SetCaption(GetLangText(kSystemParameters));
  AdslSysParGroupBox.SetCaption(GetLangText(kSystemParameters));
  UkSysparGroupBox.SetCaption(GetLangText(kSystemParameters));
  CableGroupBox1.SetCaption(GetLangText(kCableParameters));
  AdslCableGroupBox.SetCaption(GetLangText(kCableParameters));
  UkCableParGroupBox1.SetCaption(GetLangText(kCableParameters));
  UkCableParGroupBox2.SetCaption(GetLangText(kCableParameters));
  CableGroupBox2.SetCaption(common::kEmptyText);
  CRWGroupBox.SetCaption(common::kEmptyText);
  UkCableParGroupBox3.SetCaption(GetLangText(common::kEmptyText));
  // Every label, the units of a VOICE FR. page back to kHz and kBit/s.
  for (auto& [label, text] : captions_) label->SetCaption(GetLangText(*text));
  for (gui::Button* b : {&PrevButton1, &PrevButton2}) b->SetCaption(GetLangText(kPrev));
  for (gui::Button* b : {&NextButton1, &NextButton2}) b->SetCaption(GetLangText(kNextPage));
  CloseButton.SetCaption(GetLangText(kClose));
  ArrangeButton.SetCaption(GetLangText(kArrange));
  // Offers all three impedances; for page kinds 2 and 8 to 11, FillImpedanceItems replaces them
  // with 100 Ohm alone. Calling this method after it therefore brings the full list back.
  RadioGroup3.SetItems({GetLangText(k100Ohm), GetLangText(k120Ohm), GetLangText(k135Ohm)});
  SaveToInstrButton.SetCaption(GetLangText(kSaveToInstr));
  SaveToDiscButton.SetCaption(GetLangText(kSaveToDisc));
  SystemGroupBox.SetCaption(GetLangText(kSystemName));
  Edit300.SetMaxLength(34);
  NameCells();
}

// Shows or hides caption, both cells and unit together; the rows below keep their place. The
// list's type is spelled out because labels and edits have different pointer types and none could
// be deduced.
void TParEdit2Form::ShowTonesLevelRow(bool shown) {
  for (gui::Control* c : std::initializer_list<gui::Control*>{tonesLevelCaption_, AdslDown[kTonesLevelRow].get(),
                                                              AdslUp[kTonesLevelRow].get(), tonesLevelUnit_}) {
    c->SetVisible(shown);
  }
}

// One cell can answer for the row, since ShowTonesLevelRow switches its four controls together.
bool TParEdit2Form::TonesLevelRowShown() const { return AdslDown[kTonesLevelRow]->Visible(); }

// Shows the impedance that goes with the current PageKind as a group's single, selected item. A
// page kind not listed leaves the groups as they are. PageKind must be set before the call, and
// for kind 12 the UK values as well.
void TParEdit2Form::FillImpedanceItems() {
  switch (PageKind) {
    case 1:
    case 3: OnlyItem(RadioGroup1, GetLangText(k135Ohm)); break;
    case 2:
    case 8:
    case 9:
    case 10:
    case 11: OnlyItem(RadioGroup3, GetLangText(k100Ohm)); break;
    case 7: OnlyItem(RadioGroup1, GetLangText(k600Ohm)); break;
    case 12: {
      const uint16_t ohm = UkSystemValues.LineImpedance;
      // The record may hold a value with no text here. 600 shows "600 Ohm", while 150 gives null
      // and so an empty group, not a wrong choice.
      const MultiLangText* item = ohm == 135 ? &k135Ohm : ohm == 600 ? &k600Ohm : ohm == 1200 ? &k1200Ohm : nullptr;
      OnlyItem(LineImpedanceRadioGroup, item ? GetLangText(*item) : nullptr);
      const uint16_t filter = UkSystemValues.FilterIndex;
      // The index comes from the record and is compared with the table size first; one beyond the
      // table empties the group.
      OnlyItem(FilterRadioGroup, filter < kFilterNameCount ? GetLangText(FilterNames[filter]) : nullptr);
      break;
    }
    default: break;
  }
}

// The array order mirrors the PageBox bits: bit 4 is kAdslCableBox and yields AdslCableGroupBox. A
// new box needs its bit, its entry here and the count of 9 in both loops below. The bit is not
// range checked, so callers stay within 0 to 8.
gui::GroupBox* TParEdit2Form::BoxOf(int bit) {
  gui::GroupBox* const boxes[] = {&SysParGroupBox,    &AdslSysParGroupBox,  &CableGroupBox1,
                                  &CableGroupBox2,    &AdslCableGroupBox,   &UkSysparGroupBox,
                                  &UkCableParGroupBox1, &UkCableParGroupBox2, &UkCableParGroupBox3};
  return boxes[bit];
}

// Reads the boxes back as a PageBox mask, so the window itself is the record of what shows. With
// the system box and both cable boxes visible the result is 1 + 4 + 8 = 13.
uint16_t TParEdit2Form::VisibleBoxes() {
  uint16_t visible = 0;
  for (int bit = 0; bit < 9; ++bit) {
    if (BoxOf(bit)->Visible()) visible = static_cast<uint16_t>(visible | 1u << bit);
  }
  return visible;
}

// Sets all nine boxes: a clear bit hides its box, so a caller wanting to keep some as they are has
// to start from VisibleBoxes.
void TParEdit2Form::SetBoxes(uint16_t visible) {
  for (int bit = 0; bit < 9; ++bit) BoxOf(bit)->SetVisible((visible >> bit & 1u) != 0);
}

// Opens the page for the chooser's current selection. keepName goes through to the template
// applier and is stored in KeepName as well.
void TParEdit2Form::SelectTemplate(int32_t keepName) {
  KeepName = keepName;
  // Has to come before the voice units are set further down, as it puts all units back to their
  // defaults; this is also what returns them to kHz when the page changes from voice to another.
  ApplyEditorCaptions();
  SystemSubCode = 0;
  SystemCode = 0;
  DtSystemCode = 0;
  // The present PageKind goes in because a selection that sets none hands it back unchanged.
  const PageSelection s = SelectPage(Chooser, PageKind);
  PageKind = s.pageKind;
  SystemCode = s.systemCode;
  SystemSubCode = s.systemSubCode;
  DtSystemCode = s.dtSystemCode;
  // Page kind and codes are stored before this runs, so whatever the applier reads from the form
  // already belongs to the new page.
  RunTemplateApplier(s, KeepName);
  // Boxes named in neither mask keep their state, so the present ones go in. If 13 is showing and
  // the selection hides kDslBoxes (13) and shows kAdslBoxes (18), the result is (13 & ~13) | 18 =
  // 18.
  SetBoxes(s.VisibleAfter(VisibleBoxes()));
  if (PageKind == 7) {
    // The voice page holds its frequencies in Hz and its rate in bit/s.
    freqMinUnit_->SetCaption(GetLangText(kHz));
    freqMaxUnit_->SetCaption(GetLangText(kHz));
    cableFreqUnit_->SetCaption(GetLangText(kHz));
    bitrateUnit_->SetCaption(GetLangText(kBits));
  }
  SetCaption(s.title);
  // Follows SetBoxes because the layout goes by which boxes are visible.
  LayOutPages();
}

// Moves the boxes against each other from left to right and fits the window's width to them; the
// height is left to FormShow. If more than one system box were visible, the later block would
// decide the width.
void TParEdit2Form::LayOutPages() {
  for (gui::GroupBox* box : {&SysParGroupBox, &AdslSysParGroupBox, &UkSysparGroupBox}) {
    box->SetLeft(5);
    box->SetTop(5);
  }
  CRWGroupBox.Hide();
  auto right = [](const gui::Control& c) { return c.Left() + c.Width(); };
  if (SysParGroupBox.Visible()) {
    // From the starting sizes: the system box ends at 205, this box runs from 210 to 570 and the
    // crosstalk box from there to 695, giving a window 705 wide, or 580 when the crosstalk box is
    // hidden.
    CableGroupBox1.SetBounds(right(SysParGroupBox) + 5, 5, CableGroupBox1.Width(), CableGroupBox1.Height());
    CableGroupBox2.SetBounds(right(CableGroupBox1), 5, CableGroupBox2.Width(), CableGroupBox2.Height());
    SetWidth((CableGroupBox2.Visible() ? right(CableGroupBox2) : right(CableGroupBox1)) + 10);
  }
  if (AdslSysParGroupBox.Visible()) {
    // The widened boxes give 5 + 314 = 319, then 324 to 746, and so a window 756 wide.
    AdslCableGroupBox.SetBounds(right(AdslSysParGroupBox) + 5, 5, AdslCableGroupBox.Width(),
                                AdslCableGroupBox.Height());
    SetWidth(right(AdslCableGroupBox) + 10);
  }
  if (UkSysparGroupBox.Visible()) {
    const int left = right(UkSysparGroupBox) + 5;
    // Both cable pages get the same position, so changing between them moves nothing else.
    UkCableParGroupBox1.SetBounds(left, 5, UkCableParGroupBox1.Width(), UkCableParGroupBox1.Height());
    UkCableParGroupBox2.SetBounds(left, 5, UkCableParGroupBox2.Width(), UkCableParGroupBox2.Height());
    UkCableParGroupBox3.SetBounds(right(UkCableParGroupBox1) + 5, UkCableParGroupBox1.Top(),
                                  UkCableParGroupBox3.Width(), UkCableParGroupBox3.Height());
    // As on the other pages, the frame and a margin right of the last box.
    SetWidth(right(UkCableParGroupBox3) + 10);
  }
}

// Sets the four buttons in two rows, ending flush with the right edge of an anchor box. It reads
// the window's height and the boxes' positions, so it must run after LayOutPages and after
// FormShow has set the height.
void TParEdit2Form::PlaceButtons() {
  const bool uk = !SysParGroupBox.Visible() && UkSysparGroupBox.Visible();
  // The anchor is the rightmost visible cable box on the plain pages and the system box on the UK
  // page, where the buttons stand at the left. The ADSL cable box is the choice for whatever
  // remains.
  const gui::Control& anchor = SysParGroupBox.Visible()
                                   ? (CableGroupBox2.Visible() ? static_cast<gui::Control&>(CableGroupBox2)
                                                               : static_cast<gui::Control&>(CableGroupBox1))
                                   : uk ? static_cast<gui::Control&>(UkSysparGroupBox)
                                        : static_cast<gui::Control&>(AdslCableGroupBox);
  // The buttons grow alike to a longer caption ("Speichern: Messgerät").
  int width = kButtonWidth;
  for (const gui::Button* b : {&SaveToInstrButton, &SaveToDiscButton, &ArrangeButton, &CloseButton}) {
    width = std::max(width, b->CaptionWidth());
  }
  // With the anchor ending at 695 and buttons 120 wide, the right column starts at 575 and the
  // left one at 445.
  const int closeLeft = anchor.Left() + anchor.Width() - width;
  const int saveLeft = closeLeft - width - 10;
  // The lower row ends 5 pixels above the client area's lower edge, as the
  // boxes start 5 pixels in: the name box's frame shows whole above
  // whatever lies below the window.
  const int upperTop = Height() - kButtonHeight - 70;
  const int lowerTop = upperTop + kButtonHeight + 10;
  const int lift = uk ? kUkButtonLift : 0;
  SaveToInstrButton.SetBounds(saveLeft, upperTop - lift, width, kButtonHeight);
  ArrangeButton.SetBounds(closeLeft, upperTop - lift, width, kButtonHeight);
  SaveToDiscButton.SetBounds(saveLeft, lowerTop - lift, width, kButtonHeight);
  CloseButton.SetBounds(closeLeft, lowerTop - lift, width, kButtonHeight);
  // The name box keeps its place below the buttons of the other pages, its
  // bottom in line with the lower buttons'.
  SystemGroupBox.SetLeft(5);
  // Uses the row without the lift, so the name box stands at 495 + 25 - 40 = 480 on the UK page
  // too.
  SystemGroupBox.SetTop(lowerTop + kButtonHeight - SystemGroupBox.Height());
}

// Where the main window's menu bar and the bars along the top of its client
// area (the tool bar) end on the screen; the editor opens below them so that
// they stay in sight, unless the screen ends first.
int TParEdit2Form::BelowMainBars() const {
  // Takes the lowest bottom edge, not a sum of heights, because a control's top already counts the
  // bars above it. Hidden bars and those aligned elsewhere do not count.
  int bars = 0;
  for (const gui::Control* c : mainWindow_->Controls()) {
    if (c->Visible() && c->GetAlign() == gui::Align::Top) bars = std::max(bars, c->Top() + c->Height());
  }
  const int below = mainWindow_->Top() + mainWindow_->FrameWidth() + mainWindow_->CaptionHeight() +
                    mainWindow_->MenuHeight() + bars;
  // Keeps the window's lower edge on the screen: at a screen height of 600 and a window height of
  // 555 the result is at most 45. The height must therefore be final before the call, and
  // mainWindow_ must not be null.
  return std::min(below, gui::ScreenHeight() - Height());
}

void TParEdit2Form::FormShow() {
  DisableMainCommands();
  SetCharset(gui::LanguageCharset());
  // Comes before the placing below, since the vertical centring, BelowMainBars and PlaceButtons
  // all calculate from the height.
  SetHeight(555);
  // Without a main window the editor stays where it is.
  if (mainWindow_) {
    SetLeft(mainWindow_->Left() + (mainWindow_->Width() - Width()) / 2);
    // Centres the window and lifts it by 10 pixels, but the main window's bars win when that would
    // cover them.
    SetTop(std::max(mainWindow_->Top() + (mainWindow_->Height() - Height()) / 2 - 10, BelowMainBars()));
  }
  PlaceButtons();
  // An empty function counts as no: testing it first also avoids the exception that calling an
  // empty std::function throws.
  SaveToInstrButton.SetEnabled(getCommandEnabled_ && getCommandEnabled_());
  // The raster belongs to the pages with the plain system box. The panel is lined up with the
  // bottom of the cable box: 5 + 440 - 31 = 414.
  if (SysParGroupBox.Visible()) {
    RasterPanel.SetLeft(SysParGroupBox.Left());
    RasterPanel.SetTop(CableGroupBox1.Top() + CableGroupBox1.Height() - RasterPanel.Height());
    RasterPanel.Show();
  } else {
    RasterPanel.Hide();
  }
  CheckValue();
  // Cleared at each showing, so a value left from the previous closing does not carry over.
  ClosedByButton = 0;
}

// Refreshes the raster line from the highest frequency and the frequency column as they stand in
// the edits, whether or not they have been saved.
void TParEdit2Form::CheckValue() {
  // These point at the edits' own strings, not at copies, so they are good for the call below but
  // must not be kept once a text can change.
  const std::string* texts[kFrequencyCells];
  for (size_t i = 0; i < kFrequencyCells; ++i) texts[i] = &freqCells_[i]->Text();
  const RasterView view = RefreshRaster(PageKind, SysRows[kFreqMaxRow]->Edit.Text(), texts, RasterStep);
  // When the view is not to be shown, the old text and the colours stay untouched.
  if (!view.shown) return;
  // Returns the whole column to the normal text colour, so no cell keeps a marking from before.
  for (gui::Edit* cell : freqCells_) cell->SetFontColor(gui::clWindowText);
  RasterText.SetCaption(view.text);
  RasterText.SetFontColor(gui::clWindowText);
}

void TParEdit2Form::SetRangeHint(gui::Edit* edit, const std::string& range, const std::string& widest) {
  edit->SetHint(range);
  edit->SetLongestText(widest);
  edit->SetShowHint(true);
}

// Renews the texts that were built as finished strings, the accessible names and the range hints.
// Before a page is chosen there may be no family, and a family may have no hints to show.
void TParEdit2Form::LanguageChanged() {
  SetCharset(gui::LanguageCharset());
  NameCells();
  const ParamSetFamily* family = FamilyOfPage(PageKind);
  if (family && family->ShowHints) family->ShowHints();
}

int TParEdit2Form::CheckFrequencyColumn(int32_t pageKind) {
  // The qualification is needed: inside the class the bare name would find this member and not the
  // function of the same name that does the check.
  return pareditor::CheckFrequencyColumn(pageKind, freqCells_);
}

// Returns 1 when the page passes and 0 otherwise. The checks run from the system values through
// the cable table and the frequency column to the name, and a failure skips those after it.
int32_t TParEdit2Form::ValidatePage(int32_t pageKind) {
  // Holds the window hidden until the function is left, by whichever return, so the checks and the
  // error report below run without it on the screen.
  HiddenForCheck hidden(*this);
  const ParamSetFamily* family = FamilyOfPage(pageKind);
  // A page kind before any page was chosen has nothing to check against.
  if (!family) return 0;
  // A family without this check fails the page, so a validator left unset cannot let a set
  // through; the cable check follows the same rule.
  if (!family->ValidateSystem || family->ValidateSystem() != 1) return 0;
  if (!family->ValidateCable || family->ValidateCable() != 1) return 0;
  if (CheckFrequencyColumn(pageKind) != 1) return 0;
  // A name of blanks counts as present.
  if (Edit300.Text().empty()) {
    ReportError(kErrorNameMissing);
    // Puts the user on the empty name field once the window is back.
    Edit300.SetFocus();
    return 0;
  }
  return 1;
}

// Remembers whether the window was visible and hides it only in that case, so checking a window
// already hidden leaves it so.
TParEdit2Form::HiddenForCheck::HiddenForCheck(TParEdit2Form& form) : form_(form), wasVisible_(form.Visible()) {
  if (wasVisible_) form_.SetVisibleQuietly(false);
}

// Undoes exactly what the constructor did: a window that was hidden before the check is not
// brought up by it.
TParEdit2Form::HiddenForCheck::~HiddenForCheck() {
  if (wasVisible_) form_.SetVisibleQuietly(true);
}

}  // namespace pareditor
