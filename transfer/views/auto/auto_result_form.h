// The frame every automatic result window shares: the header group with
// system, program, object, operator, date, time, remark and verdict, up to
// five header rows of result tables, the value list, the button panel,
// paging over the type's pages, activation, closing and the remark.
//
// A member window (one per automatic type) derives from TAutoResultForm
// and gives the frame what differs between the types, through these seams:
//  - Page(p): the layout of page p: the cells per header row, the left edge
//    of each row, the page's run in the HeaderCellTable, the list columns;
//  - Cells(): the class's static, writable HeaderCellTable;
//  - UpdateCellClickFlags(): the clickable flags of the page's graph cells
//    from the slot, before each build;
//  - VerdictCell(row, column): the "PASS"/"FAIL" caption of a verdict cell;
//  - HidePageControls(), SetTypeLabels(), ShowTypeValues(): the type's own
//    groups and labels around the tables;
//  - FillResultList(): the list filler, verdict writer and summary writer;
//  - ListGroup(): the group whose right edge sets the width of a list page
//    and above which the buttons are centred (ADSL: GroupBox2);
//  - SectionClicked(row, column): a click on a clickable table cell, the
//    1-based column of its row (the type's graph request and SetGraph);
//  - SysparButtonClick(), CableButtonClick(), VerticalOffset().
// The type's area (AutoTypeArea) gives the frame its page word, page flags
// and verdict word; the slot's Window is this window.
#pragma once

#include <cstdint>
#include <string>

#include "common/lang_text.h"
#include "gui/gui.h"
#include "transfer/decode/auto_result_types.h"
#include "transfer/record/auto_result_slot.h"
#include "transfer/views/result_header.h"

namespace transfer {

inline constexpr int kHeaderRows = 5;
inline constexpr int kSectionsPerRow = 10;
inline constexpr int kMaxListColumns = 16;

struct HeaderCell {
  uint16_t Width;                   // also the section's minimum and maximum width
  const common::MultiLangText* Text;  // null: an empty cell (a verdict cell in a verdict row)
  uint32_t Clickable;               // nonzero: a click opens a graph
};

struct ResultPageLayout {
  int FirstCell;                   // this page's run in the HeaderCellTable
  int RowCells[kHeaderRows];       // cells of each header row; 0 ends the rows
  int RowLeft[kHeaderRows];
  int ListColumns;                 // 0: the page has no list
  int ListWidths[kMaxListColumns];
};

class TAutoResultForm : public gui::Form, public AutoResultView {
 public:
  TAutoResultForm();
  ~TAutoResultForm() override;

  // AutoResultView.
  void ShowResultPage() override;
  void SetHeaderEdit(int editNumber, const char* text) override;
  // The verdict edit: the window's pass or fail text in the current
  // language, in red when failed, sized for the longer of the two.
  void ShowVerdict(bool passed, const common::MultiLangText& pass, const common::MultiLangText& fail);
  void Close() override { gui::Form::Close(); }

  void HeaderControlSectionClick(gui::HeaderControl* sender, gui::HeaderSection* section);
  void NextButtonClick();
  void PrevButtonClick();
  void FormActivate();
  void FormClose(gui::CloseAction& action);
  void CloseButtonClick();
  void FormCanResize(int& newWidth, int& newHeight, bool& resize);
  void Edit4Change();

  void BuildResultTables();
  void BuildResultList();
  void FitListHeight();
  // The buttons' captions in the current language, the panel grown to them.
  void CaptionButtons();
  void PlaceButtons();
  void UpdatePageButtons();

  // The slot whose window this is, and its type area; null once freed.
  AutoResultSlot* OwnSlot() const;
  AutoTypeArea* OwnArea() const;

  gui::GroupBox GroupBox1{this};
  gui::StaticText StaticText1{&GroupBox1};
  gui::Edit Edit1{&GroupBox1};
  gui::StaticText StaticText2{&GroupBox1};
  gui::Edit Edit2{&GroupBox1};
  gui::StaticText StaticText3{&GroupBox1};
  gui::Edit Edit3{&GroupBox1};
  gui::StaticText StaticText5{&GroupBox1};
  gui::Edit Edit5{&GroupBox1};
  gui::StaticText StaticText6{&GroupBox1};
  gui::Edit Edit6{&GroupBox1};
  gui::StaticText StaticText7{&GroupBox1};
  gui::Edit Edit7{&GroupBox1};
  gui::StaticText StaticText8{&GroupBox1};
  gui::Edit Edit8{&GroupBox1};
  gui::StaticText StaticText4{&GroupBox1};
  gui::Edit Edit4{&GroupBox1};

  gui::HeaderControl HeaderControl1{this};
  gui::HeaderControl HeaderControl2{this};
  gui::HeaderControl HeaderControl3{this};
  gui::HeaderControl HeaderControl4{this};
  gui::HeaderControl HeaderControl5{this};
  gui::ListView ListView{this};
  gui::ImageList ImageList{16, 16};

  gui::Panel ButtonPanel{this};
  gui::Button SysparButton{&ButtonPanel};
  gui::Button CableButton{&ButtonPanel};
  gui::Button NextButton{&ButtonPanel};
  gui::Button PrevButton{&ButtonPanel};
  gui::Button CloseButton{&ButtonPanel};

  // Row r holds the sections BuildResultTables added to header row r.
  gui::HeaderSection* SectionTable[kHeaderRows][kSectionsPerRow] = {};

  gui::HeaderControl& HeaderRow(int row);

 protected:
  virtual const ResultPageLayout* Page(int page) const = 0;
  virtual HeaderCell* Cells() = 0;
  virtual void UpdateCellClickFlags() {}
  // The caption of the verdict cell at row, column (1-based), or null for
  // an empty one.
  virtual const char* VerdictCell(int /*row*/, int /*column*/) { return nullptr; }
  virtual void HidePageControls() {}
  virtual void SetTypeLabels() {}
  virtual void FillResultList() {}
  virtual void ShowTypeValues() {}
  // The page's own layout once the buttons are placed (a window as wide as
  // its page, its buttons beside the list), before the window is placed.
  virtual void ArrangePage() {}
  virtual const gui::Control* ListGroup() const { return &GroupBox1; }
  virtual void SectionClicked(int /*row*/, int /*column*/) {}
  virtual void SysparButtonClick() {}
  virtual void CableButtonClick() {}
  virtual int VerticalOffset() const { return 20; }

  // What the caption names after "Automatic Test Result: ": the slot's
  // system text.
  virtual std::string CaptionSubject(const AutoResultSlot& slot) const;

  // Pieces of ShowResultPage for windows that lay out a page of their own:
  // "Automatic Test Result: " and the caption's subject; the place in the
  // main window's client area, centred and moved down by the offset; the
  // remark typed into the window's remark edit.
  std::string ResultCaption(const AutoResultSlot& slot) const;
  void PlaceInMainWindow(int verticalOffset);
  void WriteRemark(const std::string& text);

 protected:
  // The header edits moved right of labels wider than their room.
  void FitHeaderEdits();
  // The button panel, grown to longer captions, moved left where it would
  // reach past the window's edge.
  void KeepButtonPanelInside();

 private:
  void FitButtonPanel();
  const ResultPageLayout* CurrentPage() const;
  int LastHeaderBottom() const;
  void FitListHeightTo(int windowHeight);
  // The section of the row whose span holds the window's x; null if none.
  gui::HeaderSection* SectionAt(int row, int x);
  // Screen readers name a cell without text (a verdict cell showing no
  // verdict) "Qualification" and the texts of the cells above it.
  void NameEmptyCells();
};

}  // namespace transfer
