// TResBridgeForm: the MDI window of one bridge or DMM result. The decoder
// has written every row as finished text into the slot; the window shows
// exactly the labels and values that carry text and packs them into up to
// five columns: headings (column 0), rows 0..8 (column 1) with the three
// narrow mark fields beside their first rows, and rows 9..16 (column 2),
// the note line centred underneath.
#pragma once

#include "gui/gui.h"
#include "transfer/record/result_window.h"

namespace transfer {

class TResBridgeForm : public gui::Form, public ResultWindow {
 public:
  TResBridgeForm();

  // Caption, header captions, rows, size and place, from the current
  // bridge slot.
  void ShowBridgeResult();
  void ShowBridgeHeaderLabels();
  void ShowBridgeRows();

  void FormActivate();
  void FormClose(gui::CloseAction& action);
  void CloseButtonClick();
  void Edit3Change();

  // The slot store closes the window through its handle.
  void Close() override { gui::Form::Close(); }

  gui::GroupBox GroupBox{this};
  gui::StaticText StaticText1{&GroupBox};
  gui::StaticText StaticText2{&GroupBox};
  gui::StaticText StaticText3{&GroupBox};
  gui::StaticText StaticText4{&GroupBox};
  gui::StaticText StaticText5{&GroupBox};
  gui::Edit Edit1{&GroupBox};
  gui::Edit Edit2{&GroupBox};
  gui::Edit Edit3{&GroupBox};
  gui::Edit Edit4{&GroupBox};
  gui::Edit Edit5{&GroupBox};

  gui::Panel ResultPanel{this};
  // Column 0: the headings.
  gui::StaticText StaticText30{&ResultPanel};
  gui::StaticText StaticText31{&ResultPanel};
  gui::StaticText StaticText32{&ResultPanel};
  gui::StaticText StaticText33{&ResultPanel};
  gui::StaticText StaticText34{&ResultPanel};
  // Column 1: rows 0..8.
  gui::StaticText StaticText11{&ResultPanel};
  gui::StaticText StaticText12{&ResultPanel};
  gui::StaticText StaticText13{&ResultPanel};
  gui::StaticText StaticText14{&ResultPanel};
  gui::StaticText StaticText15{&ResultPanel};
  gui::StaticText StaticText16{&ResultPanel};
  gui::StaticText StaticText17{&ResultPanel};
  gui::StaticText StaticText18{&ResultPanel};
  gui::StaticText StaticText19{&ResultPanel};
  gui::Edit Edit11{&ResultPanel};
  gui::Edit Edit12{&ResultPanel};
  gui::Edit Edit13{&ResultPanel};
  gui::Edit Edit14{&ResultPanel};
  gui::Edit Edit15{&ResultPanel};
  gui::Edit Edit16{&ResultPanel};
  gui::Edit Edit17{&ResultPanel};
  gui::Edit Edit18{&ResultPanel};
  gui::Edit Edit19{&ResultPanel};
  // The mark fields beside rows 1..3.
  gui::Edit Edit31{&ResultPanel};
  gui::Edit Edit32{&ResultPanel};
  gui::Edit Edit33{&ResultPanel};
  // Column 2: rows 9..16.
  gui::StaticText StaticText21{&ResultPanel};
  gui::StaticText StaticText22{&ResultPanel};
  gui::StaticText StaticText23{&ResultPanel};
  gui::StaticText StaticText24{&ResultPanel};
  gui::StaticText StaticText25{&ResultPanel};
  gui::StaticText StaticText26{&ResultPanel};
  gui::StaticText StaticText27{&ResultPanel};
  gui::StaticText StaticText28{&ResultPanel};
  gui::Edit Edit21{&ResultPanel};
  gui::Edit Edit22{&ResultPanel};
  gui::Edit Edit23{&ResultPanel};
  gui::Edit Edit24{&ResultPanel};
  gui::Edit Edit25{&ResultPanel};
  gui::Edit Edit26{&ResultPanel};
  gui::Edit Edit27{&ResultPanel};
  gui::Edit Edit28{&ResultPanel};
  // The note line.
  gui::StaticText StaticText50{&ResultPanel};

  gui::Button CloseButton{this};

  // The controls of row label k (0..21) and row value k (0..19).
  gui::StaticText& RowLabel(int k);
  gui::Edit& RowValue(int k);

 private:
  void PlaceHeader();
  void FitHeadings();
  void PlaceWindow();
};

}  // namespace transfer
