/*
 * Puts the module's shared state back to its start values by plain assignment, whatever it held
 * before.
 */
#include "common/common_init.h"

#include <algorithm>
#include <cstring>

#include "common/file_blocks.h"
#include "common/lang_text.h"
#include "common/program_dir.h"
#include "common/settings_file.h"
#include "common/settings_values.h"

namespace common {

void InitCommon() {
  LangIndex = 0;

  // The handle is only forgotten, not closed: a file still open must be closed before this call,
  // or its descriptor leaks.
  FileHandle = -1;
  LastBlockSum = 0;
  RunningSum = 0;
  StoredSum = 0;
  LastErrorCode = 0;
  // Disarms a pending write failure, which would otherwise strike a later WriteBlock.
  FailWriteBlockAt(0);

  PortChoice = 0;
  AbsentPortChoice = 0;
  LongResultOption = 0;
  GraphicsOption = 0;
  PicturesPerPageIndex = 0;
  EconomyMode = 0;
  CsvDecimalSymbol = 0;
  CsvListSeparator = 0;
  std::fill(std::begin(GraphColors), std::end(GraphColors), 0u);
  GraphLineMode = 0;
  LoadDir[0] = SaveDir[0] = ExportDir[0] = '\0';
  std::fill(std::begin(DisplaySettings), std::end(DisplaySettings), 0u);
  TransferAllNaming = 0;

  ProgramDir[0] = '\0';
  ExecutableDir[0] = '\0';
  ShippedDir[0] = '\0';
  memset(SettingsRecord, 0, sizeof SettingsRecord);
  SettingsPath.clear();
}

}  // namespace common
