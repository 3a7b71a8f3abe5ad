/*
 * Checks the status texts for busy codes, free slots and the port in several languages. Expected
 * strings are UTF-8 while the busy texts use the language's own code page, so those are converted
 * before comparison. LangIndex is shared by all tests, so those that change it set it back to 0.
 */
#include "transfer/shell/busy_state.h"

#include <gtest/gtest.h>

#include <string>

#include "common/code_page.h"
#include "common/lang_text.h"
#include "transfer/store/result_slots.h"

namespace transfer {
namespace {

std::string Utf8(const char* text) { return common::ToUtf8(text, common::LangCodePage()); }

TEST(BusyState, TextsOfTheCodes) {
  common::LangIndex = 0;
  EXPECT_EQ(BusyStateText(0), nullptr);
  EXPECT_EQ(BusyStateText(10), nullptr) << "a code without text still means busy";
  EXPECT_EQ(Utf8(BusyStateText(5)), "Get result");
  EXPECT_EQ(Utf8(BusyStateText(16)), "Delete");
  common::LangIndex = 2;
  EXPECT_EQ(Utf8(BusyStateText(9)), "Tätig");
  common::LangIndex = 1;
  EXPECT_EQ(Utf8(BusyStateText(8)), "Вызов перечня результатов изм.");
  common::LangIndex = 0;
}

TEST(BusyState, MemoryStatusCountsFreeSlots) {
  common::LangIndex = 0;
  InitResultRecord();
  ClearSlots();
  // One committed bridge result lowers only the shared bridge and DMM count, from 20 to 19; the
  // other pools stay at 10 / 10.
  CurrentRecord[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Bridge);
  ASSERT_TRUE(TryAllocSlotForFamily());
  CommitNewSlotForFamily();
  char text[200];
  FormatMemoryStatus(text, sizeof text);
  EXPECT_STREQ(text,
               "Free memory: Auto. results - 10 / 10  Single results - 10 / 10  "
               "Bridge & DMM results - 19 / 20  TDR results - 10 / 10");
  ClearSlots();
}

TEST(BusyState, PortPanelTexts) {
  common::LangIndex = 0;
  EXPECT_STREQ(PortPanelText(0), "COM: None");
  EXPECT_STREQ(PortPanelText(3), "COM: Com3");
  EXPECT_STREQ(PortPanelText(5), "COM: PCU40");
  // A port number without an entry gives the same text as 0.
  EXPECT_STREQ(PortPanelText(9), "COM: None");
  common::LangIndex = 2;
  EXPECT_STREQ(PortPanelText(0), "COM: Kein");
  // An empty translation falls back to the English text.
  EXPECT_STREQ(PortPanelText(1), "COM: Com1") << "blank German entry";
  common::LangIndex = 0;
}

}  // namespace
}  // namespace transfer
