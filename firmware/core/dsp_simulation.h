// The demo's stand-in for the signal processor: its register window answers
// every command at once with fixed, formula-based or random values, and its
// memory holds the stored reflectometer trace.
#pragma once

#include <cstdint>

namespace firmware {

inline constexpr int kDspCommandRegisterCount = 18;  // 256-273
inline constexpr int kDspResultRegisterCount = 16;   // 384-399

extern std::int32_t DspCommandRegisters[kDspCommandRegisterCount];
extern std::int32_t DspResultRegisters[kDspResultRegisterCount];
// The last command written to register 256 (kept after 256 returns to 0).
extern std::int32_t DspLastCommand;

// Processor memory: tables the firmware writes after reserving them (4613),
// and the blocks that arrive over the master-slave link, read after the
// far-end level command (4611) has answered.
inline constexpr int kDspMemoryWords = 4096;
extern std::int32_t DspMemory[kDspMemoryWords];
// The address the answer to a table reservation (4613) gives: the start of
// processor memory. Tests may move it, to see the firmware refuse a place
// outside memory; program start puts it back.
extern std::int32_t DspReservedTableAddress;

// Registers 0, no command seen, random sequence restarted: program start.
// The registers keep their values over power cycles of the instrument.
void InitDspSimulation();

void DspWriteRegister(std::int32_t reg, std::int32_t value);
std::int32_t DspReadRegister(std::int32_t reg);

// Told of every word written to register 256 with the 17 parameters that
// stand in 257-273 at that moment; the headless host keeps a log of them.
using DspCommandObserver = void (*)(std::int32_t command, const std::int32_t* parameters);
void SetDspCommandObserver(DspCommandObserver observer);

// Told of every table the firmware sends over the line (4612): the words from
// the start of processor memory, as many as the length parameter says. It
// stands for the far end of the master-slave link.
using DspLinkObserver = void (*)(const std::int32_t* words, std::int32_t length);
void SetDspLinkObserver(DspLinkObserver observer);

}  // namespace firmware
