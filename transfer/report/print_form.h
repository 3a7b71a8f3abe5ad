// TPrintForm: the print and export options dialog (short or long result,
// graphs, pictures per printed page, printer economy mode, the CSV decimal
// symbol and list separator), laid out for the output of OutputMode and the
// current result. The one instance, PrintForm, lives from start to exit and
// also holds the report line engine that writes one report.
#pragma once

#include "gui/gui.h"
#include "transfer/report/report_engine.h"
#include "transfer/report/window_pictures.h"

namespace transfer {

class TPrintForm : public gui::Form {
 public:
  TPrintForm();

  // The options into the controls, then the choices the result has no use for hidden.
  void PrepareForOutput();
  void OptionsToControls();
  void LayoutForPrint();
  void LayoutForTxt();
  void LayoutForRtf();
  void LayoutForPdf();
  void LayoutForCsv();
  void HideInapplicableOptions();
  // The CSV group in its column, or in the middle when it is alone.
  void PlaceCsvGroup();
  void FormShow();
  void GraphCheckBoxClick();
  // The controls into the six options, after OK only.
  void ControlsToOptions();

  gui::Button OkButton{this};
  gui::Button CancelButton{this};
  gui::RadioGroup ShortLongRadioGroup{this};
  gui::GroupBox GraphicsGroupBox{this};
  gui::CheckBox GraphCheckBox{&GraphicsGroupBox};
  gui::CheckBox EcoCheckBox{&GraphicsGroupBox};
  gui::RadioGroup PictureRadioGroup{this};
  gui::GroupBox CsvGroupBox{this};
  gui::Label DecSymLabel{&CsvGroupBox};
  gui::Label ListSepLabel{&CsvGroupBox};
  gui::Edit DecSymEdit{&CsvGroupBox};
  gui::Edit ListSepEdit{&CsvGroupBox};

  // The picture choice the printer layout selects; RTF and PDF layouts
  // keep the one they find.
  int32_t SavedPictureIndex = 0;

  ReportEngine Engine;
  // The print job of graph pictures: a printed report's graphs, or one
  // graph window printed on its own.
  GraphPrintJob GraphJob;

 private:
  void LayoutForRtfOrPdf(const char* title);
};

extern TPrintForm* PrintForm;

}  // namespace transfer
