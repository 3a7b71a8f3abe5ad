// Result files (.Vkt2PRes): the record of one result as a sequence of
// blocks, the main section closed by the 8-bit sum of its bytes, then the
// comment, remark and auxiliary blocks, each with its own sum. The program
// writes the newest layout of each family (6140, 2576, 5535 and 1768 bytes)
// and reads every layout and variant that older versions wrote.
#pragma once

#include <cstddef>

namespace transfer {

// File sizes of the layouts.
inline constexpr size_t kAutoFileSize = 6140;
inline constexpr size_t kAutoFileNoInfoSize = 5896;
inline constexpr size_t kAutoShortCableFileSize = 6068;
inline constexpr size_t kAutoShortCableNoInfoSize = 5824;
inline constexpr size_t kSingleFileSize = 2576;
inline constexpr size_t kSingleFileNoInfoSize = 2332;
inline constexpr size_t kTdrFileSize = 5535;
inline constexpr size_t kTdrFileNoInfoSize = 5291;
inline constexpr size_t kBridgeFileSize = 1768;
inline constexpr size_t kBridgeFileNoInfoSize = 1524;
inline constexpr size_t kOldAutoFileSize = 5578;
inline constexpr size_t kOldSingleFileSize = 2238;
inline constexpr size_t kOldBridgeFileSize = 1430;

// Reads the file open in common::FileHandle, of fileSize bytes, into
// CurrentRecord. CurrentRecord changes only when the whole file was read;
// returns 1, or 0 with common::LastErrorCode 11.
int ReadResultFile(size_t fileSize);
// Writes CurrentRecord to common::FileHandle in the newest layout of its
// family; returns 1, or 0 with common::LastErrorCode 12. Records of the
// older families are not written.
int WriteResultFile();

// Reads the result file at path into CurrentRecord; reports error 8 or 11
// itself. Returns 1 on success.
int LoadResultFromFile(const char* path);
// Writes CurrentRecord to path. The file is replaced only when it was
// written completely, so a failed save keeps the file that was there.
// Reports error 8 or 12 itself. On success the active slot of the family
// is no longer modified, and with rename the result takes the file's name.
int SaveResultToFile(const char* path, bool rename);

}  // namespace transfer
