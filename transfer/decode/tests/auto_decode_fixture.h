// The frame of an automatic-result decoder's tests: each test starts and
// ends with no slots, and a record is decoded in a fresh current slot as
// the dispatcher hands it over (the record also in CurrentRecord).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "transfer/store/result_slots.h"

namespace transfer {

class AutoDecodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearSlots();
    InitResultRecord();
  }
  void TearDown() override { ClearSlots(); }

  // Runs prepare on the record in a fresh slot; the area it made.
  template <typename Area, typename Prepare>
  static Area& DecodeInSlot(const ResultRecord& record, Prepare prepare) {
    ClearSlots();
    CurrentRecord = record;
    EXPECT_TRUE(AllocAutoSlot());
    ActiveAutoSlot = NewAutoSlot;
    ActiveAuto()->Record = record;
    prepare();
    auto* a = dynamic_cast<Area*>(ActiveAuto()->TypeArea.get());
    EXPECT_NE(a, nullptr);
    return *a;
  }
};

// A fixed-size text field up to its NUL.
inline std::string FieldText(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
#define TEXT(field) FieldText(field, sizeof field)

}  // namespace transfer
