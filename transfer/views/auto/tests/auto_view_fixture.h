// Shared set-up of the automatic result window tests: a clean pipeline, an
// MDI main window, hooks that record what the windows ask of the shell, a
// small result type with three pages that exists only here and drives the
// shared frame, and graph requests over its curves.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "gui/gui.h"
#include "transfer/decode/auto_result_types.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/auto_result_form.h"
#include "transfer/views/auto/gr_auto_form.h"
#include "transfer/views/auto/graph_request_writer.h"
#include "transfer/views/tests/view_test_frame.h"

namespace transfer {

struct AutoCalls {
  std::vector<ErrorCode> errors;
  std::vector<uint32_t> askedFlags;  // the modified flag of every close asked about
  int keepOpen = 0;                  // the answer to a modified close
  int disableCommands = 0;
  int updateCommands = 0;
  std::vector<std::pair<int, int>> clicks;  // table cells clicked (row, column)
  std::vector<gui::Form*> standalone;
  std::vector<gui::Bitmap> output;
};
inline AutoCalls autoCalls;

inline constexpr int kTestPoints = 20;

// Three pages: 1 tables and a list, 2 tables only, 3 a list only.
struct TestArea : AutoTypeArea {
  uint32_t Present[3] = {1, 1, 1};
  uint16_t Tones[600];
  char ToneTexts[600][4];
  float Khz[600];
  char KhzTexts[600][9];
  float Curve1[600], Curve2[600], Lower[600], Upper[600];
  char Curve1Texts[600][6], Curve2Texts[600][6];
  uint32_t LowerFlags[600], UpperFlags[600];
  uint32_t Verdict = 1, Page = 1;
  uint16_t TovaFirstTone = 0;
  uint32_t& OverallVerdict() override { return Verdict; }
  uint32_t& ViewPage() override { return Page; }
  int PageCount() const override { return 3; }
  bool PagePresent(int page) const override { return page >= 1 && page <= 3 && Present[page - 1] == 1; }
  AutoGraphExtras GraphExtras() const override { return {TovaFirstTone, 240, "240", 0}; }
};

class TResTestForm : public TAutoResultForm {
 public:
  gui::GroupBox GroupBox2{this};
  TResTestForm() { GroupBox2.SetBounds(590, 0, 160, 107); }

 protected:
  const ResultPageLayout* Page(int page) const override {
    static const ResultPageLayout kPages[3] = {
        {0, {3, 2}, {10, 10}, 3, {60, 80, 80}},
        {5, {1}, {0}, 0, {}},
        {0, {}, {}, 2, {100, 100}},
    };
    return page >= 1 && page <= 3 ? &kPages[page - 1] : nullptr;
  }
  HeaderCell* Cells() override {
    static const common::MultiLangText kLoss{"Loss", "Dämpfung", "Затухание"};
    static HeaderCell cells[] = {{100, &kLoss, 1}, {80, nullptr, 0}, {60, nullptr, 0},
                                 {120, &kLoss, 0}, {120, &kLoss, 1}, {200, &kLoss, 0}};
    return cells;
  }
  const char* VerdictCell(int row, int column) override { return row == 1 && column == 2 ? "PASS" : nullptr; }
  const gui::Control* ListGroup() const override { return &GroupBox2; }
  void SectionClicked(int row, int column) override { autoCalls.clicks.emplace_back(row, column); }
};

class AutoViewTest : public ::testing::Test, public ViewTestFrame {
 public:
  static constexpr gui::Color kFirstColor = 0x0000FF, kSecondColor = 0xFF0000, kLimitColor = 0x808000,
                              kCursorColor = 0x000000;

  void SetUp() override {
    BeginViewTest();
    autoCalls = AutoCalls{};
    common::GraphColors[common::kAutoFirstTraceColor] = kFirstColor;
    common::GraphColors[common::kAutoSecondTraceColor] = kSecondColor;
    common::GraphColors[common::kAutoUpperToleranceColor] = kLimitColor;
    common::GraphColors[common::kAutoLowerToleranceColor] = kLimitColor;
    common::GraphColors[common::kAutoCursorColor] = kCursorColor;
    common::EconomyMode = 1;
    PrinterPresent = 1;
    static TGrAutoForm* (*const kCreateGraph)() = CreateAutoGraphForm;
    CreateAutoGraphForm = kCreateGraph;
    Shell.ReportError = [](ErrorCode code) { autoCalls.errors.push_back(code); };
    Shell.UpdateCommands = [] { ++autoCalls.updateCommands; };
    ViewHooks.DisableCommands = [] { ++autoCalls.disableCommands; };
    // As the shell's question: only a modified result is asked about.
    ViewHooks.AskSaveModified = [](uint32_t modified) {
      autoCalls.askedFlags.push_back(modified);
      return modified == 1 ? autoCalls.keepOpen : 0;
    };
    ViewHooks.PrintWindowStandalone = [](gui::Form* window) { autoCalls.standalone.push_back(window); };
    ViewHooks.OutputWindowImage = [](gui::Form* window) {
      autoCalls.output.emplace_back();
      window->WindowImage(autoCalls.output.back());
    };
    MainWindow();
  }

  void TearDown() override {
    ExitingFlag = 1;
    for (int i = AutoSlots.Count() - 1; i >= 0; --i) {
      AutoResultSlot* slot = AutoSlots.At(i);
      CloseAutoGraphWindows(i);
      if (slot->Window) slot->Window->Close();
    }
    EndViewTest();
    common::SetDefaultColors();
  }

  // A decoded result of the test type in a new current slot, opened as the
  // openers do.
  static TResTestForm* Open(const char* system = "ADSL2+ Annex B", const char* remark = "as found") {
    EXPECT_TRUE(AllocAutoSlot());
    ActiveAutoSlot = NewAutoSlot;
    AutoResultSlot* slot = ActiveAuto();
    slot->Record[rec::kFamily] = 0;
    slot->Record[rec::kKind] = 11;
    std::strncpy(slot->Header.SystemText, system, sizeof slot->Header.SystemText - 1);
    std::strncpy(slot->Header.RemarkText, remark, sizeof slot->Header.RemarkText - 1);
    std::strcpy(slot->Header.ObjectText, "Pair 12");
    std::strcpy(slot->Header.DateText, "03.04.2024");
    std::strcpy(slot->Header.TimeText, "10:20:30");
    auto area = std::make_unique<TestArea>();
    for (int i = 0; i < 600; ++i) {
      area->Tones[i] = static_cast<uint16_t>(i + 33);
      std::snprintf(area->ToneTexts[i], 4, "%d", (i + 33) % 1000);
      area->Khz[i] = static_cast<float>((i + 33) * 4.3125);
      std::snprintf(area->KhzTexts[i], 9, "%.1f", area->Khz[i]);
      area->Curve1[i] = static_cast<float>(10 + i % 7);
      area->Curve2[i] = static_cast<float>(20 + i % 5);
      std::snprintf(area->Curve1Texts[i], 6, "%.1f", area->Curve1[i]);
      std::snprintf(area->Curve2Texts[i], 6, "%.1f", area->Curve2[i]);
      area->Lower[i] = 5;
      area->Upper[i] = 45;
      area->LowerFlags[i] = area->UpperFlags[i] = i % 2;
    }
    slot->TypeArea = std::move(area);
    CommitNewSlotForFamily();
    const bool opened = OpenAutoResultWindow(
        {[](AutoResultSlot&) -> AutoResultView* { return gui::Application::Instance()->CreateForm<TResTestForm>(); }, HeaderEditSet::Standard, nullptr,
         nullptr});
    EXPECT_TRUE(opened);
    return dynamic_cast<TResTestForm*>(ActiveAuto()->Window);
  }

  static TestArea& Area(int slot = -1) {
    return *static_cast<TestArea*>(AutoSlots.At(slot < 0 ? ActiveAutoSlot : slot)->TypeArea.get());
  }

  static void DeliverMessages() {
    gui::DeliverPostedMessages();
    gui::Application::Instance()->ProcessMessages();
  }
};

// Shows the next page of an automatic result window as its Next button
// does; false when the window is on its last page.
inline bool NextPage(gui::Form& form) {
  auto* window = dynamic_cast<TAutoResultForm*>(&form);
  if (!window || !window->NextButton.Visible() || !window->NextButton.Enabled()) return false;
  window->NextButton.Click();
  return true;
}

// A graph kind over the test area: kind 1 both curves with limits, kind 2
// curve 2 alone as an area, kind 3 a curve the slot does not hold.
inline uint32_t graphPoints = kTestPoints;
inline const char* graphSubtitle = "Line 1";
inline bool FillTestGraph(AutoResultSlot& slot, GraphRequest& r, uint32_t code) {
  auto& a = *static_cast<TestArea*>(slot.TypeArea.get());
  const uint32_t kind = code >> 24 & 0xF;
  if (kind == 3) return false;
  r.Title = "Return loss";
  r.Subtitle = graphSubtitle;
  r.PlotMode = kind == 2 ? 1 : 0;
  r.FreqAxisTitle = "kHz";
  r.ToneAxisTitle = "n";
  r.YAxisTitle = "dB";
  r.PointCount = static_cast<uint16_t>(graphPoints);
  r.XValues = a.Khz;
  r.XTexts = a.KhzTexts[0];
  r.XTextWidth = 9;
  r.ToneIndexes = a.Tones;
  r.ToneTexts = a.ToneTexts[0];
  r.ToneTextWidth = 4;
  r.YMin = 0;
  r.YMax = 50;
  r.Result1Present = kind == 1;
  r.Result1Values = a.Curve1;
  r.Result1Texts = a.Curve1Texts[0];
  r.Result1TextWidth = 6;
  r.Result1Legend = "Remote";
  r.Result2Present = 1;
  r.Result2Values = a.Curve2;
  r.Result2Texts = a.Curve2Texts[0];
  r.Result2TextWidth = 6;
  r.Result2Legend = "Central";
  r.LowerTolerPresent = r.UpperTolerPresent = kind == 1;
  r.LowerTolerValues = a.Lower;
  r.UpperTolerValues = a.Upper;
  r.LowerTolerFlags = a.LowerFlags;
  r.UpperTolerFlags = a.UpperFlags;
  return true;
}
inline constexpr uint32_t kBothCurves = 1u << 24, kCurve2Area = 2u << 24, kAbsentCurve = 3u << 24;

// Writes request k of the current slot for a kind and returns its window.
inline TGrAutoForm* OpenGraph(int k, uint32_t code = kBothCurves) {
  ActiveGraphRequest = k;
  WriteGraphRequest(code, FillTestGraph);
  return dynamic_cast<TGrAutoForm*>(ActiveAuto()->GraphRequests[k].Window);
}

}  // namespace transfer
