/*
 * Plays the instrument's side of an upgrade over a pseudo-terminal, with two flash memories held
 * in byte vectors. Serve reads what the program sent, TakeByte cuts it into frames, and
 * HandleFrame carries each one out on the flash and answers through Send. Breaches of the protocol
 * go into violations_ as text and often still get an ordinary reply, so the program's run alone
 * does not show them. Flash must be erased before it is written: Erase leaves 0xFF, and Write
 * accepts no other content in its block.
 */
#include "testing/upgrade_loader/fake_upgrade_loader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace vkt_testing {
namespace {

constexpr uint8_t kDle = 0x10;
constexpr uint8_t kStx = 0x02;
constexpr uint8_t kEtx = 0x03;

constexpr uint32_t kBlock = 2048;
// Requests and replies both open with two big-endian longs, the command or reply code and then the
// argument.
constexpr size_t kHead = 8;

// The erase sectors {start, size} of the two flash memories.
constexpr uint32_t kMainSectors[][2] = {
    {0x08000, 0x8000},  {0x10000, 0x10000}, {0x20000, 0x10000}, {0x30000, 0x10000}, {0x40000, 0x10000},
    {0x50000, 0x10000}, {0x60000, 0x10000}, {0x70000, 0x10000}, {0x80000, 0x4000},  {0x84000, 0x2000},
    {0x86000, 0x2000},  {0x88000, 0x8000},  {0x90000, 0x10000}, {0xA0000, 0x10000}, {0xB0000, 0x10000},
    {0xC0000, 0x10000}, {0xD0000, 0x10000}, {0xE0000, 0x10000}, {0xF0000, 0x10000},
};
// Both tables start at 0x8000, so the identity texts at 0x6020 and 0x6030 outlast an erase. The
// version text at 0xFFC0 lies in the first main sector and goes with it.
constexpr uint32_t kDspSectors[][2] = {
    {0x08000, 0x8000},  {0x10000, 0x10000}, {0x20000, 0x10000}, {0x30000, 0x10000},
    {0x40000, 0x10000}, {0x50000, 0x10000}, {0x60000, 0x10000}, {0x70000, 0x10000},
};

constexpr uint32_t kIdentity = 0x00000000;
constexpr uint32_t kRead = 0x00010005;
constexpr uint32_t kEraseType1 = 0x00010003;
constexpr uint32_t kEraseType2 = 0x00020003;
constexpr uint32_t kWriteMain = 0x00010004;
constexpr uint32_t kEraseDsp = 0x00010009;
constexpr uint32_t kWriteDsp = 0x0001000A;

uint32_t Long(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

void PutLong(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

std::string Hex(uint32_t v) {
  char text[16];
  snprintf(text, sizeof text, "0x%X", v);
  return text;
}

// At most room - 1 characters are kept, so that the closing zero fits: a room of 16 takes 15. An
// empty text leaves the room at 0xFF, like erased flash.
void PutText(std::vector<uint8_t>& flash, uint32_t at, const std::string& text, size_t room) {
  std::fill(flash.begin() + at, flash.begin() + at + room, 0xFF);
  if (text.empty()) return;
  size_t n = std::min(text.size(), room - 1);
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), flash.begin() + at);
  flash[at + n] = 0;
}

}  // namespace

FakeUpgradeLoader::FakeUpgradeLoader() : main_(kMainFlashSize), dsp_(kDspFlashSize) {
  // Some older software everywhere, never a block that looks erased.
  for (size_t i = 0; i < main_.size(); ++i) main_[i] = static_cast<uint8_t>(i * 13 + 0x21 + (i >> 11));
  // The pattern repeats every 256 bytes, so without i >> 11 all blocks of 2048 would be alike;
  // with it byte 0 is 0x33 and byte 2048 is 0x34. The texts are set afterwards, as this fill would
  // cover them.
  for (size_t i = 0; i < dsp_.size(); ++i) dsp_[i] = static_cast<uint8_t>(i * 5 + 0x33 + (i >> 11));
  SetIdentity("", "");
  SetInstalledVersion("");
}

bool FakeUpgradeLoader::Open() { return pty_.Open(); }

void FakeUpgradeLoader::SetIdentity(const std::string& first, const std::string& second) {
  PutText(main_, 0x6000 + 32, first, 16);
  PutText(main_, 0x6000 + 48, second, 16);
}

void FakeUpgradeLoader::SetInstalledVersion(const std::string& version) {
  PutText(main_, 0xFFC0, version, 60);
}

// fromRequest is an index into requests_, which takes no frame shorter than a head, and the fault
// lasts from there on. With 2, the third request is the first it can hit.
void FakeUpgradeLoader::SetFault(LoaderFault fault, uint32_t command, bool anyCommand, size_t fromRequest) {
  fault_ = fault;
  faultCommand_ = command;
  faultAnyCommand_ = anyCommand;
  faultFrom_ = fromRequest;
}

// timeoutMs applies to the wait for the first bytes. A frame cut off by a timeout stays in rx_ and
// frame_, so the next call can go on with it. The count returned includes refused frames.
size_t FakeUpgradeLoader::Serve(int timeoutMs) {
  size_t taken = 0;
  int wait = timeoutMs;
  for (;;) {
    pollfd p{pty_.MasterFd(), POLLIN, 0};
    if (poll(&p, 1, wait) <= 0) break;
    uint8_t chunk[4096];
    ssize_t n = read(pty_.MasterFd(), chunk, sizeof chunk);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) TakeByte(chunk[i]);
    for (const std::vector<uint8_t>& frame : complete_) HandleFrame(frame);
    taken += complete_.size();
    complete_.clear();
    // The rest of a frame that has begun follows soon; otherwise stop.
    wait = rx_ == RxState::Idle ? 0 : 1000;
  }
  return taken;
}

// A DLE inside a frame is sent twice, which tells data from marks: the hex bytes 10 02 41 10 10 42
// 10 03 yield the frame 41 10 42.
void FakeUpgradeLoader::TakeByte(uint8_t byte) {
  switch (rx_) {
    case RxState::Idle:
      if (byte == kDle) rx_ = RxState::Dle;
      break;
    case RxState::Dle:
      if (byte == kStx) {
        frame_.clear();
        rx_ = RxState::InFrame;
      } else {
        rx_ = byte == kDle ? RxState::Dle : RxState::Idle;
      }
      break;
    case RxState::InFrame:
      if (byte == kDle)
        rx_ = RxState::InFrameDle;
      else
        frame_.push_back(byte);
      break;
    case RxState::InFrameDle:
      if (byte == kDle) {
        frame_.push_back(kDle);
        rx_ = RxState::InFrame;
      } else if (byte == kEtx) {
        complete_.push_back(frame_);
        rx_ = RxState::Idle;
      } else if (byte == kStx) {
        violations_.push_back("frame restarted inside a frame");
        frame_.clear();
        rx_ = RxState::InFrame;
      } else {
        violations_.push_back("byte " + Hex(byte) + " after DLE");
        rx_ = RxState::Idle;
      }
      break;
  }
}

void FakeUpgradeLoader::HandleFrame(const std::vector<uint8_t>& frame) {
  if (frame.size() < kHead) {
    violations_.push_back("frame of " + std::to_string(frame.size()) + " bytes");
    return;
  }
  LoaderRequest request{Long(frame.data()), Long(frame.data() + 4), frame.size()};
  requests_.push_back(request);
  const uint32_t command = request.command;
  const uint32_t argument = request.argument;
  const bool faulty = fault_ != LoaderFault::None && requests_.size() - 1 >= faultFrom_ &&
                      (faultAnyCommand_ || command == faultCommand_);
  // Silence comes before the command is carried out, so the flash stays as it was. The other
  // faults only spoil the reply: a write repeated after one normally finds its block no longer
  // erased.
  if (faulty && fault_ == LoaderFault::Silent) return;
  const bool shortRequest = frame.size() == kHead;
  const bool dataRequest = frame.size() == kHead + kBlock;
  // The reply code is the command with bit 15 set: 0x00010005 is answered by 0x00018005.
  uint32_t code = command | 0x8000;
  uint32_t echoed = argument;
  std::vector<uint8_t> data;
  switch (command) {
    case kIdentity:
      if (!shortRequest) violations_.push_back("identify of " + std::to_string(frame.size()) + " bytes");
      echoed = deviceWord;
      data.assign(kBlock, 0);
      break;
    case kRead:
      if (!shortRequest) violations_.push_back("read of " + std::to_string(frame.size()) + " bytes");
      data.assign(kBlock, 0xFF);
      for (uint32_t i = 0; i < kBlock && argument + i < main_.size(); ++i) data[i] = main_[argument + i];
      break;
    case kEraseType1:
    case kEraseType2:
      // The top byte of the device word does not count: 0x05010000 calls for type 1 just as
      // 0x00010000 does. The wrong type is noted, but the erase still goes ahead.
      if (command != ((deviceWord & 0xFFFFFF) == 0x10000 ? kEraseType1 : kEraseType2))
        violations_.push_back("erase command " + Hex(command) + " on device " + Hex(deviceWord));
      Erase(main_, kMainSectors, std::size(kMainSectors), argument);
      break;
    case kWriteMain:
      if (!dataRequest) violations_.push_back("main write of " + std::to_string(frame.size()) + " bytes");
      else Write(main_, argument, frame.data() + kHead);
      break;
    case kEraseDsp:
      Erase(dsp_, kDspSectors, std::size(kDspSectors), argument);
      break;
    case kWriteDsp:
      if (!dataRequest) violations_.push_back("DSP write of " + std::to_string(frame.size()) + " bytes");
      else Write(dsp_, argument, frame.data() + kHead);
      break;
    default:
      violations_.push_back("unknown command " + Hex(command));
      return;
  }
  if (faulty && fault_ == LoaderFault::WrongArgument) echoed += 0x800;
  std::vector<uint8_t> payload;
  PutLong(payload, code);
  PutLong(payload, echoed);
  payload.insert(payload.end(), data.begin(), data.end());
  // Cut short: a data reply loses its data, a head-only reply half its head.
  if (faulty && fault_ == LoaderFault::ShortReply) payload.resize(data.empty() ? kHead / 2 : kHead);
  Send(payload);
}

void FakeUpgradeLoader::Send(const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> line{kDle, kStx};
  for (uint8_t b : payload) {
    line.push_back(b);
    if (b == kDle) line.push_back(kDle);
  }
  line.push_back(kDle);
  line.push_back(kEtx);
  pty_.Write(line);
  // The program's side holds at most a few KiB unread; seeing the start of
  // the answer there is enough to know it is on its way.
  pty_.WaitForSlaveInput(std::min<size_t>(line.size(), 2048), 2000);
}

void FakeUpgradeLoader::Erase(std::vector<uint8_t>& flash, const uint32_t (*sectors)[2], size_t count,
                              uint32_t start) {
  for (size_t i = 0; i < count; ++i) {
    // Only an exact sector start will do: 0x84000 erases up to 0x85FFF, while 0x85000 erases
    // nothing and is noted.
    if (sectors[i][0] == start) {
      std::fill(flash.begin() + start, flash.begin() + start + sectors[i][1], 0xFF);
      return;
    }
  }
  violations_.push_back("erase of " + Hex(start) + ", no sector start");
}

void FakeUpgradeLoader::Write(std::vector<uint8_t>& flash, uint32_t address, const uint8_t* data) {
  if (address < 0x8000 || address % kBlock != 0 || address + kBlock > flash.size()) {
    violations_.push_back("write at " + Hex(address));
    return;
  }
  for (uint32_t i = 0; i < kBlock; ++i) {
    // The whole block is checked before the copy, so a refused write changes nothing.
    if (flash[address + i] != 0xFF) {
      violations_.push_back("write at " + Hex(address) + " into flash not erased");
      return;
    }
  }
  std::copy(data, data + kBlock, flash.begin() + address);
}

}  // namespace vkt_testing
