/*
 * Saves results into the stored directories, lets the user browse and reopen them, and weeds out
 * damaged entries. On a save the entry image gets its names and checksum and goes to a slot. On
 * recall the chosen slot is loaded into the entry and body images, and for TDR and bridge results
 * the fields are then unpacked into the globals the measurement screens read. CurrentKey links the
 * steps: Enter means a slot was chosen, and a power key ends the viewing loops.
 */
#include "firmware/core/stored_results.h"

#include <cstring>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/reflectometer.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/card_config.h"
#include "firmware/core/clock.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/hardware.h"
#include "firmware/core/result_browser.h"
#include "firmware/core/result_screen_helpers.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/settings_page.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/auto_result_viewer.h"
#include "firmware/xdsl/single_test_results.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/xdsl_calibration.h"

namespace firmware {

char ObjectName[kObjectNameSize] = {};

void InitStoredResults() { ObjectName[0] = '\0'; }

namespace {

constexpr char kSoftwareVersion[] = "5.58IE2";
constexpr std::uint8_t kCalibrationRecordKind = 9;

// Fields of the bodies written on save and read back by the viewers.
namespace body {
// The fields join without gaps: 4 + 8 = 12, 12 + 2 = 14, and the serial number ends at byte 29.
// Stored bodies use these offsets, so moving one would misread results already saved.
inline constexpr std::size_t kVersion = 4;  // char[8]
inline constexpr std::size_t kVersionSize = 8;
inline constexpr std::size_t kIdentityWord = 12;
inline constexpr std::size_t kSerialNumber = 14;  // char[16]
inline constexpr std::size_t kSerialNumberSize = 16;
}  // namespace body

constexpr std::uint8_t kInsulationKind = 41;
constexpr std::uint8_t kDmmInsulationKind = 61;

TextId BridgeDirectoryTitle() { return CardConfig == kCardBridge ? kTextBridgeResults : kTextDmmResults; }

// Counts up to the first entry of kind 0, so it relies on the used slots standing together from
// slot 0. Kinds 1, 9, 0, 3 give 2.
int CountUsedAuto() {
  int used = 0;
  while (used < AutoCapacity() && AutoDirectory[used][auto_entry::kKind] != 0) ++used;
  return used;
}

bool AutoKindValid(std::uint8_t kind) {
  return kind == 1 || kind == 2 || kind == 3 || kind == 6 || kind == 7 || (kind >= 9 && kind <= 14);
}
bool BridgeKindValid(std::uint8_t kind) { return kind >= 40 && kind <= 77; }


// What a shown stored bridge result overrides, kept until it is left.
struct KeptBridgeContext {
  std::uint8_t subCode;
  float cableValues[kDmmCableValueCount];
  std::uint16_t measuringTime;
  std::uint8_t resolution;
  std::uint8_t calibrationMode;
};

// The cable and its temperature go into the Saved globals, marked by ContextSaved; the rest goes
// into the returned struct. Call it before LoadBridgeContext overwrites the live values. There is
// one set of Saved globals, so a second call before the restore would replace the first cable
// copy.
KeptBridgeContext KeepBridgeContext() {
  std::memcpy(SavedCurrentCable, CurrentCable, sizeof CurrentCable);
  SavedCableTemperature = CableTemperature;
  ContextSaved = 1;
  KeptBridgeContext kept{BridgeSubCode, {}, DmmInsulationTime, BridgeResolution, CalibrationModeByte};
  std::memcpy(kept.cableValues, DmmCableValues, sizeof kept.cableValues);
  return kept;
}

void RestoreBridgeContext(const KeptBridgeContext& kept) {
  std::memcpy(CurrentCable, SavedCurrentCable, sizeof CurrentCable);
  CableTemperature = SavedCableTemperature;
  BridgeSubCode = kept.subCode;
  std::memcpy(DmmCableValues, kept.cableValues, sizeof DmmCableValues);
  DmmInsulationTime = kept.measuringTime;
  BridgeResolution = kept.resolution;
  CalibrationModeByte = kept.calibrationMode;
  ContextSaved = 0;
}

// Unpacks BridgeBodyImage, which must already hold the chosen record. The result kind is read
// first because it decides how the flag byte is split.
void LoadBridgeContext() {
  const std::uint8_t* b = BridgeBodyImage;
  BridgeResultKind = b[bridge_body::kKind];
  BridgeSubCode = b[bridge_body::kSubCode];
  for (int i = 0; i < kBridgeValueSlots; ++i)
    BridgeValues[i] = common::ReadF32LE(b + bridge_body::kReadings + 4 * static_cast<std::size_t>(i));
  CableTemperature = common::ReadF32LE(b + bridge_body::kCableTemperature);
  std::memcpy(CurrentCable, b + bridge_body::kCable, sizeof CurrentCable);
  BridgeResolution = b[bridge_body::kResolution];
  const std::uint8_t flags = b[bridge_body::kFlags];
  if (BridgeResultKind == kInsulationKind) {
    FilterUsed = flags & 1;
    // The bits run against the index: bit 3 is element 0 and bit 1 is element 2, while bit 0 is
    // the filter. Flags of 9 set FilterUsed and element 0.
    InsulationCutShort[0] = (flags >> 3) & 1;
    InsulationCutShort[1] = (flags >> 2) & 1;
    InsulationCutShort[2] = (flags >> 1) & 1;
  } else if (BridgeResultKind == kDmmInsulationKind) {
    // Reversed in the same way but without a filter bit, so everything sits one bit lower: flags
    // of 4 set element 0.
    DmmInsulationFlags[0] = (flags >> 2) & 1;
    DmmInsulationFlags[1] = (flags >> 1) & 1;
    DmmInsulationFlags[2] = flags & 1;
  } else {
    StoredBridgeFlags = flags;
  }
  LineLengthKm = common::ReadF32LE(b + bridge_body::kLineLength);
  CapacitancePerKm = common::ReadF32LE(b + bridge_body::kCapacitancePerKm);
  CalibrationModeByte = b[bridge_body::kCalibrationMode];
  const std::uint8_t* d = b + bridge_body::kTimeDigits;
  // The time is stored as four hexadecimal digits, one per byte, lowest first. For 300 the bytes
  // are 12, 2, 1, 0: 2 * 16 + 12 = 44, plus 1 * 256.
  DmmInsulationTime = static_cast<std::uint16_t>((d[1] * 16 + d[0]) + (d[3] * 16 + d[2]) * 256);
  // These values share the reading slots from index 2 on, so BridgeValues has to be filled first.
  for (int i = 0; i < kDmmCableValueCount; ++i) DmmCableValues[i] = BridgeValues[2 + i];
}

}  // namespace

void ShowResultCannotBeShown() {
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  ClearLine(212);
  SetTextPosition(160, 212);
  DrawTextIdCentered(kTextTraceNotShown);
  DelayMs(2000);
}

void WriteBodyIdentity(std::uint8_t* image) {
  common::WriteFixedText(image + body::kVersion, body::kVersionSize, kSoftwareVersion);
  common::WriteU16LE(image + body::kIdentityWord, HardwareVersionWord);
  common::WriteFixedText(image + body::kSerialNumber, body::kSerialNumberSize, DeviceIdentity.serialNumber);
}

// Deletes each entry whose kind is not accepted or whose bytes, checksum included, do not sum to
// 0. The kind must be the entry's first byte, and 0 there marks a free slot, which is kept. After
// a delete the slot number stays, so an entry that moved into the slot is tested as well. The loop
// therefore needs deleteEntry to leave something acceptable there in the end.
void ValidateResultDirectory(std::uint8_t* entries, std::size_t entrySize, int slotCount,
                             bool (*kindValid)(std::uint8_t), void (*deleteEntry)(std::uint8_t)) {
  int slot = 0;
  while (slot < slotCount) {
    KeyPending();
    const std::uint8_t* entry = entries + static_cast<std::size_t>(slot) * entrySize;
    if (entry[0] == 0 || (kindValid(entry[0]) && ByteSum(entry, entrySize) == 0))
      ++slot;
    else
      deleteEntry(static_cast<std::uint8_t>(slot));
  }
}

// The bridge and DMM items share one action, which takes its title from CardConfig. The title row
// does nothing when run. RunMenu is given no count, so the empty last row has to stay last.
const MenuItem kStoredResultsMenu[] = {
    {{{100, 46}, {100, 46}, {100, 46}}, kTextAutomaticTests, MenuKindItem, StoredAutoResults, 0},
    {{{100, kNextLine}, {100, kNextLine}, {100, kNextLine}}, kTextSingleTests, MenuKindItem, ShowStoredSingleResult, 0},
    {{{100, kNextLine}, {100, kNextLine}, {100, kNextLine}}, kTextTdrResults, MenuKindConditional, StoredTdrResults, 0},
    {{{100, kNextLine}, {100, kNextLine}, {100, kNextLine}}, kTextBridgeResults, MenuKindConditional,
     StoredBridgeResults, 0},
    {{{100, kNextLine}, {100, kNextLine}, {100, kNextLine}}, kTextDmmResults, MenuKindConditional,
     StoredBridgeResults, 0},
    {{{100, 16}, {80, 16}, {80, 16}}, kTextStoredTestResults, MenuKindItem, MenuNoAction, 0},
    {{{0, 0}, {0, 0}, {0, 0}}, 0, nullptr, nullptr, 0},
};

void SaveBridgeResult() {
  // A leftover Enter must not pass for the user's choice below.
  CurrentKey = 0;
  ReadClock();
  common::WriteU32LE(BridgeEntryImage + result_entry::kSaveTime, ClockSeconds);
  common::WriteFixedText(BridgeEntryImage + result_entry::kOperator, result_entry::kOperatorSize, OperatorName);
  common::WriteFixedText(BridgeEntryImage + result_entry::kObjectName, result_entry::kObjectNameSize, ObjectName);
  WriteBodyIdentity(BridgeBodyImage);
  // Blanks the tail of the body so that nothing from earlier use of the image is stored with this
  // result.
  std::memset(BridgeBodyImage + bridge_body::kCleared, 0, bridge_body::kSize - bridge_body::kCleared);
  const std::int8_t slot =
      BrowseResultDirectory(BridgeDirectory, kBridgeSlotCount, BridgeEntryImage, DeleteBridgeResult,
                            BridgeDirectoryTitle(), true, 0);
  if (CurrentKey == kKeyEnter) {
    ShowSavingResult();
    // Taken after the browser returns and just before storing, so it covers the entry in its final
    // state.
    BridgeEntryImage[result_entry::kChecksum] = ChecksumOf(BridgeEntryImage, result_entry::kChecksum);
    StoreBridgeResult(static_cast<std::uint8_t>(slot));
  }
  CurrentKey = 0;
}

// The slot number from the list is not used here, unlike in SaveBridgeResult:
// StoreAutoResultChecked(false) appends behind the last used entry. The list serves to confirm
// with Enter.
bool SaveAutoResult() {
  common::WriteFixedText(AutoEntryImage + auto_entry::kOperator, auto_entry::kOperatorSize, OperatorName);
  common::WriteFixedText(AutoEntryImage + auto_entry::kObjectName, auto_entry::kObjectNameSize, ObjectName);
  BrowseAutoResults(true, 0);
  const bool stored = CurrentKey == kKeyEnter;
  if (stored) {
    ShowSavingResult();
    StoreAutoResultChecked(false);
  }
  CurrentKey = 0;
  return stored;
}

int CountFreeAutoSlots() { return AutoCapacity() - CountUsedAuto(); }

bool StoreAutoResultChecked(bool replaceLast) {
  // A full directory refuses a new entry before anything is written; replacing the last one needs
  // no free slot.
  if (CountFreeAutoSlots() == 0 && !replaceLast) return false;
  const int used = CountUsedAuto();
  // With 5 entries used, a new result goes to slot 5 and a replacement to slot 4. An empty
  // directory gives slot 0 either way.
  const int slot = replaceLast ? (used > 0 ? used - 1 : 0) : used;
  // Changes the entry, so it has to come before the checksum.
  common::WriteFixedText(AutoEntryImage + auto_entry::kOperator, auto_entry::kOperatorSize, OperatorName);
  AutoEntryImage[auto_entry::kChecksum] = ChecksumOf(AutoEntryImage, auto_entry::kChecksum);
  StoreAutoResult(static_cast<std::uint8_t>(slot));
  return true;
}

void StoredResultsMenu() { RunMenu(kStoredResultsMenu); }

std::uint8_t StoredAutoResults() {
  std::int8_t last = 0;
  for (;;) {
    // Passing the last index back in reopens the list at the entry just viewed.
    last = BrowseAutoResults(false, last);
    if (CurrentKey != kKeyEnter) return 0;
    LoadAutoResult(static_cast<std::uint8_t>(last));
    if (AutoEntryImage[auto_entry::kKind] == kCalibrationRecordKind)
      ShowXdslCalibrationRecord();
    else
      ShowAutoTestResult(0);
    // The power key stays in CurrentKey for the callers; any other key is cleared before the list
    // opens again.
    if (CurrentKey == kKeyPower) return 0;
    CurrentKey = 0;
  }
}

// Returns with Enter in CurrentKey only after a record has been restored into the TDR globals.
// With any other key the index is just the list position and nothing was loaded for it.
std::int8_t BrowseTdrResults(std::int8_t start) {
  for (;;) {
    const std::int8_t index = BrowseResultDirectory(TdrDirectory, TdrCapacity(), TdrEntryImage, DeleteTdrResult,
                                                    kTextTdrResults, false, start);
    if (CurrentKey != kKeyEnter) return index;
    LoadTdrResult(static_cast<std::uint8_t>(index));
    const std::uint8_t* b = TdrBodyImage;
    // Checked before the first global is written, so a refused record leaves the current settings
    // and trace as they were.
    if (TdrRecordValid(b)) {
      TdrMode = b[tdr_body::kMode];
      TdrPulseIndex = b[tdr_body::kPulse];
      TdrRangeIndex = b[tdr_body::kRange];
      TdrGain = b[tdr_body::kGain];
      // The factor goes to two places, as raw bytes in the cable record and as a decoded float,
      // and the two have to agree.
      std::memcpy(CurrentCable + current_cable::kVelocityFactor, b + tdr_body::kVelocityFactor, 4);
      TdrVelocityFactor = common::ReadF32LE(b + tdr_body::kVelocityFactor);
      // Samples are signed 16-bit values, two bytes apart: sample 3 starts 6 bytes into the trace.
      for (int i = 0; i < kTdrSamples; ++i)
        TdrTrace[i] = common::ReadS16LE(b + tdr_body::kTrace + 2 * static_cast<std::size_t>(i));
      return index;
    }
    // Settings outside the screen's tables would be read past their ends:
    // such a record is neither restored nor shown, and the list stays.
    ShowResultCannotBeShown();
    start = index;
  }
}

std::uint8_t StoredTdrResults() {
  std::int8_t last = 0;
  for (;;) {
    last = BrowseTdrResults(last);
    if (CurrentKey != kKeyEnter) return 0;
    // RunTdrTest is not passed the index, so it has to be set beforehand.
    TdrStoredTraceIndex = last;
    RunTdrTest(0);
    if (CurrentKey == kKeyPower) return 0;
  }
}

std::uint8_t StoredBridgeResults() {
  std::int8_t last = 0;
  for (;;) {
    last = BrowseResultDirectory(BridgeDirectory, kBridgeSlotCount, BridgeEntryImage, DeleteBridgeResult,
                                 BridgeDirectoryTitle(), false, last);
    if (CurrentKey != kKeyEnter) return 0;
    LoadBridgeResult(static_cast<std::uint8_t>(last));
    // The order matters: keep the live values, unpack the stored ones over them, show the page,
    // then restore.
    const KeptBridgeContext kept = KeepBridgeContext();
    LoadBridgeContext();
    ShowBridgeResultPage(BridgeResultKind, 1);
    // Runs before the key is looked at, so leaving by the power key restores the context too.
    RestoreBridgeContext(kept);
    if (CurrentKey == kKeyPower) return 0;
    CurrentKey = 0;
  }
}

void ValidateAutoDirectory() {
  // The directory is handed over as flat bytes from its first entry, with the entry size as the
  // step from slot to slot.
  ValidateResultDirectory(AutoDirectory[0], auto_entry::kSize, AutoCapacity(), AutoKindValid, DeleteAutoResult);
}

void ValidateBridgeDirectory() {
  ValidateResultDirectory(BridgeDirectory[0], result_entry::kSize, kBridgeSlotCount, BridgeKindValid, DeleteBridgeResult);
}

}  // namespace firmware
