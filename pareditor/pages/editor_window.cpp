/*
 * Creates the editor window, connects the rest of the program to it through function hooks, and
 * takes it down again. A loaded set comes in through two of these hooks: PrepareSetPage selects
 * the chooser entry and the template for SetType, then ShowSetPage fills the page and the name
 * from the working copy. The hooks use ParEdit2Form unchecked, so they are valid only between
 * CreateEditorWindow and DestroyEditorWindow.
 */
#include "pareditor/pages/editor_window.h"

#include <cstring>
#include <string>

#include "pareditor/pages/adsl_appliers.h"
#include "pareditor/pages/adsl_pages.h"
#include "pareditor/pages/dsl_appliers.h"
#include "pareditor/pages/dsl_pages.h"
#include "pareditor/pages/page_families.h"
#include "pareditor/pages/page_selection.h"
#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/pages/uk_pages.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/pump.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/slot_list.h"

namespace pareditor {

bool PrepareSetPage() {
  // A type the editor has no page for opens the previous page unchanged.
  if (!SelectUserDefinedEntry(SetType)) return ParEdit2Form->PageKind != 0;
  ParEdit2Form->SelectTemplate(1);
  return true;
}

void ShowSetPage() {
  // A type without a page gives 0: the page kind and its contents stay as they are, and only the
  // name below is renewed.
  if (const int32_t pageKind = PageKindOfSetType(SetType)) {
    ParEdit2Form->PageKind = pageKind;
    ShowFamilyPage(pageKind);
    ParEdit2Form->FillImpedanceItems();
  }
  // The name fills its field without a NUL when it is 34 long.
  ParEdit2Form->Edit300.SetText(std::string(WorkingSetName, strnlen(WorkingSetName, kSystemNameSize)));
}

void CreateEditorWindow(gui::Form* mainWindow, std::function<bool()> getCommandEnabled) {
  ParEdit2Form = new TParEdit2Form(mainWindow, std::move(getCommandEnabled));
  ConnectDslAppliers();
  ConnectAdslAppliers();
  ConnectDslPages();
  ConnectUkPage();
  ConnectAdslPages();
  Editor.ReturnToEditor = [] { ParEdit2Form->ReturnToEditor(); };
  Pump.PrepareFilePage = PrepareSetPage;
  Pump.ShowFilePage = ShowSetPage;
  Editor.ShowEditorWindow = [] { return ParEdit2Form->ShowModal(); };
  List.EditorPageKind = [] { return static_cast<int>(ParEdit2Form->PageKind); };
}

void DestroyEditorWindow() {
  // The hooks go first, since each of them dereferences ParEdit2Form and would reach a deleted
  // window.
  Pump.PrepareFilePage = nullptr;
  Pump.ShowFilePage = nullptr;
  Editor.ShowEditorWindow = nullptr;
  Editor.ReturnToEditor = nullptr;
  List.EditorPageKind = nullptr;
  delete ParEdit2Form;
  ParEdit2Form = nullptr;
}

}  // namespace pareditor
