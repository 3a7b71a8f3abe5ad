/*
 * Runs the dialogs around an instrument's result directory: the choice of result type, the list of
 * entries, and the naming of files when all are saved. The list window is filled by SetFormA and
 * then shown; its buttons hand the selected row to the directory steps and close the window only
 * when a step answers 1. Whether it gets or puts depends on the shared TransferMode, its columns
 * on CurrentDirFamily, and the result type travels in the family byte of CurrentRecord.
 * CreateDirectoryForms must have run before a dialog can appear.
 */
#include "transfer/forms/dir_forms.h"

#include <algorithm>
#include <memory>
#include <string>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "common/lang_text.h"
#include "common/settings_values.h"
#include "gui/language_charset.h"
#include "transfer/protocol/directory_steps.h"
#include "transfer/protocol/directory_texts.h"
#include "transfer/protocol/transfer_protocol.h"
#include "transfer/record/instrument_text.h"
#include "transfer/record/result_record.h"

namespace transfer {

// Plain views of the forms owned below; null before CreateDirectoryForms and after
// DestroyDirectoryForms.
TDirTypeForm* DirTypeForm;
TDirForm* DirForm;
TTrallForm* TrallForm;

namespace {

using common::GetLangText;

std::unique_ptr<TDirTypeForm> dirTypeForm;
std::unique_ptr<TDirForm> dirForm;
std::unique_ptr<TTrallForm> trallForm;

// The font's character set and the place over the main window.
void PlaceDialog(gui::Form& form) {
  form.SetCharset(gui::LanguageCharset());
  if (const gui::Application* app = gui::Application::Instance()) {
    // A form is not centred over itself, and without a main window it stays where it is.
    if (const gui::Form* main = app->MainForm(); main && main != &form) form.CenterOver(*main, 0, 20);
  }
}

// The families in the order of the result-type dialog's items.
constexpr ResultFamily kChoiceFamilies[] = {ResultFamily::Auto, ResultFamily::Single, ResultFamily::Bridge,
                                            ResultFamily::Dmm, ResultFamily::Tdr};

// Directory texts: instrument text of one field, made readable; every byte
// may grow to three characters, and the buffer holds that.
std::string EntryText(const uint8_t* entry, size_t offset, size_t size) {
  // 3 * 34 + 1 = 103 bytes: the 34 bytes of the system field at three characters each, plus the
  // terminator. A longer field would need a larger buffer.
  char text[3 * 34 + 1];
  common::ReadFixedText(entry + offset, size, text, sizeof text);
  ConvertInstrumentText(text, sizeof text);
  return text;
}

constexpr int kListLeft = 5;
constexpr int kListTop = 10;
constexpr int kListHeight = 300;
// 10 + 300 + 10 = 320, so the button row follows a change of the list's height, as does the form's
// height of 320 + 25 + 50 = 395.
constexpr int kButtonTop = kListTop + kListHeight + 10;
constexpr int kButtonHeight = 25;

// The six columns of the automatic list; the other lists take the first five.
struct Column {
  const common::MultiLangText& header;
  int width;
};
// For an automatic directory AddRow adds its cells in this order, so a column moved here must be
// moved there too.
const Column kColumns[] = {
    {dirtext::kObjectHeader, 150}, {dirtext::kDateHeader, 80},    {dirtext::kTimeHeader, 80},
    {dirtext::kProgramHeader, 150}, {dirtext::kSystemHeader, 150}, {dirtext::kOperatorHeader, 150},
};

// Automatic entry fields: system (+1), program (+35), operator (+73);
// other entries: operator (+18).
constexpr size_t kAutoSystem = 1, kAutoSystemSize = 34;
// The system field covers bytes 1 to 34, so the program field starts right behind it.
constexpr size_t kAutoProgram = 35, kAutoProgramSize = 21;
constexpr size_t kAutoOperator = 73, kOperatorSize = 21;
constexpr size_t kOtherOperator = 18;

}  // namespace

TDirTypeForm::TDirTypeForm() {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBounds(0, 0, 260, 230);
  RadioGroup.SetBounds(55, 10, 140, 140);
  OkButton.SetBounds(30, 160, 80, 25);
  OkButton.SetModalResult(gui::mrOk);
  OkButton.SetDefault(true);
  CancelButton.SetBounds(140, 160, 80, 25);
  CancelButton.SetModalResult(gui::mrCancel);
  CancelButton.SetCancel(true);
  OnShow = [this](gui::Component*) { FormShow(); };
}

// Sets texts and place only. The items and the selection come from FillResultTypeChoices, which
// has to run before the dialog is shown.
void TDirTypeForm::FormShow() {
  SetCaption(GetLangText(dirtext::kTypeCaption));
  RadioGroup.SetCaption(GetLangText(dirtext::kSelect));
  OkButton.SetCaption(GetLangText(dirtext::kOk));
  CancelButton.SetCaption(GetLangText(dirtext::kClose));
  PlaceDialog(*this);
}

void TDirTypeForm::FillResultTypeChoices() {
  RadioGroup.SetItems({GetLangText(dirtext::kAutomatic), GetLangText(dirtext::kSingle),
                       GetLangText(dirtext::kBridge), GetLangText(dirtext::kDmm), GetLangText(dirtext::kTdr)});
  // Stays 0, the automatic results, when the family byte matches none of the five.
  int index = 0;
  for (int i = 0; i < 5; ++i) {
    if (CurrentRecord[rec::kFamily] == static_cast<uint8_t>(kChoiceFamilies[i])) index = i;
  }
  RadioGroup.SetItemIndex(index);
}

// Without a selection the index is -1, and the family byte keeps its value.
void TDirTypeForm::TakeResultTypeChoice() {
  const int index = RadioGroup.ItemIndex();
  if (index >= 0 && index < 5) CurrentRecord[rec::kFamily] = static_cast<uint8_t>(kChoiceFamilies[index]);
}

// Has neither border icons nor a Cancel button, which fits its use: the caller takes over the
// naming without looking at the modal result.
TTrallForm::TTrallForm() {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(false, false, false);
  SetFormStyle(gui::FormStyle::StayOnTop);
  SetBounds(0, 0, 420, 200);
  TransferAllGroupBox.SetBounds(10, 5, 390, 120);
  RadioButton1.SetBounds(10, 15, 370, 20);
  RadioButton2.SetBounds(10, 45, 370, 20);
  Label1.SetBounds(28, 68, 350, 18);
  Label2.SetBounds(28, 88, 350, 18);
  OkButton.SetBounds(170, 135, 80, 25);
  OkButton.SetModalResult(gui::mrOk);
  OkButton.SetDefault(true);
  RadioButton1.OnClick = [this](gui::Component*) { RadioButtonClick(&RadioButton1); };
  RadioButton2.OnClick = [this](gui::Component*) { RadioButtonClick(&RadioButton2); };
  OnShow = [this](gui::Component*) { FormShow(); };
}

// To be called before showing, since FormShow only places the form.
void TTrallForm::SetFormA() {
  SetCaption(GetLangText(dirtext::kQueryCaption));
  TransferAllGroupBox.SetCaption("");
  RadioButton1.SetCaption(GetLangText(dirtext::kSeparateNames));
  RadioButton2.SetCaption(GetLangText(dirtext::kFirstName));
  Label1.SetCaption(GetLangText(dirtext::kSameDirectory));
  Label2.SetCaption(GetLangText(dirtext::kAutomaticNames));
  OkButton.SetCaption(GetLangText(dirtext::kOk));
}

void TTrallForm::FormShow() { PlaceDialog(*this); }

void TTrallForm::ShowTransferAllNaming() {
  // 0 stands for separate names; any other value selects the second button and is written back as
  // 1.
  const bool separate = common::TransferAllNaming == 0;
  RadioButton1.SetChecked(separate);
  RadioButton2.SetChecked(!separate);
}

void TTrallForm::TakeTransferAllNaming() { common::TransferAllNaming = RadioButton1.Checked() ? 0 : 1; }

// Keeps exactly one button checked: the clicked one is switched on, even if it was on before, and
// the other off.
void TTrallForm::RadioButtonClick(gui::RadioButton* clicked) {
  gui::RadioButton* other = clicked == &RadioButton1 ? &RadioButton2 : &RadioButton1;
  if (!clicked->Checked()) clicked->SetChecked(true);
  if (other->Checked()) other->SetChecked(false);
}

TDirForm::TDirForm() {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBounds(0, 0, 640, kButtonTop + kButtonHeight + 50);
  ListView.SetGridLines(true);
  ListView.SetShowColumnHeaders(true);
  ListView.SetBounds(kListLeft, kListTop, 614, kListHeight);
  PlaceButtons();
  // Only Cancel has a fixed modal result. The other buttons set theirs in the handlers, once a
  // step has answered 1.
  CancelButton.SetModalResult(gui::mrCancel);
  CancelButton.SetCancel(true);
  ListView.OnClick = [this](gui::Component*) { ListViewSelectItem(); };
  ListView.OnDblClick = [this](gui::Component*) { LoadSaveButtonClick(); };
  LoadSaveButton.OnClick = [this](gui::Component*) { LoadSaveButtonClick(); };
  DelButton.OnClick = [this](gui::Component*) { DelButtonClick(); };
  DelAllButton.OnClick = [this](gui::Component*) { DelAllButtonClick(); };
  TransferButton.OnClick = [this](gui::Component*) { TransferButtonClick(); };
  TransferAllButton.OnClick = [this](gui::Component*) { TransferAllButtonClick(); };
  OnShow = [this](gui::Component*) { FormShow(); };
}

// A free entry also gets a row, filled with blank texts, so that a row's index in the list stays
// the entry's index in the directory. The handlers pass that index on as it is.
void TDirForm::AddRow(int row) {
  const uint8_t* entry = DirectoryEntry(row);
  const bool automatic = CurrentDirFamily() == DirFamily::Auto;
  const int columns = automatic ? 6 : 5;
  gui::ListItem* item = ListView.AddItem();
  if (!EntryOccupied(row)) {
    item->SetCaption(common::kBlankText);
    // Starts at 1 because the caption is already the first column: five more cells for an
    // automatic entry, four for the others.
    for (int c = 1; c < columns; ++c) item->AddSubItem(common::kBlankText);
    return;
  }
  char date[kDateTextSize];
  char time[kTimeTextSize];
  // The time and object offsets differ between automatic and other entries, so both are chosen by
  // the family.
  FormatInstrumentDateTime(common::ReadU32BE(entry + (automatic ? kAutoEntryTime : kOtherEntryTime)), date, time);
  item->SetCaption(EntryText(entry, automatic ? kAutoEntryObject : kOtherEntryObject, kEntryObjectSize));
  item->AddSubItem(date);
  item->AddSubItem(time);
  if (automatic) {
    item->AddSubItem(EntryText(entry, kAutoProgram, kAutoProgramSize));
    item->AddSubItem(EntryText(entry, kAutoSystem, kAutoSystemSize));
    item->AddSubItem(EntryText(entry, kAutoOperator, kOperatorSize));
  } else {
    // In these entries the first byte gives the result type.
    item->AddSubItem(CreateResultType(entry[0]));
    item->AddSubItem(EntryText(entry, kOtherOperator, kOperatorSize));
  }
}

// Rebuilds columns and rows from nothing, as the family and the directory size may have changed
// since the last use. The selection is made only after the rows exist.
void TDirForm::SetFormA() {
  const bool automatic = CurrentDirFamily() == DirFamily::Auto;
  const bool put = TransferMode == kTransferPut;
  const int size = static_cast<int>(DirectorySizeOf(TransferIdentity(), CurrentDirFamily()));
  ListView.ClearItems();
  ListView.ClearColumns();
  int width = 0;
  for (int c = 0; c < (automatic ? 6 : 5); ++c) {
    ListView.AddColumn({GetLangText(kColumns[c].header), kColumns[c].width});
    width += kColumns[c].width;
  }
  for (int row = 0; row < size; ++row) AddRow(row);
  const char* caption = DirectoryCaption();
  if (caption) SetCaption(caption);
  // The list has no caption of its own: screen readers call it by the
  // window's, or by the command when the record worked on names no kind.
  ListView.SetHint(caption ? caption : GetLangText(dirtext::kTypeCaption));
  // Room for the scroll bar once the rows no longer fit.
  width += size > 18 ? 21 : 4;
  ListView.SetBounds(kListLeft, kListTop, width, kListHeight);
  // Nothing is selected yet, so a get has nothing to load. For a put the button is enabled again
  // below.
  LoadSaveButton.SetEnabled(false);
  ListView.SetItemIndex(-1);
  // A put starts on the first free entry. If all are occupied no row is preselected, but the
  // button is enabled anyway, as occupied rows can be chosen as targets too.
  if (put) {
    for (int row = 0; row < size; ++row) {
      if (EntryOccupied(row)) continue;
      ListView.SetItemIndex(row);
      ListView.SetFocus();
      ListView.MakeVisible(row);
      break;
    }
    LoadSaveButton.SetEnabled(true);
  }
  // The captions must be set before the placing, which measures them.
  SetButtonTexts();
  PlaceButtons();
  // Five columns make 610 pixels, so up to 18 rows give a list of 614 and a form of 630. With the
  // designed button widths Cancel ends at 580 and rowRight is 595, so the buttons widen the form
  // only when captions grow.
  int formWidth = width + 16;
  // The row of buttons grows with longer captions; the window holds it up
  // to its last button, Cancel, which shows in a get and in a put.
  const int rowRight = CancelButton.Left() + CancelButton.Width() + 15;
  if (rowRight > formWidth) formWidth = rowRight;
  SetBounds(Left(), Top(), formWidth, Height());
}

void TDirForm::PlaceButtons() {
  // Each button keeps its designed width unless its caption needs more; the
  // row keeps its 5-pixel gaps.
  const struct {
    gui::Button& button;
    int width;
  } row[] = {{LoadSaveButton, 100}, {TransferButton, 100}, {TransferAllButton, 110},
             {DelButton, 80},       {DelAllButton, 80},    {CancelButton, 80}};
  int left = 5;
  // Each button starts where the one before it ends: if the first needs 130 pixels instead of 100,
  // the second moves from 110 to 140.
  for (const auto& b : row) {
    const int width = std::max(b.width, b.button.CaptionWidth());
    b.button.SetBounds(left, kButtonTop, width, kButtonHeight);
    left += width + 5;
  }
}

void TDirForm::SetButtonTexts() {
  LoadSaveButton.SetCaption(GetLangText(TransferMode == kTransferPut ? dirtext::kPutResult : dirtext::kGetResult));
  DelButton.SetCaption(GetLangText(dirtext::kDelete));
  DelAllButton.SetCaption(GetLangText(dirtext::kDeleteAll));
  CancelButton.SetCaption(GetLangText(dirtext::kCancel));
  TransferButton.SetCaption(GetLangText(dirtext::kSaveToDisc));
  TransferAllButton.SetCaption(GetLangText(dirtext::kSaveAllToDisc));
}

// Runs after SetFormA, when no row is selected in a get, so the buttons for a single entry start
// disabled. Those for all entries depend only on the directory having any. In a put all four are
// hidden.
void TDirForm::FormShow() {
  const bool get = TransferMode != kTransferPut;
  SetButtonTexts();
  for (gui::Button* b : {&TransferButton, &TransferAllButton, &DelButton, &DelAllButton}) b->SetVisible(get);
  if (get) {
    TransferButton.SetEnabled(false);
    DelButton.SetEnabled(false);
    DelAllButton.SetEnabled(DirEntryCount != 0);
    TransferAllButton.SetEnabled(DirEntryCount != 0);
  }
  PlaceDialog(*this);
}

void TDirForm::ListViewSelectItem() {
  if (TransferMode == kTransferPut) {
    LoadSaveButton.SetEnabled(true);
    return;
  }
  const gui::ListItem* selected = ListView.Selected();
  // A blank caption is how AddRow marks a free entry, and there is nothing there to get, save or
  // delete.
  const bool entry = selected && selected->Caption() != common::kBlankText;
  LoadSaveButton.SetEnabled(entry);
  DelButton.SetEnabled(entry);
  TransferButton.SetEnabled(entry);
}

void TDirForm::LoadSaveButtonClick() {
  // Set before the step starts, so that it does not meet a value left by an earlier transfer.
  TransferAllMode = kTransferView;
  const int row = ListView.ItemIndex();
  const int started = TransferMode == kTransferPut ? PutToSelectedEntry(row) : GetSelectedEntry(row);
  // With any answer but 1 the window stays open, and the user can pick another entry.
  if (started == 1) SetModalResult(gui::mrOk);
}

void TDirForm::DelButtonClick() {
  if (DeleteSelectedEntry(ListView.ItemIndex()) == 1) SetModalResult(gui::mrOk);
}

void TDirForm::DelAllButtonClick() {
  if (DeleteAllEntries() == 1) SetModalResult(gui::mrOk);
}

void TDirForm::TransferButtonClick() {
  if (SaveSelectedEntry(ListView.ItemIndex()) == 1) SetModalResult(gui::mrOk);
}

// The naming is asked only for two or more entries; otherwise the stored choice stays as it is. It
// is taken over before SaveAllEntries starts.
void TDirForm::TransferAllButtonClick() {
  if (DirEntryCount > 1) {
    TrallForm->SetFormA();
    TrallForm->ShowTransferAllNaming();
    TrallForm->ShowModal();
    TrallForm->TakeTransferAllNaming();
  }
  if (SaveAllEntries() == 1) SetModalResult(gui::mrOk);
}

// The shared pointers are set only after all three forms have been built.
void CreateDirectoryForms() {
  dirTypeForm = std::make_unique<TDirTypeForm>();
  dirForm = std::make_unique<TDirForm>();
  trallForm = std::make_unique<TTrallForm>();
  DirTypeForm = dirTypeForm.get();
  DirForm = dirForm.get();
  TrallForm = trallForm.get();
}

// The pointers are cleared first, so that code running while the forms are destroyed finds null
// instead of a dead form. The forms go in the reverse order of their creation.
void DestroyDirectoryForms() {
  DirTypeForm = nullptr;
  DirForm = nullptr;
  TrallForm = nullptr;
  trallForm.reset();
  dirForm.reset();
  dirTypeForm.reset();
}

// SetFormA comes before ShowModal because FormShow centres the window and needs its final width. A
// missing form counts as cancelled.
int RunDirectoryWindow() {
  if (!DirForm) return gui::mrCancel;
  DirForm->SetFormA();
  return DirForm->ShowModal();
}

// Shows the dialog with the choices already in it; filling and reading them is left to the caller.
int ShowResultTypeDialog() { return DirTypeForm ? DirTypeForm->ShowModal() : gui::mrCancel; }

}  // namespace transfer
