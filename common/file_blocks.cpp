/*
 * Reads and writes whole blocks on POSIX file handles, repeating partial transfers until a block
 * is complete or fails. WriteBlock and ReadBlock leave the sum of a complete block in
 * LastBlockSum, and the File variants run them on the shared FileHandle and record an error code.
 * This state is global and unlocked, so a caller must use LastBlockSum before the next block
 * replaces it.
 */
#include "common/file_blocks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace common {

int FileHandle = -1;
uint8_t LastBlockSum = 0;
uint8_t RunningSum = 0;
uint8_t StoredSum = 0;
uint16_t LastErrorCode = 0;

namespace {

int writesUntilFailure = 0;

// Reads until n bytes or the end of the file; the count read, -1 on error.
ssize_t ReadFully(int handle, void* buffer, size_t n) {
  auto* p = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < n) {
    const ssize_t got = read(handle, p + done, n - done);
    // A signal may interrupt the call before any byte has moved; that is no error, so it is tried
    // again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

bool WriteFully(int handle, const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (done < n) {
    const ssize_t put = write(handle, p + done, n - done);
    if (put < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure too, since repeating it could loop forever.
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

}  // namespace

int CreateFileForWrite(const char* path) {
  // O_TRUNC empties an existing file at once, before the first block is written.
  return open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

int OpenFileForRead(const char* path) {
  // Without O_NONBLOCK, opening a named pipe waits for a writer.
  const int handle = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (handle == -1) return -1;
  struct stat st;
  // Checks the opened handle, not the path, so the file tested is the one that will be read.
  if (fstat(handle, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(handle);
    return -1;
  }
  // A regular file's reads never wait; the handle goes on as an ordinary one.
  const int flags = fcntl(handle, F_GETFL);
  if (flags != -1) fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
  return handle;
}

std::FILE* OpenFileStreamForRead(const char* path) {
  const int handle = OpenFileForRead(path);
  if (handle == -1) return nullptr;
  std::FILE* stream = fdopen(handle, "rb");
  // On success the stream owns the handle and fclose closes it; after a failed fdopen it must be
  // closed here.
  if (!stream) close(handle);
  return stream;
}

void CloseFileHandle(int handle) {
  if (handle != -1) close(handle);
}

int WriteBlock(int handle, const void* data, size_t n) {
  if (handle < 0) return 0;
  // With 2 armed, the first call counts down to 1 and writes normally; the second reaches 0,
  // writes half and fails. The counter then rests at 0, so later writes work again.
  if (writesUntilFailure > 0 && --writesUntilFailure == 0) {
    WriteFully(handle, data, n / 2);
    return 0;
  }
  if (!WriteFully(handle, data, n)) return 0;
  LastBlockSum = ByteSum(data, n);
  return 1;
}

int ReadBlock(int handle, void* buffer, size_t n) {
  if (handle < 0) return 0;
  if (ReadFully(handle, buffer, n) != static_cast<ssize_t>(n)) return 0;
  LastBlockSum = ByteSum(buffer, n);
  return 1;
}

int ReadOptionalBlock(int handle, void* buffer, size_t n) {
  // Clearing comes first, so an absent block reads as zeros; a block cut short still leaves its
  // first bytes in buffer.
  memset(buffer, 0, n);
  if (handle < 0) return 0;
  const ssize_t got = ReadFully(handle, buffer, n);
  if (got == 0) return 1;
  if (got != static_cast<ssize_t>(n)) return 0;
  LastBlockSum = ByteSum(buffer, n);
  return 2;
}

uint8_t ByteSum(const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  uint8_t sum = 0;
  for (size_t i = 0; i < n; ++i) sum = static_cast<uint8_t>(sum + p[i]);
  return sum;
}

int WriteFileBlock(const void* data, size_t n, uint16_t code) {
  const int result = WriteBlock(FileHandle, data, n);
  // Success does not clear the code, so an earlier error stays on record.
  if (!result) LastErrorCode = code;
  return result;
}

int ReadFileBlock(void* data, size_t n, uint16_t code) {
  const int result = ReadBlock(FileHandle, data, n);
  if (!result) LastErrorCode = code;
  return result;
}

void FailWriteBlockAt(int nth) { writesUntilFailure = nth > 0 ? nth : 0; }

}  // namespace common
