#include "firmware/core/stored_results.h"

#include <cstring>
#include <string>

#include "common/bounded_text.h"
#include "firmware/core/demo_results.h"
#include "firmware/core/result_browser.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/settings_page.h"
#include "firmware/core/tests/firmware_screen_fixture.h"

namespace firmware::testing {
namespace {

using StoredResultsTest = FirmwareScreenTest;

constexpr std::uint8_t kUp = kKeyUp, kEnter = kKeyEnter, kEsc = kKeyEsc;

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
  std::memset(entry, 0, N);
  entry[0] = kind;
  common::WriteFixedText(entry + objectOffset, 17, object);
  entry[N - 1] = static_cast<std::uint8_t>(ChecksumOf(entry, N - 1) + (goodSum ? 0 : 1));
}

TEST_F(StoredResultsTest, AutomaticTestsListTheTenDemonstrationResultsAfterTheFirstPowerOn) {
  // STORED RESULTS is the fourth item up from the top; AUTOMATIC TESTS its first.
  Keys(6000, {kUp, kUp, kUp, kUp, kEnter, kEnter});
  bool free = false, rows = false, length = false, info = false;
  host.At(7500, [&] {
    free = Shows([] {
      TextX = 120;
      TextY = 200;
      LcdPrintf("%d/%d ", 18, 28);
      DrawTextId(kTextFree);
    });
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
  const struct {
    const char* program;
    const char* shown;
  } cases[] = {{"ADSL 3000", "3000"}, {"ADSL", "ADSL"}, {"ADSL ", "ADSL "}, {"ADSL  9", "ADSL  9"}, {"", ""}};
  for (const auto& c : cases) {
    std::uint8_t field[auto_entry::kProgramNameSize] = {};
    common::WriteFixedText(field, sizeof field, c.program);
    std::size_t length = 0;
    const std::uint8_t* text = ProgramLengthText(field, sizeof field, length);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text), length), c.shown) << c.program;
  }
  // A field without its terminator is read no further than its size.
  std::uint8_t full[auto_entry::kProgramNameSize];
  std::memset(full, 'X', sizeof full);
  full[4] = ' ';
  std::size_t length = 0;
  ProgramLengthText(full, sizeof full, length);
  EXPECT_EQ(length, sizeof full - 5);
}

TEST_F(StoredResultsTest, DeletingTheLastOfElevenEntriesMovesTheCursorUpToTheFirstPage) {
  LoadDemoResults();
  std::memcpy(AutoDirectory[10], AutoDirectory[0], auto_entry::kSize);
  bool questionShown = false, barOnRow9 = false, firstPage = false;
  Keys(100, {kKeyF3});
  host.At(300, [&] { questionShown = ShowsText(kTextDeleteQuestion, 8, 211); });
  Keys(400, {kEnter});
  host.At(600, [&] {
    barOnRow9 = Lit(1, 100, 188, 140, 196) > 0 && Lit(1, 100, 80, 140, 88) == 0;
    firstPage = ShowsString("CABINET 1", 8, 80);
  });
  Keys(700, {kEnter});
  EXPECT_EQ(BrowseAutoResults(false, 10), 9);
  EXPECT_EQ(CurrentKey, kEnter);
  EXPECT_TRUE(questionShown);
  EXPECT_TRUE(barOnRow9);
  EXPECT_TRUE(firstPage);
  EXPECT_EQ(UsedAuto(), 10);
}

TEST_F(StoredResultsTest, EmptyAsksTwiceAndAnEmptyDirectoryShowsNoBarAndIgnoresEnter) {
  LoadDemoResults();
  Keys(100, {kKeyF1, kEnter});
  bool second = false;
  host.At(500, [&] { second = ShowsText(kTextAreYouSureQuestion, 8, 211); });
  Keys(600, {kEsc, kEnter});
  EXPECT_EQ(BrowseAutoResults(false, 0), 0);
  EXPECT_TRUE(second);
  EXPECT_EQ(UsedAuto(), 10) << "Esc at the second question keeps everything";

  const std::uint64_t t = host.NowMs();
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
  EXPECT_EQ(BrowseResultDirectory(TdrDirectory, 30, TdrEntryImage, DeleteTdrResult, kTextTdrResults, true, 5), 0);
  EXPECT_EQ(CurrentKey, kEnter);
  EXPECT_STREQ(ObjectName, "POLEA");
  EXPECT_STREQ(reinterpret_cast<const char*>(TdrEntryImage + result_entry::kObjectName), "POLEA");

  for (int slot = 0; slot < 29; ++slot) MakeEntry(TdrDirectory[slot], 30, result_entry::kObjectName, "T");
  Keys(host.NowMs() + 100, {kEnter});
  bool mode = false;
  host.At(host.NowMs() + 50, [&] { mode = ShowsText(kTextModeTdr, 249, 80); });
  EXPECT_EQ(BrowseResultDirectory(TdrDirectory, 30, TdrEntryImage, DeleteTdrResult, kTextTdrResults, true, 0), 29);
  EXPECT_EQ(CurrentKey, kEnter);
  EXPECT_TRUE(mode) << "the MODE column of kind 30";

  MakeEntry(TdrDirectory[29], 30, result_entry::kObjectName, "T");
  const std::uint64_t start = host.NowMs();
  bool full = false;
  host.At(start + 1000, [&] { full = ShowsText(kTextMemoryFull, 160, 211, Align::kCentred); });
  BrowseResultDirectory(TdrDirectory, 30, TdrEntryImage, DeleteTdrResult, kTextTdrResults, true, 0);
  EXPECT_TRUE(full);
  EXPECT_GE(host.NowMs() - start, 2000u);
  EXPECT_NE(CurrentKey, kEnter) << "the caller stores nothing";
}

TEST_F(StoredResultsTest, SavedBridgeEntrySumsToZeroCarriesTheVersionAndClearsItsLastBodyBytes) {
  BridgeEntryImage[0] = 40;
  BridgeBodyImage[30] = 40;
  std::memset(BridgeBodyImage + 255, 0xAA, 20);
  common::CopyText(ObjectName, "POLE");
  common::CopyText(OperatorName, "SMITH");
  Keys(100, {'2', kEnter});
  SaveBridgeResult();
  EXPECT_EQ(CurrentKey, 0);
  EXPECT_EQ(BridgeDirectory[0][0], 40);
  EXPECT_EQ(ByteSum(BridgeDirectory[0], result_entry::kSize), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(BridgeDirectory[0] + result_entry::kOperator), "SMITH");
  EXPECT_STREQ(reinterpret_cast<const char*>(BridgeDirectory[0] + result_entry::kObjectName), "POLEA");
  EXPECT_STREQ(ObjectName, "POLEA") << "the next default";
  const FlashPlace place = BridgeBodyPlace(0);
  const std::uint8_t* stored = FlashMemory + place.bank * kFlashBankSize + place.offset;
  EXPECT_STREQ(reinterpret_cast<const char*>(stored + 4), "5.58IE2");
  for (int i = 255; i < 275; ++i) EXPECT_EQ(stored[i], 0) << i;
}

TEST_F(StoredResultsTest, EntryTextsAreDrawnNoFurtherThanTheirFields) {
  MakeEntry(BridgeDirectory[0], 40, result_entry::kObjectName, "");
  std::memset(BridgeDirectory[0] + result_entry::kObjectName, 'W', result_entry::kObjectNameSize);
  common::WriteFixedText(BridgeDirectory[0] + result_entry::kOperator, result_entry::kOperatorSize, "OP");
  bool object = false, nothingMore = false;
  host.At(100, [&] {
    const std::string field(result_entry::kObjectNameSize, 'W');
    object = ShowsString(field.c_str(), 7, 80);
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
  for (int slot = 0; slot < 28; ++slot) MakeEntry(AutoDirectory[slot], 1, auto_entry::kObjectName, "A");
  EXPECT_EQ(CountFreeAutoSlots(), 0);
  EXPECT_FALSE(StoreAutoResultChecked(false));
  EXPECT_EQ(AutoDirectory[27][0], 1);
  EXPECT_TRUE(StoreAutoResultChecked(true));
  EXPECT_EQ(AutoDirectory[27][0], 2);
}

TEST_F(StoredResultsTest, PowerOnRemovesWrongKindsAndBadSumsKeepingTheOthersInOrder) {
  MakeEntry(AutoDirectory[0], 1, auto_entry::kObjectName, "A");
  MakeEntry(AutoDirectory[1], 8, auto_entry::kObjectName, "B");
  MakeEntry(AutoDirectory[2], 2, auto_entry::kObjectName, "C");
  MakeEntry(AutoDirectory[3], 3, auto_entry::kObjectName, "D", false);
  MakeEntry(AutoDirectory[4], 14, auto_entry::kObjectName, "E");
  MakeEntry(BridgeDirectory[0], 40, result_entry::kObjectName, "P");
  MakeEntry(BridgeDirectory[1], 39, result_entry::kObjectName, "Q");
  MakeEntry(BridgeDirectory[2], 41, result_entry::kObjectName, "R", false);
  MakeEntry(BridgeDirectory[3], 77, result_entry::kObjectName, "S");
  PowerOnUntil(5000);
  EXPECT_EQ(AutoObject(0), "A");
  EXPECT_EQ(AutoObject(1), "C");
  EXPECT_EQ(AutoObject(2), "E");
  EXPECT_EQ(AutoObject(3), "CABINET 1") << "the demonstration results follow";
  EXPECT_EQ(UsedAuto(), 13);
  EXPECT_EQ(BridgeDirectory[0][0], 40);
  EXPECT_EQ(BridgeDirectory[1][0], 77);
  EXPECT_EQ(BridgeDirectory[2][0], 0);
}

}  // namespace
}  // namespace firmware::testing
