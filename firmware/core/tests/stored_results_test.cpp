/*
 * Exercises the directories of stored results: listing, paging, deleting, storing, loading a
 * result back and the check at power-on. The first byte of an entry is its kind, 0 marking a free
 * slot, and the bytes of a used entry sum to 0 modulo 256. Tests write entries straight into a
 * directory or fill the entry and body images and store them. A browser call returns only when a
 * key or a full memory ends it, so keys and probes are queued before the call. A second round in
 * the same test counts its times from host.NowMs(), because the first has moved the clock on.
 */
#include "firmware/core/stored_results.h"

#include <cstring>
#include <string>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/reflectometer.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/demo_results.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/result_browser.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/settings_page.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/xdsl/single_test_runner.h"

namespace firmware::testing {
namespace {

using StoredResultsTest = FirmwareScreenTest;

constexpr std::uint8_t kUp = kKeyUp, kEnter = kKeyEnter, kEsc = kKeyEsc;

// Counts up to the first free slot, so the result is the number of used entries only while the
// directory has no gaps; an entry behind a free slot would not be counted.
int UsedAuto() {
  int used = 0;
  while (used < kAutoSlotRoom && AutoDirectory[used][0] != 0) ++used;
  return used;
}

std::string AutoObject(int slot) {
  char text[kObjectNameSize];
  common::ReadFixedText(AutoDirectory[slot] + auto_entry::kObjectName, auto_entry::kObjectNameSize, text,
                        sizeof text);
  return text;
}

// A directory entry of kind with an object name, summing to 0 unless broken.
template <std::size_t N>
void MakeEntry(std::uint8_t (&entry)[N], std::uint8_t kind, std::size_t objectOffset, const char* object,
               bool goodSum = true) {
  // Clearing comes first because the checksum covers all bytes before the last, and leftovers from
  // an earlier entry would get into it.
  std::memset(entry, 0, N);
  entry[0] = kind;
  common::WriteFixedText(entry + objectOffset, 17, object);
  // The last byte brings the sum to 0: if the others add up to 0x72, it is 0x8E. With goodSum
  // false it becomes 0x8F and the sum is 1, which the power-on check must reject. N comes from the
  // array, so this fits both entry sizes.
  entry[N - 1] = static_cast<std::uint8_t>(ChecksumOf(entry, N - 1) + (goodSum ? 0 : 1));
}

TEST_F(StoredResultsTest, AutomaticTestsListTheTenDemonstrationResultsAfterTheFirstPowerOn) {
  // STORED RESULTS is the fourth item up from the top; AUTOMATIC TESTS its first.
  Keys(6000, {kUp, kUp, kUp, kUp, kEnter, kEnter});
  bool free = false, rows = false, length = false, info = false;
  host.At(7500, [&] {
    // The ten demonstration results leave 18 of the 28 slots free. Number and word are drawn in
    // one go, the word following where the number ended.
    free = Shows([] {
      TextX = 120;
      TextY = 200;
      LcdPrintf("%d/%d ", 18, 28);
      DrawTextId(kTextFree);
    });
    // Rows are 12 pixels apart: the first at 80, the tenth at 80 + 9 * 12 = 188.
    rows = ShowsString("CABINET 1", 8, 80) && ShowsString("SCHOOL", 8, 188) && ShowsText(kTextLengthColumn, 277, 67,
                                                                                           Align::kCentred);
    length = ShowsString("3000", 249, 140) && ShowsString("ADSL", 249, 188);
    info = ShowsString("DEMO", 78, 50) && ShowsString("ADSL 500", 78, 38);
  });
  Keys(8000, {kEsc, kEsc});
  PowerOnUntil(9000);
  EXPECT_TRUE(free) << "18/28 FREE";
  EXPECT_TRUE(rows);
  EXPECT_TRUE(length) << "ADSL 3000 shows 3000, ADSL alone ADSL";
  EXPECT_TRUE(info) << "operator and program of the entry under the cursor";
}

TEST_F(StoredResultsTest, LengthColumnTakesWhatFollowsTheFirstBlank) {
  // The part after the first blank counts only if it is not empty and does not itself begin with a
  // blank; otherwise the whole name is shown, as for "ADSL " and "ADSL  9".
  const struct {
    const char* program;
    const char* shown;
  } cases[] = {{"ADSL 3000", "3000"}, {"ADSL", "ADSL"}, {"ADSL ", "ADSL "}, {"ADSL  9", "ADSL  9"}, {"", ""}};
  for (const auto& c : cases) {
    std::uint8_t field[auto_entry::kProgramNameSize] = {};
    common::WriteFixedText(field, sizeof field, c.program);
    std::size_t length = 0;
    // The text returned has no terminator of its own to rely on, so it is always used together
    // with length.
    const std::uint8_t* text = ProgramLengthText(field, sizeof field, length);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text), length), c.shown) << c.program;
  }
  // A field without its terminator is read no further than its size.
  std::uint8_t full[auto_entry::kProgramNameSize];
  std::memset(full, 'X', sizeof full);
  // With the blank at index 4 the text starts at index 5, which leaves the field's size less 5.
  full[4] = ' ';
  std::size_t length = 0;
  ProgramLengthText(full, sizeof full, length);
  EXPECT_EQ(length, sizeof full - 5);
}

TEST_F(StoredResultsTest, DeletingTheLastOfElevenEntriesMovesTheCursorUpToTheFirstPage) {
  LoadDemoResults();
  // A page holds ten rows, so an eleventh entry stands alone on the second page; deleting it
  // empties that page.
  std::memcpy(AutoDirectory[10], AutoDirectory[0], auto_entry::kSize);
  bool questionShown = false, barOnRow9 = false, firstPage = false;
  Keys(100, {kKeyF3});
  host.At(300, [&] { questionShown = ShowsText(kTextDeleteQuestion, 8, 211); });
  Keys(400, {kEnter});
  host.At(600, [&] {
    // The bar must have moved to the tenth row, at 188, and must not be on the first row, at 80.
    barOnRow9 = Lit(1, 100, 188, 140, 196) > 0 && Lit(1, 100, 80, 140, 88) == 0;
    firstPage = ShowsString("CABINET 1", 8, 80);
  });
  Keys(700, {kEnter});
  // The return value is the row the cursor ended on, and CurrentKey tells which key ended the
  // browsing.
  EXPECT_EQ(BrowseAutoResults(false, 10), 9);
  EXPECT_EQ(CurrentKey, kEnter);
  EXPECT_TRUE(questionShown);
  EXPECT_TRUE(barOnRow9);
  EXPECT_TRUE(firstPage);
  EXPECT_EQ(UsedAuto(), 10);
}

TEST_F(StoredResultsTest, PageKeysMoveTenRowsAndShowOnlyWhereAPageLies) {
  LoadDemoResults();
  std::memcpy(AutoDirectory[10], AutoDirectory[0], auto_entry::kSize);
  const auto shows = [](int slot, TextId label) { return Shows([=] { DrawSoftKeyLabel(slot, label); }); };
  bool firstPage = false, secondPage = false;
  host.At(100, [&] { firstPage = shows(6, kTextPageDownKey) && !shows(5, kTextPageUpKey); });
  Keys(200, {kKeyF6});
  // Slot 10 is a copy of slot 0, so CABINET 1 is also the first row of the second page.
  host.At(400, [&] {
    secondPage = shows(5, kTextPageUpKey) && !shows(6, kTextPageDownKey) && ShowsString("CABINET 1", 8, 80);
  });
  Keys(500, {kKeyF6, kKeyEnter});
  // Ten rows on from row 3 would be 13, which is cut to 10, the last used row.
  EXPECT_EQ(BrowseAutoResults(false, 3), 10) << "F6 goes to the last row at most; a second F6 has no next page";
  EXPECT_TRUE(firstPage);
  EXPECT_TRUE(secondPage);
  Keys(host.NowMs() + 100, {kKeyF5, kKeyF5, kEnter});
  EXPECT_EQ(BrowseAutoResults(false, 10), 0) << "F5 goes back ten rows; none is before the first page";
}

TEST_F(StoredResultsTest, EmptyAsksTwiceAndAnEmptyDirectoryShowsNoBarAndIgnoresEnter) {
  LoadDemoResults();
  Keys(100, {kKeyF1, kEnter});
  bool second = false;
  host.At(500, [&] { second = ShowsText(kTextAreYouSureQuestion, 8, 211); });
  // Esc declines the second question only; the list stays open, and the Enter after it ends the
  // browsing on row 0.
  Keys(600, {kEsc, kEnter});
  EXPECT_EQ(BrowseAutoResults(false, 0), 0);
  EXPECT_TRUE(second);
  EXPECT_EQ(UsedAuto(), 10) << "Esc at the second question keeps everything";

  const std::uint64_t t = host.NowMs();
  // Two of the Enters answer the questions. The third meets the empty list, and only Esc ends the
  // browsing.
  Keys(t + 100, {kKeyF1, kEnter, kEnter, kEnter, kKeyEsc});
  bool noBar = false, allFree = false;
  host.At(t + 700, [&] {
    noBar = Lit(1, 6, 79, 315, 198) == 0;
    allFree = Shows([] {
      TextX = 120;
      TextY = 200;
      LcdPrintf("%d/%d ", 28, 28);
    });
  });
  BrowseAutoResults(false, 0);
  EXPECT_EQ(CurrentKey, kEsc) << "Enter was ignored";
  EXPECT_EQ(UsedAuto(), 0);
  EXPECT_TRUE(noBar);
  EXPECT_TRUE(allFree);
}

TEST_F(StoredResultsTest, StoreModePicksTheFirstFreeSlotOrShowsMemoryFull) {
  common::CopyText(ObjectName, "POLE");
  Keys(100, {'2', kEnter});
  // The cursor passed in is 5, yet the first free slot, 0, is returned. The key 2 appends an A to
  // the default object name, and the edited name goes both to ObjectName and to the entry image.
  EXPECT_EQ(BrowseResultDirectory(TdrDirectory, 30, TdrEntryImage, DeleteTdrResult, kTextTdrResults, true, 5), 0);
  EXPECT_EQ(CurrentKey, kEnter);
  EXPECT_STREQ(ObjectName, "POLEA");
  EXPECT_STREQ(reinterpret_cast<const char*>(TdrEntryImage + result_entry::kObjectName), "POLEA");

  for (int slot = 0; slot < 29; ++slot) MakeEntry(TdrDirectory[slot], 30, result_entry::kObjectName, "T");
  Keys(host.NowMs() + 100, {kEnter});
  bool mode = false;
  // Queued 50 ms ahead of the Enter, since the list has to be seen before that key closes it.
  host.At(host.NowMs() + 50, [&] { mode = ShowsText(kTextModeTdr, 249, 80); });
  EXPECT_EQ(BrowseResultDirectory(TdrDirectory, 30, TdrEntryImage, DeleteTdrResult, kTextTdrResults, true, 0), 29);
  EXPECT_EQ(CurrentKey, kEnter);
  EXPECT_TRUE(mode) << "the MODE column of kind 30";

  MakeEntry(TdrDirectory[29], 30, result_entry::kObjectName, "T");
  const std::uint64_t start = host.NowMs();
  bool full = false;
  host.At(start + 1000, [&] { full = ShowsText(kTextMemoryFull, 160, 211, Align::kCentred); });
  // No key is queued here: the message ends by itself after at least two seconds.
  BrowseResultDirectory(TdrDirectory, 30, TdrEntryImage, DeleteTdrResult, kTextTdrResults, true, 0);
  EXPECT_TRUE(full);
  EXPECT_GE(host.NowMs() - start, 2000u);
  EXPECT_NE(CurrentKey, kEnter) << "the caller stores nothing";
}

TEST_F(StoredResultsTest, SavedBridgeEntrySumsToZeroCarriesTheVersionAndClearsItsLastBodyBytes) {
  // The kind is held twice, in byte 0 of the entry and in byte 30 of the body.
  BridgeEntryImage[0] = 40;
  BridgeBodyImage[30] = 40;
  // Bytes 255 to 274 get a pattern so that zeros found there later can only come from the save.
  std::memset(BridgeBodyImage + 255, 0xAA, 20);
  common::CopyText(ObjectName, "POLE");
  common::CopyText(OperatorName, "SMITH");
  common::CopyText(DeviceIdentity.serialNumber, "SN4711");
  Keys(100, {'2', kEnter});
  SaveBridgeResult();
  EXPECT_EQ(CurrentKey, 0);
  EXPECT_EQ(BridgeDirectory[0][0], 40);
  EXPECT_EQ(ByteSum(BridgeDirectory[0], result_entry::kSize), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(BridgeDirectory[0] + result_entry::kOperator), "SMITH");
  EXPECT_STREQ(reinterpret_cast<const char*>(BridgeDirectory[0] + result_entry::kObjectName), "POLEA");
  EXPECT_STREQ(ObjectName, "POLEA") << "the next default";
  // The body is read straight from flash, at bank times bank size plus offset, and not from the
  // image, which would not prove that it was stored.
  const FlashPlace place = BridgeBodyPlace(0);
  const std::uint8_t* stored = FlashMemory + place.bank * kFlashBankSize + place.offset;
  EXPECT_STREQ(reinterpret_cast<const char*>(stored + 4), "5.58IE2");
  EXPECT_STREQ(reinterpret_cast<const char*>(stored + 14), "SN4711") << "the unit's serial number";
  for (int i = 255; i < 275; ++i) EXPECT_EQ(stored[i], 0) << i;
}

TEST_F(StoredResultsTest, AStoredBridgeResultLoadsItsContextFromTheBodyAndTheLiveContextComesBack) {
  // Kinds 41, 61 and 46 keep their flags byte in three different places.
  const std::uint8_t kinds[] = {41, 61, 46};
  for (int slot = 0; slot < 3; ++slot) {
    std::memset(BridgeBodyImage, 0, sizeof BridgeBodyImage);
    MakeEntry(BridgeEntryImage, kinds[slot], result_entry::kObjectName, "P");
    BridgeBodyImage[30] = kinds[slot];
    BridgeBodyImage[31] = 102;
    // Nine floats fill bytes 32 to 67. Adding the slot number makes the three results differ: slot
    // 2 holds 12, 22 and so on up to 92.
    for (int i = 0; i < 9; ++i) common::WriteF32LE(BridgeBodyImage + 32 + 4 * i, 10.0f * (i + 1) + slot);
    common::WriteF32LE(BridgeBodyImage + 68, 8.0f);
    std::memset(BridgeBodyImage + 72, 'S', current_cable::kSize);
    BridgeBodyImage[230] = 0;
    // 0x0B has bits 0, 1 and 3 set and bit 2 clear, so the checks below can tell which bit lands
    // in which flag.
    BridgeBodyImage[231] = 0x0B;
    common::WriteF32LE(BridgeBodyImage + 232, 2.5f);
    common::WriteF32LE(BridgeBodyImage + 236, 45.0f);
    BridgeBodyImage[241] = 0;
    StoreBridgeResult(static_cast<std::uint8_t>(slot));
  }
  // The live context gets values unlike the stored ones, L against S in the cable, so a missing
  // restore would show.
  std::memset(CurrentCable, 'L', sizeof CurrentCable);
  CableTemperature = 20.0;
  BridgeSubCode = 7;
  BridgeResolution = 1;
  CalibrationModeByte = 1;
  DmmInsulationTime = 30000;
  for (int i = 0; i < kDmmCableValueCount; ++i) DmmCableValues[i] = -1.0f;

  // The pages of kinds 41, 61 and 46 wait for Esc.
  Keys(100, {kEnter, kEsc, kKeyDown, kEnter, kEsc, kKeyDown, kEnter, kEsc, kEsc});
  // For each result Enter shows it, Esc returns to the list and Down goes to the next; the last
  // Esc leaves the list and brings the live context back.
  StoredBridgeResults();

  // What the stored result alone sets stays as the last one shown left it.
  EXPECT_EQ(BridgeResultKind, 46);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(BridgeValues[i], 10.0f * (i + 1) + 2) << i;
  EXPECT_EQ(LineLengthKm, 2.5);
  EXPECT_EQ(CapacitancePerKm, 45.0);
  // Kinds 61 and 46, shown later, leave the flags set by kind 41 alone, so all three decodings can
  // be checked at the end.
  EXPECT_EQ(FilterUsed, 1) << "kind 41: bit 0";
  EXPECT_EQ(InsulationCutShort[0], 1) << "a-b: bit 3";
  EXPECT_EQ(InsulationCutShort[1], 0) << "a-ground: bit 2";
  EXPECT_EQ(InsulationCutShort[2], 1) << "b-ground: bit 1";
  EXPECT_EQ(DmmInsulationFlags[0], 0) << "kind 61: bit 2";
  EXPECT_EQ(DmmInsulationFlags[1], 1) << "kind 61: bit 1";
  EXPECT_EQ(DmmInsulationFlags[2], 1) << "kind 61: bit 0";
  EXPECT_EQ(StoredBridgeFlags, 0x0B) << "any other kind: the whole byte";
  // The context the stored result overrode is the live one again.
  EXPECT_EQ(CurrentCable[0], 'L');
  EXPECT_EQ(CurrentCable[current_cable::kSize - 1], 'L');
  EXPECT_EQ(CableTemperature, 20.0);
  EXPECT_EQ(BridgeSubCode, 7);
  EXPECT_EQ(BridgeResolution, 1);
  EXPECT_EQ(CalibrationModeByte, 1);
  EXPECT_EQ(DmmInsulationTime, 30000);
  EXPECT_EQ(DmmCableValues[0], -1.0f);
  EXPECT_EQ(ContextSaved, 0);
}

TEST_F(StoredResultsTest, ATdrResultTakenWithEnterRestoresItsSettingsAndTrace) {
  MakeEntry(TdrEntryImage, 30, result_entry::kObjectName, "T");
  // Mode, pulse, range and gain get different numbers, so that two swapped bytes would be noticed.
  TdrBodyImage[30] = 1;
  TdrBodyImage[31] = 3;
  TdrBodyImage[32] = 4;
  TdrBodyImage[33] = 5;
  common::WriteF32LE(TdrBodyImage + 34, 0.67f);
  // The samples rise from -500 to 500. They are written as unsigned 16-bit words, -500 as 65036,
  // and must come back signed.
  for (int i = 0; i < kTdrSamples; ++i)
    common::WriteU16LE(TdrBodyImage + 38 + 2 * i, static_cast<std::uint16_t>(i - 500));
  StoreTdrResult(0);
  // With the image wiped, the values can only return through the stored slot.
  std::memset(TdrBodyImage, 0, sizeof TdrBodyImage);

  TdrMode = 99;
  Keys(100, {kEsc});
  BrowseTdrResults(0);
  EXPECT_EQ(TdrMode, 99) << "Esc loads nothing";

  Keys(host.NowMs() + 100, {kEnter});
  EXPECT_EQ(BrowseTdrResults(0), 0);
  EXPECT_EQ(TdrMode, 1);
  EXPECT_EQ(TdrPulseIndex, 3);
  EXPECT_EQ(TdrRangeIndex, 4);
  EXPECT_EQ(TdrGain, 5);
  EXPECT_FLOAT_EQ(static_cast<float>(TdrVelocityFactor), 0.67f);
  EXPECT_FLOAT_EQ(common::ReadF32LE(CurrentCable + current_cable::kVelocityFactor), 0.67f);
  EXPECT_EQ(TdrTrace[0], -500);
  EXPECT_EQ(TdrTrace[kTdrSamples - 1], 500);
}

TEST_F(StoredResultsTest, EntryTextsAreDrawnNoFurtherThanTheirFields) {
  MakeEntry(BridgeDirectory[0], 40, result_entry::kObjectName, "");
  // The letters fill the whole field and leave no room for a terminator.
  std::memset(BridgeDirectory[0] + result_entry::kObjectName, 'W', result_entry::kObjectNameSize);
  common::WriteFixedText(BridgeDirectory[0] + result_entry::kOperator, result_entry::kOperatorSize, "OP");
  bool object = false, nothingMore = false;
  host.At(100, [&] {
    const std::string field(result_entry::kObjectNameSize, 'W');
    object = ShowsString(field.c_str(), 7, 80);
    // The width depends on the font, so the list's font has to be selected before measuring where
    // the name ends.
    SelectLcdFont(kFontNormal);
    const int end = 7 + static_cast<int>(TextWidth(field.c_str()));
    nothingMore = Lit(0, end, 80, 142, 89) == 0;
  });
  Keys(200, {kEsc});
  BrowseResultDirectory(BridgeDirectory, kBridgeSlotCount, BridgeEntryImage, DeleteBridgeResult, kTextBridgeResults,
                        false, 0);
  EXPECT_TRUE(object);
  EXPECT_TRUE(nothingMore) << "an object without its terminator stops at its 17 bytes";
}

TEST_F(StoredResultsTest, SaveAutoResultStoresTheImageWithTheDefaultsOnEnterOnly) {
  AutoEntryImage[0] = 2;
  common::CopyText(ObjectName, "MAST");
  common::CopyText(OperatorName, "SMITH");
  Keys(100, {kEsc});
  EXPECT_FALSE(SaveAutoResult());
  EXPECT_EQ(AutoDirectory[0][0], 0);
  // The same image is offered again after the Esc, this time confirmed with the default names
  // unchanged.
  Keys(host.NowMs() + 100, {kEnter});
  EXPECT_TRUE(SaveAutoResult());
  EXPECT_EQ(CurrentKey, 0);
  EXPECT_EQ(AutoDirectory[0][0], 2);
  EXPECT_EQ(AutoObject(0), "MAST");
  EXPECT_STREQ(reinterpret_cast<const char*>(AutoDirectory[0] + auto_entry::kOperator), "SMITH");
  EXPECT_EQ(ByteSum(AutoDirectory[0], auto_entry::kSize), 0);
}

TEST_F(StoredResultsTest, StoreAutoResultCheckedTakesTheFirstFreeOrReplacesTheLast) {
  AutoEntryImage[0] = 2;
  EXPECT_TRUE(StoreAutoResultChecked(true)) << "nothing used: slot 0";
  EXPECT_EQ(AutoDirectory[0][0], 2);
  EXPECT_EQ(ByteSum(AutoDirectory[0], auto_entry::kSize), 0);
  // Kind 1 marks the old entries and kind 2 the image, so the first byte of slot 27 tells whether
  // the last entry was replaced.
  for (int slot = 0; slot < 28; ++slot) MakeEntry(AutoDirectory[slot], 1, auto_entry::kObjectName, "A");
  EXPECT_EQ(CountFreeAutoSlots(), 0);
  // Without leave to replace, a full directory refuses the result and keeps its last entry.
  EXPECT_FALSE(StoreAutoResultChecked(false));
  EXPECT_EQ(AutoDirectory[27][0], 1);
  EXPECT_TRUE(StoreAutoResultChecked(true));
  EXPECT_EQ(AutoDirectory[27][0], 2);
}

TEST_F(StoredResultsTest, PowerOnRemovesWrongKindsAndBadSumsKeepingTheOthersInOrder) {
  // Kind 8 is not an automatic kind and slot 3 has a wrong sum, so A, C and E remain and close up.
  MakeEntry(AutoDirectory[0], 1, auto_entry::kObjectName, "A");
  MakeEntry(AutoDirectory[1], 8, auto_entry::kObjectName, "B");
  MakeEntry(AutoDirectory[2], 2, auto_entry::kObjectName, "C");
  MakeEntry(AutoDirectory[3], 3, auto_entry::kObjectName, "D", false);
  MakeEntry(AutoDirectory[4], 14, auto_entry::kObjectName, "E");
  // Kinds 40 and 77 are the ends of the bridge range and must stay; 39 lies just below it, and 41
  // would be valid but for its sum.
  MakeEntry(BridgeDirectory[0], 40, result_entry::kObjectName, "P");
  MakeEntry(BridgeDirectory[1], 39, result_entry::kObjectName, "Q");
  MakeEntry(BridgeDirectory[2], 41, result_entry::kObjectName, "R", false);
  MakeEntry(BridgeDirectory[3], 77, result_entry::kObjectName, "S");
  PowerOnUntil(5000);
  EXPECT_EQ(AutoObject(0), "A");
  EXPECT_EQ(AutoObject(1), "C");
  EXPECT_EQ(AutoObject(2), "E");
  EXPECT_EQ(AutoObject(3), "CABINET 1") << "the demonstration results follow";
  // Three entries kept and ten demonstration results.
  EXPECT_EQ(UsedAuto(), 13);
  EXPECT_EQ(BridgeDirectory[0][0], 40);
  EXPECT_EQ(BridgeDirectory[1][0], 77);
  // Closing up must also free the slots left behind, or an entry would appear twice.
  EXPECT_EQ(BridgeDirectory[2][0], 0);
}

}  // namespace
}  // namespace firmware::testing
