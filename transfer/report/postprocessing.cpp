/*
 * Writes the workbook, looks for a program and opens the file, in that order; the first failure
 * removes the file and reports, an empty path making the removal do nothing.
 */
#include "transfer/report/postprocessing.h"

#include <string>

#include "gui/system.h"
#include "transfer/report/postprocessing_workbook.h"
#include "transfer/shell/error_messages.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {

int CheckExcelPresent() { return gui::DefaultFileHandler(kWorkbookMimeType).empty() ? 0 : 1; }

void RunExcelPostprocessing() {
  std::string path;
  if (WritePostprocessingFile(path) && CheckExcelPresent() == 1 && gui::OpenLocalFile(path)) return;
  RemovePostprocessingFile(path);
  ShellReportError(kErrorPostprocessing);
}

}  // namespace transfer
