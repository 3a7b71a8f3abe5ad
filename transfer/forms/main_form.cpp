/*
 * Builds the frame window's controls, keeps their look and captions in step with the program
 * state, and drives file loading and the link from messages and timer ticks. Going busy and going
 * idle both end in ApplyCommandEnables, which sets menu items and tool buttons from one table so
 * that they agree. A file named at start and a dropped file both wait in CommandLineFile and take
 * the same path through OpenPendingFile. Many of these methods process pending messages, so other
 * handlers can run in the middle of them. The link is served only once FormShow has enabled its
 * timer.
 */
#include "transfer/forms/main_form.h"

#include "common/lang_text.h"
#include "common/program_dir.h"
#include "common/settings_values.h"
#include "gui/language_charset.h"
#include "gui/status_panels.h"
#include "gui/toolkit_language.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/forms/operations.h"
#include "transfer/forms/startup.h"
#include "transfer/forms/tool_images.h"
#include "transfer/protocol/port_manager.h"
#include "transfer/shell/busy_state.h"
#include "transfer/shell/countdowns.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_file.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

// The texts stand in the order English, German, Russian. LangIndex counts differently:
// UpdateLanguageMenu has 0 for English, 1 for Russian and 2 for German.
const MultiLangText kFile{"File", "Datei", "Файл"};
const MultiLangText kPrinterSetup{"Printer setup", "Drucker", "Установка параметров принтера"};
const MultiLangText kExit{"Exit", "Beenden", "Выход"};
const MultiLangText kSetupCommunication{"Setup communication", "Serieller Anschluss",
                                        "Установка параметров передачи данных"};
const MultiLangText kSetupOthers{"Setup others", "Einstellungen - Sonstiges", "Установки и др."};
const MultiLangText kSetupColors{"Setup colors and mode", "Farbe und Modus", "Уст. цвета и метод"};
const MultiLangText kEconomyMode{"Printer economy mode", "Drucker in Tintensparbetrieb", "Экономичная работа принтера"};
const MultiLangText kOperation{"Operation", "Bearbeiten", "Операция"};
const MultiLangText kGet{"Get result from instrument", "Messergebnisse übertragen vom Messgerät",
                         "Получить рез. из прибора"};
const MultiLangText kPut{"Put result to instrument", "Messergebnisse übertragen an das Messgerät",
                         "Поместить рез. в прибор"};
const MultiLangText kLoad{"Load result from disc", "Messergebnisse laden von der Festplatte", "Загрузить рез. с диска"};
const MultiLangText kSave{"Save result to disc", "Messergebnisse speichern an der Festplatte",
                          "Сохранить рез. на диске"};
const MultiLangText kPrint{"Print result", "Drucken", "Печать"};
const MultiLangText kCsv{"Export to Csv file", "Exportieren in Csv Datei", "Перенос в Csv файл"};
const MultiLangText kRtf{"Export to Rtf file", "Exportieren in Rtf Datei", "Перенос в Rtf файл"};
const MultiLangText kPdf{"Export to Pdf file", "Exportieren in Pdf Datei", "Перенос в Pdf файл"};
const MultiLangText kTxt{"Export to Txt file", "Exportieren in Txt Datei", "Перенос в Тxt файл"};
const MultiLangText kComment{"Auxilliary information", "Weitere Informationen"};
const MultiLangText kCopy{"Copy", "Kopieren", "Копирование"};
const MultiLangText kLanguage{"Language", "Sprache", "Язык"};
const MultiLangText kEnglish{"English", "Englisch", "Английский"};
const MultiLangText kGerman{"German", "Deutsch", "Немецкий"};
const MultiLangText kRussian{"Russian", "Russisch", "Русский"};
const MultiLangText kAbout{"About", "Info", "О программе"};
const MultiLangText kDebug{"Debug"};
const MultiLangText kInfo{"Info"};
const MultiLangText kOther{"Other"};

constexpr int kStatusBarHeight = 32;
constexpr int kStatusPanelWidth = 100;
// Panel indexes count from 0, so these are the third and fourth of the four panels the constructor
// adds. Panels 0 and 1 are handed to the clock in DateTimeTimerTimer.
constexpr int kPortPanel = 2;
constexpr int kBusyPanel = 3;

// Does nothing when there is no application object. Otherwise queued handlers run before it
// returns, so callers must have their own state in order first.
void ProcessPendingMessages() {
  if (gui::Application* app = gui::Application::Instance()) app->ProcessMessages();
}

}  // namespace

// Sets up everything that does not depend on a loaded result. The link timer stays off and no
// pending file is opened here; both wait for FormShow.
TMainForm::TMainForm() : gui::Form(gui::FormStyle::MDIForm) {
  common::SetProgramDir();
  SetBorderStyle(gui::BorderStyle::Single);
  SetBorderIcons(true, true, false);
  SetBounds(0, 0, 1024, 768);
  SetWindowState(gui::WindowState::Maximized);
  SetMenu(&MainMenu);

  DrawToolImages(ImageList);
  ToolBar.SetAlign(gui::Align::Top);
  ToolBar.SetButtonSize(35, 30);
  ToolBar.SetHeight(34);
  ToolBar.SetImages(&ImageList);
  for (ToolButtonId id : {ToolButtonId::Get, ToolButtonId::Put, ToolButtonId::Load, ToolButtonId::Save,
                          ToolButtonId::Print, ToolButtonId::Csv, ToolButtonId::Rtf, ToolButtonId::Pdf,
                          ToolButtonId::Txt, ToolButtonId::Comment}) {
    ToolButtonOf(id).SetShowHint(true);
  }
  // These are only the starting pictures. From the first ApplyCommandEnables on, ToolButtonImage
  // chooses the index from the id and the state.
  GetToolButton.SetImageIndex(0);
  PutToolButton.SetImageIndex(2);
  LoadToolButton.SetImageIndex(4);
  SaveToolButton.SetImageIndex(6);
  PrintToolButton.SetImageIndex(8);
  ExcelToolButton.SetImageIndex(13);
  WordToolButton.SetImageIndex(15);
  PdfToolButton.SetImageIndex(19);
  TextToolButton.SetImageIndex(17);
  CommentToolButton.SetImageIndex(12);
  ToolBar.Arrange();

  StatusBar.SetAlign(gui::Align::Bottom);
  StatusBar.SetHeight(kStatusBarHeight);
  for (int i = 0; i < 4; ++i) {
    gui::StatusPanel panel;
    panel.Width = kStatusPanelWidth;
    panel.Alignment = gui::Alignment::Center;
    // Only this panel is painted by the form, because it shows a colour that SetPortPanelColor can
    // change.
    if (i == kPortPanel) panel.Style = gui::PanelStyle::OwnerDraw;
    StatusBar.AddPanel(panel);
  }
  // Replaces the default from the class with the bar's real colour, the same one SetPortPanelColor
  // uses for "no error".
  FPortPanelColor = StatusBar.GetColor();
  StatusBar.OnDrawPanel = [this](gui::StatusBar* bar, int panel, const gui::Rect& rect) {
    StatusBarDrawPanel(bar, panel, rect);
  };
  PrinterEconomyMode.SetChecked(false);
  BindHandlers();
  ApplyLanguageCaptions();
}

// ApplyCommandEnables reaches menu items only through this mapping. Items without a case, such as
// Exit, Printersetup and the three languages, are therefore not switched by the command state.
gui::MenuItem& TMainForm::ItemOf(Command command) {
  switch (command) {
    case Command::File: return File;
    case Command::Setupcommunication: return Setupcommunication;
    case Command::Setupothers: return Setupothers;
    case Command::Operation: return Operation;
    case Command::Language: return Language;
    case Command::About: return About;
    case Command::Debug: return Debug;
    case Command::Getresultfrominstrument: return Getresultfrominstrument;
    case Command::Putresulttoinstrument: return Putresulttoinstrument;
    case Command::Loadresultfromdisc: return Loadresultfromdisc;
    case Command::Saveresulttodisc: return Saveresulttodisc;
    case Command::Printresult: return Printresult;
    case Command::ExportCsv: return ExportCsv;
    case Command::ExportRtf: return ExportRtf;
    case Command::ExportPdf: return ExportPdf;
    case Command::ExportTxt: return ExportTxt;
    case Command::Comment: return Comment;
    case Command::Copy: return Copy;
    case Command::Setupcolors: return Setupcolors;
    case Command::Info: return Info;
  }
  // A value without a case lands on File, so a new Command needs its own case, or its state would
  // overwrite that of the File menu.
  return File;
}

// Some buttons are named differently from their ids: Csv is ExcelToolButton, Rtf is WordToolButton
// and Txt is TextToolButton.
gui::ToolButton& TMainForm::ToolButtonOf(ToolButtonId button) {
  switch (button) {
    case ToolButtonId::Get: return GetToolButton;
    case ToolButtonId::Put: return PutToolButton;
    case ToolButtonId::Load: return LoadToolButton;
    case ToolButtonId::Save: return SaveToolButton;
    case ToolButtonId::Print: return PrintToolButton;
    case ToolButtonId::Csv: return ExcelToolButton;
    case ToolButtonId::Rtf: return WordToolButton;
    case ToolButtonId::Pdf: return PdfToolButton;
    case ToolButtonId::Txt: return TextToolButton;
    case ToolButtonId::Comment: return CommentToolButton;
  }
  return GetToolButton;
}

// ShowBusyState already lets messages through by way of UpdateCommands or DisableCommands; this
// call handles whatever was queued after that.
void TMainForm::SetBusyState(int code) {
  ShowBusyState(code);
  ProcessPendingMessages();
}

void TMainForm::ShowBusyState(int code) {
  if (code == kBusyStateIdle) {
    // Only the idle branch writes FStatusText, so StatusText() goes on returning the last memory
    // status while a busy text is on the panel.
    FormatMemoryStatus(FStatusText, sizeof FStatusText);
    StatusBar.SetPanelText(kBusyPanel, FStatusText);
    gui::SetCursor(gui::Cursor::Default);
    UpdateCommands();
  } else {
    // A code without a text leaves the panel as it was, but the hourglass and the disabled
    // commands still apply.
    if (const char* text = BusyStateText(code)) StatusBar.SetPanelText(kBusyPanel, text);
    gui::SetCursor(gui::Cursor::HourGlass);
    DisableCommands();
  }
}

void TMainForm::ApplyCommandEnables(const CommandEnables& enables, bool commentEmpty) {
  for (int i = 0; i < kCommandCount; ++i) {
    // The cast needs Command to run without gaps from 0 to kCommandCount - 1; the tool button loop
    // needs the same of ToolButtonId.
    const auto command = static_cast<Command>(i);
    ItemOf(command).SetEnabled(enables[command]);
  }
  // A disabled command keeps its button enabled in its disabled look: a
  // press then starts a drag and no click happens, and the button is never
  // drawn greyed.
  for (int i = 0; i < kToolButtonCount; ++i) {
    const auto id = static_cast<ToolButtonId>(i);
    // A button has no state of its own: it follows the command it stands for, so menu and tool bar
    // change together.
    const bool on = enables[ToolButtonCommand(id)];
    gui::ToolButton& button = ToolButtonOf(id);
    button.SetImageIndex(ToolButtonImage(id, on, commentEmpty));
    button.SetDragMode(on ? gui::DragMode::Manual : gui::DragMode::Automatic);
  }
}

// Passes commentEmpty as true whatever the record holds; the next UpdateCommands puts the real
// value back. The repaint comes before the messages so that the disabled look is on screen before
// a long operation starts.
void TMainForm::DisableCommands() {
  ApplyCommandEnables(DisabledCommands(), true);
  Repaint();
  ProcessPendingMessages();
}

// Works the state out afresh instead of restoring a saved one. No nesting is counted, so a single
// call replaces the effect of any number of DisableCommands calls.
void TMainForm::UpdateCommands() {
  ApplyCommandEnables(EnabledCommands(CurrentCommandInputs(ActiveMDIChild() != nullptr)), CurrentCommentEmpty());
  ProcessPendingMessages();
}

// Can be called again after each change of language. The toolkit language and the charset are set
// before the captions, and the hints come after them because they are copied from the menu items.
void TMainForm::ApplyLanguageCaptions() {
  gui::SetToolkitLanguage(gui::LangIndexCode());
  SetCharset(gui::LanguageCharset());
  SetCaption(ApplicationTitle());
  struct Entry {
    gui::MenuItem& item;
    const MultiLangText& text;
  };
  const Entry entries[] = {
      {File, kFile},
      {Printersetup, kPrinterSetup},
      {Exit, kExit},
      {Setupcommunication, kSetupCommunication},
      {Setupothers, kSetupOthers},
      {Setupcolors, kSetupColors},
      {PrinterEconomyMode, kEconomyMode},
      {Operation, kOperation},
      {Getresultfrominstrument, kGet},
      {Putresulttoinstrument, kPut},
      {Loadresultfromdisc, kLoad},
      {Saveresulttodisc, kSave},
      {Printresult, kPrint},
      {ExportCsv, kCsv},
      {ExportRtf, kRtf},
      {ExportPdf, kPdf},
      {ExportTxt, kTxt},
      {Comment, kComment},
      {Copy, kCopy},
      {Language, kLanguage},
      {English, kEnglish},
      {German, kGerman},
      {Russian, kRussian},
      {About, kAbout},
      {Debug, kDebug},
      {Info, kInfo},
      {Other, kOther},
  };
  for (const Entry& e : entries) e.item.SetCaption(GetLangText(e.text));
  // Only the exact value 1 shows the menu, and a changed DebugSwitch takes effect here at the next
  // call.
  Debug.SetVisible(DebugSwitch == 1);
  for (int i = 0; i < kToolButtonCount; ++i) {
    const auto id = static_cast<ToolButtonId>(i);
    // The hint is the caption just set on the matching menu item, so the buttons need no texts of
    // their own.
    ToolButtonOf(id).SetHint(ItemOf(ToolButtonCommand(id)).Caption());
  }
  MainMenu.Refresh();
  StatusBar.Invalidate();
}

void TMainForm::UpdateLanguageMenu() {
  English.SetChecked(common::LangIndex == 0);
  German.SetChecked(common::LangIndex == 2);
  Russian.SetChecked(common::LangIndex == 1);
}

void TMainForm::UpdateEconomyMenu() { PrinterEconomyMode.SetChecked(common::EconomyMode != 0); }

// Any non-zero value, negative ones included, gives red. The colour is stored first because the
// repaint reads it back through StatusBarDrawPanel.
void TMainForm::SetPortPanelColor(int error) {
  FPortPanelColor = error != 0 ? gui::clRed : StatusBar.GetColor();
  StatusBar.Repaint();
}

void TMainForm::StatusBarDrawPanel(gui::StatusBar* bar, int panel, const gui::Rect& rect) {
  if (panel == kPortPanel) gui::DrawPortPanel(*bar, rect, FPortPanelColor, GetCharset());
}

// The two messages handled here do not reach the base class; everything else must be passed on or
// the form would lose its normal behaviour.
void TMainForm::Dispatch(const gui::Message& message) {
  if (message.Msg == gui::WM_DROPFILES) {
    LoadDroppedFile();
  } else if (message.Msg == kLinkEventMessage) {
    ComEvent(message.WParam, message.LParam);
  } else {
    gui::Form::Dispatch(message);
  }
}

// Takes only the first file of a drop, index 0. Its name is copied out before the drop is
// finished.
void TMainForm::LoadDroppedFile() {
  DroppedFileName(0, CommandLineFile, sizeof CommandLineFile);
  FinishDrop();
  OpenPendingFile();
}

void TMainForm::OpenPendingFile() {
  if (CommandLineFile[0] == '\0') return;
  std::string name = CommandLineFile;
  // A quoted name ends at its closing quote: for "a b.dat" x the quote is found at 8, and
  // substr(1, 7) gives a b.dat. Without a closing quote the rest of the text is taken. An unquoted
  // name is used whole, with its spaces.
  if (name[0] == '"') {
    const size_t end = name.find('"', 1);
    name = name.substr(1, end == std::string::npos ? std::string::npos : end - 1);
  }
  OpenDialog.FileName = name;
  // Cleared before SetBusyState, which processes messages: a nested call then does not load the
  // same file twice, and a name dropped meanwhile is not wiped out.
  CommandLineFile[0] = '\0';
  SetBusyState(kBusyLoad);
  const int loaded = LoadResultFromFile(name.c_str());
  // Runs whatever the load returned, so a failed load does not leave the hourglass and the
  // disabled commands behind.
  SetBusyState(kBusyStateIdle);
  // The version check reads CurrentRecord and reports a refusal itself: it
  // runs only on a record that was really loaded.
  if (loaded == 1 && AnswerService(Services.CheckLoadedVersion) == 1) OpenResultRecord();
}

void TMainForm::DateTimeTimerTimer() {
  RunDateTimeCountdowns();
  gui::ShowStatusClock(StatusBar, 0, 1);
}

void TMainForm::NullProcTimerTimer() {
  // One tick serves the link, hands its events to the port manager and then
  // runs the reply pump, so a reply read by the link is processed in the
  // same tick instead of waiting for a second timer.
  vkt_link::ComDlcTick();
  gui::DeliverPostedMessages();
  // A modal window or question shown by the pump lets the tick in again:
  // the link goes on being served, but no second pump run starts inside it.
  if (pumpRunning_) return;
  // Must be cleared on every way out below; a return added in between without that would stop the
  // pump for good.
  pumpRunning_ = true;
  ComPumpReply();
  if (ReplyReady == 1) {
    // Cleared before the service runs, so a reply flagged while it works is kept for a later tick.
    ReplyReady = 0;
    CallService(Services.ProcessReply);
  }
  CallService(Services.ContinueTransfer);
  // Window states are polled here on each pump run; the commands are updated only when one of them
  // has changed.
  RefreshWindowShownStates();
  pumpRunning_ = false;
}

// The pending file comes last, when the timer is running, drops are accepted and the window has
// been repainted. With no file waiting that call returns at once.
void TMainForm::FormShow() {
  NullProcTimer.SetEnabled(true);
  SetBusyState(kBusyStateIdle);
  SetAcceptFiles(true);
  Repaint();
  OpenPendingFile();
}

}  // namespace transfer
