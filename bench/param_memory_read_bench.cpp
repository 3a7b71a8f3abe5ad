// A get that reads every slot of a full parameter memory of 100 sets from
// the instrument peer over a pseudo-terminal, the peer pacing its bytes at
// the line rate of 38400 baud 8N2 (11 bits a byte) and writing them
// continuously, as a wire would. The editor runs as it does on real time:
// the driver and the pump tick every 100 ms, and while a transfer waits for
// the instrument the link is looked at every 10 ms between them and a reply
// that is in is handled at once. The
// counter "ratio" is the time taken over the time the instrument's bytes
// need on that wire, which shows what the waits between reply and next
// request cost. Under ctest (VKT_BENCH_SHORT) the memory holds 10 slots.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/settings_values.h"
#include "link/com_dlc.h"
#include "link/tests/recording_notifier.h"
#include "pareditor/shell/param_memory.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/port_manager.h"
#include "pareditor/shell/pump.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_hooks.h"
#include "pareditor/shell/shell_init.h"
#include "pareditor/shell/slot_list.h"
#include "testing/instrument_peer/instrument_peer.h"

namespace {

using namespace pareditor;
using vkt_testing::InstrumentPeer;

constexpr int kFullSlots = 100;
constexpr int kShortSlots = 10;
constexpr double kLineBytesPerSecond = 38400.0 / 11;

int listShown = 0;
int errors = 0;

// The driver's posted events, as the main window's message loop hands them on.
void DeliverLinkEvents(vkt_link::RecordingNotifier& notifier) {
  for (const vkt_link::Posted& p : notifier.Take()) ComEvent(static_cast<uintptr_t>(p.channel), p.events);
}

void BM_ReadAllSlotsOfAFullMemory(benchmark::State& state) {
  const int slots = std::getenv("VKT_BENCH_SHORT") ? kShortSlots : kFullSlots;
  InitEditorShell();
  ConnectParamMemorySteps();
  Shell.ReportError = [](ErrorCode) { ++errors; };
  List.RunDirTypeForm = [](int* item) {
    *item = 0;  // ADSL
    return 1;
  };
  // The list of a get, closed at once.
  List.RunSlotList = [] {
    ++listShown;
    return 2;
  };

  InstrumentPeer peer;
  vkt_link::RecordingNotifier notifier;
  int owner = 0;
  if (!peer.Open()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  setenv("VKT_COM1", peer.PortPath().c_str(), 1);
  ComInit(&notifier, &owner);
  common::PortChoice = 1;
  ComOpen(1);
  if (PortId < 0) {
    state.SkipWithError("the port does not open");
    return;
  }
  peer.SetSoftwareVersion("5.20");
  peer.SetFrequencyLimit(2208);
  peer.SetParamSlotCount(static_cast<uint8_t>(slots));
  for (int i = 0; i < slots; ++i)
    peer.ParamSlots()[static_cast<size_t>(i)] =
        InstrumentPeer::MakeParamSet(10, "ADSL " + std::to_string(i), static_cast<uint8_t>(i));
  peer.SetPacing(kLineBytesPerSecond);

  double seconds = 0;
  double wireSeconds = 0;
  for (auto _ : state) {
    listShown = 0;
    errors = 0;
    const size_t readsBefore = peer.Requests().size();
    const size_t bytesBefore = peer.BytesOut();
    const auto start = std::chrono::steady_clock::now();
    ClearSlotImage();
    TransferMode = kTransferGet;
    SendIdentifyForGet();
    // The program ticks every 100 ms and looks at the link every 10 ms; the
    // peer is served every millisecond, so that its bytes leave as the line
    // rate allows.
    auto nextTick = start + std::chrono::milliseconds(100);
    auto nextPoll = start + std::chrono::milliseconds(10);
    bool polling = false;
    while ((listShown == 0 && errors == 0) || peer.Sending()) {
      const auto now = std::chrono::steady_clock::now();
      if (now >= nextTick) {
        vkt_link::ComDlcTick();
        polling = ReplyState != 0;
        DeliverLinkEvents(notifier);
        NullProcTimerTimer();
        nextTick += std::chrono::milliseconds(100);
      } else if (polling && now >= nextPoll) {
        vkt_link::ComDlcPoll();
        DeliverLinkEvents(notifier);
        PumpReplyNow();
        polling = ReplyState != 0;
      }
      while (nextPoll <= now) nextPoll += std::chrono::milliseconds(10);
      peer.Serve(0);
      std::this_thread::sleep_until(std::min(nextTick, now + std::chrono::milliseconds(1)));
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    wireSeconds += static_cast<double>(peer.BytesOut() - bytesBefore) / kLineBytesPerSecond;
    // The identify request and one read for each slot.
    if (errors != 0 || peer.Requests().size() - readsBefore != static_cast<size_t>(slots) + 1 ||
        ListedSetCountOf(kSetTypeAdsl) != slots)
      state.SkipWithError("not every slot was read");
  }
  ComShutdown();
  unsetenv("VKT_COM1");
  state.counters["ratio"] = wireSeconds > 0 ? seconds / wireSeconds : 0;
  state.counters["wire_s"] = benchmark::Counter(wireSeconds, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_ReadAllSlotsOfAFullMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
