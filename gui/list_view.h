// A report-style list view: run-time columns, one row per item with a
// caption and sub-items, a small image per cell from an image list.
#pragma once

#include "gui/control.h"

#include <memory>
#include <string>
#include <vector>

namespace gui {

class ImageList;
class ListView;
class HeaderControl;

struct ListColumn {
  std::string Caption;
  int Width = 50;
  gui::Alignment Alignment = gui::Alignment::LeftJustify;
};

class ListItem {
 public:
  int Index() const { return index_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // Image of the caption cell; -1 none.
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  const std::vector<std::string>& SubItems() const { return subItems_; }
  // Adds a sub-item; returns its index (sub-item i is shown in column i+1).
  int AddSubItem(const std::string& text);
  void SetSubItem(int index, const std::string& text);
  // Image of sub-item index; -1 none (also for a sub-item that does not exist).
  int SubItemImage(int index) const;
  void SetSubItemImage(int index, int image);

 private:
  friend class ListView;
  ListItem(ListView* view, int index) : view_(view), index_(index) {}
  void Sync(int column);
  ListView* view_;
  int index_;
  std::string caption_;
  int imageIndex_ = -1;
  std::vector<std::string> subItems_;
  std::vector<int> subItemImages_;
};

// The user changed the selection: the item left (selected false) or taken
// (selected true).
using SelectItemEvent = std::function<void(ListView* sender, ListItem* item, bool selected)>;

class ListView : public Control {
 public:
  explicit ListView(Control* parent);
  ~ListView() override;

  int AddColumn(const ListColumn& column);
  void ClearColumns();
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  const ListColumn* Column(int index) const;

  ListItem* AddItem();
  void ClearItems();
  // Between these the items added are built apart from the view and shown
  // together at the last EndUpdate, so a page of rows costs one refresh of
  // the view, not one per cell. Pairs nest.
  void BeginUpdate();
  void EndUpdate();
  int ItemCount() const { return static_cast<int>(items_.size()); }
  ListItem* Item(int index) const;

  void SetSmallImages(const ImageList* images);
  const ImageList* SmallImages() const { return images_; }
  bool GridLines() const { return gridLines_; }
  void SetGridLines(bool on);
  bool ShowColumnHeaders() const { return showHeaders_; }
  void SetShowColumnHeaders(bool show);
  // The header strips drawn over a list that shows no header row of its
  // own, top first, beside it in its parent (they live as long as the
  // list): a column without a caption is read by assistive technology by
  // the texts of the strips' sections over its middle.
  void SetHeaderStrips(const std::vector<const HeaderControl*>& strips);
  // What a screen reader reads as the column's header.
  std::string ColumnName(int index) const;

  // The selected item (-1 / null when none). Selecting in code runs no event.
  int ItemIndex() const { return itemIndex_; }
  ListItem* Selected() const { return Item(itemIndex_); }
  void SetItemIndex(int index);
  // Scrolls so that the item is in view.
  void MakeVisible(int index);
  // Index of the first row in view.
  int TopIndex() const;
  // A click or double click of the user on an item. A row selected by
  // keyboard or assistive technology is clicked too.
  void ClickItem(int index);
  void DoubleClickItem(int index);

  NotifyEvent OnDblClick;
  // Every change of the selection by the user, by mouse, keys or assistive
  // technology, deselection included; selecting in code runs none.
  SelectItemEvent OnSelectItem;

  struct Qt;
  class Model;

 protected:
  void SyncText() override;
  void SyncFont() override;

 private:
  friend class ListItem;
  void SyncColumns();
  void AttachPendingRows();
  void UserSelected();
  void SelectionChanged(int from, int to);
  std::vector<ListColumn> columns_;
  std::vector<std::unique_ptr<ListItem>> items_;
  const ImageList* images_ = nullptr;
  bool gridLines_ = false;
  bool showHeaders_ = true;
  std::vector<const HeaderControl*> strips_;
  int itemIndex_ = -1;
  std::unique_ptr<Qt> qt_;
};

}  // namespace gui
