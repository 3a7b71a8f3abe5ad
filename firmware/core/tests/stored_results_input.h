// The inputs of the stored results fuzz target. Byte 0 bits 0-1 pick a
// result memory (automatic, single-test, TDR, bridge/DMM); without bit 2
// the bytes after it are that memory's directory entries, slot by slot,
// each slot's body marked with its number, and the power-on check runs
// over them: the used entries it keeps must be exactly those of the
// memory's kinds whose bytes sum to 0, each with its own body, in the order
// they stood. With bit 2 the bytes
// after it are a single-test body, stored in the first slot behind an
// entry of its test's kind with its checksum, checked at power-on, and
// shown from the STORED RESULTS menu: a body whose settings the restore
// takes puts its test in force and runs its stored view, any other leaves
// the settings as they were; the stored record is the same after it was
// shown.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/byte_order.h"
#include "firmware/bridge/reflectometer.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/power_on.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/stored_results.h"
#include "firmware/headless/headless_host.h"
#include "firmware/xdsl/single_test_results.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"

namespace stored_results_fuzz {

using namespace firmware;

inline constexpr std::uint8_t kShowSingle = 4;

// One result memory as the power-on check sees it, with the kinds its
// savers write.
struct Memory {
  std::uint8_t* directory;
  std::size_t entrySize;
  int (*capacity)();
  std::uint8_t* entryImage;
  std::uint8_t* bodyImage;
  void (*store)(std::uint8_t);
  void (*load)(std::uint8_t);
  void (*validate)();
  bool (*kind)(std::uint8_t);
};

inline const Memory kMemories[] = {
    {AutoDirectory[0], auto_entry::kSize, AutoCapacity, AutoEntryImage, AutoBodyImage, StoreAutoResult,
     LoadAutoResult, ValidateAutoDirectory,
     [](std::uint8_t k) { return k == 1 || k == 2 || k == 3 || k == 6 || k == 7 || (k >= 9 && k <= 14); }},
    {SingleDirectory[0], result_entry::kSize, [] { return kSingleSlotCount; }, SingleEntryImage, SingleBodyImage,
     StoreSingleResult, LoadSingleResult, ValidateSingleResults, [](std::uint8_t k) { return k >= 10 && k <= 29; }},
    {TdrDirectory[0], result_entry::kSize, TdrCapacity, TdrEntryImage, TdrBodyImage, StoreTdrResult, LoadTdrResult,
     ValidateTdrResults, [](std::uint8_t k) { return k >= 30 && k <= 32; }},
    {BridgeDirectory[0], result_entry::kSize, [] { return kBridgeSlotCount; }, BridgeEntryImage, BridgeBodyImage,
     StoreBridgeResult, LoadBridgeResult, ValidateBridgeDirectory, [](std::uint8_t k) { return k >= 40 && k <= 77; }},
};

// What one input did: whether the check and the view kept to the rules,
// how many used entries the check kept, and whether a stored view ran.
struct StoredRun {
  bool kept = true;
  int used = 0;
  bool shown = false;
};

inline void Start(headless::HeadlessHost& host) {
  host.SetTimeLimitMs(60000);
  host.SetPumpStepMs(10);
  InitFirmware();
  InitDeviceIdentity();
  InitResultStorage();
  InitSingleTestSettings();
  InitSingleTestRunner();
}

inline StoredRun CheckDirectory(const Memory& m, const std::uint8_t* data, std::size_t size) {
  StoredRun run;
  const int slots = m.capacity();
  std::vector<std::vector<std::uint8_t>> entries;
  for (int s = 0; s < slots; ++s) {
    std::vector<std::uint8_t> entry(m.entrySize, 0);
    const std::size_t at = static_cast<std::size_t>(s) * m.entrySize;
    if (at < size) std::memcpy(entry.data(), data + at, std::min(m.entrySize, size - at));
    std::memcpy(m.entryImage, entry.data(), m.entrySize);
    common::WriteU32LE(m.bodyImage, static_cast<std::uint32_t>(s));
    m.store(static_cast<std::uint8_t>(s));
    entries.push_back(entry);
  }
  m.validate();
  const auto keeps = [&](int s) {
    const auto& e = entries[static_cast<std::size_t>(s)];
    return e[0] != 0 && m.kind(e[0]) && ByteSum(e.data(), m.entrySize) == 0;
  };
  // The used entries left, slot by slot, are the ones to keep, in order.
  int from = 0;
  for (int s = 0; s < slots && run.kept; ++s) {
    const std::uint8_t* entry = m.directory + static_cast<std::size_t>(s) * m.entrySize;
    if (entry[0] == 0) continue;
    ++run.used;
    m.load(static_cast<std::uint8_t>(s));
    const int origin = static_cast<int>(common::ReadU32LE(m.bodyImage));
    while (from < slots && from < origin && !keeps(from)) ++from;
    run.kept = from == origin && origin < slots && keeps(origin) &&
               std::memcmp(entry, entries[static_cast<std::size_t>(origin)].data(), m.entrySize) == 0;
    ++from;
  }
  while (from < slots && run.kept) run.kept = !keeps(from++);
  return run;
}

inline StoredRun ShowSingle(headless::HeadlessHost& host, const std::uint8_t* data, std::size_t size) {
  StoredRun run;
  std::memset(SingleBodyImage, 0, single_body::kSize);
  std::memcpy(SingleBodyImage, data, std::min(size, single_body::kSize));
  const std::uint8_t code = SingleBodyImage[single_body::kTestCode];
  std::memset(SingleEntryImage, 0, result_entry::kSize);
  SingleEntryImage[result_entry::kKind] = SingleResultKind(code);
  SingleEntryImage[result_entry::kChecksum] = ChecksumOf(SingleEntryImage, result_entry::kChecksum);
  StoreSingleResult(0);
  ValidateSingleResults();
  const std::vector<std::uint8_t> entry(SingleDirectory[0], SingleDirectory[0] + result_entry::kSize);
  const std::vector<std::uint8_t> body(SingleBodyImage, SingleBodyImage + single_body::kSize);
  const bool restores = SingleResultKind(code) != 0 && RestoreSingleResult();
  InitSingleTestSettings();
  InitSingleTestRunner();
  CurrentTestCode = 0;
  // Enter takes the first entry; in the view the arrows, Start/Stop and
  // digits, which a stored view must not act on, then Esc until the menu.
  std::uint64_t at = host.NowMs() + 300;
  host.ClickKey(at, 23);
  for (const PanelKeyIndex key : {20, 26, 22, 24, 27, 10}) host.ClickKey(at += 250, key);
  for (int i = 0; i < 6; ++i) host.ClickKey(at += 250, kPanelEsc);
  ShowStoredSingleResult();
  run.shown = restores;
  run.used = SingleDirectory[0][0] != 0;
  LoadSingleResult(0);
  // A view may hand over to another test as it is left (the spectrum to
  // the noise level); no test was in force before.
  run.kept = (restores ? CurrentTestCode != 0 : CurrentTestCode == 0) &&
             std::memcmp(SingleDirectory[0], entry.data(), entry.size()) == 0 &&
             std::memcmp(SingleBodyImage, body.data(), body.size()) == 0;
  return run;
}

inline StoredRun RunStoredResultsInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  headless::HeadlessHost host;
  Start(host);
  if (data[0] & kShowSingle) return ShowSingle(host, data + 1, size - 1);
  return CheckDirectory(kMemories[data[0] & 3], data + 1, size - 1);
}

}  // namespace stored_results_fuzz
