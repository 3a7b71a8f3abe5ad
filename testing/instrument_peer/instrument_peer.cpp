/*
 * Plays the instrument's end of a serial link on a pseudo-terminal, with its memories held in
 * vectors. Serve reads bytes, TakeByte rebuilds frames from them, and HandleFrame acknowledges
 * each frame, logs it and picks the action by its command word. Replies pass through Answer, which
 * may apply the fault set beforehand, and then Write, which frames and sends them at once or at a
 * set pace. Exchange runs the same handling without the terminal. What the program under test did
 * wrong is collected in violations_ instead of stopping the peer.
 */
#include "testing/instrument_peer/instrument_peer.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace vkt_testing {
namespace {

// A frame runs from DLE STX to DLE ETX, and a DLE among its data is sent twice. DLE ACK stands
// alone as the acknowledgement.
constexpr uint8_t kDle = 0x10;
constexpr uint8_t kStx = 0x02;
constexpr uint8_t kEtx = 0x03;
constexpr uint8_t kAck = 0x06;

// A command word and an index word, with no data after them.
constexpr size_t kRequestSize = 4;

// Where the identity keeps its fields.
constexpr size_t kSerialAt = 20;
constexpr size_t kSerialSize = 16;
constexpr size_t kVersionAt = 36;
constexpr size_t kVersionSize = 8;
constexpr size_t kDirectorySizesAt = 45;  // automatic, single, TDR, bridge and DMM
constexpr size_t kParamSlotCountAt = 49;
constexpr size_t kFrequencyLimitAt = 88;

// The parameter memory's commands and where a set keeps its fields.
constexpr uint16_t kParamRead = 0x0219;
// HandleFrame tests these three commands as one range, so their values must stay consecutive.
constexpr uint16_t kParamDelete = 0x021A;
constexpr uint16_t kParamWrite = 0x021B;
constexpr size_t kSumAt = 4;
constexpr size_t kTypeAt = 5;
constexpr size_t kNameAt = 14;
constexpr size_t kNameSize = 34;
constexpr size_t kTextAt = 48;

// The sum wraps at 256.
uint8_t Sum(const PeerBytes& bytes) {
  uint8_t sum = 0;
  for (uint8_t b : bytes) sum = static_cast<uint8_t>(sum + b);
  return sum;
}

// The sum byte that makes the 8-bit sum of the whole set 0.
void SetSum(PeerBytes& set) {
  // Cleared first so that the old sum byte does not count. If the other bytes add up to 0x35, the
  // byte becomes 0xCB, and 0x35 + 0xCB is 0x100, which is 0 in eight bits.
  set[kSumAt] = 0;
  set[kSumAt] = static_cast<uint8_t>(-Sum(set));
}

// Where the entries keep their kind byte, object text and time stamp.
constexpr size_t kAutoObjectAt = 56;
constexpr size_t kAutoTimeAt = 94;
constexpr size_t kOtherObjectAt = 1;
constexpr size_t kOtherTimeAt = 40;
// Sixteen characters and a closing zero.
constexpr size_t kObjectSize = 17;

// The commands of one memory: directory, delete, the gets of its blocks and
// the puts (header first, then one part per block).
struct FamilyCommands {
  PeerFamily family;
  uint16_t directory;
  uint16_t erase;
  uint16_t get[3];
  // Lengths of whole answers, the four bytes of command and status included.
  size_t getSize[3];
  uint16_t putHeader;
  uint16_t putPart[3];
  // Lengths of whole frames, again with the four leading bytes. A part can be shorter than the
  // block it fills.
  size_t putSize[3];
  // How many places of the arrays above are in use; the rest hold 0.
  size_t blocks;
  size_t entrySize;
};

// CommandsOf picks a row by the numeric value of the family, so the rows must follow the order of
// PeerFamily. Within a row, get and putPart at the same position concern the same block, which is
// why the automatic codes are not in ascending order.
constexpr FamilyCommands kFamilies[] = {
    {PeerFamily::Auto, 0x021E, 0x0205, {0x0203, 0x0204, 0x0202}, {48, 309, 5583}, 0x0206, {0x0208, 0x0209, 0x0207},
     {48, 309, 4234}, 3, InstrumentPeer::kAutoEntrySize},
    {PeerFamily::Single, 0x020A, 0x020C, {0x020B, 0, 0}, {2432, 0, 0}, 0x020D, {0x020E, 0, 0}, {1083, 0, 0}, 1,
     InstrumentPeer::kOtherEntrySize},
    {PeerFamily::Bridge, 0x0214, 0x0216, {0x0215, 0, 0}, {1624, 0, 0}, 0x0217, {0x0218, 0, 0}, {275, 0, 0}, 1,
     InstrumentPeer::kOtherEntrySize},
    {PeerFamily::Tdr, 0x020F, 0x0211, {0x0210, 0, 0}, {5391, 0, 0}, 0x0212, {0x0213, 0, 0}, {4042, 0, 0}, 1,
     InstrumentPeer::kOtherEntrySize},
};

const FamilyCommands& CommandsOf(PeerFamily family) { return kFamilies[static_cast<size_t>(family)]; }

// Words travel high byte first: 0x02 0x19 is 0x0219.
uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
void PutWord(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}

std::string Hex(unsigned v) {
  char text[16];
  snprintf(text, sizeof text, "0x%04X", v);
  return text;
}

// Filling first leaves the pad after a short text. A long text is cut at size, and no closing zero
// is added, so callers that need one must leave room for it.
void PutText(uint8_t* field, size_t size, const std::string& text, uint8_t pad) {
  std::fill(field, field + size, pad);
  std::copy_n(text.begin(), std::min(text.size(), size), field);
}

}  // namespace

InstrumentPeer::InstrumentPeer() {
  SetSoftwareVersion("4.10");
  SetSerialNumber("SN000001");
  SetDirectorySizes(50, 100, 50, 100);
}

bool InstrumentPeer::Open() { return pty_.Open(); }

void InstrumentPeer::SetSoftwareVersion(const std::string& version) {
  PutText(info.data() + kVersionAt, kVersionSize, version, ' ');
}

void InstrumentPeer::SetSerialNumber(const std::string& serial) {
  // Cut to 15 characters, so that the last byte of the field is a zero for any serial number.
  PutText(info.data() + kSerialAt, kSerialSize - 1, serial, 0);
  info[kSerialAt + kSerialSize - 1] = 0;
}

void InstrumentPeer::SetDirectorySizes(uint8_t autoSize, uint8_t singleSize, uint8_t tdrSize, uint8_t bridgeSize) {
  info[kDirectorySizesAt] = autoSize;
  info[kDirectorySizesAt + 1] = singleSize;
  info[kDirectorySizesAt + 2] = tdrSize;
  info[kDirectorySizesAt + 3] = bridgeSize;
}

// The bytes put TDR before bridge, while kFamilies has them the other way round, so the family has
// to be mapped by name and cannot serve as an offset.
uint8_t InstrumentPeer::DirectorySize(PeerFamily family) const {
  switch (family) {
    case PeerFamily::Auto: return info[kDirectorySizesAt];
    case PeerFamily::Single: return info[kDirectorySizesAt + 1];
    case PeerFamily::Tdr: return info[kDirectorySizesAt + 2];
    case PeerFamily::Bridge: return info[kDirectorySizesAt + 3];
  }
  return 0;
}

void InstrumentPeer::SetParamSlotCount(uint8_t count) {
  info[kParamSlotCountAt] = count;
  // Keeps the slots in step with the announced count. Sets already stored stay, new slots are all
  // zero, and a smaller count drops the last ones.
  paramSlots_.resize(count, PeerBytes(kParamSetSize, 0));
}

void InstrumentPeer::SetFrequencyLimit(uint16_t kHz) { PutWord(info.data() + kFrequencyLimitAt, kHz); }

PeerBytes InstrumentPeer::MakeParamSet(uint8_t type, const std::string& name, uint8_t seed) {
  PeerBytes set(kParamSetSize, 0);
  set[kTypeAt] = type;
  PutText(set.data() + kNameAt, kNameSize, name, 0);
  // The text has 20 characters, so the field of 21 ends in a zero.
  PutText(set.data() + kTextAt, 21, "USER DEFINED SYSTEMS", 0);
  // A pattern that depends on position and seed, so shifted or mixed-up sets show. With seed 0,
  // byte 70 is 910 modulo 256, or 142.
  for (size_t i = 70; i < 423; ++i) set[i] = static_cast<uint8_t>(i * 13 + seed);
  // Has to come last, since a later change to any byte would upset the sum.
  SetSum(set);
  return set;
}

// Serves the parameter memory. False means that the frame's length does not fit its command; the
// caller records that and nothing is answered. An index past the last slot is still answered, with
// status 0xFFFF in place of 0.
bool InstrumentPeer::HandleParamFrame(const PeerBytes& frame, uint16_t command, uint16_t index) {
  const bool inMemory = index < paramSlots_.size();
  PeerBytes header(4, 0);
  PutWord(header.data(), command);
  if (!inMemory) PutWord(header.data() + 2, 0xFFFF);
  if (command == kParamRead) {
    if (frame.size() != kRequestSize) return false;
    PeerBytes reply = inMemory ? paramSlots_[index] : PeerBytes(kParamSetSize, 0);
    // A set whose sum is not 0 is read back with type 0, the mark of an empty slot. The test must
    // precede the copy of the header, because the four bytes it overwrites count in the sum. Only
    // the reply changes, not the stored set.
    if (Sum(reply) != 0) reply[kTypeAt] = 0;
    std::copy(header.begin(), header.end(), reply.begin());
    Answer(std::move(reply), command);
  } else if (command == kParamDelete) {
    if (frame.size() != kRequestSize) return false;
    deletes_.emplace_back(command, index);
    if (inMemory) {
      // Later sets move down one slot, and an empty one is added at the end so that the number of
      // slots stays the same.
      paramSlots_.erase(paramSlots_.begin() + index);
      paramSlots_.emplace_back(kParamSetSize, 0);
    }
    Answer(std::move(header), command);
  } else {
    if (frame.size() != kParamSetSize) return false;
    const bool empty = frame[kTypeAt] == 0;
    if (inMemory) {
      PeerBytes& stored = paramSlots_[index];
      stored = frame;
      // Flipping bits with a nonzero mask makes this byte differ from the one sent, so reading
      // back finds a changed set. SetSum then renews the sum, so the set differs and yet reads as
      // intact.
      if (storeOtherBytes && !empty) stored[422] = static_cast<uint8_t>(stored[422] ^ 0x5A);
      SetSum(stored);
    }
    // Writing an empty set goes unanswered unless answerEmptyWrites is set; the slot is changed
    // either way.
    if (!empty || answerEmptyWrites) Answer(std::move(header), command);
  }
  return true;
}

PeerResult InstrumentPeer::MakeResult(PeerFamily family, uint8_t kind, const std::string& object,
                                      uint32_t timeStamp, uint8_t seed) {
  const FamilyCommands& f = CommandsOf(family);
  PeerResult result;
  result.entry.assign(f.entrySize, 0);
  result.entry[0] = kind;
  const size_t objectAt = family == PeerFamily::Auto ? kAutoObjectAt : kOtherObjectAt;
  const size_t timeAt = family == PeerFamily::Auto ? kAutoTimeAt : kOtherTimeAt;
  // One byte less than the field, so its last byte keeps the zero from assign.
  PutText(result.entry.data() + objectAt, kObjectSize - 1, object, 0);
  // High byte first: 0x01020304 is stored as 01 02 03 04.
  for (int i = 0; i < 4; ++i) result.entry[timeAt + static_cast<size_t>(i)] = static_cast<uint8_t>(timeStamp >> (24 - 8 * i));
  for (size_t b = 0; b < f.blocks; ++b) {
    // The first four bytes stay 0, since Block puts the command and status there when it answers.
    PeerBytes block(f.getSize[b]);
    // Every value turns up, DLE among them, so that stuffing is exercised.
    for (size_t i = 4; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7 + b * 31 + seed);
    result.blocks.push_back(std::move(block));
  }
  return result;
}

// Arms one fault for later answers. fromRequest counts from 0 over all logged requests, not just
// those with the given command; with once set, the fault is disarmed by the first answer it hits.
void InstrumentPeer::SetFault(PeerFault fault, uint16_t command, bool anyCommand, size_t fromRequest, bool once) {
  fault_ = fault;
  faultCommand_ = command;
  faultAnyCommand_ = anyCommand;
  faultFrom_ = fromRequest;
  faultOnce_ = once;
}

// A rate of 0 turns pacing off, and answers are then written whole.
void InstrumentPeer::SetPacing(double bytesPerSecond) { bytesPerSecond_ = bytesPerSecond; }

// Handles what the program has sent and returns the number of complete frames. timeoutMs limits
// only the wait for the first bytes; after that the loop goes on while input is ready, or up to a
// second for the rest of a begun frame.
size_t InstrumentPeer::Serve(int timeoutMs) {
  size_t taken = 0;
  size_t written = bytesOut_;
  int wait = timeoutMs;
  for (;;) {
    pollfd p{pty_.MasterFd(), POLLIN, 0};
    if (poll(&p, 1, wait) <= 0) break;
    uint8_t chunk[4096];
    const ssize_t n = read(pty_.MasterFd(), chunk, sizeof chunk);
    if (n <= 0) break;
    bytesIn_ += static_cast<size_t>(n);
    for (ssize_t i = 0; i < n; ++i) TakeByte(chunk[i]);
    for (const PeerBytes& frame : complete_) HandleFrame(frame);
    taken += complete_.size();
    complete_.clear();
    // The rest of a frame that has begun follows at once; otherwise stop.
    wait = rx_ == RxState::Idle ? 0 : 1000;
  }
  if (bytesPerSecond_ != 0) {
    // Sends just what is due by now, so a paced answer needs repeated calls of Serve to go out
    // completely.
    WritePaced();
  } else if (bytesOut_ > written) {
    // The program's side holds a few KiB unread at most; the start of the
    // answer there shows that all of it is on its way.
    pty_.WaitForSlaveInput(std::min<size_t>(bytesOut_ - written, 2048), 2000);
  }
  return taken;
}

void InstrumentPeer::SendHeld() {
  std::vector<PeerBytes> held;
  // Takes the replies out before sending. They go straight to Write, so the armed fault does not
  // touch them a second time.
  held.swap(held_);
  size_t written = bytesOut_;
  for (PeerBytes& reply : held) Write(reply);
  if (bytesPerSecond_ == 0 && bytesOut_ > written)
    pty_.WaitForSlaveInput(std::min<size_t>(bytesOut_ - written, 2048), 2000);
}

// Takes one byte of the stream. The state lives in rx_ and frame_, so a frame may be split across
// reads. The bytes 10 02 00 00 10 10 10 03 give the frame 00 00 10: the first pair opens it, the
// doubled DLE counts once and the last pair closes it.
void InstrumentPeer::TakeByte(uint8_t byte) {
  switch (rx_) {
    case RxState::Idle:
      if (byte == kDle) rx_ = RxState::Dle;
      else violations_.push_back("byte " + Hex(byte) + " between frames");
      break;
    case RxState::Dle:
      if (byte == kStx) {
        frame_.clear();
        rx_ = RxState::InFrame;
      } else {
        violations_.push_back("DLE " + Hex(byte) + " between frames");
        rx_ = RxState::Idle;
      }
      break;
    case RxState::InFrame:
      if (byte == kDle) rx_ = RxState::InFrameDle;
      else frame_.push_back(byte);
      break;
    case RxState::InFrameDle:
      if (byte == kDle) {
        frame_.push_back(kDle);
        rx_ = RxState::InFrame;
      } else if (byte == kEtx) {
        complete_.push_back(frame_);
        rx_ = RxState::Idle;
      } else {
        // The part collected so far is dropped, and the bytes that follow count as lying between
        // frames until the next DLE.
        violations_.push_back("DLE " + Hex(byte) + " inside a frame");
        rx_ = RxState::Idle;
      }
      break;
  }
}

void InstrumentPeer::HandleFrame(const PeerBytes& frame) {
  // Every frame is acknowledged, whatever it holds.
  Write({kDle, kAck});
  frames_.push_back(frame);
  // Too short to hold a command and an index, so it is kept in frames_ but does not count as a
  // request.
  if (frame.size() < kRequestSize) {
    violations_.push_back("frame of " + std::to_string(frame.size()) + " bytes");
    return;
  }
  const uint16_t command = Word(frame.data());
  const uint16_t index = Word(frame.data() + 2);
  // Logged before any answer, because Answer takes the last position in this list as the number of
  // the current request.
  requests_.push_back({command, index, frame.size()});
  // A wrong length is recorded as a violation and the request gets no reply beyond the
  // acknowledgement.
  auto expectLength = [&](size_t length) {
    if (frame.size() == length) return true;
    violations_.push_back("command " + Hex(command) + " of " + std::to_string(frame.size()) + " bytes");
    return false;
  };

  if (command == 0x0000) {
    if (!expectLength(kRequestSize)) return;
    // Works on a copy: the command and status overwrite its first four bytes, and info stays as it
    // was set.
    PeerBytes reply(info.begin(), info.end());
    PutWord(reply.data(), 0x0000);
    PutWord(reply.data() + 2, static_cast<uint16_t>(identifyStatus));
    Answer(std::move(reply), command);
    return;
  }
  if (command >= kParamRead && command <= kParamWrite) {
    if (!HandleParamFrame(frame, command, index))
      violations_.push_back("command " + Hex(command) + " of " + std::to_string(frame.size()) + " bytes");
    return;
  }
  for (const FamilyCommands& f : kFamilies) {
    if (command == f.directory) {
      if (expectLength(kRequestSize)) Answer(Directory(f.family, command), command);
      return;
    }
    if (command == f.erase) {
      if (!expectLength(kRequestSize)) return;
      // The answer is the same whether or not the index held a result.
      Delete(f.family, command, index);
      PeerBytes reply(4, 0);
      PutWord(reply.data(), command);
      Answer(std::move(reply), command);
      return;
    }
    for (size_t b = 0; b < f.blocks; ++b) {
      if (command == f.get[b]) {
        if (expectLength(kRequestSize)) Answer(Block(f.family, index, b, command, f.getSize[b]), command);
        return;
      }
      if (command == f.putPart[b]) {
        if (expectLength(f.putSize[b])) TakePut(f.family, frame, b);
        return;
      }
    }
    if (command == f.putHeader) {
      if (!expectLength(kRequestSize + f.entrySize)) return;
      // Creates the entry if needed and keeps blocks already received, so the closing header
      // replaces the entry bytes but not the data put in between.
      PeerResult* entry = EntryAt(f.family, index);
      entry->entry.assign(frame.begin() + kRequestSize, frame.end());
      // The first header (kind 0) opens the entry; the last one, with its
      // kind, closes the put and is the one answered.
      if (entry->entry[0] != 0) {
        PeerBytes reply(4, 0);
        PutWord(reply.data(), command);
        Answer(std::move(reply), command);
      }
      return;
    }
  }
  violations_.push_back("unknown command " + Hex(command));
}

void InstrumentPeer::Answer(PeerBytes reply, uint16_t command) {
  const size_t number = requests_.size() - 1;
  const bool faulty = fault_ != PeerFault::None && number >= faultFrom_ &&
                      (faultAnyCommand_ || command == faultCommand_);
  PeerFault fault = faulty ? fault_ : PeerFault::None;
  // Disarmed only after the fault has been copied, so this answer still gets it.
  if (faulty && faultOnce_) fault_ = PeerFault::None;
  switch (fault) {
    case PeerFault::None: break;
    case PeerFault::Silent: return;
    case PeerFault::Late: held_.push_back(std::move(reply)); return;
    case PeerFault::Short: reply.resize(std::min(reply.size(), shortLength)); break;
    // The code is one higher than the command that was sent.
    case PeerFault::WrongCode: PutWord(reply.data(), static_cast<uint16_t>(Word(reply.data()) + 1)); break;
    case PeerFault::Refuse: PutWord(reply.data() + 2, 0xFFFF); break;
    case PeerFault::RefuseThenLate: {
      // The intact reply is copied before it moves to held_: the refusal goes out now and the real
      // answer when SendHeld is called.
      PeerBytes refusal = reply;
      PutWord(refusal.data() + 2, 0xFFFF);
      held_.push_back(std::move(reply));
      reply = std::move(refusal);
      break;
    }
  }
  Write(reply);
}

void InstrumentPeer::Write(const PeerBytes& data) {
  // During Exchange the answers are collected unframed and the acknowledgements left out. Nothing
  // is counted in bytesOut_ or sent.
  if (exchanged_) {
    if (data.size() != 2 || data[0] != kDle || data[1] != kAck) exchanged_->push_back(data);
    return;
  }
  PeerBytes line;
  if (data.size() == 2 && data[0] == kDle && data[1] == kAck) {
    line = data;
  } else {
    // Adds the frame around the data and doubles each DLE in it: 02 10 goes out as 10 02 02 10 10
    // 10 03.
    line = {kDle, kStx};
    for (uint8_t b : data) {
      line.push_back(b);
      if (b == kDle) line.push_back(kDle);
    }
    line.push_back(kDle);
    line.push_back(kEtx);
  }
  bytesOut_ += line.size();
  if (bytesPerSecond_ == 0) {
    pty_.Write(line);
    return;
  }
  // The clock restarts when the queue has run empty. Otherwise the idle time would count as
  // sending time and the next answer would leave in one burst.
  if (outgoing_.empty()) {
    paceStart_ = std::chrono::steady_clock::now();
    pacedSent_ = 0;
  }
  outgoing_.insert(outgoing_.end(), line.begin(), line.end());
  WritePaced();
}

void InstrumentPeer::WritePaced() {
  if (outgoing_.empty()) return;
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - paceStart_).count();
  // Bytes that should have left since paceStart_. At 1000 bytes per second, 0.25 s makes 250 due;
  // with 200 already sent, 50 follow now.
  const auto due = static_cast<size_t>(elapsed * bytesPerSecond_);
  // Also keeps the unsigned subtraction below from wrapping.
  if (due <= pacedSent_) return;
  const size_t n = std::min(due - pacedSent_, outgoing_.size());
  PeerBytes chunk(outgoing_.begin(), outgoing_.begin() + static_cast<std::ptrdiff_t>(n));
  outgoing_.erase(outgoing_.begin(), outgoing_.begin() + static_cast<std::ptrdiff_t>(n));
  pacedSent_ += n;
  pty_.Write(chunk);
}

std::vector<PeerBytes> InstrumentPeer::Exchange(const PeerBytes& frame) {
  std::vector<PeerBytes> answers;
  exchanged_ = &answers;
  HandleFrame(frame);
  // The pointer refers to a local vector, so it must be cleared before returning. A reply held
  // back by a fault is not among the answers; it waits in held_.
  exchanged_ = nullptr;
  return answers;
}

PeerBytes InstrumentPeer::Directory(PeerFamily family, uint16_t code) const {
  const FamilyCommands& f = CommandsOf(family);
  const std::vector<PeerResult>& memory = memory_[static_cast<size_t>(family)];
  // The instrument sends its entries up to the last occupied one, not its
  // whole directory: a full automatic directory would not fit in a frame.
  size_t entries = std::min<size_t>({DirectorySize(family), kDirectoryCapacity, memory.size()});
  while (entries > 0 && (memory[entries - 1].entry.empty() || memory[entries - 1].entry[0] == 0)) --entries;
  // The entries follow the command word directly, with no status word between them, so an empty
  // memory answers with two bytes.
  PeerBytes reply(2 + entries * f.entrySize, 0);
  PutWord(reply.data(), code);
  for (size_t i = 0; i < entries && i < memory.size(); ++i) {
    const PeerBytes& entry = memory[i].entry;
    std::copy_n(entry.begin(), std::min(entry.size(), f.entrySize), reply.begin() + 2 + static_cast<std::ptrdiff_t>(i * f.entrySize));
  }
  return reply;
}

PeerBytes InstrumentPeer::Block(PeerFamily family, uint16_t index, size_t block, uint16_t code, size_t size) const {
  // A refusal has the full length of the block too, with zeros after the status.
  PeerBytes reply(size, 0);
  PutWord(reply.data(), code);
  const std::vector<PeerResult>& memory = memory_[static_cast<size_t>(family)];
  if (index >= memory.size() || memory[index].entry.empty() || memory[index].entry[0] == 0 ||
      block >= memory[index].blocks.size()) {
    // Nothing stored there: the instrument refuses.
    PutWord(reply.data() + 2, 0xFFFF);
    return reply;
  }
  const PeerBytes& stored = memory[index].blocks[block];
  // The stored block's first four bytes are skipped, since the reply has its own command and
  // status there.
  std::copy(stored.begin() + 4, stored.begin() + static_cast<std::ptrdiff_t>(std::min(stored.size(), size)),
            reply.begin() + 4);
  return reply;
}

// Returns the entry at index, adding empty ones up to it: index 3 in an empty memory makes four.
// The pointer holds only until the memory grows or shrinks.
PeerResult* InstrumentPeer::EntryAt(PeerFamily family, uint16_t index) {
  const FamilyCommands& f = CommandsOf(family);
  std::vector<PeerResult>& memory = memory_[static_cast<size_t>(family)];
  while (memory.size() <= index) {
    PeerResult empty;
    empty.entry.assign(f.entrySize, 0);
    memory.push_back(std::move(empty));
  }
  PeerResult& result = memory[index];
  // Blocks are made at their get size, and only when their number is wrong, so repeated calls
  // during a put keep the data.
  if (result.blocks.size() != f.blocks) {
    result.blocks.clear();
    for (size_t b = 0; b < f.blocks; ++b) result.blocks.emplace_back(f.getSize[b], 0);
  }
  return &result;
}

void InstrumentPeer::TakePut(PeerFamily family, const PeerBytes& frame, size_t block) {
  PeerResult* result = EntryAt(family, Word(frame.data() + 2));
  PeerBytes& stored = result->blocks[block];
  // Cleared first because a part may be shorter than its block: an automatic part of 4234 bytes
  // leaves the end of a 5583-byte block at zero.
  std::fill(stored.begin(), stored.end(), 0);
  std::copy(frame.begin() + 4, frame.end(), stored.begin() + 4);
}

void InstrumentPeer::Delete(PeerFamily family, uint16_t command, uint16_t index) {
  deletes_.emplace_back(command, index);
  std::vector<PeerResult>& memory = memory_[static_cast<size_t>(family)];
  // Setting the kind byte to 0 marks the entry for the removal below, after which later results
  // have an index one lower. A put that is opened but not yet closed also has kind 0 and leaves
  // with it.
  if (index < memory.size()) memory[index].entry.assign(CommandsOf(family).entrySize, 0);
  // The instrument keeps its directory compact: emptied entries leave it.
  std::erase_if(memory, [](const PeerResult& r) { return r.entry.empty() || r.entry[0] == 0; });
}

}  // namespace vkt_testing
