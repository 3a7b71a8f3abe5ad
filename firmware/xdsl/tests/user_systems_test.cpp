/*
 * Scripts key presses against the user system list and checks what it shows, which slot it returns
 * and what a run leaves in the automatic test images. Each test seeds sets through ParamSetImage,
 * queues keys and host.At probes at set times, and then makes one blocking call that plays them.
 * The probes store their findings in flags, which are checked after the call returns.
 * ParamSetImage is shared with the code under test, so its contents matter before, during and
 * after the list.
 */
#include "firmware/xdsl/user_systems.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "firmware/core/menu_interpreter.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware::testing {
namespace {

class UserSystemsTest : public FirmwareScreenTest {
 protected:
  // A set of the type in the slot, its bytes from +70 on counting up from
  // the slot number so that every set differs.
  static void Seed(int slot, std::uint8_t type, const std::string& name) {
    std::memset(ParamSetImage, 0, sizeof ParamSetImage);
    ParamSetImage[param_set::kSetType] = type;
    // No terminator is added: a shorter name ends at the zeros cleared above, while a name as long
    // as the field has none inside it.
    std::memcpy(ParamSetImage + param_set::kSystemName, name.data(),
                std::min(name.size(), param_set::kSystemNameSize));
    // The sum wraps at 256. Slot 2 holds 72 at +70, 73 at +71 and so on.
    for (std::size_t i = param_set::kSystemParams; i < param_set::kSize; ++i)
      ParamSetImage[i] = static_cast<std::uint8_t>(slot + i);
    StoreParamSet(static_cast<std::uint8_t>(slot));
  }
  static std::string Name(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "SET %d", n);
    return name;
  }
  static bool ShowsFree(int free) {
    return Shows([=] {
      TextX = 120;
      TextY = 196;
      LcdPrintf("%d/%d ", free, 36);
      DrawTextId(kTextFree);
    });
  }
  static bool ShowsArrowAt(int row) {
    // Rows are 12 pixels apart from y 32, so row 11 has its arrow at 164.
    return Shows([=] { DrawMenuArrow(24, 32 + 12 * row); });
  }
  static bool ShowsLabel(int slot, TextId id) {
    return Shows([=] { DrawSoftKeyLabel(slot, id); });
  }
  // Slot 5 covers x 215 to 265 and slot 6 x 268 to 318.
  static bool SlotBlank(int slot) { return Lit(0, 53 * slot - 50, 227, 53 * slot, 237) == 0; }
};

TEST_F(UserSystemsTest, EmptyMemoryShowsTheFrameAndLeavesOnlyOnEsc) {
  // A pattern that Seed never leaves throughout the image shows whether the list restores it.
  std::memset(ParamSetImage, 0x5A, sizeof ParamSetImage);
  bool frame = false;
  Keys(200, {kKeyEnter, kKeyDown, kKeyF6});
  host.At(800, [&] {
    frame = ShowsText(kTextUserSystemsTitle + 1, 8, 10) && ShowsFree(36) && SlotBlank(5) && SlotBlank(6) &&
            !ShowsArrowAt(0) && Lit(0, 18, 30, 302, 174) > 0;  // the ruled box
  });
  Keys(1000, {kKeyEsc});
  EXPECT_EQ(ChooseUserSystem(2, 0), kNoUserSystem);
  // Had one of the keys queued from 200 ms ended the list, the clock would still be below 1000.
  EXPECT_GE(host.NowMs(), 1000u) << "Enter, down and F6 are ignored";
  EXPECT_TRUE(frame);
  EXPECT_EQ(ParamSetImage[0], 0x5A) << "the image is put back";
  EXPECT_EQ(ParamSetImage[param_set::kSize - 1], 0x5A);
}

TEST_F(UserSystemsTest, ThirteenSetsPageByTwelve) {
  // With a single type stored, ordinal and slot agree; 13 of 36 slots used leaves 23 free.
  for (int i = 0; i < 13; ++i) Seed(i, 10, Name(i));
  bool firstPage = false, secondPage = false, backOnFirst = false;
  host.At(200, [&] {
    firstPage = ShowsString("SET 0", 34, 32) && ShowsString("SET 11", 34, 32 + 12 * 11) &&
                ShowsLabel(6, kTextPageDownArrow) && SlotBlank(5) && ShowsArrowAt(11) && ShowsFree(23);
  });
  // Ordinal 11 is the last row of page one, so one step down must turn the page to ordinal 12 on
  // row 0.
  Keys(300, {kKeyDown});
  host.At(500, [&] {
    secondPage = ShowsString("SET 12", 34, 32) && ShowsArrowAt(0) && ShowsLabel(5, kTextPageUpArrow) && SlotBlank(6);
  });
  Keys(600, {kKeyF5});
  host.At(800, [&] { backOnFirst = ShowsArrowAt(0) && ShowsString("SET 0", 34, 32); });
  Keys(900, {kKeyEnter});
  EXPECT_EQ(ChooseUserSystem(1, 11), 0);
  EXPECT_TRUE(firstPage);
  EXPECT_TRUE(secondPage);
  EXPECT_TRUE(backOnFirst);
  // F6 from ordinal 5 stops at the last set; a start past the end takes it.
  Keys(host.NowMs() + 100, {kKeyF6, kKeyEnter});
  // The host clock runs on between calls, so each new script starts from NowMs.
  EXPECT_EQ(ChooseUserSystem(1, 5), 12);
  // The start of 40 is cut to ordinal 12, and down must not wrap from there to the first set.
  Keys(host.NowMs() + 100, {kKeyDown, kKeyEnter});
  EXPECT_EQ(ChooseUserSystem(1, 40), 12);
}

TEST_F(UserSystemsTest, OnePairListRunsTheChosenSetAndShowsItAgain) {
  Seed(0, 2, "FIRST");
  // This other type takes a slot but no row: SECOND is row 1 although it lies in slot 2, and the
  // free count is 33.
  Seed(1, 3, "TWO PAIR");
  Seed(2, 2, "SECOND");
  std::memset(AutoParamsImage, 0x33, sizeof AutoParamsImage);
  bool twoRows = false, running = false, again = false;
  host.At(200, [&] { twoRows = ShowsString("FIRST", 34, 32) && ShowsString("SECOND", 34, 44) && ShowsFree(33); });
  Keys(300, {kKeyDown, kKeyEnter});
  host.At(1200, [&] {
    running = std::string(reinterpret_cast<const char*>(ParamSetImage + param_set::kSystemName)) == "SECOND";
  });
  // This Esc ends the run; the one at 2100 ends the list.
  Keys(1500, {kKeyEsc});
  host.At(2000, [&] { again = ShowsArrowAt(1); });
  Keys(2100, {kKeyEsc});
  RunUserSystemOnePair();
  EXPECT_TRUE(twoRows);
  EXPECT_TRUE(running) << "the chosen set is in the image while it runs";
  EXPECT_TRUE(again) << "the list comes back on the set just run";
  // The set is loaded again so that the comparisons below read slot 2, whatever the list left in
  // the image.
  LoadParamSet(2);
  EXPECT_EQ(AutoEntryImage[auto_entry::kKind], 2);
  EXPECT_EQ(std::vector<std::uint8_t>(AutoParamsImage + 4, AutoParamsImage + 4 + 28),
            std::vector<std::uint8_t>(ParamSetImage + 70, ParamSetImage + 70 + 28));
  // A copy running too far would put 2 + 98 = 100 here instead of the 0x33 filled in beforehand.
  EXPECT_EQ(AutoParamsImage[4 + 28], 0x33) << "bytes +28 to +43 stay";
  EXPECT_EQ(std::vector<std::uint8_t>(AutoLimitsImage, AutoLimitsImage + cable_limits::kSize),
            std::vector<std::uint8_t>(ParamSetImage + 114, ParamSetImage + 114 + cable_limits::kSize));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(AutoEntryImage + auto_entry::kSystemName)), "SECOND");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(AutoEntryImage + auto_entry::kProgramName)), "USER SHORT   ");
}

TEST_F(UserSystemsTest, AdslSetRunsAsSystemCodeTenWithAllFortyFourBytes) {
  Seed(0, 10, "MY ADSL");
  Keys(200, {kKeyEnter});
  Keys(800, {kKeyEsc});
  Keys(1300, {kKeyEsc});
  RunUserSystemAdsl();
  LoadParamSet(0);
  EXPECT_EQ(AutoEntryImage[auto_entry::kKind], 10);
  // The first word is replaced by the system code; a plain copy of slot 0 would give bytes 70 and
  // 71. The other 42 bytes are compared below.
  EXPECT_EQ(common::ReadU16LE(AutoParamsImage + 4), 10);
  EXPECT_EQ(std::vector<std::uint8_t>(AutoParamsImage + 6, AutoParamsImage + 4 + 44),
            std::vector<std::uint8_t>(ParamSetImage + 72, ParamSetImage + 70 + 44));
}

TEST_F(UserSystemsTest, FullMemoryAndUnterminatedNamesList) {
  const std::string longName(34, 'W');
  for (int i = 0; i < 36; ++i) Seed(i, 6, i == 0 ? longName : Name(i));
  bool shown = false;
  host.At(200, [&] { shown = ShowsFree(0) && ShowsString(longName.c_str(), 34, 32); });
  Keys(300, {kKeyEsc});
  EXPECT_EQ(ChooseUserSystem(4, 0), kNoUserSystem);
  EXPECT_TRUE(shown) << "a name filling its field is drawn to its end and no further";
  // No set of type 0 exists once the 36 slots are taken, so the search fails.
  EXPECT_EQ(FindParamSetSlot(0, 0), -1);
  EXPECT_EQ(FindParamSetSlot(6, 35), 35);
  // The second argument is an ordinal within the type; one past the last gives -1.
  EXPECT_EQ(FindParamSetSlot(6, 36), -1);
}

}  // namespace
}  // namespace firmware::testing
