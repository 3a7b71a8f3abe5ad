// The inputs of the result fuzz target: bytes as a result file read into CurrentRecord and opened, as a
// raw record handed straight to the dispatcher, and as the body of a
// single-test record. ADSL and ADSL2+ records go through their decoder and text
// formatting, with and without the full tone range; DSL one-pair, voice,
// two-pair and free-test records through theirs (free-test records also the
// texts of their list's band); Tova records through theirs and the span of
// their list at each access level; single-test records
// through theirs and the lists of their windows; calibration, quick-test and
// modem records through theirs, a modem record's report through the view's
// splitter and its set-up block through the set-up texts; UK records through
// theirs, and qualification records to the hook of their modal window.
// A result file that was read is saved as the program saves it and loaded
// again: the same record comes back, texts and all, and a file in the
// layout the program writes is saved byte for byte as it was.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/common_init.h"
#include "common/file_blocks.h"
#include "transfer/decode/adsl2_result.h"
#include "transfer/decode/adsl_result.h"
#include "transfer/decode/auto_result_types.h"
#include "transfer/decode/cal_result.h"
#include "transfer/decode/dsl1_result.h"
#include "transfer/decode/dsl2_result.h"
#include "transfer/decode/free_result.h"
#include "transfer/decode/modem_result.h"
#include "transfer/decode/quick_result.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/decode/single_lists.h"
#include "transfer/decode/single_result.h"
#include "transfer/decode/single_result_open.h"
#include "transfer/decode/tova_result.h"
#include "transfer/decode/uk_result.h"
#include "transfer/record/result_record.h"
#include "transfer/store/result_file.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"

namespace result_input_fuzz {

class NullView : public transfer::AutoResultView {
 public:
  void Close() override {}
  void ShowResultPage() override {}
  void SetHeaderEdit(int, const char*) override {}
};

inline NullView view;

class NullList : public transfer::SingleResultList {
 public:
  void AddRow(const transfer::SingleListRow&) override {}
};

// A single-test window that fills its list as the real windows do.
class NullSingleView : public transfer::SingleResultView {
 public:
  void Close() override {}
  void ShowSingleResult() override {
    transfer::SingleResultSlot* slot = transfer::ActiveSingle();
    if (!slot) return;
    NullList list;
    transfer::FillSweepResultList(*slot, list);
    transfer::FillBreakResultList(*slot, list);
    transfer::FillGroupResultList(*slot, list);
  }
  void SetHeaderEdits(const transfer::ResultHeaderTexts&) override {}
  void CompleteOpening() override {}
};

inline NullSingleView singleView;

inline bool OpenWithNullView() {
  return transfer::OpenAutoResultWindow(
      {[](transfer::AutoResultSlot&) -> transfer::AutoResultView* { return &view; }, transfer::HeaderEditSet::Standard,
       nullptr, nullptr});
}

inline bool fullToneRange = false;
// Whether a qualification record reached its modal window.
inline bool qualificationShown = false;

inline bool DecodeAdsl2() {
  transfer::PrepareAdsl2Result(fullToneRange);
  return OpenWithNullView();
}

inline bool DecodeAdsl() {
  transfer::PrepareAdslResult(fullToneRange);
  return OpenWithNullView();
}

inline bool DecodeDsl1() {
  transfer::PrepareDsl1Result();
  return OpenWithNullView();
}

inline bool DecodeDsl2() {
  transfer::PrepareDsl2Result();
  return OpenWithNullView();
}

// The list reads the texts of every curve over the band.
inline bool DecodeFree() {
  transfer::PrepareFreeResult();
  if (transfer::FreeResultArea* a = transfer::ActiveFreeArea()) {
    size_t length = 0;
    auto read = [&length](const auto& curve, int k) { length += strnlen(curve.Texts[k], sizeof curve.Texts[k]); };
    for (int k = a->FreeFirstPoint; k < a->FreeFirstPoint + a->FreePointCount; ++k) {
      length += strnlen(a->FreeFreqTexts[k], sizeof a->FreeFreqTexts[k]);
      for (const transfer::FreeLine& l : a->Lines) {
        for (const auto* c : {&l.Loss, &l.ReturnLossMaster, &l.ReturnLossSlave, &l.ImpedanceMaster,
                              &l.ImpedanceSlave, &l.BalanceMaster, &l.BalanceSlave}) {
          read(*c, k);
        }
        read(l.NoiseMaster, k);
        read(l.NoiseSlave, k);
      }
      for (const auto* c : {&a->FextMaster, &a->FextSlave, &a->NextMaster, &a->NextSlave}) read(*c, k);
    }
    a->Page = static_cast<uint32_t>(1 + length % transfer::kFreePages);
  }
  return OpenWithNullView();
}

inline bool DecodeVoice() {
  transfer::PrepareVoiceResult();
  return OpenWithNullView();
}

// The list reads the texts of its span at every access level.
inline bool DecodeTova() {
  transfer::PrepareTovaResult();
  if (transfer::TovaResultArea* a = transfer::ActiveTovaArea()) {
    size_t length = 0;
    for (uint8_t level = 0; level <= 2; ++level) {
      a->AccessLevel = level;
      const transfer::TovaSpan span = transfer::TovaListSpan(*a);
      for (int i = span.First; i < span.First + span.Count; ++i) {
        length += strnlen(a->ToneNumberTexts[i], sizeof a->ToneNumberTexts[i]) +
                  strnlen(a->MeasuredLoss.Texts[i], sizeof a->MeasuredLoss.Texts[i]) +
                  strnlen(a->ExtrapolatedLoss.Texts[i], sizeof a->ExtrapolatedLoss.Texts[i]) +
                  strnlen(a->TovaNoise.Texts[i], sizeof a->TovaNoise.Texts[i]);
      }
    }
    a->AccessLevel = static_cast<uint8_t>(length % 3);
  }
  return OpenWithNullView();
}

inline bool DecodeQuick() { return transfer::PrepareQuickResult() && OpenWithNullView(); }

inline bool DecodeModem() {
  if (!transfer::PrepareModemResult()) return false;
  const auto* area = dynamic_cast<const transfer::ModemResultArea*>(transfer::ActiveAuto()->TypeArea.get());
  transfer::SplitModemReport(area->ModemReport, sizeof area->ModemReport);
  transfer::ReadModemSetup(area->SetupBlock);
  return OpenWithNullView();
}

inline bool DecodeCal() {
  if (!transfer::PrepareCalResult()) return false;
  transfer::CalResultRows(*dynamic_cast<const transfer::CalResultArea*>(transfer::ActiveAuto()->TypeArea.get()));
  return OpenWithNullView();
}

inline bool DecodeUk() {
  transfer::PrepareUkResult();
  return OpenWithNullView();
}

inline bool AcceptSlot() { return true; }

inline int ScratchFile() {
  static int fd = -1;
  if (fd == -1) {
    const char* dir = getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : ".") + "/vkt_result_fuzz_XXXXXX";
    fd = mkstemp(path.data());
    if (fd != -1) unlink(path.c_str());
  }
  return fd;
}

inline void Reset() {
  common::InitCommon();
  transfer::InitResultRecord();
  transfer::ClearSlots();
  transfer::ResetShellHooks();
  transfer::ResetResultDispatch();
  for (int type = 0; type < transfer::kAutoTestTypeCount; ++type) {
    transfer::RegisterAutoDecoder(static_cast<transfer::AutoTestType>(type), OpenWithNullView);
  }
  transfer::RegisterAutoDecoder(transfer::AutoTestType::Adsl2, DecodeAdsl2);
  transfer::RegisterAutoDecoder(transfer::AutoTestType::Adsl, DecodeAdsl);
  transfer::RegisterAutoDecoder(transfer::AutoTestType::Dsl1, DecodeDsl1);
  transfer::RegisterAutoDecoder(transfer::AutoTestType::Dsl2, DecodeDsl2);
  transfer::RegisterAutoDecoder(transfer::AutoTestType::Voice, DecodeVoice);
  transfer::RegisterAutoDecoder(transfer::AutoTestType::Free, DecodeFree);
  transfer::RegisterAutoDecoder(transfer::AutoTestType::Tova, DecodeTova);
  transfer::RegisterAutoDecoder(transfer::AutoTestType::Tova2, DecodeTova);
  transfer::RegisterAutoDecoder(transfer::AutoTestType::Calibration, DecodeCal);
  transfer::RegisterAutoDecoder(transfer::AutoTestType::Quick, DecodeQuick);
  transfer::RegisterAutoDecoder(transfer::AutoTestType::Modem, DecodeModem);
  transfer::RegisterAutoDecoder(transfer::AutoTestType::Uk, DecodeUk);
  qualificationShown = false;
  transfer::ShowUk40Result = [] {
    qualificationShown = true;
    transfer::PrepareUk40Result();
  };
  transfer::RegisterSingleDecoder(transfer::PrepareSingleResult);
  transfer::ResetSingleViews();
  for (auto kind : {transfer::SingleWindowKind::OneFrequency, transfer::SingleWindowKind::Sweep,
                    transfer::SingleWindowKind::Group, transfer::SingleWindowKind::Break}) {
    transfer::RegisterSingleView(kind, [](transfer::SingleResultSlot&) -> transfer::SingleResultView* {
      return &singleView;
    });
  }
  transfer::RegisterBridgeDecoder(AcceptSlot);
  transfer::RegisterTdrDecoder(AcceptSlot);
}

// The file just read, in CurrentRecord, saved and loaded again. Records of
// the older layouts are not saved.
inline void CheckSavedFile(const uint8_t* data, size_t size) {
  using transfer::ResultFamily;
  switch (transfer::FamilyOf(transfer::CurrentRecord)) {
    case ResultFamily::Auto: case ResultFamily::Single: case ResultFamily::Dmm: case ResultFamily::Bridge:
    case ResultFamily::Tdr:
      break;
    default:
      return;
  }
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("vkt_result_fuzz_" + std::to_string(getpid()) + ".Vkt2PRes"))
          .string();
  const transfer::ResultRecord read = transfer::CurrentRecord;
  if (transfer::SaveResultToFile(path.c_str(), false) != 1) __builtin_trap();
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> saved{std::istreambuf_iterator<char>(in), {}};
  // Kind 0 is saved as the UK result it is read as.
  if (size == saved.size() && data[0] != 0 && !std::equal(saved.begin(), saved.end(), data)) __builtin_trap();
  transfer::InitResultRecord();
  if (transfer::LoadResultFromFile(path.c_str()) != 1 || transfer::CurrentRecord != read) __builtin_trap();
  std::filesystem::remove(path);
}

// Whether any result was open after the input, before the slots are freed,
// or a qualification record shown in its window.
inline bool AnyOpen() {
  return qualificationShown || transfer::AutoSlots.Count() + transfer::SingleSlots.Count() + transfer::BridgeSlots.Count() +
             transfer::TdrSlots.Count() > 0;
}

// One input: 0xFE, a test code and a single-test body; 0xFF and a record as
// it arrived; anything else a result file. True when a result was opened.
inline bool RunResultInput(const uint8_t* data, size_t size) {
  Reset();
  fullToneRange = size % 2 == 1;
  if (size > 1 && data[0] == 0xFE) {
    // A single-test record: the next byte is the test code, the rest its body.
    transfer::CurrentRecord[transfer::rec::kFamily] = static_cast<uint8_t>(transfer::ResultFamily::Single);
    transfer::CurrentRecord[transfer::rec::kResultKind] = data[1];
    std::copy_n(data + 2, std::min(size - 2, transfer::rec::kSingleTestBodySize),
                transfer::CurrentRecord.begin() + transfer::rec::kBody);
    transfer::OpenResultRecord();
    const bool opened = AnyOpen();
    transfer::FreeAllSlots();
    return opened;
  }
  if (size > 0 && data[0] == 0xFF) {
    // The rest as a record that arrived from the instrument.
    std::copy_n(data + 1, std::min(size - 1, transfer::kResultRecordSize), transfer::CurrentRecord.begin());
    transfer::OpenResultRecord();
    const bool opened = AnyOpen();
    transfer::FreeAllSlots();
    return opened;
  }
  const int fd = ScratchFile();
  if (fd == -1 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size) ||
      lseek(fd, 0, SEEK_SET) != 0) {
    return false;
  }
  common::FileHandle = fd;
  const int read = transfer::ReadResultFile(size);
  common::FileHandle = -1;
  if (read) CheckSavedFile(data, size);
  if (read) transfer::OpenResultRecord();
  const bool opened = read && AnyOpen();
  transfer::FreeAllSlots();
  return opened;
}

}  // namespace result_input_fuzz
