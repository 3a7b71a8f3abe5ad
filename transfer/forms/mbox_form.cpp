/*
 * Fills, lays out and runs a single shared modal box, and wraps it for the fixed questions and the
 * report. RunMessageBox first lets SetFormA store picture, texts and buttons; showing the box then
 * triggers FormShow, which measures the filled labels and places everything around them. Because
 * one MBoxForm serves every call, each call must set all that an earlier one may have changed.
 */
#include "transfer/forms/mbox_form.h"

#include <algorithm>
#include <string>

#include "common/lang_text.h"
#include "gui/language_charset.h"
#include "gui/message_images.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/startup_forms.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kOk{"Ok"};
const MultiLangText kYes{"Yes", "Ja", "Да"};
const MultiLangText kNo{"No", "Nein", "Нет"};
const MultiLangText kOverwrite{"This entry already exist ! Overwrite it ?", "Dateiname existiert schon ! Überschreiben ?",
                               "Этот ввод уже есть ! Записать поверх него ?"};
const MultiLangText kQuery{"Query !", "Achtung !", "Запрос !"};
const MultiLangText kAreYouSure{"Are You sure ?", "Sind Sie sicher ?", "Вы уверены ?"};
const MultiLangText kWarning{"Warning !", "Warnung !", "Внимание !"};
const MultiLangText kDiscardUnsaved{"Unsaved data will be lost!  Continue?",
                                    "Die nicht gespeicherten Daten gehen verloren!  Weiter?",
                                    "Не сохраненный результат может потерятьс!  Продолжать?"};
const MultiLangText kReport{"Report !", "Bericht !", "Сообщение !"};
const MultiLangText kSavedToInstrument{"The result saved into the instrument !",
                                       "Das Ergebnis wurde in das Gerät gespeichert !",
                                       "Результат сохранен в приборе !"};

}  // namespace

TMBoxForm::TMBoxForm() {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  for (gui::Image* image : {&ErrorImage, &WarningImage, &QuestionImage}) {
    image->SetBounds(10, 10, 42, 42);
    image->Hide();
  }
  ErrorImage.SetPicture(gui::DrawMessageImage(gui::MessageImage::Error, 42));
  WarningImage.SetPicture(gui::DrawMessageImage(gui::MessageImage::Warning, 42));
  QuestionImage.SetPicture(gui::DrawMessageImage(gui::MessageImage::Question, 42));
  // FormShow takes the label widths as the widths of the texts, so both labels must size
  // themselves to their captions.
  StaticText1.SetAutoSize(true);
  StaticText2.SetAutoSize(true);
  // Only the size counts here; FormShow moves the buttons and keeps their width and height.
  Button1.SetBounds(0, 0, 75, 25);
  Button2.SetBounds(0, 0, 75, 25);
  OnShow = [this](gui::Component*) { FormShow(); };
}

void TMBoxForm::SetFormA(MBoxKind kind, MBoxButtons buttons, const char* text, const char* caption) {
  SetCharset(gui::LanguageCharset());
  // Any kind other than Error or Warning gets the question picture.
  image_ = kind == MBoxKind::Error ? &ErrorImage : kind == MBoxKind::Warning ? &WarningImage : &QuestionImage;
  buttons_ = buttons;
  SetCaption(caption);
  const std::string all = text;
  const size_t cr = all.find('\r');
  StaticText1.SetCaption(all.substr(0, cr));
  // For "Disk\r\nfull" the return is at 4, so line one is "Disk" and line two starts at 6 with
  // "full". The min covers a text that ends in the return: "Disk\r" has size 5, and substr(6)
  // would throw, while substr(5) is empty.
  StaticText2.SetCaption(cr == std::string::npos ? "" : all.substr(std::min(all.size(), cr + 2)));
  StaticText2.SetVisible(cr != std::string::npos);
  if (buttons == MBoxButtons::Ok) {
    Button1.SetCaption(GetLangText(kOk));
    Button1.SetModalResult(gui::mrOk);
    Button1.SetDefault(true);
    Button2.Hide();
  } else {
    Button1.SetCaption(GetLangText(kYes));
    Button1.SetModalResult(gui::mrYes);
    Button1.SetDefault(true);
    Button2.SetCaption(GetLangText(kNo));
    Button2.SetModalResult(gui::mrNo);
    Button2.SetCancel(true);
    // Needed because an earlier Ok box may have hidden the button.
    Button2.Show();
  }
}

void TMBoxForm::FormShow() {
  SetCharset(gui::LanguageCharset());
  for (gui::Image* image : {&ErrorImage, &WarningImage, &QuestionImage}) image->SetVisible(image == image_);
  // Before the first SetFormA no picture is chosen and there is nothing to lay out around.
  if (!image_) return;
  const gui::Image& img = *image_;
  const int textLeft = img.Left() + img.Width() + 10;
  const bool twoLines = StaticText2.Visible();
  if (twoLines) {
    StaticText1.SetBounds(textLeft, img.Top() + 5, StaticText1.Width(), StaticText1.Height());
    StaticText2.SetBounds(textLeft, img.Top() + 25, StaticText2.Width(), StaticText2.Height());
  } else {
    // Centres a single line on the picture, 5 pixels lower: with a label 13 high the top is 10 +
    // (42 - 13) / 2 + 5 = 29.
    StaticText1.SetBounds(textLeft, img.Top() + (img.Height() - StaticText1.Height()) / 2 + 5, StaticText1.Width(),
                          StaticText1.Height());
  }
  const int textRight =
      std::max(StaticText1.Left() + StaticText1.Width(), twoLines ? StaticText2.Left() + StaticText2.Width() : 0);
  int width = textRight + 10;
  const int buttonTop = img.Top() + img.Height() + 10;
  if (buttons_ == MBoxButtons::YesNo) {
    Button1.SetBounds(20, buttonTop, Button1.Width(), Button1.Height());
    int left2 = width - Button2.Width() - 20;
    // Short texts would make the buttons overlap, so the box grows instead. With a width of 162,
    // left2 is 162 - 75 - 20 = 67, but Button1 ends at 95; left2 becomes 105 and the width 105 +
    // 75 + 20 = 200.
    if (left2 < Button1.Left() + Button1.Width() + 10) {
      left2 = Button1.Left() + Button1.Width() + 10;
      width = left2 + Button2.Width() + 20;
    }
    Button2.SetBounds(left2, buttonTop, Button2.Width(), Button2.Height());
  } else {
    // Keeps at least 20 pixels on each side of the button, so the box is never narrower than 75 +
    // 40 = 115.
    width = std::max(width, Button1.Width() + 40);
    Button1.SetBounds((width - Button1.Width()) / 2, buttonTop, Button1.Width(), Button1.Height());
  }
  SetClientSize(width, buttonTop + Button1.Height() + 40);
  // Comes after SetClientSize because the centred position depends on the final size.
  if (MainForm) CenterOver(*MainForm);
}

// Both MBoxForm and MainForm must exist by now. The commands are worked out again afterwards from
// the program state, not put back as they were before the box.
int RunMessageBox(MBoxKind kind, MBoxButtons buttons, const char* text, const char* caption) {
  MBoxForm->SetFormA(kind, buttons, text, caption);
  MainForm->DisableCommands();
  MBoxForm->lastResult_ = MBoxForm->ShowModal();
  MainForm->UpdateCommands();
  return MBoxForm->lastResult_;
}

// Like the other two questions, counts only mrYes as consent; any other way of ending the box
// means no.
bool AskOverwriteEntry() {
  return RunMessageBox(MBoxKind::Question, MBoxButtons::YesNo, GetLangText(kOverwrite), GetLangText(kQuery)) ==
         gui::mrYes;
}

bool AskAreYouSure() {
  return RunMessageBox(MBoxKind::Question, MBoxButtons::YesNo, GetLangText(kAreYouSure), GetLangText(kQuery)) ==
         gui::mrYes;
}

bool AskDiscardUnsaved() {
  return RunMessageBox(MBoxKind::Warning, MBoxButtons::YesNo, GetLangText(kDiscardUnsaved), GetLangText(kWarning)) ==
         gui::mrYes;
}

// There is only one button, so the result says nothing and is dropped.
void ReportSavedToInstrument() {
  RunMessageBox(MBoxKind::Warning, MBoxButtons::Ok, GetLangText(kSavedToInstrument), GetLangText(kReport));
}

}  // namespace transfer
