// The modem status split: line ends, the one TAB at the end of each line,
// TAB runs, the text's limits and the break of an overlong line.
#include "transfer/report/modem_status_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transfer/decode/modem_result.h"

namespace transfer {
namespace {

using Lines = std::vector<std::string>;

Lines Split(const std::string& text) { return ModemStatusLines(text.c_str(), text.size() + 1); }

TEST(ModemStatusLines, LineEndsAndTabs) {
  struct Case {
    const char* text;
    Lines lines;
  } cases[] = {
      {"A\tB,C", {"A\tB\t", "C\t"}},
      {"Margin\t\n", {"Margin\t"}},  // its TAB replaced, not doubled
      {"a\t\t\tb\n", {"a\tb\t"}},
      {"A\t,\tB\n", {"A\t", "B\t"}},  // the run of TABs goes on across the line end
      {"cr\r\nend", {"cr\r\t", "end\t"}},
      {"last\t", {"last\t\t"}},  // a text ending inside a line keeps its TAB
      {",,", {"\t", "\t"}},
      {"", {}},
      {"done\n", {"done\t"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.text), c.lines) << c.text;
}

TEST(ModemStatusLines, ReadsNoFurtherThanTheFieldTheStatusOrItsNul) {
  const std::string field = std::string(kModemReportSize - 1, ',') + "AB";
  // The field's 2048 characters end with the A; the B lies beyond.
  const Lines lines = ModemStatusLines(field.data(), field.size());
  ASSERT_EQ(lines.size(), static_cast<size_t>(kModemReportSize));
  EXPECT_EQ(lines.back(), "A\t");
  EXPECT_EQ(ModemStatusLines("xyz", 2), (Lines{"xy\t"}));
  EXPECT_EQ(ModemStatusLines("ab\0cd", 5), (Lines{"ab\t"}));
}

TEST(ModemStatusLines, AnOverlongLineGoesOnInANewLineWithNothingLost) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += static_cast<char>('a' + i % 26);
  const Lines lines = Split(text + "\n");
  ASSERT_EQ(lines.size(), 3u);
  std::string joined;
  for (const std::string& line : lines) {
    ASSERT_LE(line.size(), kModemStatusLineLength + 1);
    ASSERT_EQ(line.back(), '\t');
    joined += line.substr(0, line.size() - 1);
  }
  EXPECT_EQ(lines[0].size(), kModemStatusLineLength + 1);
  EXPECT_EQ(joined, text);
  // A TAB at the break is the line's one TAB.
  const Lines tabbed = Split(std::string(kModemStatusLineLength - 1, 'x') + "\tyz");
  EXPECT_EQ(tabbed, (Lines{std::string(kModemStatusLineLength - 1, 'x') + "\t", "yz\t"}));
}

}  // namespace
}  // namespace transfer
