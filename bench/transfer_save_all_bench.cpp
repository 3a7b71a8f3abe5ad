// "Save all to disc" of an automatic directory with automatic names, from
// the instrument peer over a pseudo-terminal that paces its bytes at the line
// rate of 38400 baud 8N2 (11 bits a byte) and writes them continuously, as a
// wire would. The program runs its 100-ms tick on real time; the counter
// "ratio" is the time taken over the time the instrument's bytes need on that
// wire, which shows what the ticks between reply and request cost. Run by
// hand it saves a directory of 50 entries; under ctest (VKT_BENCH_SHORT) a
// short one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "transfer/protocol/directory_steps.h"
#include "transfer/protocol/tests/peer_link.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/store/result_names.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"

namespace {

using namespace transfer;
using vkt_testing::InstrumentPeer;
using vkt_testing::PeerFamily;

constexpr int kFullEntries = 50;
constexpr int kShortEntries = 6;
constexpr double kLineBytesPerSecond = 38400.0 / 11;

std::string saveDir;
int directoryShown = 0;
int filesSaved = 0;

int SaveWithAutomaticName(int) {
  filesSaved += SaveResultWithAutomaticName(saveDir.c_str());
  return 1;
}

// First showing: save all entries; the second, after the series: Cancel.
int RunDirectory() { return ++directoryShown == 1 ? SaveAllEntries() : 2; }

void ChooseAutomatic() {
  CurrentRecord[rec::kFamily] = 0;
  TransferMode = kTransferGet;
  RequestDirectory();
}

void BM_SaveAllOfAnAutomaticDirectory(benchmark::State& state) {
  const int entries = std::getenv("VKT_BENCH_SHORT") ? kShortEntries : kFullEntries;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vkt_save_all_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  saveDir = dir.string() + "/";
  InitTransferProtocol();
  InitPortManager();
  InitResultRecord();
  InitResultNames();
  ClearSlots();
  ResetShellHooks();
  ResetNeighbourServices();
  ProtocolHooks.RequestChosenResult = ChooseAutomatic;
  ProtocolHooks.RunDirectoryWindow = RunDirectory;
  Services.SaveResultToDisc = SaveWithAutomaticName;

  PeerLink link;
  link.realTime = true;
  if (!link.Open()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  link.peer.SetDirectorySizes(static_cast<uint8_t>(entries), 0, 0, 0);
  for (int i = 0; i < entries; ++i) {
    link.peer.Memory(PeerFamily::Auto)
        .push_back(InstrumentPeer::MakeResult(PeerFamily::Auto, 2, "PAIR" + std::to_string(i),
                                              86400u * 100 + 60u * static_cast<uint32_t>(i), static_cast<uint8_t>(i)));
  }
  link.peer.SetPacing(kLineBytesPerSecond);

  double seconds = 0;
  double wireSeconds = 0;
  for (auto _ : state) {
    directoryShown = 0;
    filesSaved = 0;
    const size_t bytesBefore = link.peer.BytesOut();
    const auto start = std::chrono::steady_clock::now();
    SendIdentifyForGet();
    // The program ticks every 100 ms; the peer between its ticks every
    // millisecond, so that its bytes leave as the line rate allows.
    auto nextTick = start + std::chrono::milliseconds(100);
    while (directoryShown < 2 || link.peer.Sending()) {
      const auto now = std::chrono::steady_clock::now();
      if (now >= nextTick) {
        link.Tick();
        nextTick += std::chrono::milliseconds(100);
      }
      link.peer.Serve(0);
      std::this_thread::sleep_until(std::min(nextTick, now + std::chrono::milliseconds(1)));
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    wireSeconds += static_cast<double>(link.peer.BytesOut() - bytesBefore) / kLineBytesPerSecond;
    if (filesSaved != entries) state.SkipWithError("not every entry was saved");
    std::filesystem::remove_all(saveDir);
    std::filesystem::create_directories(saveDir);
  }
  link.Close();
  std::filesystem::remove_all(saveDir);
  state.counters["ratio"] = wireSeconds > 0 ? seconds / wireSeconds : 0;
  state.counters["wire_s"] = benchmark::Counter(wireSeconds, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_SaveAllOfAnAutomaticDirectory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
