/*
 * Saves a finished single test as a directory entry with a body of fixed layout, and rebuilds the
 * settings and values from such a body to show it again. Saving copies the shared settings into
 * the body image, lets the user pick a slot and stores only after Enter. Showing loads a slot,
 * checks its settings, puts them in place of the live ones and calls the view for the test code.
 * The writing and reading functions mirror each other over the same offsets, so a change to one
 * side needs the same change on the other.
 */
#include "firmware/xdsl/single_test_results.h"

#include <cstring>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "firmware/core/clock.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/hardware.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_browser.h"
#include "firmware/core/result_screen_helpers.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/settings_page.h"
#include "firmware/core/stored_results.h"
#include "firmware/xdsl/other_single_tests.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/swept_tests.h"

namespace firmware {

namespace {

namespace sb = single_body;

constexpr std::uint8_t kInterruptionsKind = 28;
constexpr int kDensityValues = 221;
// A missing value stored among the dBm-per-bandwidth values of a spectrum.
constexpr std::int16_t kNoDensityValue = -19990;

std::uint8_t* Body() { return SingleBodyImage; }
// Only the low 16 bits are kept, and Get16 reads them back as a signed number: a level of -600 is
// stored as 64936 and returns as -600.
void Put16(std::size_t offset, std::int32_t value) {
  common::WriteU16LE(Body() + offset, static_cast<std::uint16_t>(value));
}
std::int32_t Get16(std::size_t offset) { return common::ReadS16LE(Body() + offset); }
std::uint8_t* ValueWord(int i) { return Body() + sb::kValues + 2 * static_cast<std::size_t>(i); }

// The range covers exactly the nonzero kinds that SingleResultKind hands out; a new kind has to
// widen it.
bool SingleKindValid(std::uint8_t kind) { return kind >= 10 && kind <= 29; }

// The tests that keep their own impedance, SweepImpedanceIndex.
bool IsSweptCode(std::uint8_t code) {
  return code == 22 || code == 24 || code == 26 || code == 28 || code == 30 || code == kCodeSweptNext ||
         code == kCodeLoadCoil;
}

// Only for these two ranges are the frequencies stored beside the levels; the flag in the body
// tells ReadValues which layout it has.
bool StoredWithTenFrequencies(std::uint8_t code) {
  return code == kCodeTenReceiving && (TransmitRange == kVoiceRange34 || TransmitRange == kVoiceRange36);
}

// Settings are written whatever the test uses, because SettingsInRange and RestoreSingleResult
// later read them whatever the test.
void WriteSettings(std::uint8_t code, bool tenFrequencies) {
  Body()[sb::kTestCode] = code;
  Put16(sb::kLine, SingleLine);
  Put16(sb::kTermination, InputTermination);
  const std::int32_t impedance = IsSweptCode(code) ? SweepImpedanceIndex : ImpedanceIndex;
  Put16(sb::kImpedance, impedance);
  Put16(sb::kTxFrequency, TxFrequency);
  Put16(sb::kTransmitLevel, TransmitLevel);
  Put16(sb::kFrequency, RxFrequency);
  Put16(sb::kSweepRange, SweepRange);
  Put16(sb::kTransmitRange, TransmitRange);
  Put16(sb::kFilter, NoiseFilterIndex);
  Put16(sb::kDuration, NoiseDurationIndex);
  Put16(sb::kThreshold, ImpulseThreshold);
  Put16(sb::kSpan, SpectrumSpan);
  Put16(sb::kZoomIndex, ZoomIndex);
  Put16(sb::kZoomStart, ZoomStart);
  // One byte has two meanings, the density for a spectrum and the level unit for other tests, so
  // the restore has to branch on the test code in the same way.
  Body()[sb::kUnit] = code == kCodeSpectrum ? SpectrumDensity : LevelUnitSetting;
  Body()[sb::kSpectrumMode] = static_cast<std::uint8_t>(SpectrumMode);
  Body()[sb::kVoiceBand] = VoiceBandMode;
  Body()[sb::kSpectrumInput] = SpectrumInput;
  Body()[sb::kTenFrequencyFlag] = tenFrequencies ? 1 : 0;
  // Written only for choice 5, the same condition under which RestoredImpedance reads it.
  if (impedance == 5) Put16(sb::kUserImpedance, UserImpedance);
  Body()[sb::kBaseline] = BaselineShown;
  std::memset(Body() + sb::kZeroed, 0, sb::kZeroedSize);
}

void WriteValues(std::uint8_t code, std::uint8_t kind, bool tenFrequencies) {
  if (kind == kInterruptionsKind) return;
  // Frequencies go to the even words and levels to the odd ones. The levels start at
  // SingleValues[1], so the third pair puts TenFrequencies[2] in word 4 and SingleValues[3] in
  // word 5.
  if (tenFrequencies) {
    for (int i = 0; i < kTenFrequencyCount; ++i) {
      common::WriteU16LE(ValueWord(2 * i), static_cast<std::uint16_t>(TenFrequencies[i]));
      common::WriteU16LE(ValueWord(2 * i + 1), static_cast<std::uint16_t>(SingleValues[1 + i]));
    }
    return;
  }
  for (int i = 0; i < kSingleValueCount; ++i) {
    // A missing value is exchanged for its own mark before the correction could be added, since
    // the sum would look like a measured level. With a correction of 3600, -14000 is stored as
    // -10400, and ReadValues takes the 3600 off again.
    std::int32_t v = SingleValues[i];
    // A spectrum shown in dBm/Hz is stored in dBm per resolution bandwidth.
    if (code == kCodeSpectrum && SpectrumDensity == 2 && i < kDensityValues)
      v = v == kNoValue ? kNoDensityValue : v + SpectrumDensityCorrection;
    common::WriteU16LE(ValueWord(i), static_cast<std::uint16_t>(v));
  }
}

// Restored indexes stay inside their tables.
std::int32_t Within(std::int32_t value, std::int32_t lo, std::int32_t hi, std::int32_t fallback) {
  return value < lo || value > hi ? fallback : value;
}
// The gap at 8 matches the cycle of EditSweepRange, which never yields it.
bool IsSweepRange(std::int32_t r) { return (r >= 0 && r <= 7) || r == 9; }
// Whatever the transmit list offers is valid, so a range added to that list passes here too.
bool IsTransmitRange(std::int32_t r) {
  for (const ChoiceItem* item = kTransmitRangeList; item->id != 0; ++item)
    if (item->value == r) return true;
  return false;
}

// The start of a zoom window, by the view that reads it.
bool ZoomStartInRange(std::uint8_t code, std::int32_t zoom, std::int32_t start) {
  // The last start doubles with each zoom step: 200, 400 and 800 for zoom 0, 1 and 2. The shift
  // needs a zoom already known to be in range, which the order of the tests in SettingsInRange
  // provides.
  if (code == kCodeSpectrum || code == kCodeNoiseSpectrum) return start >= 0 && start <= (1 << zoom) * 200;
  if (IsSweptCode(code) && zoom != 0) return start >= kSweepZoomFirstStart && start <= kSweepZoomLastStart;
  return true;
}

// The impedance choice of the record, and the user impedance that goes with it.
std::int32_t RestoredImpedance() {
  // SettingsInRange lets choices 0-5 through; one above ImpedanceChoiceMax becomes 0 here instead
  // of failing the record.
  const std::int32_t choice = Within(Get16(sb::kImpedance), 0, ImpedanceChoiceMax, 0);
  if (choice == 5) UserImpedance = Get16(sb::kUserImpedance);
  return choice;
}

void ReadValues(std::uint8_t code) {
  if (Body()[sb::kTenFrequencyFlag] != 0) {
    for (int i = 0; i < kTenFrequencyCount; ++i) {
      TenFrequencies[i] = common::ReadS16LE(ValueWord(2 * i));
      SingleValues[1 + i] = common::ReadS16LE(ValueWord(2 * i + 1));
    }
    return;
  }
  for (int i = 0; i < kSingleValueCount; ++i) SingleValues[i] = common::ReadS16LE(ValueWord(i));
  if (code == kCodeSpectrum) {
    ComputeSpectrumResolution();
    if (SpectrumDensity == 2)
      for (int i = 0; i < kDensityValues; ++i)
        SingleValues[i] = SingleValues[i] == kNoDensityValue
                              ? kNoValue
                              : static_cast<std::int16_t>(SingleValues[i] - SpectrumDensityCorrection);
  }
}

// The first group is shown by RunSingleTest itself, the others by views of their own. A code
// without a view draws nothing, and the user is back in the directory.
void ShowStoredView(std::uint8_t code) {
  switch (code) {
    case 21: case 23: case 25: case 27: case 29: case 31: case 32: case 38: RunSingleTest(); break;
    case 22: case 24: case 26: case 28: case 30: case 39: case kCodeLoadCoil: ShowStoredSweep(); break;
    case kCodeSpectrum: case kCodeNoiseSpectrum: ShowStoredSpectrum(); break;
    case kCodeInterruptions: ShowStoredMicroInterruptions(); break;
    case kCodeSingleEndLoss: ShowStoredSingleEndLoss(); break;
    case kCodeGroupDelay: ShowStoredGroupDelay(); break;
    default: break;
  }
}

}  // namespace

// Codes 21-32 map to kinds 10-21 by the subtraction, and the switch continues from 22. Zero means
// that the test cannot be stored.
std::uint8_t SingleResultKind(std::uint8_t code) {
  if (code >= 21 && code <= 32) return static_cast<std::uint8_t>(code - 11);
  switch (code) {
    case kCodeNext: return 22;
    case kCodeSweptNext: return 23;
    case kCodeSpectrum: return 24;
    case kCodeLoadCoil: return 25;
    case kCodeNoiseSpectrum: return 26;
    case kCodeGroupDelay: return 27;
    case kCodeInterruptions: return 28;
    case kCodeSingleEndLoss: return 29;
    default: return 0;
  }
}

// Returns 1 only when the result was stored; a code without a kind and leaving the directory
// without Enter both give 0. The key is cleared at the start so that an earlier Enter cannot pass
// for the confirmation tested after browsing.
int SaveSingleResult() {
  CurrentKey = 0;
  // The body keeps RxFrequency, and the restore reads that field back into SingleFrequency, so the
  // two have to be equal before WriteSettings runs.
  TxFrequency = RxFrequency = SingleFrequency;
  const std::uint8_t code = CurrentTestCode;
  const std::uint8_t kind = SingleResultKind(code);
  if (kind == 0) return 0;
  const bool tenFrequencies = StoredWithTenFrequencies(code);
  ReadClock();
  std::uint8_t* entry = SingleEntryImage;
  entry[result_entry::kKind] = kind;
  entry[result_entry::kObjectName] = 0;
  common::WriteFixedText(entry + result_entry::kOperator, result_entry::kOperatorSize, OperatorName);
  common::WriteU32LE(entry + result_entry::kSaveTime, ClockSeconds);
  WriteBodyIdentity(Body());
  WriteSettings(code, tenFrequencies);
  WriteValues(code, kind, tenFrequencies);
  const std::int8_t slot = BrowseResultDirectory(SingleDirectory, kSingleSlotCount, SingleEntryImage,
                                                 DeleteSingleResult, kTextSingleTests, true, 0);
  int stored = 0;
  if (CurrentKey == kKeyEnter && slot >= 0) {
    ShowSavingResult();
    // The checksum is taken last, when the entry is in its final state and the directory browser,
    // which works on the same image, has finished with it.
    entry[result_entry::kChecksum] = ChecksumOf(entry, result_entry::kChecksum);
    StoreSingleResult(static_cast<std::uint8_t>(slot));
    stored = 1;
  }
  CurrentKey = 0;
  return stored;
}

void ValidateSingleResults() {
  ValidateResultDirectory(SingleDirectory[0], result_entry::kSize, kSingleSlotCount, SingleKindValid,
                          DeleteSingleResult);
}

// The settings the restore puts in place, which the views and the live
// screens after them index tables by or shift by, each within the range its
// screen gives it; they stay in force after the view, so they are checked
// whatever the test. The start of a zoom window counts only where the view
// shows one: a spectrum's window starts within the full span's points, and a
// sweep zoomed on starts where its own zoom puts it. Elsewhere the start is
// what the last zoom left, which a sweep with the zoom off or any other test
// stores and never reads.
bool SettingsInRange() {
  const std::int32_t zoom = Get16(sb::kZoomIndex);
  // The fallback -1 serves as the mark for out of range, which works because none of the permitted
  // values is negative.
  return Within(Get16(sb::kSpan), 0, 4, -1) >= 0 && zoom >= 0 && zoom <= 2 &&
         ZoomStartInRange(Body()[sb::kTestCode], zoom, Get16(sb::kZoomStart)) &&
         IsSweepRange(Get16(sb::kSweepRange)) && IsTransmitRange(Get16(sb::kTransmitRange)) &&
         Within(Get16(sb::kFilter), 0, kNoiseFilterCount - 1, -1) >= 0 &&
         Within(Get16(sb::kDuration), 0, kNoiseDurationCount - 1, -1) >= 0 &&
         Within(Get16(sb::kImpedance), 0, 5, -1) >= 0;
}

// Works on the body image already loaded. The check comes before the first assignment, so a
// refused record leaves the live settings untouched.
bool RestoreSingleResult() {
  if (!SettingsInRange()) return false;
  const std::uint8_t code = Body()[sb::kTestCode];
  CurrentTestCode = code;
  SingleLine = Get16(sb::kLine) != 0 ? 1 : 0;
  InputTermination = Get16(sb::kTermination);
  TxFrequency = Get16(sb::kTxFrequency);
  TransmitLevel = Get16(sb::kTransmitLevel);
  const std::uint8_t unit = Body()[sb::kUnit];
  if (code == kCodeSpectrum)
    SpectrumDensity = unit == 2 ? 2 : 0;
  else
    LevelUnitSetting = unit == 1 ? 1 : 0;
  SingleFrequency = Get16(sb::kFrequency);
  const std::int32_t sweep = Get16(sb::kSweepRange);
  SweepRange = static_cast<std::int16_t>(sweep);
  TransmitRange = static_cast<std::int16_t>(Get16(sb::kTransmitRange));
  NoiseFilterIndex = Get16(sb::kFilter);
  NoiseDurationIndex = Get16(sb::kDuration);
  ImpulseThreshold = Get16(sb::kThreshold);
  SpectrumSpan = Get16(sb::kSpan);
  ZoomIndex = static_cast<std::int16_t>(Get16(sb::kZoomIndex));
  ZoomStart = static_cast<std::int16_t>(Get16(sb::kZoomStart));
  SpectrumMode = static_cast<std::int8_t>(Body()[sb::kSpectrumMode]);
  BaselineShown = Body()[sb::kBaseline];
  SpectrumInput = Body()[sb::kSpectrumInput];
  // An input of 0 is replaced by one that follows from the termination: 2 when terminated, 1 when
  // not.
  if (SpectrumInput == 0) SpectrumInput = InputTermination == 1 ? 2 : 1;
  VoiceBandMode = Body()[sb::kVoiceBand] != 0 ? 1 : 0;
  RxFrequency = SingleFrequency;
  // The values must come after the settings, because ReadValues decides by the restored
  // SpectrumDensity whether to take the correction off.
  ReadValues(code);
  // The views show the impedance in force; micro interruptions keep theirs
  // in their own part of the body.
  if (IsSweptCode(code))
    SweepImpedanceIndex = RestoredImpedance();
  else if (code != kCodeInterruptions)
    ImpedanceIndex = RestoredImpedance();
  return true;
}

// Returns to the directory at the slot last chosen until it is left without Enter. With
// BaselinePick set, the chosen result is only put in place, not shown, and the flag stays set;
// leaving without a choice clears it. The caller has to tell the two by that flag, since the
// return value is 0 either way.
std::uint8_t ShowStoredSingleResult() {
  std::int8_t start = 0;
  for (;;) {
    const std::int8_t slot = BrowseResultDirectory(SingleDirectory, kSingleSlotCount, SingleEntryImage,
                                                   DeleteSingleResult, kTextSingleTests, false, start);
    if (CurrentKey != kKeyEnter || slot < 0) break;
    start = slot;
    LoadSingleResult(static_cast<std::uint8_t>(slot));
    if (!RestoreSingleResult()) {
      ShowResultCannotBeShown();
      continue;
    }
    // The flag covers just the view and is taken back before either way out, so that later live
    // tests do not run as stored ones.
    StoredView = true;
    if (!BaselinePick) ShowStoredView(CurrentTestCode);
    CurrentKey = 0;
    StoredView = false;
    if (BaselinePick) return 0;
  }
  BaselinePick = 0;
  return 0;
}

}  // namespace firmware
