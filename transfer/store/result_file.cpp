/*
 * Moves one result between CurrentRecord and a file of summed blocks. Loading takes the kind from
 * the first byte and, together with the file size, chooses the layout; the blocks then go into
 * Incoming, which replaces CurrentRecord at the very end. Saving picks the blocks by the record's
 * family and writes them in the order in which loading expects them. Both directions use
 * common::FileHandle, common::RunningSum and common::LastBlockSum, so the handle must be set first
 * and two transfers must not overlap.
 */
#include "transfer/store/result_file.h"

#include <sys/stat.h>

#include <cstring>

#include "common/byte_order.h"
#include "common/file_blocks.h"
#include "common/file_replacement.h"
#include "transfer/record/result_record.h"
#include "transfer/store/result_names.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {

namespace {

// One block of a file and the record place it belongs to.
struct Block {
  // An index into the record, not a position in the file. The place in the file follows solely
  // from the order in which the blocks are read or written.
  size_t offset;
  size_t size;
};

// None refuses the file at once. Old only says that no newer layout fits; ReadOldFile then decides
// by kind and exact size whether an older one does.
enum class Layout { None, Auto, Single, Tdr, Bridge, Old };

constexpr Block kInfoBlock{rec::kInstrumentInfo, rec::kInstrumentInfoSize};

// The record a file is read into; CurrentRecord takes it only once the whole
// file was read, so a failed load leaves the result being worked on intact.
ResultRecord Incoming;

// The sum is kept to 8 bits by the cast: 250 plus a block sum of 10 gives 4. LastBlockSum has to
// be added before the next read replaces it.
bool ReadSectionBlock(const Block& block) {
  if (!common::ReadFileBlock(&Incoming[block.offset], block.size, kErrorResultFileRead)) return false;
  common::RunningSum = static_cast<uint8_t>(common::RunningSum + common::LastBlockSum);
  return true;
}

// The expected sum comes by value, so reading the stored byte cannot change it, even when the
// caller passes common::LastBlockSum or common::RunningSum.
bool ReadSumByte(uint8_t expected) {
  uint8_t stored = 0;
  if (!common::ReadFileBlock(&stored, 1, kErrorResultFileRead)) return false;
  common::StoredSum = stored;
  return stored == expected;
}

// RunningSum is deliberately not reset here: it already holds the kind byte, which ReadAnyLayout
// read and which the stored sum includes. The blocks must be listed in file order.
bool ReadSection(std::initializer_list<Block> blocks) {
  for (const Block& block : blocks) {
    if (!ReadSectionBlock(block)) return false;
  }
  return ReadSumByte(common::RunningSum);
}

// A comment or remark block: absent at the end of the file counts as empty;
// a block with a wrong sum is cleared.
bool ReadTextBlock(size_t offset, size_t size) {
  // A result of 1 ends the block without a sum byte to read, and 0 is a failed read. With any
  // other result the block is there and its sum byte comes next.
  const int result = common::ReadOptionalBlock(common::FileHandle, &Incoming[offset], size);
  if (result == 1) return true;
  if (result == 0) return false;
  if (ReadSumByte(common::LastBlockSum)) return true;
  memset(&Incoming[offset], 0, size);
  return false;
}

// The three fields share one sum byte, so their block sums are added up here; LastBlockSum alone
// would cover just the last field. Unlike a comment or remark, this block may not be absent once
// the file size has promised it.
bool ReadInfoFieldsBlock() {
  constexpr size_t offsets[3] = {rec::kCustomerName, rec::kLocation, rec::kObjectUnderTest};
  uint8_t sum = 0;
  for (size_t offset : offsets) {
    if (!common::ReadFileBlock(&Incoming[offset], rec::kInfoFieldSize, kErrorResultFileRead)) return false;
    sum = static_cast<uint8_t>(sum + common::LastBlockSum);
  }
  if (ReadSumByte(sum)) return true;
  for (size_t offset : offsets) memset(&Incoming[offset], 0, rec::kInfoFieldSize);
  return false;
}

void ClearInfoFields() {
  for (size_t offset : {rec::kCustomerName, rec::kLocation, rec::kObjectUnderTest}) {
    memset(&Incoming[offset], 0, rec::kInfoFieldSize);
  }
}

// Comment, remark and information fields follow the main section in this order. The caller derives
// withInfo from the file size: in each family the size with the block is 244 bytes larger, as with
// 2576 against 2332.
bool ReadTrailingBlocks(bool withInfo) {
  if (!ReadTextBlock(rec::kComment, rec::kCommentSize)) return false;
  if (!ReadTextBlock(rec::kRemark, rec::kRemarkSize)) return false;
  if (!withInfo) {
    // A file without the block has no such texts; none of the previous
    // result's may stay behind.
    ClearInfoFields();
    return true;
  }
  return ReadInfoFieldsBlock();
}

// The kind alone does not settle the layout, as several versions share it. Kind 4 with 2332 or
// 2576 bytes is Single, while with 2238 bytes it goes to Old.
Layout LayoutOf(uint8_t kind, size_t size) {
  switch (kind) {
    // ADSL files of the older instruments have only the older layout; the
    // program itself saves ADSL results in the newest one and reads them back.
    case 0: case 1: case 2: case 3: case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 17:
      if (size == kAutoFileSize || size == kAutoFileNoInfoSize || size == kAutoShortCableFileSize ||
          size == kAutoShortCableNoInfoSize) {
        return Layout::Auto;
      }
      // Any other size ends up here too. ReadOldFile then takes kinds 1 to 3 and 8 to 11 with
      // exactly 5578 bytes and refuses the rest.
      return Layout::Old;
    case 4:
      return size == kSingleFileNoInfoSize || size == kSingleFileSize ? Layout::Single : Layout::Old;
    case 5:
      // Kinds 5 and 6 have no older layout to fall back on, so another size is refused at once.
      return size == kTdrFileNoInfoSize || size == kTdrFileSize ? Layout::Tdr : Layout::None;
    case 6:
      return size == kBridgeFileNoInfoSize || size == kBridgeFileSize ? Layout::Bridge : Layout::None;
    // A kind-7 result loaded from a file without the auxiliary block keeps
    // its kind when it is saved again, with the block.
    case 7:
      return size == kBridgeFileNoInfoSize || size == kBridgeFileSize ? Layout::Bridge : Layout::Old;
    default:
      return Layout::None;
  }
}

bool ReadAutoFile(size_t size) {
  Incoming[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Auto);
  const bool shortCable = size == kAutoShortCableFileSize || size == kAutoShortCableNoInfoSize;
  if (shortCable) {
    // The rest of the block holds no limits rather than another result's.
    for (size_t at = rec::kCableLimitBlock + rec::kCableLimitBlockShortSize;
         at < rec::kCableLimitBlock + rec::kCableLimitBlockSize; at += 2) {
      common::WriteU16BE(&Incoming[at], static_cast<uint16_t>(NoValue));
    }
  }
  // The short files are 72 bytes smaller than the full ones. The read has to stop at the short
  // size, or it would take the bytes of the body for limits and shift all that follows.
  const size_t cableSize = shortCable ? rec::kCableLimitBlockShortSize : rec::kCableLimitBlockSize;
  if (!ReadSection({{rec::kEntry, rec::kAutoTestEntrySize},
                    {rec::kAutoTestParams, rec::kAutoTestParamsSize},
                    {rec::kCableLimitBlock, cableSize},
                    {rec::kBody, rec::kAutoTestBodySize},
                    kInfoBlock})) {
    return false;
  }
  return ReadTrailingBlocks(size == kAutoFileSize || size == kAutoShortCableFileSize);
}

// Serves the Single, Tdr and Bridge layouts, which differ only in the size of the body and in the
// family noted in the record.
bool ReadEntryBodyFile(ResultFamily family, size_t bodySize, bool withInfo) {
  Incoming[rec::kFamily] = static_cast<uint8_t>(family);
  if (!ReadSection({{rec::kEntry, rec::kResultEntrySize}, {rec::kBody, bodySize}, kInfoBlock})) return false;
  return ReadTrailingBlocks(withInfo);
}

// Each older layout has a single valid size, checked before anything more is read. The blocks go
// to offsets of their own in the record, and there is no instrument information block in the main
// section.
bool ReadOldFile(uint8_t kind, size_t size) {
  ResultFamily family;
  size_t entrySize = rec::kResultEntrySize;
  size_t bodySize;
  if ((kind >= 1 && kind <= 3) || (kind >= 8 && kind <= 11)) {
    if (size != kOldAutoFileSize) return false;
    family = ResultFamily::OldAuto;
    entrySize = rec::kAutoTestEntrySize;
    bodySize = rec::kOldAutoBodySize;
  } else if (kind == 4) {
    if (size != kOldSingleFileSize) return false;
    family = ResultFamily::OldSingle;
    bodySize = rec::kSingleTestBodySize;
  } else if (kind == 7) {
    if (size != kOldBridgeFileSize) return false;
    family = ResultFamily::OldBridgeDmm;
    bodySize = rec::kBridgeDmmBodySize;
  } else {
    return false;
  }
  Incoming[rec::kFamily] = static_cast<uint8_t>(family);
  bool read;
  // Automatic results carry test parameters and a cable block between entry and body; the other
  // two older families have the body straight after the entry.
  if (family == ResultFamily::OldAuto) {
    read = ReadSection({{rec::kOldEntry, entrySize},
                        {rec::kOldAutoTestParams, rec::kAutoTestParamsSize},
                        {rec::kOldCableBlock, rec::kOldCableBlockSize},
                        {rec::kOldBody, bodySize}});
  } else {
    read = ReadSection({{rec::kOldEntry, entrySize}, {rec::kOldBody, bodySize}});
  }
  // No older layout has the information fields, so false makes ReadTrailingBlocks clear them.
  return read && ReadTrailingBlocks(false);
}

bool ReadAnyLayout(size_t size) {
  uint8_t kind = 0;
  if (!common::ReadFileBlock(&kind, 1, kErrorResultFileRead)) return false;
  // The sum starts with the byte as stored, even when a kind of 0 is entered in the record as Uk
  // below; starting from the replaced value would make the stored sum disagree.
  common::RunningSum = kind;
  Incoming[rec::kKind] = kind == 0 ? static_cast<uint8_t>(AutoTestType::Uk) : kind;
  switch (LayoutOf(kind, size)) {
    case Layout::Auto:
      // The version test has to wait for this read, because it looks at the text just loaded into
      // Incoming. Files of 5824 bytes are exempt from it.
      if (!ReadAutoFile(size)) return false;
      // A kind of 0 is a UK result only from an instrument of version 5.01.
      if (kind == 0 && size != kAutoShortCableNoInfoSize && !VersionBeginsWith(Incoming, "5.01")) return false;
      return true;
    case Layout::Single:
      return ReadEntryBodyFile(ResultFamily::Single, rec::kSingleTestBodySize, size == kSingleFileSize);
    case Layout::Tdr:
      return ReadEntryBodyFile(ResultFamily::Tdr, rec::kTdrBodySize, size == kTdrFileSize);
    case Layout::Bridge:
      return ReadEntryBodyFile(ResultFamily::Bridge, rec::kBridgeDmmBodySize, size == kBridgeFileSize);
    case Layout::Old:
      return ReadOldFile(kind, size);
    case Layout::None:
      break;
  }
  return false;
}

// Takes its bytes straight from CurrentRecord; no second record is needed, since saving does not
// change the blocks it writes.
bool WriteSectionBlock(const Block& block) {
  if (!common::WriteFileBlock(&CurrentRecord[block.offset], block.size, kErrorResultFileWrite)) return false;
  common::RunningSum = static_cast<uint8_t>(common::RunningSum + common::LastBlockSum);
  return true;
}

bool WriteSumByte(uint8_t sum) { return common::WriteFileBlock(&sum, 1, kErrorResultFileWrite) == 1; }

// The && ensures that LastBlockSum is looked at only after the block was written, when it holds
// that block's sum.
bool WriteTextBlock(size_t offset, size_t size) {
  return common::WriteFileBlock(&CurrentRecord[offset], size, kErrorResultFileWrite) &&
         WriteSumByte(common::LastBlockSum);
}

bool WriteInfoFieldsBlock() {
  uint8_t sum = 0;
  for (size_t offset : {rec::kCustomerName, rec::kLocation, rec::kObjectUnderTest}) {
    if (!common::WriteFileBlock(&CurrentRecord[offset], rec::kInfoFieldSize, kErrorResultFileWrite)) return false;
    sum = static_cast<uint8_t>(sum + common::LastBlockSum);
  }
  return WriteSumByte(sum);
}

// Writes a whole file, not just the main section: the summed blocks, then comment, remark and
// information fields. The callers put kKindBlock first, so the kind byte enters the sum just as it
// does on reading.
bool WriteSection(std::initializer_list<Block> blocks) {
  common::RunningSum = 0;
  for (const Block& block : blocks) {
    if (!WriteSectionBlock(block)) return false;
  }
  return WriteSumByte(common::RunningSum) && WriteTextBlock(rec::kComment, rec::kCommentSize) &&
         WriteTextBlock(rec::kRemark, rec::kRemarkSize) && WriteInfoFieldsBlock();
}

constexpr Block kKindBlock{rec::kKind, 1};

// Without an active slot of the family there is no flag to clear. Dmm and Bridge results share one
// kind of slot.
void ClearModifiedFlagOfFamily() {
  switch (FamilyOf(CurrentRecord)) {
    case ResultFamily::Auto:
      if (AutoResultSlot* slot = ActiveAuto()) slot->ModifiedFlag = 0;
      break;
    case ResultFamily::Single:
      if (SingleResultSlot* slot = ActiveSingle()) slot->ModifiedFlag = 0;
      break;
    case ResultFamily::Dmm:
    case ResultFamily::Bridge:
      if (BridgeResultSlot* slot = ActiveBridge()) slot->ModifiedFlag = 0;
      break;
    case ResultFamily::Tdr:
      if (TdrResultSlot* slot = ActiveTdr()) slot->ModifiedFlag = 0;
      break;
    default:
      break;
  }
}

}  // namespace

int ReadResultFile(size_t fileSize) {
  common::RunningSum = 0;
  common::LastErrorCode = kErrorResultFileRead;
  // Starting from a copy means that record bytes no block of the file covers keep their present
  // values. Whatever a layout lacks and must not inherit has to be cleared or filled by its
  // reader.
  Incoming = CurrentRecord;
  if (!ReadAnyLayout(fileSize)) {
    // Set again because the calls in between may have left another code.
    common::LastErrorCode = kErrorResultFileRead;
    return 0;
  }
  CurrentRecord = Incoming;
  return 1;
}

// The order of blocks in each case must match the reader of the same layout. A family without a
// case returns 0 before a byte is written, with the error code already set.
int WriteResultFile() {
  common::LastErrorCode = kErrorResultFileWrite;
  const Block entry{rec::kEntry, rec::kResultEntrySize};
  switch (FamilyOf(CurrentRecord)) {
    case ResultFamily::Auto:
      return WriteSection({kKindBlock,
                           {rec::kEntry, rec::kAutoTestEntrySize},
                           {rec::kAutoTestParams, rec::kAutoTestParamsSize},
                           {rec::kCableLimitBlock, rec::kCableLimitBlockSize},
                           {rec::kBody, rec::kAutoTestBodySize},
                           kInfoBlock});
    case ResultFamily::Single:
      return WriteSection({kKindBlock, entry, {rec::kBody, rec::kSingleTestBodySize}, kInfoBlock});
    case ResultFamily::Dmm:
    case ResultFamily::Bridge:
      return WriteSection({kKindBlock, entry, {rec::kBody, rec::kBridgeDmmBodySize}, kInfoBlock});
    case ResultFamily::Tdr:
      return WriteSection({kKindBlock, entry, {rec::kBody, rec::kTdrBodySize}, kInfoBlock});
    default:
      return 0;
  }
}

int LoadResultFromFile(const char* path) {
  struct stat info;
  const int handle = common::OpenFileForRead(path);
  // The size is taken from the open handle, so it belongs to the very file being read. Only a
  // regular file has a size that can tell the layout, hence pipes and directories are refused.
  if (handle == -1 || fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
    common::CloseFileHandle(handle);
    ShellReportError(kErrorFileOpen);
    common::LastErrorCode = 0;
    return 0;
  }
  common::FileHandle = handle;
  const int read = ReadResultFile(static_cast<size_t>(info.st_size));
  common::CloseFileHandle(handle);
  // The number may be given to another file after the close, so it must not stay behind in the
  // shared handle.
  common::FileHandle = -1;
  if (!read) ShellReportError(kErrorResultFileRead);
  return read;
}

// The new content becomes the file at path only through Commit, which is not reached after a
// failed write. The modified flag and the name are touched after that, so a failed save leaves the
// result marked as unsaved.
int SaveResultToFile(const char* path, bool rename) {
  common::FileReplacement file(path);
  if (file.Handle() == -1) {
    ShellReportError(kErrorFileOpen);
    common::LastErrorCode = 0;
    return 0;
  }
  common::FileHandle = file.Handle();
  const bool written = WriteResultFile() == 1;
  common::FileHandle = -1;
  // Only a file that is complete and in place counts as saved.
  if (!written || !file.Commit()) {
    ShellReportError(kErrorResultFileWrite);
    return 0;
  }
  ClearModifiedFlagOfFamily();
  if (rename) SetResultName(path, true);
  return 1;
}

}  // namespace transfer
