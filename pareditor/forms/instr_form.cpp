/*
 * Runs the list of the instrument's sets, which serves both to load and to save, and the dialog
 * that asks for the type of a get. ConnectSetListDialogs hooks both into the shell through List
 * and Memory. For a list, ShowSlotList fills the lines first, then ShowModal triggers FormShow,
 * which sets the buttons from TransferMode and the counted sets. The button handlers call the slot
 * routines and turn their outcome into the modal result that the shell gets back.
 */
#include "pareditor/forms/instr_form.h"

#include "common/lang_text.h"
#include "pareditor/forms/editor_forms.h"
#include "pareditor/forms/main_form.h"
#include "pareditor/forms/mbox_form.h"
#include "pareditor/shell/param_memory.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/slot_list.h"

namespace pareditor {

// Both forms must exist before the hooks of ConnectSetListDialogs run, since these use the
// pointers without a test.
TInstrForm* InstrForm;
TDirTypeForm* DirTypeForm;

namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kAdslCaption{"User defined Adsl systems", "Anwenderspezifische ADSL Systeme",
                                 "Опред. польз ADSL системы"};
const MultiLangText kDsl1Caption{"User defined 1 pair systems", "Anwenderspezifische 1 Paar Systeme",
                                 "Опред. польз 1 ПАРА системы"};
const MultiLangText kDsl2Caption{"User defined 2 pair systems", "Anwenderspezifische 2 Paar Systeme",
                                 "Опред. польз 2 ПАРЫ системы"};
const MultiLangText kVoiceCaption{"User defined Voice Fr. systems", "Anwenderspezifische Tonfr. Systeme",
                                  "Опред. польз ТЧ. системы"};
const MultiLangText kUkCaption{"User defined Uk systems"};
const MultiLangText kLoad{"Load", "Laden", "Загрузить"};
const MultiLangText kSave{"Save", "Speichern", "Сохранить"};
const MultiLangText kDelete{"Delete", "Löschen", "Удалить"};
const MultiLangText kDeleteAll{"Del. all", "Alle lösch.", "Удал. все"};
const MultiLangText kClose{"Close", "Schließen", "Закрыть"};
const MultiLangText kOk{"Ok", " ", "Ок"};
const MultiLangText kTypeCaption{"Get parameter from instrument", "Parameter übertragen vom Messgerät",
                                 "Получить данные  из прибора"};
const MultiLangText kSelect{"Select", "Wählen", "Выделить"};
// The order matters: RunDirTypeForm hands back the index of the chosen item, so 0 is ADSL DMT and
// 2 is DSL 2 PAIR.
const MultiLangText kTypeItems[] = {MultiLangText{"ADSL DMT"}, MultiLangText{"DSL 1 PAIR", "DSL 1 PAAR", "DSL 1 ПАРА"},
                                    MultiLangText{"DSL 2 PAIR", "DSL 2 PAAR", "DSL 2 ПАРЫ"},
                                    MultiLangText{"VOICE FR.", "TONEFR.", "ТОНАЛЬНОЙ Ч."}};

// Gives null for a type without a caption of its own; ShowSlotList then leaves the window caption
// as it was.
const MultiLangText* ListCaptionOf(int32_t setType) {
  switch (setType) {
    case 1:
    case 10: return &kAdslCaption;
    case 2: return &kDsl1Caption;
    case 3: return &kDsl2Caption;
    case 6: return &kVoiceCaption;
    case 11: return &kUkCaption;
    default: return nullptr;
  }
}

// Any mode other than kTransferGet makes the list a save list.
bool LoadMode() { return TransferMode == kTransferGet; }

}  // namespace

TInstrForm::TInstrForm() {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  SetVisible(false);
  SetClientSize(617, 363);
  ListView.SetBounds(5, 10, 605, 300);
  ListView.SetHint("Sets");
  LoadSaveButton.SetModalResult(gui::mrOk);
  LoadSaveButton.SetDefault(true);
  CloseButton.SetModalResult(gui::mrCancel);
  CloseButton.SetCancel(true);
  int x = 10;
  // The buttons stand in a row 100 apart, at x = 10, 110, 210 and 310, in the order of this list.
  for (gui::Button* b : {&LoadSaveButton, &CloseButton, &DelButton, &DelAllButton}) {
    b->SetBounds(x, 330, 90, 25);
    x += 100;
  }
  OnShow = [this](gui::Component*) { FormShow(); };
  OnHide = [](gui::Component*) { MainForm->EnableMainCommands(); };
  ListView.OnSelectItem = [this](gui::ListView*, gui::ListItem* item, bool selected) {
    ListViewSelectItem(item, selected);
  };
  ListView.OnDblClick = [this](gui::Component*) { ListViewDblClick(); };
  LoadSaveButton.OnClick = [this](gui::Component*) { LoadSaveButtonClick(); };
  DelButton.OnClick = [this](gui::Component*) { DelButtonClick(); };
  DelAllButton.OnClick = [this](gui::Component*) { DelAllButtonClick(); };
}

// Has to run before the form is shown, because FormShow reads ListedSetCount to decide on
// DelAllButton.
bool TInstrForm::ShowSlotList() {
  SetCharset(LanguageCharset());
  ListView.SetGridLines(true);
  ListView.SetShowColumnHeaders(false);
  // The form is reused, so the old column goes before the new one is added, as the old lines do
  // further down.
  ListView.ClearColumns();
  ListView.AddColumn({"", ListView.Width() - 20});
  if (const MultiLangText* caption = ListCaptionOf(SetType)) SetCaption(GetLangText(*caption));
  ListView.ClearItems();
  LoadSaveButton.SetEnabled(false);
  ListedSetCount = ListedSetCountOf(SetType);
  const int sets = ListedSetCount;
  // A line is added for every slot, not just for the listed sets, so that free slots can be picked
  // when saving.
  for (int i = 0; i < SlotCount(); ++i) {
    char line[kListLineSize];
    SlotListLine(i, line);
    ListView.AddItem()->SetCaption(line);
  }
  // When saving, the first line after the listed sets is proposed: with 3 sets it is index 3, the
  // fourth line. With all slots taken nothing is proposed, and the button stays off until a line
  // is selected.
  if (!LoadMode() && sets < SlotCount()) {
    ListView.SetItemIndex(sets);
    ListView.SetFocus();
    ListView.MakeVisible(sets);
    LoadSaveButton.SetEnabled(true);
  }
  HideWaitBanner();
  DelButton.SetCaption(GetLangText(kDelete));
  DelAllButton.SetCaption(GetLangText(kDeleteAll));
  CloseButton.SetCaption(GetLangText(kClose));
  // An empty list is no obstacle to saving, so only load mode can give false.
  return !LoadMode() || sets > 0;
}

void TInstrForm::FormShow() {
  MainForm->DisableMainCommands();
  SetCharset(LanguageCharset());
  const bool load = LoadMode();
  LoadSaveButton.SetCaption(GetLangText(load ? kLoad : kSave));
  DelButton.SetVisible(load);
  DelAllButton.SetVisible(load);
  if (load) {
    // Deleting one set needs a selected line, while deleting all needs just one listed set.
    DelButton.SetEnabled(false);
    DelAllButton.SetEnabled(ListedSetCount != 0);
  }
  // Clears what an earlier use of the form left behind, so a double-click needs a fresh selection
  // event before it acts.
  SelectionValid = 0;
  CenterOver(*MainForm, 0, 20);
}

void TInstrForm::ListViewSelectItem(gui::ListItem* item, bool selected) {
  // When saving, an empty line is as good a target as a used one, so the caption is not looked at.
  if (!LoadMode()) {
    LoadSaveButton.SetEnabled(true);
    SelectionValid = 1;
    return;
  }
  // A caption of one space marks a line without a set; it counts as not selected, which keeps Load
  // and Delete off.
  if (item && item->Caption() == " ") selected = false;
  LoadSaveButton.SetEnabled(selected);
  DelButton.SetEnabled(selected);
  SelectionValid = selected ? 1 : 0;
}

void TInstrForm::ListViewDblClick() {
  // The handler is called directly, not through the button, so the enabled state of the button
  // does not guard it; SelectionValid does.
  if (SelectionValid == 1) LoadSaveButtonClick();
}

void TInstrForm::LoadSaveButtonClick() {
  const int line = ListView.ItemIndex();
  if (LoadMode()) {
    // The result set here replaces the mrOk that the button carries. A failed load gives mrNone
    // and keeps the list open for another choice; a failed save closes it as cancelled.
    SetModalResult(LoadSelectedSlot(line) == 1 ? gui::mrOk : gui::mrNone);
  } else {
    SetModalResult(WriteSetToSlot(line) == 1 ? gui::mrOk : gui::mrCancel);
  }
}

void TInstrForm::DelButtonClick() {
  if (!AskSure()) {
    SetModalResult(gui::mrNone);
    return;
  }
  DeleteSlotOfLine(ListView.ItemIndex());
  // After a deletion the list closes as cancelled, so the caller does not take it for a load. The
  // lines are not refilled here; the next ShowSlotList does that.
  SetModalResult(gui::mrCancel);
}

void TInstrForm::DelAllButtonClick() {
  if (!AskSure()) {
    SetModalResult(gui::mrNone);
    return;
  }
  DeleteAllSlots();
  // Closes as cancelled for the same reason as after a single deletion.
  SetModalResult(gui::mrCancel);
}

TDirTypeForm::TDirTypeForm() {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  SetVisible(false);
  SetClientSize(200, 185);
  DirRadioGroup.SetBounds(16, 16, 168, 115);
  OkButton.SetBounds(16, 145, 75, 25);
  OkButton.SetModalResult(gui::mrOk);
  OkButton.SetDefault(true);
  CancelButton.SetBounds(109, 145, 75, 25);
  CancelButton.SetModalResult(gui::mrCancel);
  CancelButton.SetCancel(true);
  OnShow = [this](gui::Component*) { FormShow(); };
  OnHide = [](gui::Component*) { MainForm->EnableMainCommands(); };
}

void TDirTypeForm::FormShow() {
  MainForm->DisableMainCommands();
  SetCharset(LanguageCharset());
  SetCaption(GetLangText(kTypeCaption));
  DirRadioGroup.SetCaption(GetLangText(kSelect));
  // The items are built at each show because their texts depend on the language. The selection
  // then starts again at the first type.
  std::vector<std::string> items;
  for (const MultiLangText& item : kTypeItems) items.emplace_back(GetLangText(item));
  DirRadioGroup.SetItems(items);
  DirRadioGroup.SetItemIndex(0);
  OkButton.SetCaption(GetLangText(kOk));
  CancelButton.SetCaption(GetLangText(kClose));
  CenterOver(*MainForm, 0, 20);
}

void ConnectSetListDialogs() {
  // Called first, so that the two Memory steps set below stand whatever it connects.
  ConnectParamMemorySteps();
  Memory.AskOverwrite = AskOverwrite;
  Memory.ReportSavedToInstrument = [] { pareditor::ReportSavedToInstrument(); };
  // These steps capture nothing and read the form pointers when they run, so they can be connected
  // before the forms are created.
  List.RunSlotList = [] {
    InstrForm->ShowSlotList();
    return InstrForm->ShowModal();
  };
  List.RunDirTypeForm = [](int* item) {
    const int result = DirTypeForm->ShowModal();
    *item = DirTypeForm->DirRadioGroup.ItemIndex();
    // The item is written after Cancel too; the result alone tells whether it counts.
    return result;
  };
  List.UpdateCommands = [] { MainForm->UpdateCommands(); };
}

}  // namespace pareditor
