/*
 * Fills a read-only window with two sets of three texts, one from the current result and one from
 * PutInstrumentInfo. The constructor lays out the fixed rows once; FormShow fetches the texts anew
 * at each opening, so a result or instrument that changed in between is shown as it now stands.
 */
#include "transfer/forms/info_form.h"

#include "common/lang_text.h"
#include "gui/language_charset.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/startup_forms.h"
#include "transfer/protocol/transfer_state.h"
#include "transfer/shell/instrument_info_text.h"

namespace transfer {

TInfoForm::TInfoForm() {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  SetCaption("Info");
  SetBounds(0, 0, 760, 300);
  struct Row {
    gui::Label& label;
    const char* text;
    gui::Edit* edit;
    int top;
  };
  const Row rows[] = {
      {Label1, "From Result", nullptr, 10},     {Label2, "SN", &Edit1, 34},      {Label3, "Options", &Edit2, 62},
      {Label4, "Version", &Edit3, 90},          {Label5, "From Instrument", nullptr, 126},
      {Label6, "SN", &Edit4, 150},              {Label7, "Options", &Edit5, 178}, {Label8, "Version", &Edit6, 206},
  };
  // The rows repeat under both headings: a field is named by its heading
  // and its label.
  gui::Label* heading = nullptr;
  // The order of the rows matters: a row without an edit becomes the heading of those after it, so
  // Edit1 is named by Label1 and Label2, Edit4 by Label5 and Label6. Labels sit 4 pixels below the
  // row's top: the first SN row at 34 has its label at 38.
  for (const Row& r : rows) {
    r.label.SetCaption(r.text);
    if (!r.edit) heading = &r.label;
    // A heading has no edit beside it and takes the room of the row.
    r.label.SetBounds(r.edit ? 24 : 10, r.top + 4, r.edit ? 80 : 300, 20);
    if (r.edit) {
      r.edit->SetBounds(110, r.top, 630, 24);
      r.edit->SetReadOnly(true);
      r.edit->SetNameLabels({heading, &r.label});
    }
  }
  Label9.Hide();
  CloseButton.SetCaption("Close");
  CloseButton.SetBounds(330, 240, 100, 28);
  CloseButton.SetModalResult(gui::mrOk);
  CloseButton.SetDefault(true);
  OnShow = [this](gui::Component*) { FormShow(); };
}

void TInfoForm::FormShow() {
  SetCharset(gui::LanguageCharset());
  ShowResultInstrumentInfo();
  ShowConnectedInstrumentInfo();
  // Without a main window the form keeps its position.
  if (MainForm) CenterOver(*MainForm, 0, 20);
}

void TInfoForm::ShowResultInstrumentInfo() {
  const InstrumentInfoLines lines = ResultInstrumentInfo();
  Edit1.SetText(lines.Identity);
  Edit2.SetText(lines.Options);
  Edit3.SetText(lines.Version);
}

void TInfoForm::ShowConnectedInstrumentInfo() {
  const InstrumentInfoLines lines = ConnectedInstrumentInfo(PutInstrumentInfo);
  Edit4.SetText(lines.Identity);
  Edit5.SetText(lines.Options);
  Edit6.SetText(lines.Version);
}

}  // namespace transfer
