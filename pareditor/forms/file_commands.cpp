/*
 * Joins the main window's save and open dialogs to the reading and writing of parameter set files.
 * Each command settles the start directory, fills its dialog through Prepare and, once a name is
 * accepted, remembers its directory before using the file. The open dialog's FileName is also the
 * input of LoadParamSetFile, so a caller can set it and load without showing the dialog.
 */
#include "pareditor/forms/file_commands.h"

#include "pareditor/forms/editor_forms.h"
#include "pareditor/forms/main_form.h"
#include "pareditor/shell/param_set_file.h"

namespace pareditor {
namespace {

// Every field is set anew for each use, as title and character set follow the current language.
// LastDir must be settled before the call.
void Prepare(gui::FileDialog& dialog, const char* title, const char* fileName) {
  dialog.Filter = ParamFileFilter();
  dialog.FilterIndex = 1;
  dialog.DefaultExt = kParamFileExtension;
  dialog.InitialDir = LastDir;
  dialog.FileName = fileName;
  dialog.Title = title;
  dialog.Charset = LanguageCharset();
}

}  // namespace

int SaveParamSetFile() {
  // Must come before Prepare, which is given DefaultName as the proposed file name.
  DefaultSetFileName();
  UseProgramDirWhenNoLastDir();
  gui::SaveDialog& dialog = MainForm->SaveDialog;
  Prepare(dialog, SaveDialogTitle(), DefaultName);
  dialog.Options = gui::ofOverwritePrompt | gui::ofHideReadOnly;
  if (!dialog.Execute()) return 0;
  RememberDir(dialog.FileName.c_str());
  return WriteParamSetFile(dialog.FileName.c_str());
}

int ChooseParamSetFile() {
  UseProgramDirWhenNoLastDir();
  gui::OpenDialog& dialog = MainForm->OpenDialog;
  Prepare(dialog, OpenDialogTitle(), "");
  dialog.Options = gui::ofHideReadOnly;
  if (!dialog.Execute()) return 0;
  RememberDir(dialog.FileName.c_str());
  return LoadParamSetFile();
}

int LoadParamSetFile() { return ReadParamSetFile(MainForm->OpenDialog.FileName.c_str()); }

}  // namespace pareditor
