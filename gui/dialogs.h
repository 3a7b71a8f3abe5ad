// The common dialogs and the message box. Under test scripts (test_seam.h)
// none of them touches the screen: each takes the answer the test gave.
#pragma once

#include "gui/types.h"

#include <string>

namespace gui {

// Message box buttons, icons and answers, with the desktop's numbers.
constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_OKCANCEL = 0x01;
constexpr unsigned MB_YESNOCANCEL = 0x03;
constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Modal; texts in the code page of charset. Returns the button pressed.
int MessageBox(const std::string& text, const std::string& caption, unsigned flags, int charset = ANSI_CHARSET);

enum FileDialogOption : unsigned {
  ofOverwritePrompt = 0x1,
  ofHideReadOnly = 0x2,
  ofFileMustExist = 0x4,
  ofPathMustExist = 0x8,
};

// Open and save dialogs. Filter is "description|pattern|description|
// pattern..." with patterns such as "*.txt" or "*.bmp;*.png"; FilterIndex
// counts from 1. A chosen name without extension gets DefaultExt. The
// file names are the file system's own bytes.
class FileDialog : public Component {
 public:
  std::string FileName;
  std::string Filter;
  int FilterIndex = 1;
  std::string DefaultExt;
  std::string InitialDir;
  std::string Title;
  unsigned Options = 0;
  int Charset = ANSI_CHARSET;  // of Title and the filter descriptions

  // True when a file was chosen (FileName, FilterIndex updated).
  bool Execute();
  bool IsSave() const { return save_; }

 protected:
  explicit FileDialog(bool save) : save_(save) {}

 private:
  // Qt's dialog, gone when it returns; false when cancelled.
  bool RunFileDialog(std::string& path, int& chosenFilter) const;
  bool save_;
};

class OpenDialog : public FileDialog {
 public:
  OpenDialog() : FileDialog(false) {}
};

// With ofOverwritePrompt an existing file is only taken after a Yes to the
// question that follows.
class SaveDialog : public FileDialog {
 public:
  SaveDialog() : FileDialog(true) {}
};

class ColorDialog : public Component {
 public:
  gui::Color Color = clBlack;
  bool Execute();
};

// Lets the user choose and set up the printer of Printer::Get().
class PrinterSetupDialog : public Component {
 public:
  bool Execute();
};

}  // namespace gui
