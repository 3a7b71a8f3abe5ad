#include "transfer/forms/result_file_commands.h"

#include <string>

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "common/program_dir.h"
#include "common/settings_values.h"
#include "gui/gui.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/startup_forms.h"
#include "transfer/protocol/transfer_protocol.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/store/result_file.h"
#include "transfer/store/result_names.h"

namespace transfer {
namespace {

using common::MultiLangText;

const MultiLangText kResultFilter{"Result files (*.Vkt2PRes)|*.Vkt2PRes|All files (*.*)|*.*"};
const MultiLangText kLoadTitle{"Load result from disc", "Messergebnisse laden von der Festplatte",
                               "Загрузить рез. с диска"};
const MultiLangText kSaveTitle{"Save result to disc", "Messergebnisse speichern an der Festplatte",
                               "Сохранить рез. на диске"};

void PrepareDialog(gui::FileDialog& dialog, unsigned options, const char* dir, const char* fileName,
                   const char* title) {
  dialog.DefaultExt = kResultFileExtension;
  dialog.Filter = common::GetLangText(kResultFilter);
  dialog.FilterIndex = 1;
  dialog.Options = options;
  dialog.InitialDir = dir;
  dialog.FileName = fileName;
  dialog.Title = common::GetLangText(title);
  dialog.Charset = MainForm->GetCharset();
}

// Whether the save step asks for a name. The rule of a transfer of all
// entries holds only for that transfer's own saves: the user's save command
// always asks, even when the last transfer ended with automatic names.
bool SaveDialogWanted(int rename) {
  if (rename != 0) return true;
  if (common::TransferAllNaming == 1 && TransferAllMode == kTransferSaveAllAsking) {
    // The first result of the series is named by the user, the rest
    // automatically.
    TransferAllMode = kTransferSaveAllAutomatic;
    return true;
  }
  return TransferAllMode != kTransferSaveAllAutomatic;
}

// A record is opened only when the version check accepts it; without the
// check connected a loaded record is opened as it is.
bool LoadedVersionAccepted() { return AnswerService(Services.CheckLoadedVersion) == 1; }

}  // namespace

int LoadResultFromDisc() {
  if (common::LoadDir[0] == '\0') common::CopyText(common::LoadDir, common::ProgramDir);
  gui::OpenDialog& dialog = MainForm->OpenDialog;
  PrepareDialog(dialog, gui::ofHideReadOnly, common::LoadDir, "", kLoadTitle);
  if (!dialog.Execute()) return 0;
  const std::string path = dialog.FileName;
  ExtractDirPart(path.c_str(), common::LoadDir, sizeof common::LoadDir);
  if (LoadResultFromFile(path.c_str()) != 1 || !LoadedVersionAccepted()) return 0;
  SetResultName(path.c_str(), false);
  OpenResultRecord();
  return 1;
}

int SaveResultToDisc(int rename) {
  ResultFileName[0] = '\0';
  MakeResultFileName();
  if (common::SaveDir[0] == '\0') common::CopyText(common::SaveDir, common::ProgramDir);
  gui::SaveDialog& dialog = MainForm->SaveDialog;
  PrepareDialog(dialog, gui::ofOverwritePrompt | gui::ofHideReadOnly, common::SaveDir, ResultFileName, kSaveTitle);
  if (!SaveDialogWanted(rename)) {
    SaveResultWithAutomaticName(common::SaveDir);
    return 1;
  }
  if (!dialog.Execute()) return 0;
  const std::string path = dialog.FileName;
  ExtractDirPart(path.c_str(), common::SaveDir, sizeof common::SaveDir);
  SaveResultToFile(path.c_str(), rename != 0);
  return 1;
}

void ConnectResultFileCommands() {
  Services.LoadResultFromDisc = [] { LoadResultFromDisc(); };
  Services.SaveResultToDisc = SaveResultToDisc;
}

}  // namespace transfer
