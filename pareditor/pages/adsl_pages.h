// The ADSL pages of the editor window (ADSL, ADSL2, ADSL2+, READSL2,
// ADSL G-LITE): their family operations on the window's edits, the
// frequencies beside the tone numbers as they are typed and left, and the
// checks of each edit as the user leaves it.
#pragma once

namespace pareditor {

struct AdslPageOps {
  static void ShowSystem();
  static void FillCable(int newData);
  static void ShowHints();
  static int ValidateSystem();
  static int ValidateCable();
  static void ReadSystem();
  static void ReadCable();
  static void Arrange();
};

// The member into Families[], the handlers onto the edits of ParEdit2Form.
void ConnectAdslPages();

}  // namespace pareditor
