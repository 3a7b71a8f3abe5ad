// "Save all to disc" of a full automatic directory with automatic names,
// from the instrument peer over a pseudo-terminal that paces its bytes at
// the line rate of 38400 baud 8N1 (3840 bytes per second). The program runs
// its 100-ms pump on real time, as it does on the instrument's line; the
// counter "ratio" is the time taken over the time the bytes need on that
// wire, which shows what the ticks between request and reply cost.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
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

constexpr int kEntries = 6;
constexpr double kLineBytesPerSecond = 3840.0;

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

void BM_SaveAllOfAFullAutomaticDirectory(benchmark::State& state) {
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
  link.peer.SetDirectorySizes(kEntries, 0, 0, 0);
  for (int i = 0; i < kEntries; ++i) {
    link.peer.Memory(PeerFamily::Auto)
        .push_back(InstrumentPeer::MakeResult(PeerFamily::Auto, 2, "PAIR" + std::to_string(i),
                                              86400u * 100 + 60u * static_cast<uint32_t>(i), static_cast<uint8_t>(i)));
  }
  link.peer.SetPacing(static_cast<size_t>(kLineBytesPerSecond));

  double seconds = 0;
  double wireSeconds = 0;
  for (auto _ : state) {
    directoryShown = 0;
    filesSaved = 0;
    const size_t bytesBefore = link.peer.BytesIn() + link.peer.BytesOut();
    const auto start = std::chrono::steady_clock::now();
    SendIdentifyForGet();
    auto next = start;
    while (directoryShown < 2 || link.peer.Sending()) {
      link.Tick();
      next += std::chrono::milliseconds(100);
      std::this_thread::sleep_until(next);
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    wireSeconds += static_cast<double>(link.peer.BytesIn() + link.peer.BytesOut() - bytesBefore) / kLineBytesPerSecond;
    if (filesSaved != kEntries) state.SkipWithError("not every entry was saved");
    std::filesystem::remove_all(saveDir);
    std::filesystem::create_directories(saveDir);
  }
  link.Close();
  std::filesystem::remove_all(saveDir);
  state.counters["ratio"] = wireSeconds > 0 ? seconds / wireSeconds : 0;
  state.counters["wire_s"] = benchmark::Counter(wireSeconds, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_SaveAllOfAFullAutomaticDirectory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
