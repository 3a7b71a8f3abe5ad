/*
 * Checks the decisions about the current result against real slots and a replaced access level
 * service. Open takes a slot for a family and makes it active, after which the tests change the
 * record or slot and read the answer. Record, slots, services and language are global, so the
 * fixture resets them before each test, and clears the slots and services again afterwards.
 */
#include "transfer/shell/result_operations.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/lang_text.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"

namespace transfer {
namespace {

class ResultOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::LangIndex = 0;
    InitResultRecord();
    ClearSlots();
    ResetNeighbourServices();
  }
  void TearDown() override {
    ClearSlots();
    ResetNeighbourServices();
  }
  // A failed ASSERT here leaves only this helper, not the test that called it.
  void Open(ResultFamily family) {
    CurrentRecord[rec::kFamily] = static_cast<uint8_t>(family);
    ASSERT_TRUE(TryAllocSlotForFamily());
    // The dispatcher makes the new slot the active one of its pool.
    ActiveAutoSlot = NewAutoSlot;
    // All four indexes are copied, so the helper need not know which pool the family uses.
    ActiveSingleSlot = NewSingleSlot;
    ActiveBridgeSlot = NewBridgeSlot;
    ActiveTdrSlot = NewTdrSlot;
    CommitNewSlotForFamily();
  }
};

TEST_F(ResultOperationsTest, RoundingToMultiplesOfFour) {
  int w = 401, h = 300;
  RoundUpTo4(w, h);
  EXPECT_EQ(w, 404);
  EXPECT_EQ(h, 300);
}

TEST_F(ResultOperationsTest, WhenTheOptionsDialogIsShown) {
  // Static, so that the lambda can read it without a capture and the loop can change the answer
  // for each case.
  static int accessLevel = 0;
  Services.TovaAccessLevel = [] { return accessLevel; };
  struct Case {
    ResultFamily family;
    uint8_t type;
    uint16_t mode;
    int access;
    bool needed;
  };
  using F = ResultFamily;
  // No slot is opened, since for these families the decision needs only the record's family and
  // kind. Type 11 has no rule of its own and asks even for text. Type 13 shows the access rule:
  // RTF gives false at level 0 and true at level 1, CSV gives true at level 0, and text gives
  // false even at level 2.
  const Case cases[] = {
      {F::Auto, 11, kOutputTxt, 0, true},       {F::Auto, 9, kOutputTxt, 0, false},
      {F::Auto, 9, kOutputPdf, 0, true},        {F::OldAuto, 17, kOutputTxt, 0, false},
      {F::Auto, 10, kOutputCsv, 0, false},      {F::Auto, 15, kOutputPrinter, 0, false},
      {F::Auto, 13, kOutputRtf, 0, false},      {F::Auto, 13, kOutputCsv, 0, true},
      {F::Auto, 13, kOutputRtf, 1, true},       {F::Auto, 13, kOutputTxt, 2, false},
      {F::Tdr, 0, kOutputPrinter, 0, false},    {F::Tdr, 0, kOutputCsv, 0, false},
      {F::Bridge, 0, kOutputCsv, 0, true},      {F::Dmm, 0, kOutputPdf, 0, false},
      {F::OldBridgeDmm, 0, kOutputTxt, 0, false},
  };
  for (const Case& c : cases) {
    CurrentRecord[rec::kFamily] = static_cast<uint8_t>(c.family);
    CurrentRecord[rec::kKind] = c.type;
    accessLevel = c.access;
    EXPECT_EQ(OutputOptionsNeeded(c.mode), c.needed)
        << int(c.family) << "/" << int(c.type) << " mode " << c.mode << " access " << c.access;
  }
}

TEST_F(ResultOperationsTest, SingleResultsByTestCode) {
  Open(ResultFamily::Single);
  // With a one-frequency code only CSV asks the dialog; the sweep code 13 below makes PDF ask as
  // well.
  ActiveSingle()->SingleTestCode = 12;  // one frequency
  EXPECT_FALSE(OutputOptionsNeeded(kOutputPrinter));
  EXPECT_TRUE(OutputOptionsNeeded(kOutputCsv));
  EXPECT_FALSE(OutputOptionsNeeded(kOutputTxt));
  ActiveSingle()->SingleTestCode = 13;  // sweep
  EXPECT_TRUE(OutputOptionsNeeded(kOutputPdf));
  ActiveSingleSlot = -1;  // no active slot: no crash, the dialog is offered
  EXPECT_TRUE(OutputOptionsNeeded(kOutputPrinter));
}

TEST_F(ResultOperationsTest, ExportKinds) {
  EXPECT_STREQ(ExportFileKindOf(kOutputTxt).DefaultExt, "txt");
  // The English text is expected because SetUp sets LangIndex to 0.
  EXPECT_STREQ(ExportFileKindOf(kOutputCsv).Filter, "Csv files (*.csv)|*.csv|All files (*.*)|*.*");
  EXPECT_STREQ(ExportFileKindOf(kOutputPdf).DefaultExt, "pdf");
  EXPECT_STREQ(ExportFileKindOf(kOutputRtf).DefaultExt, "rtf");
}

TEST_F(ResultOperationsTest, CommentGoesIntoTheActiveSlotOfTheFamily) {
  Open(ResultFamily::Tdr);
  std::strcpy(reinterpret_cast<char*>(CurrentRecord.data() + rec::kComment), "cable cut");
  std::strcpy(reinterpret_cast<char*>(CurrentRecord.data() + rec::kObjectUnderTest), "pair 7");
  // Set only in CurrentRecord, as a marker outside the copied fields; it would show up in the slot
  // if the whole record were copied.
  CurrentRecord[rec::kRemark] = 'r';
  CopyCommentToActiveSlot();
  const ResultRecord& copy = ActiveTdr()->Record;
  EXPECT_STREQ(reinterpret_cast<const char*>(copy.data() + rec::kComment), "cable cut");
  EXPECT_STREQ(reinterpret_cast<const char*>(copy.data() + rec::kObjectUnderTest), "pair 7");
  EXPECT_EQ(copy[rec::kRemark], 0) << "only the comment fields are copied";

  // The family is still TDR, so the null pointer below comes from the missing active slot and not
  // from an unknown family.
  ActiveTdrSlot = -1;
  CopyCommentToActiveSlot();  // nothing to copy into, nothing happens
  EXPECT_EQ(ActiveSlotModifiedFlag(), nullptr);
}

TEST_F(ResultOperationsTest, AnyResultModifiedFollowsTheModifiedFlags) {
  Open(ResultFamily::Auto);
  // A newly opened result starts unmodified.
  EXPECT_FALSE(AnyResultModified());
  *ActiveSlotModifiedFlag() = 1;
  // The write went through the pointer into the slot, so the scan over the pools must find it.
  EXPECT_TRUE(AnyResultModified());
}

}  // namespace
}  // namespace transfer
