// A fake of the instrument's upgrade loader, on the master side of a
// pseudo-terminal: it takes the link frames (DLE STX, data with DLE doubled,
// DLE ETX) the upgrade program sends, answers identify, the memory reads,
// and the erase and write requests into an in-memory main and
// signal-processor flash, and keeps a log of what it was asked. Written from
// the frames and messages of the protocol, not from the program's code, so
// it checks the program rather than agreeing with it.
//
// It works when its owner calls Serve, on the owner's thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "testing/pty/pseudo_terminal.h"

namespace vkt_testing {

struct LoaderRequest {
  uint32_t command = 0;
  uint32_t argument = 0;
  size_t length = 0;
};

enum class LoaderFault {
  None,
  Silent,         // takes the request and never answers
  WrongArgument,  // answers with the argument + 0x800
  ShortReply,     // answers with only the 8-byte head
};

class FakeUpgradeLoader {
 public:
  static constexpr size_t kMainFlashSize = 0x100000;
  static constexpr size_t kDspFlashSize = 0x80000;

  FakeUpgradeLoader();

  // Opens the pseudo-terminal; false when there is none.
  bool Open();
  const std::string& PortPath() const { return pty_.SlavePath(); }

  // What identify reports: the device type word (type in the low 24 bits).
  uint32_t deviceWord = 0x20000;
  // Writes the identity strings into the identity block at 0x6000 (+32 and
  // +48); an empty string leaves 0xFF there.
  void SetIdentity(const std::string& first, const std::string& second);
  // Writes the installed software's information area at 0xFFC0 of the main
  // flash with this version as its first string; empty leaves it erased.
  void SetInstalledVersion(const std::string& version);

  // From the request numbered fromRequest (0 = the first) on, every request
  // with this command (or any command when anyCommand) gets the fault.
  void SetFault(LoaderFault fault, uint32_t command, bool anyCommand, size_t fromRequest = 0);

  // Takes what arrived, waiting up to timeoutMs for the first byte, answers
  // every complete frame and waits until each answer has reached the
  // program's side of the line. Returns the number of frames taken.
  size_t Serve(int timeoutMs);

  const std::vector<LoaderRequest>& Requests() const { return requests_; }
  // Protocol errors the loader saw: a request it does not know, a write to
  // flash that was not erased, an erase of no sector start, a write below
  // 0x8000, the erase command of the other device type.
  const std::vector<std::string>& Violations() const { return violations_; }

  std::vector<uint8_t>& MainFlash() { return main_; }
  std::vector<uint8_t>& DspFlash() { return dsp_; }

 private:
  void TakeByte(uint8_t byte);
  void HandleFrame(const std::vector<uint8_t>& frame);
  void Send(const std::vector<uint8_t>& payload);
  void Erase(std::vector<uint8_t>& flash, const uint32_t (*sectors)[2], size_t count, uint32_t start);
  void Write(std::vector<uint8_t>& flash, uint32_t address, const uint8_t* data);

  PseudoTerminal pty_;
  std::vector<uint8_t> main_;
  std::vector<uint8_t> dsp_;
  std::vector<LoaderRequest> requests_;
  std::vector<std::string> violations_;
  LoaderFault fault_ = LoaderFault::None;
  uint32_t faultCommand_ = 0;
  bool faultAnyCommand_ = false;
  size_t faultFrom_ = 0;

  enum class RxState { Idle, Dle, InFrame, InFrameDle };
  RxState rx_ = RxState::Idle;
  std::vector<uint8_t> frame_;
  std::vector<std::vector<uint8_t>> complete_;
};

}  // namespace vkt_testing
