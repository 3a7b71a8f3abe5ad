// The instrument as vkt_transfer and vkt_pareditor meet it, on the master
// side of a pseudo-terminal: it takes the link frames the program sends (DLE
// STX, the data with DLE doubled, DLE ETX), acknowledges each with DLE ACK
// and answers the requests from its own memory: the identity record, four
// result directories, the stored blocks of each entry, and the parameter
// memory of sets read, written and deleted slot by slot. It keeps what puts,
// writes and deletes did to its memories and a log of every frame it took.
//
// Written from the frames and messages of the link, with framing of its
// own, so that it checks the program rather than agreeing with it. It works
// only when its owner calls Serve, on the owner's thread.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "testing/pty/pseudo_terminal.h"

namespace vkt_testing {

using PeerBytes = std::vector<uint8_t>;

// The instrument's four result memories.
enum class PeerFamily { Auto, Single, Bridge, Tdr };

// One stored result. An automatic result has its entry of 101 bytes and three
// blocks (48, 309 and 5583 bytes); the others an entry of 45 bytes and one
// block (single 2432, bridge or DMM 1624, TDR 5391 bytes). The first four
// bytes of every block are the reply code and status, which the instrument
// writes itself when it answers. A put stores the bytes it was sent, which
// are shorter than the blocks a get answers with; the rest stays zero.
struct PeerResult {
  PeerBytes entry;
  std::vector<PeerBytes> blocks;
};

// One frame the instrument took: its command word, index word and length.
struct PeerRequest {
  uint16_t command = 0;
  uint16_t index = 0;
  size_t length = 0;
};

enum class PeerFault {
  None,
  Silent,     // acknowledges the frame and never answers it
  Late,       // keeps the answer until SendHeld
  Short,      // the answer cut to shortLength bytes
  WrongCode,  // the answer's code word + 1
  Refuse,     // status -1
  RefuseThenLate,  // status -1 at once, and the answer itself kept until SendHeld
};

class InstrumentPeer {
 public:
  static constexpr size_t kInfoSize = 94;
  static constexpr size_t kAutoEntrySize = 101;
  static constexpr size_t kOtherEntrySize = 45;
  static constexpr size_t kDirectoryCapacity = 100;

  InstrumentPeer();

  // Opens the pseudo-terminal; false when the system has none.
  bool Open();
  const std::string& PortPath() const { return pty_.SlavePath(); }

  // The identity record the identify request answers with (code and
  // status are written on answering, from status).
  std::array<uint8_t, kInfoSize> info{};
  int16_t identifyStatus = 0;
  // Software version (8 characters, padded with blanks) and serial number.
  void SetSoftwareVersion(const std::string& version);
  void SetSerialNumber(const std::string& serial);
  // The directory sizes in entries (bytes 45 to 48 of the identity).
  void SetDirectorySizes(uint8_t autoSize, uint8_t singleSize, uint8_t tdrSize, uint8_t bridgeSize);
  uint8_t DirectorySize(PeerFamily family) const;

  // The parameter memory: its slot count (byte 49 of the identity, which
  // sizes the memory), the frequency limit word in kHz (bytes 88 and 89,
  // big-endian), and its slots of 439 bytes. A slot read answers with the
  // stored bytes, the first four being the reply's code and status; a slot
  // whose 8-bit sum is not 0 reads as type 0.
  static constexpr size_t kParamSetSize = 439;
  void SetParamSlotCount(uint8_t count);
  void SetFrequencyLimit(uint16_t kHz);
  std::vector<PeerBytes>& ParamSlots() { return paramSlots_; }
  // A stored set of type with name, its blocks a pattern from seed, its sum
  // byte set as the instrument sets it.
  static PeerBytes MakeParamSet(uint8_t type, const std::string& name, uint8_t seed);
  // Whether a write of an empty set (type 0) is answered.
  bool answerEmptyWrites = false;
  // A write stores its set with the last cable byte changed, as a faulty
  // memory would.
  bool storeOtherBytes = false;

  // The memory of a family: entry i of the directory is results[i]; an
  // entry whose kind byte is 0 is empty.
  std::vector<PeerResult>& Memory(PeerFamily family) { return memory_[static_cast<size_t>(family)]; }
  // A result of family with the given kind, object text and time stamp;
  // its blocks are filled with a pattern derived from seed, so that every
  // byte of a fetched record can be checked.
  static PeerResult MakeResult(PeerFamily family, uint8_t kind, const std::string& object, uint32_t timeStamp,
                               uint8_t seed);

  // Takes one frame as if it had come over the line and returns the
  // answers it gets, in order, instead of sending them (the DLE ACK
  // aside): for a program's decoder handed the replies without the line.
  std::vector<PeerBytes> Exchange(const PeerBytes& frame);

  // From the request numbered fromRequest (0 the first) on, every request
  // with this command (or any, with anyCommand) meets the fault, once or
  // for good.
  void SetFault(PeerFault fault, uint16_t command, bool anyCommand = false, size_t fromRequest = 0,
                bool once = false);
  size_t shortLength = 4;

  // Outgoing bytes at most this many per second (0: all at once), as a
  // line at 38400 baud 8N2 gives 38400 / 11. The bytes due go out on every
  // Serve, so a wire's pace needs Serve called every millisecond or so.
  void SetPacing(double bytesPerSecond);
  // True while paced bytes still wait to go out.
  bool Sending() const { return !outgoing_.empty(); }

  // Takes what arrived, waiting up to timeoutMs for the first byte and on
  // while a frame is incomplete; acknowledges and answers every complete
  // frame and, without pacing, waits until the answers have reached the
  // program's side. With pacing it writes what the line rate allows by
  // now. Returns the number of frames taken.
  size_t Serve(int timeoutMs);
  // Sends the answers kept back by a Late fault.
  void SendHeld();
  size_t HeldCount() const { return held_.size(); }

  const std::vector<PeerRequest>& Requests() const { return requests_; }
  // Every frame taken, whole, in order.
  const std::vector<PeerBytes>& Frames() const { return frames_; }
  // The delete requests: (command, index).
  const std::vector<std::pair<uint16_t, uint16_t>>& Deletes() const { return deletes_; }
  // What the peer could not make sense of: a frame of a length its command
  // does not have, an unknown command, a byte after DLE that has no meaning.
  const std::vector<std::string>& Violations() const { return violations_; }
  // Bytes written to the line and taken from it, framing and DLE ACK included.
  size_t BytesOut() const { return bytesOut_; }
  size_t BytesIn() const { return bytesIn_; }

 private:
  void TakeByte(uint8_t byte);
  void HandleFrame(const PeerBytes& frame);
  void Answer(PeerBytes reply, uint16_t command);
  void Write(const PeerBytes& line);
  void WritePaced();
  PeerBytes Directory(PeerFamily family, uint16_t code) const;
  PeerBytes Block(PeerFamily family, uint16_t index, size_t block, uint16_t code, size_t size) const;
  void TakePut(PeerFamily family, const PeerBytes& frame, size_t block);
  void Delete(PeerFamily family, uint16_t command, uint16_t index);
  PeerResult* EntryAt(PeerFamily family, uint16_t index);
  bool HandleParamFrame(const PeerBytes& frame, uint16_t command, uint16_t index);

  std::vector<PeerBytes> paramSlots_;

  PseudoTerminal pty_;
  std::vector<PeerResult> memory_[4];
  std::vector<PeerRequest> requests_;
  std::vector<PeerBytes> frames_;
  std::vector<std::pair<uint16_t, uint16_t>> deletes_;
  std::vector<std::string> violations_;
  std::vector<PeerBytes> held_;
  // Where Exchange collects the answers; null while on the line.
  std::vector<PeerBytes>* exchanged_ = nullptr;

  PeerFault fault_ = PeerFault::None;
  uint16_t faultCommand_ = 0;
  bool faultAnyCommand_ = false;
  size_t faultFrom_ = 0;
  bool faultOnce_ = false;

  double bytesPerSecond_ = 0;
  std::deque<uint8_t> outgoing_;
  std::chrono::steady_clock::time_point paceStart_{};
  size_t pacedSent_ = 0;
  size_t bytesOut_ = 0;
  size_t bytesIn_ = 0;

  enum class RxState { Idle, Dle, InFrame, InFrameDle };
  RxState rx_ = RxState::Idle;
  PeerBytes frame_;
  std::vector<PeerBytes> complete_;
};

}  // namespace vkt_testing
