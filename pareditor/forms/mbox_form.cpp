/*
 * Builds the editor's message box and the ready-made questions that use it. Each question calls
 * Run, which fills the one shared MBoxForm through SetFormA and then shows it modally. SetFormA
 * chooses the picture, text and buttons, while FormShow places them and sizes the window, because
 * the layout depends on the current text. The button pressed sets the modal result, which Run
 * returns to the question. MBoxForm and MainForm must exist before a question is asked.
 */
#include "pareditor/forms/mbox_form.h"

#include <initializer_list>

#include "common/lang_text.h"
#include "gui/message_images.h"
#include "pareditor/forms/editor_forms.h"
#include "pareditor/forms/main_form.h"

namespace pareditor {
namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kOk{"Ok", " ", "Ок"};
const MultiLangText kYes{"Yes", "Ja", "Да"};
const MultiLangText kNo{"No", "Nein", "Нет"};
const MultiLangText kQuery{"Query !", "Achtung !", "Запрос !"};
const MultiLangText kOverwrite{"This entry already exist ! Overwrite it ?", "Dateiname existiert schon ! Überschreiben ?",
                               "Этот ввод уже есть ! Записать поверх него ?"};
const MultiLangText kSure{"Are You sure ?", "Sind Sie sicher ?", "Вы уверены ?"};
const MultiLangText kWarning{"Warning !", "Warnung !", "Внимание !"};
const MultiLangText kDiscard{"Unsaved data will be lost!  Continue?",
                             "Die nicht gespeicherten Daten gehen verloren!  Weiter?",
                             "Не сохраненный результат может потерятьс!  Продолжать?"};
const MultiLangText kReport{"Report !", "Bericht !", "Сообщение !"};
const MultiLangText kSaved{"The parameters saved into the instrument !", "Das Parameter wurde in das Gerät gespeichert !",
                           "Данные сохранены в приборе !"};

int Run(int image, int buttons, const MultiLangText& text, const MultiLangText& caption) {
  MBoxForm->SetCharset(LanguageCharset());
  MBoxForm->SetFormA(image, buttons, GetLangText(text), GetLangText(caption));
  return MBoxForm->ShowModal();
}

}  // namespace

// Both buttons and the pictures get only rough positions here. The button positions of 0, 0 are
// replaced by FormShow at each showing.
TMBoxForm::TMBoxForm() {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  SetVisible(false);
  ErrorImage.SetPicture(gui::DrawMessageImage(gui::MessageImage::Error, 42));
  WarningImage.SetPicture(gui::DrawMessageImage(gui::MessageImage::Warning, 42));
  QuestionImage.SetPicture(gui::DrawMessageImage(gui::MessageImage::Question, 42));
  for (gui::Image* image : {&ErrorImage, &WarningImage, &QuestionImage}) image->SetBounds(10, 10, 42, 42);
  Button1.SetBounds(0, 0, 75, 25);
  Button2.SetBounds(0, 0, 75, 25);
  StaticText.SetAutoSize(true);
  OnShow = [this](gui::Component*) { FormShow(); };
  // Undoes the DisableMainCommands of FormShow, whichever way the box was closed.
  OnHide = [](gui::Component*) { MainForm->EnableMainCommands(); };
}

// Hides everything first, since the form is reused and still carries the picture and buttons of
// the previous question.
void TMBoxForm::SetFormA(int imageKind, int buttons, const char* text, const char* caption) {
  SetCharset(LanguageCharset());
  for (gui::Control* c : std::initializer_list<gui::Control*>{&ErrorImage, &WarningImage, &QuestionImage, &Button1,
                                                              &Button2}) {
    c->Hide();
  }
  SetCaption(caption);
  StaticText.SetCaption(text);
  // An unknown kind leaves CurrentImage at its earlier picture. The pointer starts at ErrorImage,
  // so it can be used below in any case.
  if (imageKind == kImageError) CurrentImage = &ErrorImage;
  if (imageKind == kImageWarning) CurrentImage = &WarningImage;
  if (imageKind == kImageQuestion) CurrentImage = &QuestionImage;
  CurrentImage->Show();
  if (buttons == kButtonsOk) {
    Button1.SetCaption(GetLangText(kOk));
    Button1.SetModalResult(gui::mrOk);
    Button1.Show();
  } else if (buttons == kButtonsYesNo) {
    Button1.SetCaption(GetLangText(kYes));
    Button1.SetModalResult(gui::mrYes);
    Button1.Show();
    Button2.SetCaption(GetLangText(kNo));
    Button2.SetModalResult(gui::mrNo);
    Button2.Show();
  }
}

void TMBoxForm::FormShow() {
  MainForm->DisableMainCommands();
  SetCharset(LanguageCharset());
  gui::Image& picture = *CurrentImage;
  picture.SetBounds(10, 10, picture.Width(), picture.Height());
  StaticText.SetLeft(picture.Left() + picture.Width() + 10);
  // Centres the text on the picture's height, 5 pixels lower. A 14-pixel text beside the 42-pixel
  // picture gets 10 + 14 + 5 = 29 as its top.
  StaticText.SetTop(picture.Top() + (picture.Height() - StaticText.Height()) / 2 + 5);
  const int buttonTop = picture.Top() + picture.Height() + 10;
  Button1.SetTop(buttonTop);
  Button2.SetTop(buttonTop);
  // The text keeps a 10-pixel margin inside the client area, whatever the
  // frame takes of the window's width.
  int width = StaticText.Left() + StaticText.Width() + 10;
  // With two buttons, a short text can make the window too narrow for both. A 60-pixel text gives
  // a width of 62 + 60 + 10 = 132, which would put Button2 at 37, on top of Button1 that ends at
  // 95. Button2 then moves to 105 and the width grows to 200.
  if (Button2.Visible()) {
    Button1.SetLeft(20);
    Button2.SetLeft(width - Button2.Width() - 20);
    const int button1Right = Button1.Left() + Button1.Width();
    if (Button2.Left() < button1Right) {
      Button2.SetLeft(button1Right + 10);
      width = Button2.Left() + Button2.Width() + 20;
    }
  } else {
    Button1.SetLeft((width - Button1.Width()) / 2);
  }
  // The computed width is that of the client area, so the frame is added on both sides. Centring
  // comes last because it needs the final size.
  SetBounds(Left(), Top(), width + 2 * FrameWidth(), Button1.Top() + Button1.Height() + 40);
  CenterOver(*MainForm);
}

bool AskOverwrite() { return Run(kImageQuestion, kButtonsYesNo, kOverwrite, kQuery) == gui::mrYes; }
bool AskSure() { return Run(kImageQuestion, kButtonsYesNo, kSure, kQuery) == gui::mrYes; }
bool AskDiscardChanges() { return Run(kImageWarning, kButtonsYesNo, kDiscard, kWarning) == gui::mrYes; }
int ReportSavedToInstrument() { return Run(kImageWarning, kButtonsOk, kSaved, kReport); }

}  // namespace pareditor
