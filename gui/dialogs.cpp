#include "gui/dialogs.h"

#include "gui/printer.h"
#include "gui/printer_impl.h"
#include "gui/qt_bridge.h"
#include "gui/test_seam.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QStringList>

#include <malloc.h>
#include <sys/stat.h>

namespace gui {

namespace {

// The dialog's file system model, icons and views are freed when it
// closes, but the C library keeps freed heap pages for reuse; the
// megabytes a file dialog used go back to the system.
void ReleaseDialogMemory() { malloc_trim(0); }

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// "desc|pattern|..." to Qt's name filters "desc (pattern ...)".
QStringList NameFilters(const std::string& filter, int charset) {
  QStringList parts = detail::ToScreen(filter, charset).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString desc = parts[i];
    const QString pattern = parts[i + 1];
    if (desc.endsWith("(" + pattern + ")")) {
      filters << desc;
    } else {
      filters << desc + " (" + QString(pattern).replace(';', ' ') + ")";
    }
  }
  return filters;
}

QMessageBox::Icon IconOf(unsigned flags) {
  switch (flags & 0xF0) {
    case MB_ICONERROR:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONWARNING:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int MessageBox(const std::string& text, const std::string& caption, unsigned flags, int charset) {
  const unsigned buttons = flags & 0x0F;
  if (test::ScriptsActive()) {
    test::Asked asked;
    asked.kind = test::Kind::MessageBox;
    asked.caption = caption;
    asked.text = text;
    asked.flags = flags;
    test::Note(asked);
    int result = IDOK;
    if (test::TakeMessageBoxAnswer(result)) return result;
    if (buttons == MB_OK) return IDOK;
    test::NoteUnanswered();
    return buttons == MB_YESNO ? IDNO : IDCANCEL;
  }
  // Owned by the window it answers for, so that it opens over that window
  // and a window manager keeps it there.
  QMessageBox box(IconOf(flags), detail::ToScreen(caption, charset), detail::ToScreen(text, charset),
                  QMessageBox::NoButton, detail::DialogOwner());
  // The box speaks in the font of the program's windows, not the desktop's.
  Font font;
  font.Charset = charset;
  box.setFont(detail::ToQFont(font, 96));
  switch (buttons) {
    case MB_OKCANCEL:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MB_YESNOCANCEL:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case MB_YESNO:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    default:
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  // The second button is the default when asked for, e.g. No for a
  // question whose safe answer is No. It is named, not taken from the box's
  // button list, which Qt orders by role (Cancel before Yes).
  if ((flags & MB_DEFBUTTON2) && buttons != MB_OK) {
    box.setDefaultButton(buttons == MB_OKCANCEL ? QMessageBox::Cancel : QMessageBox::No);
  }
  switch (box.exec()) {
    case QMessageBox::Ok:
      return IDOK;
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::No:
      return IDNO;
    default:
      return buttons == MB_OK ? IDOK : IDCANCEL;
  }
}

bool FileDialog::RunFileDialog(std::string& path, int& chosenFilter) const {
  QFileDialog dialog(detail::DialogOwner(), detail::ToScreen(Title, Charset), QString::fromStdString(InitialDir));
  dialog.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save_ ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The overwrite question is asked below, after the default extension.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  const QStringList filters = NameFilters(Filter, Charset);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    if (FilterIndex >= 1 && FilterIndex <= filters.size()) dialog.selectNameFilter(filters[FilterIndex - 1]);
  }
  if (!FileName.empty()) dialog.selectFile(QString::fromStdString(FileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  path = dialog.selectedFiles().first().toStdString();
  const int index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  if (index >= 0) chosenFilter = index + 1;
  return true;
}

bool FileDialog::Execute() {
  for (;;) {
    std::string path;
    int chosenFilter = FilterIndex;
    if (test::ScriptsActive()) {
      test::Asked asked;
      asked.kind = save_ ? test::Kind::SaveFile : test::Kind::OpenFile;
      asked.caption = Title;
      asked.flags = Options;
      asked.filter = Filter;
      asked.defaultExt = DefaultExt;
      asked.initialDir = InitialDir;
      asked.fileName = FileName;
      test::Note(asked);
      if (!test::TakeFileAnswer(path)) return false;
    } else {
      const bool chosen = RunFileDialog(path, chosenFilter);
      ReleaseDialogMemory();
      if (!chosen) return false;
    }
    if (path.empty()) return false;
    const size_t slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!DefaultExt.empty() && base.find('.') == std::string::npos) path += "." + DefaultExt;
    if (!save_ && (Options & ofFileMustExist) && !FileExists(path)) {
      if (test::ScriptsActive()) return false;
      continue;
    }
    if (save_ && (Options & ofOverwritePrompt) && FileExists(path)) {
      const std::string question = path + " already exists.\r\nDo you want to replace it?";
      if (MessageBox(question, Title, MB_YESNO | MB_ICONWARNING, ANSI_CHARSET) != IDYES) {
        if (test::ScriptsActive()) return false;
        continue;
      }
    }
    FileName = path;
    FilterIndex = chosenFilter;
    return true;
  }
}

bool ColorDialog::Execute() {
  if (test::ScriptsActive()) {
    test::Asked asked;
    asked.kind = test::Kind::Color;
    test::Note(asked);
    return test::TakeColorAnswer(Color);
  }
  const QColor chosen = QColorDialog::getColor(detail::ToQColor(Color), detail::DialogOwner());
  if (!chosen.isValid()) return false;
  Color = detail::FromQColor(chosen);
  return true;
}

bool PrinterSetupDialog::Execute() {
  if (test::ScriptsActive()) {
    test::Asked asked;
    asked.kind = test::Kind::PrinterSetup;
    test::Note(asked);
    return test::TakePrinterSetupAnswer();
  }
  QPrintDialog dialog(&PrinterImpl::QtPrinter(Printer::Get()), detail::DialogOwner());
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace gui
