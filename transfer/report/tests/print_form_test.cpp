/*
 * Drives the print options dialog on a simulated GUI and checks which controls each output and
 * result shows, where they stand and how choices travel between the controls and the global
 * options. A test writes a result into CurrentRecord and sets OutputMode before the dialog is
 * prepared and shown, because the layout follows from both. ControlsToOptions then carries the
 * choices back to the options. Some tests go through the Services hooks and a scripted modal
 * answer, as the shell would. The last test prints real lines to a PDF and measures them with
 * command line tools.
 */
#include "transfer/report/print_form.h"
#include "common/tests/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "common/common_init.h"
#include "common/lang_text.h"
#include "common/settings_values.h"
#include "common/system_locale.h"
#include "gui/printer.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/shell/shell_state.h"
#include "transfer/record/result_record.h"
#include "transfer/report/printer_output.h"
#include "transfer/report/report_connect.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {
namespace {

// Counts the calls of the economy menu hook; SetUp sets it back to zero for each test.
int economyMarks;

class PrintFormTest : public ::testing::Test {
 public:
  void SetUp() override {
    gui::test::Begin();
    common::InitCommon();
    common::SetDefaultPrintOptions();
    InitShellState();
    InitResultRecord();
    ResetShellHooks();
    ResetViewHooks();
    economyMarks = 0;
    // Installed after ResetViewHooks, which would otherwise undo it.
    ViewHooks.UpdateEconomyMenu = [] { ++economyMarks; };
    form = std::make_unique<TPrintForm>();
    // The global is a plain pointer to the form the fixture owns. It is set before InitReport and
    // cleared in TearDown, because the form itself dies with the fixture object.
    PrintForm = form.get();
    InitReport();
  }
  void TearDown() override {
    PrintForm = nullptr;
    gui::test::Reset();
  }

  // The code goes into both the byte after the family and the result kind, so a test gives one
  // number whichever of the two is read.
  void Result(ResultFamily family, uint8_t typeOrCode) {
    CurrentRecord[rec::kFamily] = static_cast<uint8_t>(family);
    CurrentRecord[rec::kFamily + 1] = typeOrCode;
    CurrentRecord[rec::kResultKind] = typeOrCode;
  }

  // Which of the option controls show.
  std::string Shown() {
    // The names come in the fixed order of the calls below, parted by single spaces, so a whole
    // layout compares as one string; with nothing showing it is empty.
    std::string s;
    auto add = [&s](const char* name, const gui::Control& c) {
      if (c.Showing()) s += std::string(s.empty() ? "" : " ") + name;
    };
    add("shortlong", form->ShortLongRadioGroup);
    add("graph", form->GraphCheckBox);
    add("eco", form->EcoCheckBox);
    add("pictures", form->PictureRadioGroup);
    add("csv", form->CsvGroupBox);
    return s;
  }

  // PrepareForOutput and a modal showing of the dialog.
  void Show() {
    // Preparing comes first, so OutputMode, the result and the options must be set before Show is
    // called.
    form->PrepareForOutput();
    form->Show();
  }

  std::unique_ptr<TPrintForm> form;
};

TEST_F(PrintFormTest, VisibleControlsPerOutputAndResult) {
  struct Case {
    ResultFamily family;
    uint8_t code;
    uint16_t mode;
    uint32_t graphs;
    const char* shown;
  };
  // The economy and picture controls appear only where the graph box shows and GraphicsOption is
  // 1. Text output has no graph box even then, and types such as Auto 10 and Single 12 show
  // nothing outside CSV although graphs are on.
  const Case cases[] = {
      {ResultFamily::Bridge, 48, kOutputCsv, 0, "csv"},
      {ResultFamily::Auto, 1, kOutputPrinter, 0, "shortlong graph"},
      {ResultFamily::Auto, 1, kOutputPrinter, 1, "shortlong graph eco pictures"},
      {ResultFamily::Auto, 1, kOutputTxt, 1, "shortlong"},
      {ResultFamily::Auto, 2, kOutputRtf, 1, "shortlong graph eco pictures"},
      {ResultFamily::Auto, 9, kOutputPdf, 0, "graph"},
      {ResultFamily::Auto, 10, kOutputPrinter, 1, ""},
      {ResultFamily::Single, 11, kOutputPrinter, 1, "graph eco pictures"},
      {ResultFamily::Single, 12, kOutputPdf, 1, ""},
  };
  for (const Case& c : cases) {
    Result(c.family, c.code);
    OutputMode = c.mode;
    common::GraphicsOption = c.graphs;
    Show();
    EXPECT_EQ(Shown(), c.shown) << static_cast<int>(c.family) << "/" << int(c.code) << " mode " << c.mode;
    // One dialog serves all cases, so it is hidden before the next case shows it again.
    form->Hide();
  }
}

// The CSV group alone fills the middle of the dialog; beside the short and
// long choice it keeps its column at the right.
TEST_F(PrintFormTest, TheCsvGroupAloneStandsInTheMiddle) {
  OutputMode = kOutputCsv;
  const struct {
    ResultFamily family;
    uint8_t code;
    bool alone;
  } cases[] = {{ResultFamily::Bridge, 48, true}, {ResultFamily::Single, 12, true}, {ResultFamily::Auto, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.family));
    Result(c.family, c.code);
    Show();
    const gui::GroupBox& csv = form->CsvGroupBox;
    ASSERT_TRUE(csv.Showing());
    EXPECT_LE(csv.Left() + csv.Width(), form->ClientWidth());
    if (c.alone) {
      EXPECT_EQ(csv.Left() + csv.Width() / 2, form->ClientWidth() / 2);
      // In whole numbers the two bounds leave a single value: with the Ok button at 200, only a
      // centre of 100 passes. The group is thus centred in the space above the button.
      EXPECT_LT(csv.Top() + csv.Height() / 2, form->OkButton.Top() / 2 + 1);
      EXPECT_GT(csv.Top() + csv.Height() / 2, form->OkButton.Top() / 2 - 1);
    } else {
      EXPECT_EQ(csv.Left(), 180);
      EXPECT_EQ(csv.Top(), 10);
    }
    form->Hide();
  }
}

// Every layout in every language: each control lies inside the dialog and
// none covers another.
TEST_F(PrintFormTest, NoControlIsCoveredInAnyLayoutOrLanguage) {
  // With graphs on, the layouts that offer pictures show their fullest set of controls, where an
  // overlap is most likely.
  common::GraphicsOption = 1;
  for (uint8_t language : {0, 1, 2}) {
    common::LangIndex = language;
    for (uint16_t mode : {kOutputPrinter, kOutputTxt, kOutputRtf, kOutputCsv, kOutputPdf}) {
      for (ResultFamily family : {ResultFamily::Auto, ResultFamily::Bridge}) {
        // Auto 1 offers the short and long choice, so its CSV layout has two groups side by side;
        // Bridge 48 has the CSV group alone.
        Result(family, family == ResultFamily::Auto ? 1 : 48);
        OutputMode = mode;
        Show();
        EXPECT_THAT(gui::test::CoveredControls(*form), ::testing::IsEmpty())
            << "language " << int(language) << " mode " << mode << " family " << static_cast<int>(family);
        form->Hide();
      }
    }
  }
  common::LangIndex = 0;
}

TEST_F(PrintFormTest, TickingGraphsShowsTheEnabledPictureChoiceForThePrinter) {
  Result(ResultFamily::Auto, 1);
  OutputMode = kOutputPrinter;
  Show();
  EXPECT_EQ(form->PictureRadioGroup.ItemIndex(), 0) << "the first printer layout selects one picture";
  // The click alone must bring up the dependent controls, without another PrepareForOutput.
  form->GraphCheckBox.Click();
  EXPECT_EQ(Shown(), "shortlong graph eco pictures");
  EXPECT_TRUE(form->PictureRadioGroup.Enabled());
}

// Choice 2 is stored for the printer, then RTF or PDF shows a disabled choice 1 and stores that.
// Back at the printer the option holds 1, yet 2 must be selected, so the earlier choice has to be
// remembered apart from PicturesPerPageIndex.
TEST_F(PrintFormTest, RtfAndPdfFixTwoPicturesAndThePrinterGetsBackTheEarlierChoice) {
  Result(ResultFamily::Auto, 1);
  common::GraphicsOption = 1;
  for (uint16_t mode : {kOutputRtf, kOutputPdf}) {
    OutputMode = kOutputPrinter;
    Show();
    // Chosen anew in each round, since the round before left PicturesPerPageIndex at 1.
    form->PictureRadioGroup.ClickItem(2);
    form->ControlsToOptions();
    EXPECT_EQ(common::PicturesPerPageIndex, 2);
    OutputMode = mode;
    Show();
    EXPECT_FALSE(form->PictureRadioGroup.Enabled());
    EXPECT_EQ(form->PictureRadioGroup.ItemIndex(), 1);
    form->ControlsToOptions();
    EXPECT_EQ(common::PicturesPerPageIndex, 1);
    // The printer layout selects what the RTF or PDF layout found.
    OutputMode = kOutputPrinter;
    Show();
    EXPECT_EQ(form->PictureRadioGroup.ItemIndex(), 2) << mode;
  }
}

TEST_F(PrintFormTest, OkStoresTheChoicesAndSetsTheEconomyMark) {
  Result(ResultFamily::Auto, 1);
  OutputMode = kOutputCsv;
  // The answer is set up before the dialog is shown, because ShowPrintOptions returns only once
  // the modal dialog has ended.
  gui::test::AnswerModal([this](gui::Form&) {
    form->ShortLongRadioGroup.ClickItem(1);
    form->DecSymEdit.SetText("");
    form->DecSymEdit.TypeText(";");
    form->ListSepEdit.SetText("");
    form->OkButton.Click();
  });
  // The order matters: preparing fills the controls, showing lets the user change them, and
  // ControlsToOptions reads them afterwards.
  Services.PrepareForOutput();
  ASSERT_EQ(Services.ShowPrintOptions(), gui::mrOk);
  Services.ControlsToOptions();
  EXPECT_EQ(common::LongResultOption, 1);
  EXPECT_EQ(common::CsvDecimalSymbol, ';');
  EXPECT_EQ(common::CsvListSeparator, common::SystemListSeparator()) << "an empty edit takes the locale's";
  EXPECT_EQ(economyMarks, 1);
}

// A digit or a quote in these places would make the written cells ambiguous, so both fall back to
// the locale's characters just as an empty edit does.
TEST_F(PrintFormTest, DigitsAndQuotesCountAsEmptyCsvCharacters) {
  OutputMode = kOutputCsv;
  Show();
  form->DecSymEdit.SetText("5");
  form->ListSepEdit.SetText("\"");
  form->ControlsToOptions();
  EXPECT_EQ(common::CsvDecimalSymbol, common::SystemDecimalSeparator());
  EXPECT_EQ(common::CsvListSeparator, common::SystemListSeparator());
}

TEST_F(PrintFormTest, CancelEscapeAndClosingChangeNothing) {
  Result(ResultFamily::Auto, 1);
  OutputMode = kOutputPrinter;
  const std::function<void(gui::Form&)> endings[] = {
      [this](gui::Form&) { form->CancelButton.Click(); },
      [](gui::Form& f) { f.PressKey(gui::VK_ESCAPE); },
      [](gui::Form& f) { f.Close(); },
  };
  // Each ending follows real changes to the controls. ControlsToOptions is not called, so the
  // values below show that neither the clicks nor the ending write the options by themselves.
  for (const auto& ending : endings) {
    gui::test::AnswerModal([this, ending](gui::Form& f) {
      form->GraphCheckBox.Click();
      form->EcoCheckBox.SetChecked(false);
      form->ShortLongRadioGroup.ClickItem(1);
      ending(f);
    });
    Services.PrepareForOutput();
    EXPECT_NE(Services.ShowPrintOptions(), gui::mrOk);
    EXPECT_EQ(common::GraphicsOption, 0u);
    EXPECT_EQ(common::EconomyMode, 1u);
    EXPECT_EQ(common::LongResultOption, 0);
    EXPECT_EQ(economyMarks, 0);
  }
}

TEST_F(PrintFormTest, ShowingTakesTheLanguageAndCentresBelowTheMiddle) {
  gui::Form main;
  // Gives the centring known numbers. A dialog 400 wide and 300 high would stand at left 100 + 300
  // = 400 and top 50 + 200 + 20 = 270.
  main.SetBounds(100, 50, 1000, 700);
  gui::Application::Instance()->SetMainForm(&main);
  common::LangIndex = 1;
  OutputMode = kOutputPdf;
  Show();
  EXPECT_EQ(form->GetCharset(), gui::RUSSIAN_CHARSET);
  EXPECT_EQ(form->CancelButton.Caption(), common::GetLangText(common::MultiLangText{"Cancel", "Abbrechen", "Отменить"}));
  EXPECT_EQ(form->Left(), 100 + (1000 - form->Width()) / 2);
  EXPECT_EQ(form->Top(), 50 + (700 - form->Height()) / 2 + 20);
  form->Hide();
  common::LangIndex = 2;
  // The same dialog object must take the new language at its next showing, charset included.
  Show();
  EXPECT_EQ(form->GetCharset(), gui::ANSI_CHARSET);
  EXPECT_EQ(form->OkButton.Caption(), "Ok");
  // The main form is a local of this test, so the application must let go of it before it is
  // destroyed.
  gui::Application::Instance()->SetMainForm(nullptr);
}

std::string Tool(const std::string& command) {
  std::string out;
  // The pipe is closed by pclose on every way out. If popen fails the pointer is null, nothing is
  // read and the result is empty, so the caller's search fails.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  char buffer[4096];
  size_t n;
  while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
  return out;
}

TEST_F(PrintFormTest, PrintedLinesKeepTheirPlacesAtThreeHundredDotsPerInch) {
  const std::string path = common_test::ScratchPath("vkt_report_printer") + ".pdf";
  // A file from an earlier run could otherwise satisfy the checks although nothing was printed.
  std::filesystem::remove(path);
  gui::Printer::Get().SetPdfTarget(path);
  OutputMode = kOutputPrinter;
  ReportEngine& engine = form->Engine;
  ASSERT_TRUE(engine.BeginDocument(nullptr));
  // One line more than the 70 that fit on a page.
  for (int i = 1; i <= 71; ++i) {
    engine.SetLine("line" + std::to_string(i));
    engine.PrintLine(0);
  }
  // Ends the document before the tools below read the file.
  engine.EndDocument();
  // The printer is shared by the whole program, so its PDF target must not outlast this test.
  gui::Printer::Get().SetPdfTarget("");
  const std::string info = Tool("pdfinfo " + path);
  const size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos);
  // Skips the six characters of "Pages:" and the blanks after it. Taking the line feed along keeps
  // a count such as 20 from passing as 2.
  EXPECT_EQ(info.substr(info.find_first_not_of(' ', pages + 6), 2), "2\n") << "the 71st line turns the page";
  // x 300 and y 200 device units are 72 and 48 points from the corner.
  const std::string boxes = Tool("pdftotext -f 2 -l 2 -bbox " + path + " -");
  // The angle brackets make this match the whole word. Only page 2 was extracted, so finding it
  // also proves that the line moved there.
  const size_t word = boxes.find(">line71<");
  ASSERT_NE(word, std::string::npos) << boxes;
  // Cuts out the word's own opening tag by going back from the text to the nearest "<word".
  const std::string tag = boxes.substr(boxes.rfind("<word", word), word - boxes.rfind("<word", word));
  double xMin = 0, yMin = 0;
  // If the tag does not fit the pattern, both values stay 0 and the comparisons below fail.
  std::sscanf(tag.c_str(), "<word xMin=\"%lf\" yMin=\"%lf\"", &xMin, &yMin);
  EXPECT_NEAR(xMin, 72.0, 1.5);
  EXPECT_NEAR(yMin, 48.0, 3.0);
}

}  // namespace
}  // namespace transfer
