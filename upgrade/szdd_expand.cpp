/*
 * Runs libmspack's SZDD decompressor on memory instead of files. ExpandSzdd puts one descriptor
 * for the input and one for the output on its stack and passes their addresses as file names;
 * OpenMemory turns each back into a handle, and the read, write, seek and tell callbacks work on
 * its position. The output's position at the end is the result, so a damaged stream still yields
 * what was written before the error.
 */
#include "upgrade/szdd_expand.h"

#include <mspack.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace upgrade {
namespace {

constexpr uint8_t kSzddSignature[kSzddSignatureSize] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};

// libmspack reaches its input and output through an mspack_system whose
// "file names" are ours to interpret: here they point at these descriptors.
struct MemoryFile {
  // A descriptor serves one direction: input is null for the output and output is null for the
  // input, and the callbacks tell them apart by that.
  const uint8_t* input;
  size_t inputSize;
  uint8_t* output;
  size_t capacity;
  size_t position;
  bool full;
};

MemoryFile* AsFile(mspack_file* file) { return reinterpret_cast<MemoryFile*>(file); }

mspack_file* OpenMemory(mspack_system*, const char* name, int mode) {
  if (mode != MSPACK_SYS_OPEN_READ && mode != MSPACK_SYS_OPEN_WRITE) return nullptr;
  auto* file = reinterpret_cast<MemoryFile*>(const_cast<char*>(name));
  // The handle is the descriptor itself, so nothing is allocated here and CloseMemory has nothing
  // to release.
  file->position = 0;
  return reinterpret_cast<mspack_file*>(file);
}

void CloseMemory(mspack_file*) {}

int ReadMemory(mspack_file* handle, void* buffer, int bytes) {
  MemoryFile* file = AsFile(handle);
  if (bytes < 0 || !file->input) return -1;
  // At the end of the input this leaves 0 bytes, which libmspack takes as end of file.
  size_t left = file->inputSize - file->position;
  size_t n = static_cast<size_t>(bytes) < left ? static_cast<size_t>(bytes) : left;
  memcpy(buffer, file->input + file->position, n);
  file->position += n;
  return static_cast<int>(n);
}

// Takes what fits; once the output is full the write fails, which stops the
// expansion instead of running through output nobody keeps.
int WriteMemory(mspack_file* handle, void* buffer, int bytes) {
  MemoryFile* file = AsFile(handle);
  if (bytes < 0 || !file->output || file->full) return -1;
  size_t left = file->capacity - file->position;
  size_t n = static_cast<size_t>(bytes) < left ? static_cast<size_t>(bytes) : left;
  memcpy(file->output + file->position, buffer, n);
  file->position += n;
  if (file->position == file->capacity) file->full = true;
  // Reports the whole request even when it was cut: with 2 bytes of room, a write of 4 stores 2
  // and succeeds, and the next write fails.
  return bytes;
}

int SeekMemory(mspack_file* handle, off_t offset, int mode) {
  MemoryFile* file = AsFile(handle);
  // For the output the end is what has been written so far, not the capacity, so a seek cannot
  // skip over unwritten bytes.
  off_t size = static_cast<off_t>(file->input ? file->inputSize : file->position);
  off_t base = mode == MSPACK_SYS_SEEK_START ? 0
               : mode == MSPACK_SYS_SEEK_CUR ? static_cast<off_t>(file->position)
                                             : size;
  off_t target = base + offset;
  if (target < 0 || target > size) return -1;
  file->position = static_cast<size_t>(target);
  return 0;
}

off_t TellMemory(mspack_file* handle) { return static_cast<off_t>(AsFile(handle)->position); }

void IgnoreMessage(mspack_file*, const char*, ...) {}

void* Allocate(mspack_system*, size_t bytes) { return malloc(bytes); }

void Free(void* p) { free(p); }

// libmspack passes the source first, the reverse of memcpy.
void CopyMemory(void* src, void* dst, size_t bytes) { memcpy(dst, src, bytes); }

mspack_system memorySystem = {OpenMemory,    CloseMemory, ReadMemory, WriteMemory, SeekMemory, TellMemory,
                              IgnoreMessage, Allocate,    Free,       CopyMemory,  nullptr};

}  // namespace

bool HasSzddSignature(const uint8_t* data, size_t size) {
  return size >= kSzddSignatureSize && memcmp(data, kSzddSignature, kSzddSignatureSize) == 0;
}

size_t ExpandSzdd(const uint8_t* data, size_t size, uint8_t* out, size_t capacity) {
  int selftest = MSPACK_ERR_OK;
  // Checks that the library was built with the same off_t size as this code; a mismatch would
  // break the seek and tell callbacks.
  MSPACK_SYS_SELFTEST(selftest);
  if (selftest != MSPACK_ERR_OK || capacity == 0) return 0;
  msszdd_decompressor* szdd = mspack_create_szdd_decompressor(&memorySystem);
  if (!szdd) return 0;
  MemoryFile input{data, size, nullptr, 0, 0, false};
  MemoryFile output{nullptr, 0, out, capacity, 0, false};
  // The status is not needed: the caller judges the expansion by the number of bytes alone.
  szdd->decompress(szdd, reinterpret_cast<const char*>(&input), reinterpret_cast<const char*>(&output));
  mspack_destroy_szdd_decompressor(szdd);
  return output.position;
}

}  // namespace upgrade
