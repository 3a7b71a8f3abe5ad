/*
 * Acts as the far end of a master: receives command blocks through the signal processor, carries
 * them out and sends results back. RunSlaveMode loops through ArmReceiver, WaitForBlock and
 * HandleBlock, with the state between passes in SlaveSession. The measurement handlers take their
 * input from LinkCommandBlock, fill the shared DspCommandBlock before each command and collect
 * values in LinkResultArea. A handler result of 0 makes HandleBlock send a reply, 1 means there is
 * none. SlaveAbort, set when a leave key interrupts the work, suppresses the reply and ends the
 * main loop.
 */
#include "firmware/xdsl/slave_mode.h"

#include <algorithm>
#include <iterator>
#include <cstdlib>
#include <optional>

#include "firmware/core/bridge_simulation.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/dsp_simulation.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/switch_adapter.h"
#include "firmware/core/text_engine.h"
#include "firmware/core/text_ids.h"
#include "firmware/xdsl/telephone_tone_keys.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

std::uint8_t SlaveSwitchAdapter = 0;
std::uint8_t SlaveLineMode = 0;
std::uint8_t SlaveAbort = 0;

namespace {

using namespace link_word;

constexpr std::uint8_t kMeasLedBit = 0x04;
constexpr std::uint8_t kRemoteLedBit = 0x08;
constexpr std::uint8_t kTelephoneLedBit = 0x40;
constexpr int kStatusRowY = 200;
constexpr std::uint32_t kListenTicks = 4500;
constexpr std::uint32_t kLineWaitTicks = 15000;
constexpr std::uint32_t kGaugeDelayTicks = 7500;
constexpr std::int32_t kResultArea = 520;
constexpr int kReceiveLevels = 10;
// Cycles need a limit of their own: with kNum1 at 0 the product checked in SlaveBlockFits is 0 for
// every cycle count.
constexpr std::int32_t kMaxCycles = kResultArea;

// State kept between passes of the main loop. Each accepted block clears listening and telephone;
// impedance stays until a listen block brings another or a restart resets it.
struct SlaveSession {
  bool listening = false;
  bool telephone = false;
  std::int32_t toneFlag = 1;
  std::int32_t impedance = 4;
  // Tick of the last block or found signal. At 0, RunSlaveMode looks for the master's signal again
  // if the adapter or line mode is in use.
  std::uint32_t waitTimer = 0;  // 0 = none
  std::uint32_t listenSince = 0;
};

std::int32_t Word(int k) { return LinkCommandBlock.word[k]; }

// Frequencies step on in the processor's own two's-complement arithmetic.
std::int32_t Wrapped(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// The whole port is written at once, so LedPortImage carries the state of the other LEDs.
void SetLed(std::uint8_t bit, bool on) {
  LedPortImage = on ? static_cast<std::uint8_t>(LedPortImage | bit) : static_cast<std::uint8_t>(LedPortImage & ~bit);
  WritePort(kLedPort, LedPortImage);
}

bool IsLeaveKey(std::uint8_t key) { return key == kKeyEsc || key == kKeyPower; }

// A key that ends the slave's work: Esc or the power key (kept in CurrentKey).
bool LeaveKeyPressed() {
  // Any other key is read here too and then ignored by the callers, so it has no effect later.
  if (!KeyPending()) return false;
  CurrentKey = GetKey();
  return IsLeaveKey(CurrentKey);
}

// The unsigned difference survives a wrap of the counter: from 0xFFFFFFFE to 3 counts as 5 ticks.
void WaitTicks(std::uint32_t ticks) {
  const std::uint32_t start = GetTicks();
  WaitUntil([&] { return GetTicks() - start >= ticks; });
}

// Sends DspCommandBlock as it stands. Fields that a caller does not set keep the values of earlier
// commands.
void SendCommand(std::int32_t command, bool ledOn = false) {
  DspCommandBlock.command = command;
  DspSendCommand(ledOn);
}

// Setting the count to 0 discards partial results. SlaveAbort stays set until StartSlaveScreen
// clears it; HandleBlock and RunSlaveMode both test it.
void Aborted() {
  DspStop();
  LinkResultCount = 0;
  SlaveAbort = 1;
}

// Polls the processor until it answers; Esc aborts the measurement.
bool PollUntilReady() {
  while (!DspPollResult()) {
    if (LeaveKeyPressed()) {
      Aborted();
      return false;
    }
  }
  return true;
}

// Runs the clock up to tick `end`; Esc aborts.
bool WaitUntilTick(std::int64_t end) {
  bool left = false;
  // The key is looked at before the clock, so a leave key pressed right at the deadline still
  // aborts. An `end` already past is met at the first look.
  WaitUntil([&] { return (left = LeaveKeyPressed()) || static_cast<std::int64_t>(GetTicks()) >= end; });
  if (left) Aborted();
  return !left;
}

// The timed runs take their start tick right after this call, so with `timed` the setup command
// must first have left the command register, which then reads 0.
void CircuitSetup(bool timed) {
  DspCommandBlock.circuit = Word(kSlaveCirc);
  DspCommandBlock.impedance = Word(kSlaveImp);
  DspCommandBlock.termination = 1;
  SendCommand(kDspLineSetup, true);
  if (timed) {
    while (DspReadRegister(kDspCommandRegister) != 0) {
    }
  }
}

// Values beyond the 520 words of the area are dropped.
void AppendResult(std::int32_t value) {
  if (LinkResultCount >= 0 && LinkResultCount < kResultArea) LinkResultArea[LinkResultCount++] = value;
}

// A zero or negative count appends nothing; more than 10 is cut to the 10 levels read from the
// result block.
void AppendReceiveLevels(std::int32_t count) {
  for (std::int32_t k = 0; k < std::min(count, kReceiveLevels); ++k) AppendResult(DspResultBlock.rxlevel[k]);
}

// Addresses come from the block and from result words: only those inside the
// processor's memory are read or written, never a register.
bool InsideMemory(std::int64_t address) { return address >= kDspMemoryBase && address <= INT32_MAX; }

// `outside` stands in for words that may not be read: kLinkNoResult among results, 0 in a received
// block.
std::int32_t ReadMemory(std::int64_t address, std::int32_t outside) {
  return InsideMemory(address) ? DspReadRegister(static_cast<std::int32_t>(address)) : outside;
}

void WriteMemory(std::int64_t address, std::int32_t value) {
  if (InsideMemory(address)) DspWriteRegister(static_cast<std::int32_t>(address), value);
}

// Reads words kResolution apart, starting kFreq steps after the result address: address 1000,
// kFreq 5 and kResolution 2 give 1010, 1012, 1014. A word outside memory still takes its place in
// the results, so later ones do not shift.
void AppendMemoryWords(std::int64_t count) {
  for (std::int64_t k = 0; k < count && LinkResultCount < kResultArea; ++k) {
    const std::int64_t address =
        (static_cast<std::int64_t>(Word(kFreq)) + k) * Word(kResolution) + DspResultBlock.addr;
    AppendResult(ReadMemory(address, kLinkNoResult));
  }
}

// The lead-in cycle -1 shares entry 0 with the first counted cycle.
std::int32_t ListFrequency(std::int32_t cycle) { return Word(kFrequencyList + std::max(cycle, 0)); }

// Length of one timed cycle: an average of 10 takes 76 ticks, the lead-in with average 1 takes 22.
// Transmit and receive must use the same formula to stay in step.
std::int64_t CycleTicks(std::int32_t average) { return static_cast<std::int64_t>(average) * 6 + 16; }

}  // namespace

void InitSlaveMode() {
  SlaveSwitchAdapter = 0;
  SlaveLineMode = 0;
  SlaveAbort = 0;
}

// Only the three measuring ids are checked, since the other commands do not run cycles.
bool SlaveBlockFits(const LinkCommandWords& block) {
  const std::int32_t id = block.word[kId];
  if (id != kLinkMeasure && id != kLinkTimedReceive && id != kLinkTimedTransmit) return true;
  // Held in 64 bits so that the product below cannot overflow.
  const std::int64_t num = block.word[kNum];
  const std::int64_t num1 = block.word[kNum1];
  // A step of -1 means that frequencies come from the list, so its length matters only then.
  if (block.word[kStep] == -1 && num > kLinkFrequencyCount) return false;
  if (num1 > kReceiveLevels) return false;
  // 100 cycles of 5 values make 500 and fit; 53 cycles of 10 make 530 and are refused. A negative
  // num1 counts memory words, hence the absolute value.
  return num <= kMaxCycles && num * std::llabs(num1) <= kResultArea;
}

// A command missing from this list gets the receive setting, so a new transmitting command has to
// be added here.
void SelectLinkPowerRelays(std::int32_t command) {
  constexpr std::int32_t kTransmitting[] = {2819, 2821, 2823, 2825, 2835, 2863, 8705, 8707, 8712, 8713};
  const bool transmits = std::find(std::begin(kTransmitting), std::end(kTransmitting), command) != std::end(kTransmitting);
  SetPowerRelays(transmits ? 3 : 2);
}

// Paced by the processor's answers. Cycle -1 runs with average 1, and its result and frequency
// step are skipped: start 1000, step 100 and kNum 3 measure at 1000, 1000, 1100 and 1200 and store
// the last three.
std::uint8_t RunSlaveMeasurement() {
  CircuitSetup(false);
  SleepMs(200);
  DspCommandBlock.gain = 0;
  DspCommandBlock.time = 1;
  DspCommandBlock.filter = Word(kFilter);
  DspCommandBlock.txfreq = DspCommandBlock.rxfreq = Word(kFreq);
  DspCommandBlock.resolution = Word(kResolution);
  DspCommandBlock.parameter14 = Word(kLoFreq);
  DspCommandBlock.parameter15 = Word(kHiFreq);
  DspCommandBlock.txlevel = Word(kTxLevel);
  for (std::int32_t r = -1; r < Word(kNum); ++r) {
    // In list mode the -1 added at the end of a cycle does no harm, because the next cycle loads
    // its frequency afresh.
    if (Word(kStep) == -1) DspCommandBlock.txfreq = DspCommandBlock.rxfreq = ListFrequency(r);
    // Comes after the frequency is set, since the command is sent with the block's current fields;
    // 0 means no such command.
    if (Word(kTxSetCmd) != 0) SendCommand(Word(kTxSetCmd));
    DspCommandBlock.average = r < 0 ? 1 : Word(kAvg);
    SelectLinkPowerRelays(Word(kSlaveCmd));
    SendCommand(Word(kSlaveCmd), true);
    if (!PollUntilReady()) return 1;
    if (r < 0) continue;
    LinkLastLevel = DspResultBlock.rxlevel[0];
    // A positive kNum1 takes that many receive levels; zero or a negative one takes that many
    // words from processor memory.
    if (Word(kNum1) > 0)
      AppendReceiveLevels(Word(kNum1));
    else
      AppendMemoryWords(std::llabs(static_cast<std::int64_t>(Word(kNum1))));
    DspCommandBlock.txfreq = Wrapped(static_cast<std::int64_t>(DspCommandBlock.txfreq) + Word(kStep));
    DspCommandBlock.rxfreq = Wrapped(static_cast<std::int64_t>(DspCommandBlock.rxfreq) + Word(kStep));
  }
  return 0;
}

// Runs by the clock alone, without polling for answers. Each deadline is added to the previous one
// rather than to the current time, so delays do not add up: kAvg 10 and kNum 2 end their cycles
// 22, 98 and 174 ticks after the start.
std::uint8_t RunSlaveTimedTransmit() {
  CircuitSetup(true);
  DspCommandBlock.txfreq = Word(kFreq);
  DspCommandBlock.resolution = Word(kResolution);
  DspCommandBlock.txlevel = Word(kTxLevel);
  std::int64_t start = GetTicks();
  for (std::int32_t r = -1; r < Word(kNum); ++r) {
    if (Word(kStep) == -1) DspCommandBlock.txfreq = ListFrequency(r);
    if (Word(kTxSetCmd) != 0) SendCommand(Word(kTxSetCmd));
    const std::int32_t average = r < 0 ? 1 : Word(kAvg);
    DspCommandBlock.average = average;
    SelectLinkPowerRelays(Word(kSlaveCmd));
    SendCommand(Word(kSlaveCmd));
    start += CycleTicks(average);
    if (!WaitUntilTick(start)) return 1;
    if (r >= 0) DspCommandBlock.txfreq = Wrapped(static_cast<std::int64_t>(DspCommandBlock.txfreq) + Word(kStep));
  }
  return 1;
}

// Keeps the same cycle schedule as the timed transmission but measures later within each cycle,
// after 3 ticks and a further 20 ms, so the reading falls inside the transmitter's cycle. The wait
// at the end of the loop holds the schedule even when the answer comes early.
std::uint8_t RunSlaveTimedReceive() {
  CircuitSetup(true);
  DspCommandBlock.gain = 0;
  DspCommandBlock.filter = Word(kFilter);
  DspCommandBlock.rxfreq = Word(kFreq);
  DspCommandBlock.resolution = Word(kResolution);
  std::int64_t start = GetTicks();
  for (std::int32_t r = -1; r < Word(kNum); ++r) {
    if (Word(kStep) == -1) DspCommandBlock.rxfreq = ListFrequency(r);
    if (!WaitUntilTick(start + 3)) return 1;
    SleepMs(20);
    const std::int32_t average = r < 0 ? 1 : Word(kAvg);
    DspCommandBlock.average = average;
    SelectLinkPowerRelays(Word(kSlaveCmd));
    SendCommand(Word(kSlaveCmd), true);
    if (!PollUntilReady()) return 1;
    if (r >= 0) {
      AppendReceiveLevels(Word(kNum1));
      DspCommandBlock.rxfreq = Wrapped(static_cast<std::int64_t>(DspCommandBlock.rxfreq) + Word(kStep));
    }
    start += CycleTicks(average);
    if (!WaitUntilTick(start)) return 1;
  }
  return 0;
}

// Returning 0 is enough: HandleBlock then calls SendReply, which fills in sequence and id.
// LinkResultCount is 0 here, so the reply's length covers the header alone.
std::uint8_t AnswerIdentityQuery() { return 0; }

// Three readings in a row must reach -6999; a weaker one starts the count again, so a short
// disturbance does not pass for the master.
std::uint8_t WaitForMasterSignal() {
  DspCommandBlock.circuit = 0;
  DspCommandBlock.impedance = 4;
  DspCommandBlock.termination = 1;
  SendCommand(kDspLineSetup);
  int found = 0;
  while (found < 3) {
    DspCommandBlock.rxfreq = 3000;
    DspCommandBlock.filter = 0;
    DspCommandBlock.gain = 0;
    DspCommandBlock.resolution = 0;
    DspCommandBlock.average = 1;
    SendCommand(kDspReceiveLevelVoice, true);
    while (!DspPollResult()) {
      if (LeaveKeyPressed()) {
        DspStop();
        return 0;
      }
    }
    found = DspResultBlock.rxlevel[0] >= -6999 ? found + 1 : 0;
  }
  DspStop();
  return 1;
}

// Unlike WaitForMasterSignal, a single reading of at least -999 is enough.
std::uint8_t WaitForLineSignal() {
  DspCommandBlock.circuit = 0;
  DspCommandBlock.impedance = 4;
  DspCommandBlock.termination = 0;
  SendCommand(kDspLineSetup);
  std::uint8_t found = 0;
  for (;;) {
    DspCommandBlock.rxfreq = 0;
    DspCommandBlock.gain = 256;
    DspCommandBlock.parameter14 = 10;
    DspCommandBlock.parameter15 = 60;
    DspCommandBlock.average = 1;
    SendCommand(kDspSpectrumFilter4, true);
    bool left = false;
    while (!DspPollResult()) {
      if ((left = LeaveKeyPressed())) break;
    }
    if (left) break;
    if (DspResultBlock.rxlevel[0] >= -999) {
      found = 1;
      break;
    }
  }
  // DspCommandBlock is shared, so these values would otherwise go out with later commands that do
  // not set them. Both outcomes pass through here.
  DspCommandBlock.parameter14 = 0;
  DspCommandBlock.parameter15 = 0;
  DspCommandBlock.gain = 0;
  DspStop();
  return found;
}

// Any num other than 1 or 2 leaves the relays untouched and returns 0. A num1 of 40 holds them for
// 1000 ticks.
std::uint8_t HoldLineRelays() {
  const std::int32_t num = Word(kNum);
  if (num != 1 && num != 2) return 0;
  SetLineRelays(num == 1 ? 6 : 7);
  const std::int64_t end = static_cast<std::int64_t>(GetTicks()) + static_cast<std::int64_t>(Word(kNum1)) * 25;
  bool escaped = false;
  // IdleTask runs inside the condition so that background work goes on during a long hold.
  WaitUntil([&] {
    IdleTask();
    return (escaped = LeaveKeyPressed()) || static_cast<std::int64_t>(GetTicks()) >= end;
  });
  SetLineRelays(13);
  return escaped ? 1 : 0;
}

// The running number shows that a new block came in even when its fields equal the last ones.
void ShowLinkDebugView() {
  static int views = 0;
  DrawPlane = kPlane0;
  ClearLayer(kPlane0);
  SelectLcdFont(kFontSmall);
  struct Field {
    const char* format;
    int word;
  };
  // Each format must take exactly one integer. The 18 rows end at y 180, above the status row;
  // command words appear in hexadecimal, so 2819 shows as b03.
  constexpr Field kFields[] = {
      {"id:%2d", kId},           {"num:%5d", kNum},         {"step:%5d", kStep},
      {"num1:%5d", kNum1},       {"avg:%3d", kAvg},         {"freq:%5d", kFreq},
      {"resolution:%5d", kResolution}, {"lofreq:%5d", kLoFreq}, {"hifreq:%5d", kHiFreq},
      {"txlevel:%6d", kTxLevel}, {"filter:%2d", kFilter},   {"txsetcmd:%4x", kTxSetCmd},
      {"mastercmd:%4x", kMasterCmd}, {"slavecmd:%4x", kSlaveCmd}, {"mastercirc:%2d", kMasterCirc},
      {"slavecirc:%2d", kSlaveCirc}, {"masterimp:%2d", kMasterImp}, {"slaveimp:%2d", kSlaveImp},
  };
  SetTextPosition(0, 0);
  LcdPrintf("n:%d", ++views);
  int y = 10;
  for (const Field& f : kFields) {
    SetTextPosition(0, y);
    y += 10;
    LcdPrintf(f.format, Word(f.word));
  }
  SelectLcdFont(kFontNormal);
}

namespace {

enum class SlaveStep { kNextBlock, kRestart, kLeave };

// Starts the session over as well as the screen. With waitTimer back at 0, the adapter or line
// mode waits for the master's signal again.
void StartSlaveScreen(SlaveSession& s) {
  ClearLayer(kPlane0);
  ClearLayer1Full();
  ClearLayer(kPlane2);
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  SetTextPosition(160, 30);
  DrawTextIdCentered(kTextSlaveMode);
  SlaveAbort = 0;
  s = {};
  s.toneFlag = SlaveSwitchAdapter || SlaveLineMode ? 0 : 1;
}

// Returns to the default and so undoes what a tone block set; that setting lasts until the next
// accepted block or the end of listening.
void RecomputeTone(SlaveSession& s) { s.toneFlag = SlaveSwitchAdapter || SlaveLineMode ? 0 : 1; }

void DrawStatusRow(const SlaveSession& s) {
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  ClearLine(kStatusRowY);
  SetTextPosition(80, kStatusRowY);
  DrawTextIdCentered(s.listening ? kTextMeasuring : kTextWaiting);
  SetTextPosition(239, kStatusRowY);
  // The first match wins, so a missing signal (waitTimer 0) is shown ahead of the telephone state.
  // 0 leaves the right side blank.
  TextId right = 0;
  if (SlaveSwitchAdapter && s.waitTimer == 0)
    right = kTextLineKey;
  else if (SlaveLineMode && s.waitTimer == 0)
    right = kTextOnHook;
  else if (SlaveLineMode && !s.telephone)
    right = kTextOffHook;
  else if (s.telephone)
    right = kTextTelephone;
  else if (!SlaveLineMode && s.toneFlag)
    right = kTextTone;
  if (right) DrawTextIdCentered(right);
  if (s.telephone) {
    DrawSoftKeyLabel(4, kTextRing);
    DrawSoftKeyLabel(6, kTextMicKey);
  }
}

// Before the first block and again long after the last: the adapter or the
// line must show the master's signal first. False on Esc.
bool WaitForMaster(SlaveSession& s) {
  // A false return skips the restoring steps below; RunSlaveMode then leaves through
  // LeaveSlaveMode, which resets hook state and relays.
  if (SlaveSwitchAdapter) {
    SetLineRelays(0);
    SetSwitchAdapterRelays(0xC180, 0);
    if (!WaitForMasterSignal()) return false;
    SwitchAdapterReleaseHook();
  } else {
    DspCommandBlock.parameter17 = 0;
    SendCommand(kDspHookState);
    SetLineRelays(0);
    if (!WaitForLineSignal()) return false;
    DspCommandBlock.parameter17 = 1;
    SendCommand(kDspHookState);
  }
  DspCommandBlock.termination = 1;
  SetLineRelays(13);
  // Marks the signal as found, which keeps the main loop from searching again until the line wait
  // expires.
  s.waitTimer = GetTicks();
  return true;
}

// Must run again after anything that stops the processor, or no further block is received.
void ArmReceiver(const SlaveSession& s) {
  DspCommandBlock.circuit = s.listening ? 0 : 8;
  DspCommandBlock.impedance = s.impedance;
  DspCommandBlock.termination = 1;
  SendCommand(kDspLineSetup, s.listening);
  // Carries a mode here, not a frequency: 2 for the telephone, otherwise the tone flag.
  DspCommandBlock.txfreq = s.telephone ? 2 : s.toneFlag;
  DspCommandBlock.gain = 4;
  SendCommand(kDspFarEndLevel);
  if (s.telephone) SpeakerOn();
  if (SlaveUnitMode) SetLed(kTelephoneLedBit, s.telephone);
  SetLed(kMeasLedBit, s.listening);
}

// Leaves the processor stopped, so WaitPass returns kRedraw afterwards to get the receiver armed
// again.
void Ring() {
  RingLine();
  DspStop();
}

enum class WaitOutcome { kBlock, kRedraw, kLeave };

// One look while the slave waits for the master's block: a key, the end of
// listening or of the line wait end the wait with their outcome.
std::optional<WaitOutcome> WaitPass(SlaveSession& s) {
  if (KeyPending()) {
    CurrentKey = GetKey();
    if (IsLeaveKey(CurrentKey) || CurrentKey == 'P') return WaitOutcome::kLeave;
    if (s.telephone) {
      if (CurrentKey == kKeyF6 || (SlaveUnitMode && CurrentKey == kKeyStartStop)) {
        SpeakerOn();
        MicrophoneOff();
      } else if (CurrentKey == kKeyF4 || (SlaveUnitMode && CurrentKey == kKeyDown)) {
        Ring();
        return WaitOutcome::kRedraw;
      }
    }
  }
  IdleTask();
  const std::uint32_t now = TickCounter;
  // A listen block holds for 4500 ticks. When it runs out, the redraw also arms the receiver with
  // the non-listening circuit.
  if (s.listening && now - s.listenSince > kListenTicks) {
    s.listening = false;
    RecomputeTone(s);
    return WaitOutcome::kRedraw;
  }
  // After 15000 ticks without a block the adapter or line mode goes back to looking for the
  // signal. Otherwise only the row and receiver are renewed, and the timer stays off until the
  // next block.
  if (s.waitTimer != 0 && now - s.waitTimer > kLineWaitTicks) {
    s.waitTimer = 0;
    return WaitOutcome::kRedraw;
  }
  return std::nullopt;
}

// The block comes from the far end at its own time; the slave waits for it
// in the host, looking again at every key and tick.
WaitOutcome WaitForBlock(SlaveSession& s) {
  std::optional<WaitOutcome> outcome;
  // The processor is asked first, so a block that has arrived wins over a key. The outcome is then
  // empty and becomes kBlock.
  WaitUntil([&] { return DspPollResult() || (outcome = WaitPass(s)).has_value(); });
  return outcome.value_or(WaitOutcome::kBlock);
}

// Switches to transmitting, has the processor reserve a table, copies the reply into it and starts
// it. The reservation must be answered first, as it supplies the address.
void SendReply(const SlaveSession& s) {
  SetPowerRelays(3);
  WaitTicks(10);
  LinkReply[link_reply::kSequence] = LinkCommandBlock.sequence;
  LinkReply[link_reply::kId] = Word(kId);
  DspCommandBlock.circuit = 8;
  DspCommandBlock.impedance = s.impedance;
  SendCommand(kDspLineSetup);
  SendCommand(kDspReserveTable);
  // A leave key here has set SlaveAbort through Aborted, so the main loop ends on its next pass.
  if (!PollUntilReady()) return;
  for (int i = 0; i < kLinkReplyWords; ++i) WriteMemory(static_cast<std::int64_t>(DspResultBlock.addr) + i, LinkReply[i]);
  // The whole reply is copied, but the length covers only the header and the results held: 5
  // results give the header length plus 5.
  DspCommandBlock.length = std::clamp(LinkResultCount, 0, kLinkResultWords) + kLinkReplyHeaderWords;
  DspCommandBlock.rxfreq = 1;
  SendCommand(kDspLoadTable);
}

TextId StatusTextOf(std::int32_t id) {
  switch (id) {
    case kLinkTone: return kTextTone;
    case kLinkTelephone: return kTextTelephone;
    case kLinkReset: return kTextLineKey;
    default: return kTextMeasuring;
  }
}

// The block that just arrived: read, checked and carried out.
SlaveStep HandleBlock(SlaveSession& s) {
  // Restarted even for a block that is dropped below, so such a block also puts off the line wait.
  s.waitTimer = GetTicks();
  PostponeBatteryGauge(s.waitTimer + kGaugeDelayTicks);
  if (DspResultBlock.rxlevel[0] == 0 || DspResultBlock.length > kLinkReceivedWords) return SlaveStep::kNextBlock;
  const std::int64_t address = DspResultBlock.addr;
  // Read into a local copy, so a refused block leaves LinkCommandBlock and the session's modes as
  // they were.
  LinkCommandWords block{};
  block.sequence = ReadMemory(address, 0);
  for (int k = 0; k < kLinkBlockWords; ++k) block.word[k] = ReadMemory(address + 1 + k, 0);
  if (!SlaveBlockFits(block)) return SlaveStep::kNextBlock;
  LinkCommandBlock = block;
  RecomputeTone(s);
  s.listening = false;
  s.telephone = false;
  SpeakerOff();
  MicrophoneOff();
  LinkResultCount = 0;
  if (DebugFlag) ShowLinkDebugView();
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  ClearLine(kStatusRowY);
  SetTextPosition(100, kStatusRowY);
  DrawTextId(StatusTextOf(Word(kId)));
  ClearSoftKeyLabel(4);
  ClearSoftKeyLabel(6);
  DspCommandBlock.termination = 1;
  WaitTicks(8);
  // Only handlers that return 0 lead to a reply; the other commands leave this at 1.
  std::uint8_t handled = 1;
  switch (Word(kId)) {
    case kLinkIdentity: handled = AnswerIdentityQuery(); break;
    case kLinkListen:
      s.listening = true;
      s.listenSince = GetTicks();
      s.impedance = Word(kSlaveImp);
      break;
    case kLinkMeasure: handled = RunSlaveMeasurement(); break;
    case kLinkTimedReceive: handled = RunSlaveTimedReceive(); break;
    // The return value is not needed: `handled` stays 1 and nothing is sent.
    case kLinkTimedTransmit: RunSlaveTimedTransmit(); break;
    case kLinkStop:
      if (AcceptRemoteStop()) return SlaveStep::kLeave;
      break;
    case kLinkTone:
      // With the adapter or line mode the flag has to stay 0, so the block's value is ignored.
      if (!SlaveSwitchAdapter && !SlaveLineMode) s.toneFlag = Word(kNum);
      break;
    case kLinkTelephone: s.telephone = true; break;
    case kLinkSwitchAdapter:
      if (HoldSwitchAdapterRelays(Word(kNum), Word(kNum1)) != 0) return SlaveStep::kLeave;
      break;
    case kLinkReset: return SlaveStep::kRestart;
    case kLinkRelayHold:
      if (HoldLineRelays() != 0) return SlaveStep::kLeave;
      break;
    default: break;
  }
  // A measurement cut short returns 1 as well; the test of SlaveAbort also covers a set flag with
  // `handled` at 0.
  if (handled == 0 && !SlaveAbort) SendReply(s);
  return SlaveStep::kNextBlock;
}

// Every exit from the main loop comes through here, whatever state the relays, hook and audio are
// in. The remote LED stays lit when SlaveUnitMode is set.
void LeaveSlaveMode() {
  DspStop();
  DspCommandBlock.parameter17 = 0;
  SendCommand(kDspHookState);
  SlaveLineMode = 0;
  SetLineRelays(0);
  SpeakerOff();
  MicrophoneOff();
  SetPowerRelays(0);
  if (SlaveSwitchAdapter) {
    SetSwitchAdapterRelays(0, 1);
    SwitchAdapterReleaseHook();
  }
  if (!SlaveUnitMode) SetLed(kRemoteLedBit, false);
}

}  // namespace

void RunSlaveMode() {
  SlaveLineMode = 0;
  // The adapter is used only when it is present and the unit runs in SlaveUnitMode.
  SlaveSwitchAdapter = SwitchAdapterAvailable() && SlaveUnitMode ? 1 : 0;
  DspCommandBlock.termination = 1;
  SetLineRelays(13);
  SetLed(kRemoteLedBit, true);
  SlaveSession s;
  StartSlaveScreen(s);
  for (;;) {
    SetPowerRelays(3);
    // Ends the mode one pass after a leave key interrupted a measurement or a reply.
    if (SlaveAbort) break;
    DrawStatusRow(s);
    // The signal search waits until a listening period is over, even if the timer has run out.
    const bool lineWait = (SlaveSwitchAdapter || SlaveLineMode) && s.waitTimer == 0 && !s.listening;
    if (lineWait) {
      if (!WaitForMaster(s)) break;
      // Goes round again so that the status row is redrawn with the signal found before the
      // receiver is armed.
      continue;
    }
    ArmReceiver(s);
    const WaitOutcome waited = WaitForBlock(s);
    if (waited == WaitOutcome::kLeave) break;
    if (waited == WaitOutcome::kRedraw) continue;
    const SlaveStep next = HandleBlock(s);
    if (next == SlaveStep::kLeave) break;
    if (next == SlaveStep::kRestart) StartSlaveScreen(s);
  }
  LeaveSlaveMode();
}

}  // namespace firmware
