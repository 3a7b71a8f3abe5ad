/*
 * Loads the stored print and export options into the dialog, shapes it for the chosen output and
 * the current result, and stores the choices again. PrepareForOutput must come before the dialog
 * is shown, and ControlsToOptions after it closes with OK. In between, FormShow renews texts and
 * position, and GraphCheckBoxClick keeps the picture and economy choices in step with the graphics
 * box. The one form serves every output, so its controls still carry the state of the previous use
 * when the next one starts.
 */
#include "transfer/report/print_form.h"

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "common/system_locale.h"
#include "gui/language_charset.h"
#include "transfer/store/result_slots.h"
#include "transfer/shell/shell_state.h"
#include "transfer/record/result_record.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

// Each entry gives the English, German and Russian wording in that order; a new text must keep it.
const MultiLangText kOk{"Ok", " ", "Ок"};
const MultiLangText kCancel{"Cancel", "Abbrechen", "Отменить"};
const MultiLangText kShort{"Short results", "Kurzform", "Краткие рез."};
const MultiLangText kLong{"Long results", "Detailliert", "Долговрем. рез."};
const MultiLangText kGraphics{"Graphics opt.", "Grafik", "Граф. вариант"};
const MultiLangText kEconomy{"Pr. economy mode", "Dr. in Tintensparbetrieb", "Экономичная работа пр."};
const MultiLangText kOnePicture{"1 picture / page", "1 Bild / Seite", "1 фигура / страница"};
const MultiLangText kTwoPictures{"2 pictures / page", "2 Bilder / Seite", "2 фигуры / страница"};
const MultiLangText kFourPictures{"4 pictures / page", "4 Bilder / Seite", "4 фигуры / страница"};
const MultiLangText kDecimalSymbol{"Decimal symbol", "Dezimalzeichen", "Десятичный символ"};
const MultiLangText kListSeparator{"List separator", "Listentrennzeichen", "Разд. элементов сп."};
const MultiLangText kPrintTitle{"Print result", "Drucken", "Печать"};
const MultiLangText kTxtTitle{"Export to Txt file", "Exportieren in Txt Datei", "Перенос в Тxt файл"};
const MultiLangText kRtfTitle{"Export to Rtf file", "Exportieren in Rtf Datei", "Перенос в Rtf файл"};
const MultiLangText kPdfTitle{"Export to Pdf file", "Exportieren in Pdf Datei", "Перенос в Pdf файл"};
const MultiLangText kCsvTitle{"Export to Csv file", "Exportieren in Csv Datei", "Перенос в Csv файл"};

// Single-test codes measured at one frequency, which leave nothing to draw as a graph. The list
// has to agree with the first row of DefaultSingleRows in report_dispatch.cpp, which has no graph
// writer: code 12 is in both, while 11 is a sweep and keeps its graphics choices.
bool OneFrequencyCode(uint8_t code) {
  switch (code) {
    case 10: case 12: case 14: case 16: case 18: case 20: case 21: case 22:
      return true;
    default:
      return false;
  }
}

// The edit's character, or the locale's when it is empty or would change
// numbers or break records (a digit, a quote).
char CsvCharacter(const std::string& text, char localeDefault) {
  // Without this test an emptied edit would yield text[0], the terminating null character, as the
  // separator.
  if (text.empty()) return localeDefault;
  const char c = text[0];
  // A typed ';' is kept, while '7' or a quote gives localeDefault.
  if ((c >= '0' && c <= '9') || c == '"') return localeDefault;
  return c;
}

}  // namespace

TPrintForm* PrintForm;

// Builds the fixed geometry and a first set of texts. The radio items are needed this early
// because OptionsToControls selects them by index before FormShow has run.
TPrintForm::TPrintForm() {
  SetCaption("Print");
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  SetClientSize(352, 198);
  OkButton.SetBounds(55, 165, 75, 25);
  OkButton.SetDefault(true);
  OkButton.SetModalResult(gui::mrOk);
  CancelButton.SetBounds(222, 165, 75, 25);
  CancelButton.SetCancel(true);
  CancelButton.SetModalResult(gui::mrCancel);
  ShortLongRadioGroup.SetBounds(10, 10, 165, 70);
  ShortLongRadioGroup.SetItems({GetLangText(kShort), GetLangText(kLong)});
  GraphicsGroupBox.SetBounds(10, 80, 165, 70);
  GraphCheckBox.SetBounds(10, 20, 130, 17);
  GraphCheckBox.OnClick = [this](gui::Component*) { GraphCheckBoxClick(); };
  // As wide as the group allows: the German and Russian captions are long.
  EcoCheckBox.SetBounds(10, 45, 150, 17);
  PictureRadioGroup.SetBounds(180, 80, 160, 70);
  PictureRadioGroup.SetItems({GetLangText(kOnePicture), GetLangText(kTwoPictures), GetLangText(kFourPictures)});
  CsvGroupBox.SetBounds(180, 10, 160, 70);
  DecSymLabel.SetBounds(5, 20, 120, 13);
  ListSepLabel.SetBounds(5, 45, 120, 13);
  DecSymEdit.SetBounds(130, 17, 20, 21);
  DecSymEdit.SetMaxLength(1);
  ListSepEdit.SetBounds(130, 43, 20, 21);
  ListSepEdit.SetMaxLength(1);
  // The edits have no caption of their own: their labels name them.
  DecSymEdit.SetHint(GetLangText(kDecimalSymbol));
  ListSepEdit.SetHint(GetLangText(kListSeparator));
  OnShow = [this](gui::Component*) { FormShow(); };
  // An empty string, so no export directory is set when the program starts.
  common::ExportDir[0] = '\0';
}

// The order matters: the layouts show groups that HideInapplicableOptions may have to hide again,
// and PlaceCsvGroup decides by what is still visible after both.
void TPrintForm::PrepareForOutput() {
  OptionsToControls();
  HideInapplicableOptions();
  PlaceCsvGroup();
}

void TPrintForm::PlaceCsvGroup() {
  // Alone in the dialog (a bridge or DMM result, a single test at one
  // frequency) the CSV group stands in the middle of the room above the
  // buttons, not in its column at the right beside an empty left half.
  const bool alone = CsvGroupBox.Visible() && !ShortLongRadioGroup.Visible() && !GraphicsGroupBox.Visible() &&
                     !PictureRadioGroup.Visible();
  const int width = CsvGroupBox.Width(), height = CsvGroupBox.Height();
  if (alone) {
    // With the constructor's sizes this gives left (352 - 160) / 2 = 96 and top (165 - 70) / 2 =
    // 47, where the top of the OK button bounds the free room.
    CsvGroupBox.SetBounds((ClientWidth() - width) / 2, (OkButton.Top() - height) / 2, width, height);
  } else {
    CsvGroupBox.SetBounds(180, 10, width, height);
  }
}

// Shows the three groups first, since an earlier output may have hidden them. The check boxes are
// set before the switch because the layouts read GraphCheckBox to decide what else is visible. The
// stored picture index is not loaded here; the print, RTF and PDF layouts select the picture item
// themselves.
void TPrintForm::OptionsToControls() {
  ShortLongRadioGroup.Show();
  GraphicsGroupBox.Show();
  PictureRadioGroup.Show();
  ShortLongRadioGroup.SetItemIndex(common::LongResultOption);
  GraphCheckBox.SetChecked(common::GraphicsOption != 0);
  EcoCheckBox.SetChecked(common::EconomyMode != 0);
  DecSymEdit.SetText(std::string(1, common::CsvDecimalSymbol));
  ListSepEdit.SetText(std::string(1, common::CsvListSeparator));
  switch (OutputMode) {
    case kOutputPrinter: LayoutForPrint(); break;
    case kOutputTxt: LayoutForTxt(); break;
    case kOutputRtf: LayoutForRtf(); break;
    case kOutputCsv: LayoutForCsv(); break;
    case kOutputPdf: LayoutForPdf(); break;
    default: break;
  }
}

// Pictures per page and economy mode matter only with graphs, so both follow the graphics check
// box.
void TPrintForm::LayoutForPrint() {
  SetCaption(GetLangText(kPrintTitle));
  const bool graphs = GraphCheckBox.Checked();
  GraphicsGroupBox.Show();
  PictureRadioGroup.SetVisible(graphs);
  PictureRadioGroup.SetEnabled(graphs);
  PictureRadioGroup.SetItemIndex(SavedPictureIndex);
  EcoCheckBox.SetVisible(graphs);
  CsvGroupBox.Hide();
}

void TPrintForm::LayoutForTxt() {
  SetCaption(GetLangText(kTxtTitle));
  GraphicsGroupBox.Hide();
  PictureRadioGroup.Hide();
  EcoCheckBox.Hide();
  CsvGroupBox.Hide();
}

// Shared by RTF and PDF, which differ only in the title. The picture group is shown for
// information but stays disabled, as the number of pictures is fixed for these files.
void TPrintForm::LayoutForRtfOrPdf(const char* title) {
  SetCaption(title);
  const bool graphs = GraphCheckBox.Checked();
  GraphicsGroupBox.Show();
  PictureRadioGroup.SetVisible(graphs);
  PictureRadioGroup.SetEnabled(false);
  // Only a real choice is kept for the printer layout.
  if (PictureRadioGroup.ItemIndex() >= 0) SavedPictureIndex = PictureRadioGroup.ItemIndex();
  // Item 1 is "2 pictures / page". ControlsToOptions reads it back like a user's choice, so after
  // OK PicturesPerPageIndex becomes 1.
  PictureRadioGroup.SetItemIndex(1);
  EcoCheckBox.SetVisible(graphs);
  CsvGroupBox.Hide();
}

void TPrintForm::LayoutForRtf() { LayoutForRtfOrPdf(GetLangText(kRtfTitle)); }
void TPrintForm::LayoutForPdf() { LayoutForRtfOrPdf(GetLangText(kPdfTitle)); }

void TPrintForm::LayoutForCsv() {
  SetCaption(GetLangText(kCsvTitle));
  GraphicsGroupBox.Hide();
  PictureRadioGroup.Hide();
  EcoCheckBox.Hide();
  CsvGroupBox.Show();
}

// Only hides, never shows, so it relies on OptionsToControls having shown the groups just before.
// Hidden controls keep their values, and ControlsToOptions still reads them.
void TPrintForm::HideInapplicableOptions() {
  const auto family = FamilyOf(CurrentRecord);
  bool hideShortLong = false;
  bool hideGraphics = false;
  switch (family) {
    case ResultFamily::Auto:
    case ResultFamily::OldAuto:
      switch (AutoTypeOf(CurrentRecord)) {
        case AutoTestType::Free: case AutoTestType::Tova: case AutoTestType::Tova2:
        case AutoTestType::Quick: case AutoTestType::Modem:
          hideShortLong = true;
          break;
        case AutoTestType::Calibration:
          hideShortLong = hideGraphics = true;
          break;
        default:
          break;
      }
      break;
    case ResultFamily::Single:
    case ResultFamily::OldSingle:
      hideShortLong = true;
      // For single results the code decides: 12 hides the graphics groups, 11 leaves them as the
      // layout set them.
      hideGraphics = OneFrequencyCode(CurrentRecord[rec::kResultKind]);
      break;
    case ResultFamily::Dmm:
    case ResultFamily::Bridge:
    case ResultFamily::OldBridgeDmm:
      hideShortLong = hideGraphics = true;
      break;
    default:
      break;
  }
  if (hideShortLong) ShortLongRadioGroup.Hide();
  // The check box sits inside GraphicsGroupBox, so hiding that group also prevents a click that
  // would bring the picture group back.
  if (hideGraphics) {
    GraphicsGroupBox.Hide();
    PictureRadioGroup.Hide();
  }
}

// Sets the texts anew at each show, because the constructor ran only once and the language may
// differ by now. The window title is left alone, as the layout has already set it for the output.
void TPrintForm::FormShow() {
  SetCharset(gui::LanguageCharset());
  OkButton.SetCaption(GetLangText(kOk));
  CancelButton.SetCaption(GetLangText(kCancel));
  // The selected index is taken before the items are replaced and set again afterwards, so the
  // choice survives the new texts. The picture group below is treated the same way.
  const int shortLong = ShortLongRadioGroup.ItemIndex();
  ShortLongRadioGroup.SetItems({GetLangText(kShort), GetLangText(kLong)});
  ShortLongRadioGroup.SetItemIndex(shortLong);
  GraphCheckBox.SetCaption(GetLangText(kGraphics));
  EcoCheckBox.SetCaption(GetLangText(kEconomy));
  const int pictures = PictureRadioGroup.ItemIndex();
  PictureRadioGroup.SetItems({GetLangText(kOnePicture), GetLangText(kTwoPictures), GetLangText(kFourPictures)});
  PictureRadioGroup.SetItemIndex(pictures);
  DecSymLabel.SetCaption(GetLangText(kDecimalSymbol));
  ListSepLabel.SetCaption(GetLangText(kListSeparator));
  DecSymEdit.SetHint(GetLangText(kDecimalSymbol));
  ListSepEdit.SetHint(GetLangText(kListSeparator));
  if (const gui::Application* app = gui::Application::Instance(); app && app->MainForm()) {
    const gui::Form& main = *app->MainForm();
    // Centred over the main window and then 20 lower. A main window at left 100 and 800 wide puts
    // a dialog 360 wide at 100 + 220 = 320. Without a main window the position stays as it was.
    SetLeft(main.Left() + (main.Width() - Width()) / 2);
    SetTop(main.Top() + (main.Height() - Height()) / 2 + 20);
  }
}

// Repeats the visibility rules of the layouts while the dialog is open. Text and CSV output need
// no case, since their layouts hide the group holding this box.
void TPrintForm::GraphCheckBoxClick() {
  const bool graphs = GraphCheckBox.Checked();
  switch (OutputMode) {
    case kOutputPrinter:
      PictureRadioGroup.SetVisible(graphs);
      PictureRadioGroup.SetEnabled(graphs);
      EcoCheckBox.SetVisible(graphs);
      break;
    case kOutputRtf:
    case kOutputPdf:
      PictureRadioGroup.SetVisible(graphs);
      PictureRadioGroup.SetEnabled(false);
      EcoCheckBox.SetVisible(graphs);
      break;
    default:
      break;
  }
}

// Stores every option whatever the output was; controls the dialog did not show give back the
// values they hold.
void TPrintForm::ControlsToOptions() {
  // An index of -1 means nothing is selected; cast to uint16_t it would become 65535, so the old
  // option is kept instead.
  if (ShortLongRadioGroup.ItemIndex() >= 0) {
    common::LongResultOption = static_cast<uint16_t>(ShortLongRadioGroup.ItemIndex());
  }
  common::GraphicsOption = GraphCheckBox.Checked() ? 1 : 0;
  common::EconomyMode = EcoCheckBox.Checked() ? 1 : 0;
  // Called after EconomyMode is assigned, so that the menu can follow the new value.
  ViewUpdateEconomyMenu();
  const int pictures = PictureRadioGroup.ItemIndex();
  // The option holds the item index, not the number of pictures: 0, 1 and 2 stand for 1, 2 and 4 a
  // page.
  if (pictures >= 0 && pictures <= 2) common::PicturesPerPageIndex = static_cast<uint16_t>(pictures);
  common::CsvDecimalSymbol = CsvCharacter(DecSymEdit.Text(), common::SystemDecimalSeparator());
  common::CsvListSeparator = CsvCharacter(ListSepEdit.Text(), common::SystemListSeparator());
}

}  // namespace transfer
