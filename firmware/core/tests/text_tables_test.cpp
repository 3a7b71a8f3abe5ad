#include "firmware/core/text_tables.h"

#include <gtest/gtest.h>

namespace firmware {
namespace {

const TextPair& Entry(TextId id) {
  if (id < kTableBFirst) return kTextTableA.at(id - kTableAFirst);
  if (id < kTableCFirst) return kTextTableB.at(id - kTableBFirst);
  return kTextTableC.at(id - kTableCFirst);
}

// A fixed number holds its own text or none: a text given a fixed number by
// mistake, or a built text moved off its number, fails here.
TEST(TextTablesTest, FixedNumbersHoldOnlyTheirOwnTexts) {
  TextId next = 0;
  for (const NumberedText& span : kNumberedTexts) {
    ASSERT_LE(next, span.first) << "spans ascend without overlap";
    ASSERT_LE(span.first, span.last);
    ASSERT_TRUE(span.english == nullptr || span.first == span.last) << span.first;
    for (TextId id = span.first; id <= span.last; ++id) {
      const TextPair& entry = Entry(id);
      if (span.english != nullptr) {
        EXPECT_STREQ(entry.english, span.english) << id;
      } else {
        EXPECT_STREQ(entry.english, "") << id;
        EXPECT_STREQ(entry.german, "") << id;
      }
    }
    next = span.last + 1;
  }
}

}  // namespace
}  // namespace firmware
