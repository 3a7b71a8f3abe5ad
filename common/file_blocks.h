// Files as sequences of blocks of exact size, each section closed by an
// 8-bit sum of its bytes. The settings file, the result files and the
// parameter files are all read and written through these functions.
//
// Functions return 1 for success and 0 for failure, and leave the code the
// caller is to report in LastErrorCode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace common {

// The settings or result file being read or written; -1 when none.
extern int FileHandle;
// Sum of the last block read or written in full.
extern uint8_t LastBlockSum;
// Sum of the blocks of one file section, kept by the result files.
extern uint8_t RunningSum;
// The sum byte read back from a file.
extern uint8_t StoredSum;
// The error code a failed block operation asks its caller to report.
extern uint16_t LastErrorCode;

// Creates or truncates path for writing; the handle or -1.
int CreateFileForWrite(const char* path);
// Opens an existing regular file for reading; the handle or -1. Anything
// else (a folder, a named pipe, a device) is refused as a missing file is,
// without waiting for a pipe's writer or a device. Every file the programs
// read by name is opened through here.
int OpenFileForRead(const char* path);
// OpenFileForRead as a stream for the C library's reading functions;
// nullptr when refused.
std::FILE* OpenFileStreamForRead(const char* path);
// Closes handle unless it is -1.
void CloseFileHandle(int handle);

// 1 when all n bytes were written (LastBlockSum set), else 0.
int WriteBlock(int handle, const void* data, size_t n);
// 1 when exactly n bytes were read (LastBlockSum set), else 0.
int ReadBlock(int handle, void* buffer, size_t n);
// Clears the n bytes of buffer, then reads: 1 when nothing was left to read
// (the block is absent), 2 when all n bytes were read (LastBlockSum set),
// 0 when the block was cut short.
int ReadOptionalBlock(int handle, void* buffer, size_t n);

// The 8-bit sum (modulo 256) of n bytes.
uint8_t ByteSum(const void* data, size_t n);

// WriteBlock / ReadBlock on FileHandle; a failure sets LastErrorCode to code.
int WriteFileBlock(const void* data, size_t n, uint16_t code);
int ReadFileBlock(void* data, size_t n, uint16_t code);

// Test seam: the nth WriteBlock from now (1 is the next one) writes only
// part of its block and fails, as on a full disk; 0 turns this off.
void FailWriteBlockAt(int nth);

}  // namespace common
