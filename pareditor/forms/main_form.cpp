/*
 * Builds the main window, starts the program's parts when it is shown and ends them on exit.
 * FormShow brings up the link, settings, language, port and templates in that order, then opens a
 * file that is waiting. Menu items, tool buttons and push buttons share handlers, which set
 * TransferMode and start transfers through the Editor hooks; a set read from disc is announced by
 * DataReady. DisableMainCommands and EnableMainCommands bracket the dialogs and keep DialogUp.
 * Dispatch takes dropped files and link events out of the message stream.
 */
#include "pareditor/forms/main_form.h"

#include <cstring>

#include "common/bounded_text.h"
#include "common/file_blocks.h"
#include "common/lang_text.h"
#include "common/program_dir.h"
#include "gui/status_panels.h"
#include "gui/toolkit_language.h"
#include "pareditor/forms/about_form.h"
#include "pareditor/forms/com_form.h"
#include "pareditor/forms/editor_forms.h"
#include "pareditor/forms/editor_images.h"
#include "pareditor/forms/file_commands.h"
#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/shell/param_limits.h"
#include "pareditor/shell/param_set_file.h"
#include "pareditor/shell/pending_file.h"
#include "pareditor/shell/port_manager.h"
#include "pareditor/shell/pump.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_hooks.h"
#include "pareditor/shell/slot_list.h"
#include "pareditor/shell/standard_templates.h"

namespace pareditor {

// Holds one file waiting to be opened, also when it was dropped on the window. An empty text means
// none; OpenPendingFile empties it.
char CommandLineFile[common::kPathSize];

namespace {

using common::GetLangText;
using common::MultiLangText;

// The index of the first status panel, the owner-drawn one of width 120.
constexpr int kPortPanel = 0;

const MultiLangText kTitle{kProgramTitle};
const MultiLangText kFile{"&File", "&Datei", "&Файл"};
const MultiLangText kExit{"&Exit", "&Beenden", "&Выход"};
const MultiLangText kSetup{"&Setup communication", "&Serieller Anschluss", "Установка параметров &передачи данных"};
const MultiLangText kOperation{"&Operation", "&Bearbeiten", "&Операция"};
const MultiLangText kGetMenu{"&Get parameter from instrument", "Parameter &übertragen vom Messgerät",
                             "Получить &данные  из прибора"};
const MultiLangText kLoadMenu{"Load parameter from &disc", "Parameter &laden von der Festplatte",
                              "Загру&зить данные с диска"};
const MultiLangText kEditorMenu{"System parameter &editor", "Parameter &Editor", "&Редактор сист. параметров"};
const MultiLangText kAbout{"&About", "&Info", "О про&грамме"};
const MultiLangText kLanguage{"&Language", "&Sprache", "&Язык"};
const MultiLangText kEnglish{"&English", "&Englisch", "&Английский"};
const MultiLangText kGerman{"&German", "&Deutsch", "&Немецкий"};
const MultiLangText kRussian{"&Russian", "&Russisch", "&Русский"};
const MultiLangText kLoadText{"Load parameter from disc", "Parameter laden von der Festplatte",
                              "Загрузить данные с диска"};
const MultiLangText kGetText{"Get parameter from instrument", "Parameter übertragen vom Messgerät",
                             "Получить данные  из прибора"};
const MultiLangText kEditorText{"System parameter editor", "Parameter Editor", "Редактор сист. параметров"};

}  // namespace

TMainForm::TMainForm() {
  common::SetProgramDir();
  SetBorderStyle(gui::BorderStyle::Single);
  SetBorderIcons(true, true, false);
  SetVisible(false);
  SetBounds(0, 0, 800, 600);
  CenterOnScreen();
  // Once shown, the window stays where it is.
  SetPositionLocked(true);
  SetMenu(&MainMenu);
  OnCanResize = [](gui::Component*, int&, int&, bool& resize) { resize = false; };

  DrawEditorToolImages(ImageList);
  ToolBar1.SetAlign(gui::Align::Top);
  ToolBar1.SetHeight(1);
  ToolBar2.SetAlign(gui::Align::Top);
  ToolBar2.SetButtonSize(35, 30);
  ToolBar2.SetHeight(34);
  ToolBar2.SetImages(&ImageList);
  for (gui::ToolButton* sep : {&ToolButton2, &ToolButton3, &ToolButton4}) sep->SetWidth(8);
  ToolBar2.Arrange();
  ToolBar3.SetAlign(gui::Align::Top);
  ToolBar3.SetHeight(1);

  GetDataButton.SetBounds(296, 230, 200, 25);
  LoadDiscButton.SetBounds(296, 270, 200, 25);
  ParEditButton.SetBounds(296, 310, 200, 25);

  StatusBar.SetAlign(gui::Align::Bottom);
  StatusBar.SetHeight(32);
  gui::Font font = StatusBar.GetFont();
  font.Bold = true;
  font.Size = 9;
  StatusBar.SetFont(font);
  for (int width : {120, 472, 100, 50}) {
    gui::StatusPanel panel;
    panel.Width = width;
    panel.Alignment = gui::Alignment::Center;
    // The width picks out the port panel here, so a change of 120 in the list must be made in this
    // test as well.
    if (width == 120) panel.Style = gui::PanelStyle::OwnerDraw;
    StatusBar.AddPanel(panel);
  }
  FPortPanelColor = StatusBar.GetColor();
  StatusBar.OnDrawPanel = [this](gui::StatusBar* bar, int panel, const gui::Rect& rect) {
    StatusBarDrawPanel(bar, panel, rect);
  };

  Exit.OnClick = [this](gui::Component*) { ExitProgram(); };
  // Closing the window and the menu's Exit take the same way out; exiting_ keeps it from running
  // twice.
  OnClose = [this](gui::Component*, gui::CloseAction&) { ExitProgram(); };
  SetupCommunications.OnClick = [this](gui::Component*) {
    ComSetupDialog();
    // The dialog may have changed the port, on which the get commands depend.
    UpdateCommands();
  };
  // The index does not follow the order of the MultiLangText literals: there German stands second,
  // here Russian is 1 and German 2.
  English.OnClick = [this](gui::Component*) { LanguageClick(0); };
  Russian.OnClick = [this](gui::Component*) { LanguageClick(1); };
  German.OnClick = [this](gui::Component*) { LanguageClick(2); };
  Getdatafrominstrument.OnClick = [this](gui::Component*) { GetdatafrominstrumentClick(); };
  ILoadToolButton.OnClick = [this](gui::Component*) { GetdatafrominstrumentClick(); };
  GetDataButton.OnClick = [this](gui::Component*) { GetdatafrominstrumentClick(); };
  Load.OnClick = [this](gui::Component*) { LoadClick(); };
  LoadToolButton.OnClick = [this](gui::Component*) { LoadClick(); };
  LoadDiscButton.OnClick = [this](gui::Component*) { LoadClick(); };
  Parametereditor.OnClick = [this](gui::Component* s) { ParametereditorClick(s); };
  ParEditButton.OnClick = [this](gui::Component* s) { ParametereditorClick(s); };
  About.OnClick = [this](gui::Component*) {
    SetPortPanelColor(0);
    AboutForm->ShowModal();
  };
  NullProcTimer.OnTimer = [](gui::Component*) { NullProcTimerTimer(); };
  OnShow = [this](gui::Component*) { FormShow(); };
  OnHide = [this](gui::Component*) { EnableMainCommands(); };
  // The pump reaches the window through these two steps. They read MainForm when called, so it
  // must be set by then, not yet here.
  Pump.SetTimerEnabled = [](bool on) { MainForm->NullProcTimer.SetEnabled(on); };
  Pump.ParametereditorClick = [] { MainForm->ParametereditorClick(nullptr); };
  ApplyLanguageCaptions();
}

void TMainForm::SetToolButton(gui::ToolButton& button, bool clickable, int image) {
  button.SetImageIndex(image);
  // An inert button keeps its look and drops presses.
  button.SetDragMode(clickable ? gui::DragMode::Manual : gui::DragMode::Automatic);
}

void TMainForm::ShowMainButtons() {
  GetDataButton.Show();
  LoadDiscButton.Show();
  ParEditButton.Show();
}

// The order counts: both tool buttons are first made active, then UpdateCommands greys the get
// button again if there is no port.
void TMainForm::EnableMainCommands() {
  SetToolButton(LoadToolButton, true, kImageLoad);
  SetToolButton(ILoadToolButton, true, kImageGet);
  ShowMainButtons();
  UpdateCommands();
  DialogUp = 0;
}

// Works on the tool and push buttons; the menu items keep their state. DialogUp is a flag, not a
// count, so one EnableMainCommands undoes two calls.
void TMainForm::DisableMainCommands() {
  SetToolButton(LoadToolButton, false, kImageLoadGreyed);
  SetToolButton(ILoadToolButton, false, kImageGetGreyed);
  GetDataButton.Hide();
  LoadDiscButton.Hide();
  ParEditButton.Hide();
  DialogUp = 1;
}

// Port choice 0 means no port, which turns off the three get commands. Loading from disc needs no
// port and stays on.
void TMainForm::UpdateCommands() {
  const bool port = common::PortChoice != 0;
  Getdatafrominstrument.SetEnabled(port);
  SetToolButton(ILoadToolButton, port, port ? kImageGet : kImageGetGreyed);
  GetDataButton.SetEnabled(port);
  Load.SetEnabled(true);
  SetToolButton(LoadToolButton, true, kImageLoad);
}

void TMainForm::ApplyLanguageCaptions() {
  gui::SetToolkitLanguage(gui::LangIndexCode());
  SetCaption(GetLangText(kTitle));
  File.SetCaption(GetLangText(kFile));
  Exit.SetCaption(GetLangText(kExit));
  SetupCommunications.SetCaption(GetLangText(kSetup));
  Operation.SetCaption(GetLangText(kOperation));
  Getdatafrominstrument.SetCaption(GetLangText(kGetMenu));
  Load.SetCaption(GetLangText(kLoadMenu));
  Parametereditor.SetCaption(GetLangText(kEditorMenu));
  About.SetCaption(GetLangText(kAbout));
  Language.SetCaption(GetLangText(kLanguage));
  English.SetCaption(GetLangText(kEnglish));
  German.SetCaption(GetLangText(kGerman));
  Russian.SetCaption(GetLangText(kRussian));
  LoadToolButton.SetHint(GetLangText(kLoadText));
  LoadDiscButton.SetCaption(GetLangText(kLoadText));
  ILoadToolButton.SetHint(GetLangText(kGetText));
  GetDataButton.SetCaption(GetLangText(kGetText));
  ParEditButton.SetCaption(GetLangText(kEditorText));
  // Both tool buttons come out active here whatever the port is, so LanguageClick and FormShow
  // call UpdateCommands afterwards.
  SetToolButton(LoadToolButton, true, kImageLoad);
  SetToolButton(ILoadToolButton, true, kImageGet);
  LoadToolButton.SetShowHint(true);
  ILoadToolButton.SetShowHint(true);
}

void TMainForm::UpdateLanguageMenu() {
  English.SetChecked(common::LangIndex == 0);
  Russian.SetChecked(common::LangIndex == 1);
  German.SetChecked(common::LangIndex == 2);
}

void TMainForm::LanguageClick(int langIndex) {
  // Set before all else, since the character set, the menu marks and the captions below are taken
  // from it.
  common::LangIndex = static_cast<uint8_t>(langIndex);
  // The texts are shown in the new language's code page.
  SetCharset(LanguageCharset());
  UpdateLanguageMenu();
  ApplyLanguageCaptions();
  // The range hints are texts of the language they were built in.
  BuildLimitTexts();
  // A language can be chosen before the editor form exists.
  if (ParEdit2Form) ParEdit2Form->LanguageChanged();
  Repaint();
  UpdateCommands();
  StatusBar.Repaint();
}

// Any nonzero value gives red, such as the 255 of the error banner. Commands pass 0 when they
// start, which clears the mark of an earlier error.
void TMainForm::SetPortPanelColor(int error) {
  FPortPanelColor = error != 0 ? gui::clRed : StatusBar.GetColor();
  StatusBar.Repaint();
}

void TMainForm::StatusBarDrawPanel(gui::StatusBar* bar, int panel, const gui::Rect& rect) {
  if (panel == kPortPanel) gui::DrawPortPanel(*bar, rect, FPortPanelColor, GetCharset());
}

void TMainForm::ShowClock() {
  // The clock uses the last two panels, those of width 100 and 50.
  gui::ShowStatusClock(StatusBar, 2, 3);
}

void TMainForm::FormShow() {
  SetCharset(LanguageCharset());
  SetBounds(Left(), Top(), 800, 600);
  // The driver must be initialised before ComOpenSaved opens the saved port further down.
  ComForm->ComInit();
  SetPortPanelColor(0);
  BuildSettingsPath();
  if (LoadSettings() == 0) {
    ReportError(common::LastErrorCode);
    // Set after the report on purpose: an error box of the port kind clears PortChoice, and the
    // fallback to 1 has to outlast that.
    common::PortChoice = 1;
  }
  // Repeated because the settings just read can have changed the language.
  SetCharset(LanguageCharset());
  ApplyLanguageCaptions();
  ComOpenSaved();
  UpdateCommands();
  UpdateLanguageMenu();
  BuildTemplates();
  BuildCableTemplates();
  BuildLimitTexts();
  for (gui::Button* b : {&GetDataButton, &LoadDiscButton, &ParEditButton}) {
    // All three buttons have the same width of 200, so one width serves for centring: a client
    // width of 794 puts them at (794 - 200) / 2 = 297.
    b->SetLeft((ClientWidth() - GetDataButton.Width()) / 2);
  }
  Repaint();
  SetAcceptFiles(true);
  if (OpenPendingFile() == 1) {
    DataReady = 1;
  } else {
    UpdateCommands();
  }
}

// Gives 1 if a waiting file was read, and 0 if none was waiting or the reading failed.
int TMainForm::OpenPendingFile() {
  if (CommandLineFile[0] == '\0') return 0;
  char name[common::kPathSize];
  PendingFileName(CommandLineFile, name, sizeof name);
  // LoadParamSetFile takes its name from the open dialog, so the name is put there although the
  // dialog is not shown.
  OpenDialog.FileName = name;
  // Emptied before the load, so a file that fails is not tried again at the next show.
  CommandLineFile[0] = '\0';
  SetPortPanelColor(0);
  return LoadParamSetFile();
}

void TMainForm::LoadDroppedFile() {
  // Of several dropped files only the first is taken. Its name is copied before FinishDrop ends
  // the drop.
  DroppedFileName(0, CommandLineFile, sizeof CommandLineFile);
  FinishDrop();
  if (OpenPendingFile() == 1) DataReady = 1;
}

void TMainForm::Dispatch(const gui::Message& message) {
  if (message.Msg == gui::WM_DROPFILES) {
    LoadDroppedFile();
  } else if (message.Msg == kLinkEventMessage) {
    // The notifier of TComForm posts the channel as WParam and the events as LParam, the order in
    // which they are passed on here.
    ComEvent(message.WParam, message.LParam);
  } else {
    gui::Form::Dispatch(message);
  }
}

void TMainForm::GetdatafrominstrumentClick() {
  SetPortPanelColor(0);
  // The mode has to be set before the identify request goes out, since the set list later reads it
  // to choose between loading and saving.
  TransferMode = kTransferGet;
  ClearSlotImage();
  if (Editor.SendIdentifyForGet) Editor.SendIdentifyForGet();
}

void TMainForm::LoadClick() {
  DisableMainCommands();
  SetPortPanelColor(0);
  // Cancel and a failed read both give 0 and leave DataReady as it was; the commands come back in
  // either case.
  if (ChooseParamSetFile() == 1) DataReady = 1;
  EnableMainCommands();
}

void TMainForm::ParametereditorClick(gui::Component*) {
  // AutoMode works once: it is cleared first, then the editor window opens without the chooser. On
  // both ways a step that is not connected counts as a cancel, and anything but mrOk ends here
  // without a transfer.
  if (AutoMode != 0) {
    AutoMode = 0;
    if (!Editor.ShowEditorWindow || Editor.ShowEditorWindow() != gui::mrOk) return;
  } else if (!Editor.ShowChooser || Editor.ShowChooser() != gui::mrOk) {
    return;
  }
  // The editor checked and packed the set and asks for it to be sent.
  SetPortPanelColor(0);
  TransferMode = kTransferSave;
  if (Editor.SendIdentifyForPut) Editor.SendIdentifyForPut();
}

void TMainForm::SaveSetToDisc() {
  DisableMainCommands();
  SaveParamSetFile();
  EnableMainCommands();
}

void TMainForm::ExitProgram() {
  // The flag is set before the first step, so a second close, for instance while an error box is
  // up, does not save and shut down again.
  if (exiting_) return;
  exiting_ = true;
  // Settings on a read-only file system are read but never written back.
  if (!common::ProgramDirIsReadOnly() && SaveSettings() == 0) ReportError(common::LastErrorCode);
  ComShutdown();
  if (gui::Application* app = gui::Application::Instance()) app->Terminate();
}

}  // namespace pareditor
