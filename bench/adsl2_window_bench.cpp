// The largest result the program shows, an ADSL2+ record over the full tone
// range: its decode alone; opening its window as the program does (decode,
// window, first paint, offscreen); and ten such results opened from their
// files, with the program's resident memory then ("rss_mb") and what each
// window added ("kb_per_window"), each measured in a fresh process.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/adsl2_full_result.h"
#include "transfer/decode/adsl2_result.h"
#include "transfer/store/result_file.h"

namespace {

using namespace transfer;

// The resident set of this process in kB, from /proc.
long ResidentKb() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atol(line + 6);
  }
  std::fclose(f);
  return kb;
}

void BM_DecodeFullRange(benchmark::State& state) {
  TResAdsl2Form* form = OpenFullAdsl2Result();
  if (!form) {
    state.SkipWithError("the window did not open");
    return;
  }
  for (auto _ : state) {
    PrepareAdsl2Result(true);
    benchmark::DoNotOptimize(ActiveAdsl2Area());
  }
  CloseResults({form});
}
BENCHMARK(BM_DecodeFullRange)->Unit(benchmark::kMicrosecond);

void BM_OpenWindow(benchmark::State& state) {
  StartOffscreenGui();
  StartAdsl2Program();
  for (auto _ : state) {
    state.PauseTiming();
    BuildFullAdsl2Record();
    state.ResumeTiming();
    TResAdsl2Form* form = OpenAdsl2Record();
    if (!form) {
      state.SkipWithError("the window did not open");
      return;
    }
    form->Repaint();
    state.PauseTiming();
    CloseResults({form});
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

// Opens the ten results from their files in this process and returns the
// resident memory before and after, in kB, and the time it took; false when
// one did not open.
bool OpenTenFromFiles(long& before, long& after, double& seconds) {
  StartOffscreenGui();
  StartAdsl2Program();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("vkt_adsl2_window_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::vector<std::string> files;
  BuildFullAdsl2Record();
  for (int i = 0; i < kAutoSlotCount; ++i) {
    files.push_back((dir / ("adsl2_" + std::to_string(i) + ".Vkt2PRes")).string());
    if (SaveResultToFile(files.back().c_str(), false) != 1) return false;
  }
  std::vector<TResAdsl2Form*> forms;
  before = ResidentKb();
  const auto start = std::chrono::steady_clock::now();
  for (const std::string& file : files) {
    TResAdsl2Form* form = LoadResultFromFile(file.c_str()) == 1 ? OpenAdsl2Record() : nullptr;
    if (!form) break;
    form->Repaint();
    forms.push_back(form);
  }
  gui::Application::Instance()->ProcessMessages();
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  after = ResidentKb();
  CloseResults(forms);
  std::filesystem::remove_all(dir);
  return forms.size() == files.size();
}

// Set in the process a measurement runs in: the file it writes its figures to.
constexpr const char* kFreshRunFile = "VKT_BENCH_FRESH_RUN";

// Each measurement runs in a fresh process of this program: a process that
// has opened and closed windows before reuses their freed heap, and its
// resident memory would not be what a user's program holds.
void BM_TenWindowsFromFiles(benchmark::State& state) {
  if (const char* out = std::getenv(kFreshRunFile)) {
    long before = 0, after = 0;
    double seconds = 0;
    const bool opened = OpenTenFromFiles(before, after, seconds);
    if (FILE* f = std::fopen(out, "w")) {
      std::fprintf(f, "%d %ld %ld %.9f\n", opened ? 1 : 0, before, after, seconds);
      std::fclose(f);
    }
    for (auto _ : state) state.SetIterationTime(seconds);
    return;
  }
  const std::string out = (std::filesystem::temp_directory_path() /
                           ("vkt_adsl2_window_bench_" + std::to_string(getpid()) + ".txt"))
                              .string();
  long before = 0, after = 0;
  for (auto _ : state) {
    std::remove(out.c_str());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kFreshRunFile) + "=" + out);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char name[] = "adsl2_window_bench";
    char filter[] = "--benchmark_filter=^BM_TenWindowsFromFiles/";
    char* argv[] = {name, filter, nullptr};
    // Only the figures file speaks; the child's own report is not wanted.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the measuring process failed");
      break;
    }
    int opened = 0;
    double seconds = 0;
    FILE* f = std::fopen(out.c_str(), "r");
    const bool read = f && std::fscanf(f, "%d %ld %ld %lf", &opened, &before, &after, &seconds) == 4;
    if (f) std::fclose(f);
    if (!read || opened != 1) {
      state.SkipWithError("a result did not open");
      break;
    }
    state.SetIterationTime(seconds);
  }
  std::remove(out.c_str());
  state.counters["rss_mb"] = static_cast<double>(after) / 1024.0;
  state.counters["kb_per_window"] = static_cast<double>(after - before) / kAutoSlotCount;
}
BENCHMARK(BM_TenWindowsFromFiles)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
