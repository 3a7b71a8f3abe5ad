/*
 * Writes the frame of a report (title, header, instrument and closing lines) to a TXT file and
 * compares the lines read back with the result window they came from. Each test first puts a
 * window into a result slot, either by opening a record or by filling a slot by hand, and makes it
 * the active one. FrameLines then gathers the frame and sends its opening sections and its closing
 * through a ReportEngine. CurrentRecord, the slots, OutputMode and ViewHooks are shared state, so
 * the record and the active slot must be in place before FrameLines is called.
 */
#include "transfer/report/report_windows.h"
#include "common/tests/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "transfer/report/report_lines.h"
#include "transfer/report/report_texts.h"
#include "transfer/views/tests/bridge_view_fixture.h"

namespace transfer {
namespace {

// A result window with the components of the automatic windows' header.
class FixtureForm : public gui::Form, public ResultWindow {
 public:
  // Does nothing, because the tests keep the form on their own stack and the end of the scope
  // destroys it.
  void Close() override {}
  gui::StaticText StaticText1{this}, StaticText2{this}, StaticText3{this}, StaticText4{this}, StaticText5{this},
      StaticText6{this}, StaticText7{this};
  gui::Edit Edit1{this}, Edit2{this}, Edit3{this}, Edit4{this}, Edit5{this}, Edit6{this}, Edit7{this};
};

class ReportWindowsTest : public BridgeViewTest {
 public:
  // The readers are reset after the base set-up, so an automatic window has none until a test
  // registers it. The fixed date keeps the closing line constant.
  void SetUp() override {
    BridgeViewTest::SetUp();
    ResetReportWindows();
    InitReportSettings();
    ViewHooks.StatusDateText = [] { return "05.03.2024"; };
  }

  // The TXT lines of the frame's sections around nothing else.
  std::vector<std::string> FrameLines() {
    const std::string path = common_test::ScratchPath("vkt_report_frame_") + ".txt";
    OutputMode = kOutputTxt;
    ReportEngine engine;
    EXPECT_TRUE(engine.BeginDocument(path.c_str()));
    const ReportFrame frame = GatherReportFrame();
    ReportOpeningSections(engine, frame);
    ReportClosing(engine, frame);
    engine.EndDocument();
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> lines;
    // The split counts on CR LF after each line. A last line of one blank is still returned, since
    // it leaves three characters; a bare CR LF at the end is not.
    for (size_t at = 0; at + 2 < text.size();) {
      const size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
};

TEST_F(ReportWindowsTest, BridgeReportFrameReadsTheWindow) {
  NewRecord(48, 0);
  Text(rec::kInstrument1Identity, "0123456789ABCDEF");
  TResBridgeForm* window = Open();
  ASSERT_NE(window, nullptr);
  const auto lines = FrameLines();
  ASSERT_GE(lines.size(), 20u);
  // The title's fixed start is 25 characters long, so the comparison covers it and the caption and
  // leaves out the '=' that fill the line.
  EXPECT_EQ(lines[0].substr(0, 25 + window->Caption().size()), "==== VKT2+ Ver 5.58 ==== " + window->Caption());
  // A label starts after 4 blanks and is padded to 20 characters, which puts its value at column
  // 24.
  EXPECT_EQ(lines[2], "    " + window->StaticText1.Caption() + std::string(20 - window->StaticText1.Caption().size(), ' ') +
                          "Pair 17");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "    Remark" + std::string(14, ' ') + "dry day"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "    Comment" + std::string(13, ' ') + "joint box 4"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Date: 05.03.2024" + std::string(14, ' ') + "Signing:"), lines.end());
}

TEST_F(ReportWindowsTest, BridgeCodes47And51HaveNoCaptionInTheTitle) {
  for (uint8_t code : {47, 51}) {
    ClearSlots();
    NewRecord(code, 0, ResultFamily::Dmm);
    ASSERT_NE(Open(), nullptr);
    // With an empty caption the blanks before and after it meet: 26 characters, then 54 '=' make
    // up the line of 80.
    EXPECT_EQ(FrameLines()[0], "==== VKT2+ Ver 5.58 ====  " + std::string(54, '=')) << int(code);
  }
}

TEST_F(ReportWindowsTest, AnAutomaticWindowRegisteredWithItsLayout) {
  CurrentRecord[rec::kFamily] = 0;
  CurrentRecord[rec::kFamily + 1] = static_cast<uint8_t>(AutoTestType::Dsl1);
  FixtureForm window;
  window.SetCaption("Automatic Test Result");
  window.StaticText1.SetCaption("System");
  window.Edit1.SetText("ADSL 1");
  window.StaticText4.SetCaption("Remark");
  window.Edit4.SetText("wet");
  auto slot = std::make_unique<AutoResultSlot>();
  slot->Window = &window;
  AutoSlots.Entries[0] = std::move(slot);
  ActiveAutoSlot = 0;
  // Without a reader the result has no window to read.
  EXPECT_EQ(FrameLines()[2], "     ");
  // The reader is a template instantiated on the form's class, so FixtureForm can stand in for a
  // real window. StaticText1 and Edit1 come out as the first label and its value.
  SetAutoReportWindow(AutoTestType::Dsl1, ReadReportWindow<FixtureForm, SystemLayoutTexts<FixtureForm>>);
  const auto lines = FrameLines();
  EXPECT_NE(lines[0].find("Automatic Test Result"), std::string::npos);
  EXPECT_EQ(lines[2], "    System" + std::string(14, ' ') + "ADSL 1");
  // Title 2, header 6 + 1, instruments 2 + 1, remark 2, auxiliary 5, closing 4.
  EXPECT_EQ(lines.size(), 23u);
}

TEST_F(ReportWindowsTest, TdrFrameHasTitleInstrumentAndClosingOnly) {
  CurrentRecord[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Tdr);
  FixtureForm window;
  window.SetCaption("TDR");
  auto slot = std::make_unique<TdrResultSlot>();
  memcpy(slot->Record.data() + rec::kBodySerial, "TDR-ID", 6);
  slot->ResultWindow = &window;
  TdrSlots.Entries[0] = std::move(slot);
  ActiveTdrSlot = 0;
  // The whole file is compared, so an added header or remark line would fail. Both rules end at 80
  // characters: 25 + 4 + 51 for the title, 9 + 71 for the end.
  EXPECT_EQ(FrameLines(), (std::vector<std::string>{"==== VKT2+ Ver 5.58 ==== TDR " + std::string(51, '='), " ",
                                                    "    Instrument" + std::string(15, ' ') + "TDR-ID", " ",
                                                    "Date: 05.03.2024" + std::string(14, ' ') + "Signing:", " ",
                                                    "==== End " + std::string(71, '='), " "}));
}

}  // namespace
}  // namespace transfer
