/*
 * Makes file names for results and keeps the name stored in a record in step with its file. A name
 * is built from the object, date and time of CurrentRecord and held in ResultFileName until it is
 * cleared. Automatic saving clears it, builds a new one, finds a free path for it and hands that
 * to SaveResultToFile.
 */
#include "transfer/store/result_names.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "transfer/record/instrument_text.h"
#include "transfer/record/result_record.h"
#include "transfer/store/result_file.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {

// Empty means that no name has been made yet; MakeResultFileName leaves any other content alone.
char ResultFileName[kResultPathSize] = {};

void InitResultNames() { ResultFileName[0] = '\0'; }

namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
         c == '_';
}

// With lstat a symbolic link counts as existing even when its target is gone, so its name is not
// taken for free.
bool FileExists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// Points into the slot's own record, so writing there changes the slot; null when the family has
// no active slot.
uint8_t* ResultNameOfActiveSlot() {
  switch (FamilyOf(CurrentRecord)) {
    case ResultFamily::Auto:
      if (AutoResultSlot* slot = ActiveAuto()) return &slot->Record[rec::kResultName];
      break;
    case ResultFamily::Single:
      if (SingleResultSlot* slot = ActiveSingle()) return &slot->Record[rec::kResultName];
      break;
    case ResultFamily::Dmm:
    case ResultFamily::Bridge:
      if (BridgeResultSlot* slot = ActiveBridge()) return &slot->Record[rec::kResultName];
      break;
    case ResultFamily::Tdr:
      if (TdrResultSlot* slot = ActiveTdr()) return &slot->Record[rec::kResultName];
      break;
    default:
      break;
  }
  return nullptr;
}

}  // namespace

void MakeResultFileName() {
  if (ResultFileName[0] != '\0') return;
  const bool automatic = FamilyOf(CurrentRecord) == ResultFamily::Auto;
  char object[18];
  common::ReadFixedText(&CurrentRecord[automatic ? rec::kAutoObject : rec::kEntryObject], rec::kEntryObjectSize, object,
                        sizeof object);
  char date[kDateTextSize], time[kTimeTextSize];
  FormatInstrumentDateTime(common::ReadU32BE(&CurrentRecord[automatic ? rec::kAutoDateTime : rec::kEntryDateTime]),
                           date, time);
  char name[kResultPathSize];
  const size_t length = common::FormatText(name, sizeof name, "%s_%s_%s", object, date, time);
  for (size_t i = 0; i < length; ++i) {
    if (!IsNameCharacter(name[i])) name[i] = '-';
  }
  common::FormatText(ResultFileName, sizeof ResultFileName, "%s.%s", name, kResultFileExtension);
}

// Keeps the last slash: "/data/a.txt" gives "/data/", and a path without a slash gives an empty
// text. A small buffer gets a cut but terminated text, and one of size 0 is not touched.
void ExtractDirPart(const char* path, char* dir, size_t size) {
  const char* slash = strrchr(path, '/');
  const size_t length = slash ? static_cast<size_t>(slash - path) + 1 : 0;
  if (size == 0) return;
  const size_t n = length < size - 1 ? length : size - 1;
  memcpy(dir, path, n);
  dir[n] = '\0';
}

const char* ExtractNamePart(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// "/a.b/Line.1.Vkt2PRes" gives "Line.1", since only the last dot is cut. With toSlot the active
// slot's record gets the name as well.
void SetResultName(const char* path, bool toSlot) {
  char name[kResultPathSize];
  common::CopyText(name, ExtractNamePart(path));
  // The extension is cut from the file name alone: a dot in a directory
  // name is no extension.
  if (char* dot = strrchr(name, '.')) *dot = '\0';
  common::WriteFixedText(&CurrentRecord[rec::kResultName], rec::kResultNameSize, name);
  if (!toSlot) return;
  if (uint8_t* field = ResultNameOfActiveSlot()) common::WriteFixedText(field, rec::kResultNameSize, name);
}

// The directory must end in '/', as it is joined to the name unchanged. If "Line.Vkt2PRes" exists,
// "Line (2).Vkt2PRes" is tried next, up to 9999. On false, path is left unwritten.
bool MakeUniqueResultPath(const char* dir, const char* name, char* path, size_t size) {
  const std::string file(name);
  const size_t dot = file.rfind('.');
  const std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : file.substr(dot);
  std::string candidate = std::string(dir) + file;
  for (int number = 2; FileExists(candidate); ++number) {
    if (number > 9999) return false;
    candidate = std::string(dir) + stem + " (" + std::to_string(number) + ")" + extension;
  }
  // The added 1 is for the terminating zero; a path that does not fit is refused, since a
  // shortened one could name another file.
  if (candidate.size() + 1 > size) return false;
  common::CopyText(path, size, candidate.c_str());
  return true;
}

int SaveResultWithAutomaticName(const char* dir) {
  ResultFileName[0] = '\0';
  MakeResultFileName();
  char path[kResultPathSize];
  if (!MakeUniqueResultPath(dir, ResultFileName, path, sizeof path)) {
    ShellReportError(kErrorFileOpen);
    return 0;
  }
  // Without rename, the result keeps the name in its record.
  return SaveResultToFile(path, false);
}

}  // namespace transfer
