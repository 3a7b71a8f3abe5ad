#include "gui/list_view.h"

#include "gui/bars.h"
#include "gui/bitmap_impl.h"
#include "gui/qt_bridge.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace gui {

namespace {

// Grid lines between the cells, drawn under each cell's right and bottom.
class GridDelegate : public QStyledItemDelegate {
 public:
  explicit GridDelegate(const ListView* owner) : owner_(owner) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(p, option, index);
    if (!owner_->GridLines()) return;
    p->save();
    p->setPen(QColor(0xD0, 0xD0, 0xD0));
    p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    p->drawLine(option.rect.topRight(), option.rect.bottomRight());
    p->restore();
  }

 protected:
  // A column's alignment holds for each of its cells, which keep none.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (const ListColumn* c = owner_->Column(index.column())) {
      option->displayAlignment = detail::ToQtAlignment(c->Alignment) | ::Qt::AlignVCenter;
    }
  }

 private:
  const ListView* owner_;
};

// Knows whether a selection change comes from a mouse press: the click that
// follows reports it, so the press itself does not.
class ListTree : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  bool pressing = false;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    pressing = true;
    QTreeWidget::mousePressEvent(e);
    pressing = false;
  }
};

}  // namespace

struct ListView::Qt {
  ListTree* tree = nullptr;
  // Null for the items added inside BeginUpdate / EndUpdate, whose rows are
  // built and put into the tree at its end, from the first of them on.
  std::vector<QTreeWidgetItem*> rows;
  int updating = 0;
  int pendingFrom = -1;
  // One icon per image of the list, shared by every cell that shows it.
  std::vector<QIcon> icons;
  const QIcon* IconOf(const ImageList* images, int image);
};

const QIcon* ListView::Qt::IconOf(const ImageList* images, int image) {
  if (!images || image < 0 || image >= images->Count()) return nullptr;
  if (icons.size() != static_cast<size_t>(images->Count())) {
    icons.clear();
    for (int i = 0; i < images->Count(); ++i) icons.emplace_back(QPixmap::fromImage(detail::ImageOf(*images->Get(i))));
  }
  return &icons[static_cast<size_t>(image)];
}

void ListItem::SetCaption(const std::string& caption) {
  caption_ = caption;
  Sync(0);
}

void ListItem::SetImageIndex(int index) {
  if (index == imageIndex_) return;
  imageIndex_ = index;
  Sync(0);
}

int ListItem::AddSubItem(const std::string& text) {
  subItems_.push_back(text);
  subItemImages_.push_back(-1);
  Sync(static_cast<int>(subItems_.size()));
  return static_cast<int>(subItems_.size()) - 1;
}

void ListItem::SetSubItem(int index, const std::string& text) {
  if (index < 0 || index >= static_cast<int>(subItems_.size())) return;
  subItems_[static_cast<size_t>(index)] = text;
  Sync(index + 1);
}

int ListItem::SubItemImage(int index) const {
  if (index < 0 || index >= static_cast<int>(subItemImages_.size())) return -1;
  return subItemImages_[static_cast<size_t>(index)];
}

void ListItem::SetSubItemImage(int index, int image) {
  if (index < 0 || index >= static_cast<int>(subItems_.size())) return;
  if (subItemImages_[static_cast<size_t>(index)] == image) return;
  subItemImages_[static_cast<size_t>(index)] = image;
  Sync(index + 1);
}

void ListItem::Sync(int column) {
  QTreeWidgetItem* row = view_->qt_->rows[static_cast<size_t>(index_)];
  if (!row) return;
  const std::string& text = column == 0 ? caption_ : subItems_[static_cast<size_t>(column - 1)];
  const int image = column == 0 ? imageIndex_ : subItemImages_[static_cast<size_t>(column - 1)];
  row->setText(column, detail::ToScreen(text, view_->Charset()));
  // A cell without image stores none; colour and alignment are the list's
  // and the column's.
  const QIcon* icon = view_->qt_->IconOf(view_->images_, image);
  if (icon || !row->icon(column).isNull()) row->setIcon(column, icon ? *icon : QIcon());
}

void ListItem::SyncRow() {
  // From the last column, so that the row's cell lists are sized once.
  for (int c = static_cast<int>(subItems_.size()); c >= 0; --c) Sync(c);
}

ListView::ListView(Control* parent) : Control(parent), qt_(std::make_unique<Qt>()) {
  auto* tree = new ListTree(detail::ClientWidgetOf(parent));
  tree->setRootIsDecorated(false);
  tree->setUniformRowHeights(true);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setItemDelegate(new GridDelegate(this));
  tree->header()->setStretchLastSection(false);
  tree->header()->setSectionsMovable(false);
  tree->setColumnCount(0);
  qt_->tree = tree;
  peer().Attach(tree);
  SetBounds(0, 0, 250, 150);
  SetColor(clWindow);
  QObject::connect(tree, &QTreeWidget::itemClicked, [this](QTreeWidgetItem* item, int) {
    // Ctrl and a click on the selected row took the selection away.
    if (!item->isSelected()) {
      FireClick();
      return;
    }
    ClickItem(qt_->tree->indexOfTopLevelItem(item));
  });
  QObject::connect(tree, &QTreeWidget::itemDoubleClicked,
                   [this](QTreeWidgetItem* item, int) { DoubleClickItem(qt_->tree->indexOfTopLevelItem(item)); });
  QObject::connect(tree, &QTreeWidget::itemSelectionChanged, [this] { detail::Guard([this] { UserSelected(); }); });
  Attached();
}

ListView::~ListView() = default;

int ListView::AddColumn(const ListColumn& column) {
  columns_.push_back(column);
  SyncColumns();
  return ColumnCount() - 1;
}

void ListView::ClearColumns() {
  columns_.clear();
  SyncColumns();
}

const ListColumn* ListView::Column(int index) const {
  if (index < 0 || index >= ColumnCount()) return nullptr;
  return &columns_[static_cast<size_t>(index)];
}

void ListView::SyncColumns() {
  QTreeWidget* tree = qt_->tree;
  tree->setColumnCount(ColumnCount());
  QStringList labels;
  for (const ListColumn& c : columns_) labels << detail::ToScreen(c.Caption, Charset());
  tree->setHeaderLabels(labels);
  for (int i = 0; i < ColumnCount(); ++i) tree->setColumnWidth(i, columns_[static_cast<size_t>(i)].Width);
  tree->setHeaderHidden(!showHeaders_);
}

ListItem* ListView::AddItem() {
  const int index = ItemCount();
  items_.emplace_back(new ListItem(this, index));
  if (qt_->updating > 0) {
    if (qt_->pendingFrom < 0) qt_->pendingFrom = index;
    qt_->rows.push_back(nullptr);
  } else {
    qt_->rows.push_back(new QTreeWidgetItem(qt_->tree));
  }
  return items_.back().get();
}

void ListView::BeginUpdate() { ++qt_->updating; }

void ListView::EndUpdate() {
  if (qt_->updating == 0 || --qt_->updating > 0) return;
  AttachPendingRows();
}

void ListView::AttachPendingRows() {
  if (qt_->pendingFrom < 0) return;
  QList<QTreeWidgetItem*> built;
  for (int i = qt_->pendingFrom; i < ItemCount(); ++i) {
    auto* row = new QTreeWidgetItem();
    qt_->rows[static_cast<size_t>(i)] = row;
    items_[static_cast<size_t>(i)]->SyncRow();
    built.append(row);
  }
  qt_->pendingFrom = -1;
  {
    QSignalBlocker block(qt_->tree);
    qt_->tree->addTopLevelItems(built);
  }
  // A selection made or cleared in the update holds now.
  SetItemIndex(itemIndex_);
}

void ListView::ClearItems() {
  QSignalBlocker block(qt_->tree);
  qt_->pendingFrom = -1;
  qt_->tree->clear();
  qt_->rows.clear();
  items_.clear();
  itemIndex_ = -1;
}

ListItem* ListView::Item(int index) const {
  if (index < 0 || index >= ItemCount()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

void ListView::SetSmallImages(const ImageList* images) {
  images_ = images;
  SyncText();
}

void ListView::SetGridLines(bool on) {
  gridLines_ = on;
  qt_->tree->viewport()->update();
}

void ListView::SetShowColumnHeaders(bool show) {
  showHeaders_ = show;
  qt_->tree->setHeaderHidden(!show);
}

void ListView::SetItemIndex(int index) {
  if (index < -1 || index >= ItemCount()) index = -1;
  itemIndex_ = index;
  // Shown with the rows it belongs to.
  if (qt_->pendingFrom >= 0) return;
  QSignalBlocker block(qt_->tree);
  if (index < 0) {
    qt_->tree->clearSelection();
    qt_->tree->setCurrentItem(nullptr);
  } else {
    qt_->tree->setCurrentItem(qt_->rows[static_cast<size_t>(index)]);
  }
}

void ListView::MakeVisible(int index) {
  if (index < 0 || index >= ItemCount()) return;
  AttachPendingRows();
  qt_->tree->scrollToItem(qt_->rows[static_cast<size_t>(index)]);
}

int ListView::TopIndex() const {
  QTreeWidgetItem* top = qt_->tree->itemAt(QPoint(1, 1));
  return top ? qt_->tree->indexOfTopLevelItem(top) : (ItemCount() > 0 ? 0 : -1);
}

void ListView::ClickItem(int index) {
  if (index < 0 || index >= ItemCount()) return;
  const int from = itemIndex_;
  SetItemIndex(index);
  SelectionChanged(from, index);
  FireClick();
}

void ListView::SelectionChanged(int from, int to) {
  if (from == to || !OnSelectItem) return;
  if (ListItem* left = Item(from)) OnSelectItem(this, left, false);
  if (ListItem* taken = Item(to)) OnSelectItem(this, taken, true);
}

void ListView::UserSelected() {
  // Arrow keys, Space, an assistive selection or cell action: the row now
  // selected is the selected item, as a click would make it.
  const QList<QTreeWidgetItem*> rows = qt_->tree->selectedItems();
  const int row = rows.isEmpty() ? -1 : qt_->tree->indexOfTopLevelItem(rows.front());
  if (row == itemIndex_) return;
  // A selection cleared, or one made by a mouse press, is a change of its
  // own; the press's click then follows as the click alone.
  if (row < 0 || qt_->tree->pressing) {
    const int from = itemIndex_;
    itemIndex_ = row;
    SelectionChanged(from, row);
    return;
  }
  ClickItem(row);
}

void ListView::DoubleClickItem(int index) {
  if (index < 0 || index >= ItemCount()) return;
  SetItemIndex(index);
  detail::Fire(OnDblClick, this);
}

void ListView::SyncText() {
  SyncColumns();
  qt_->icons.clear();
  for (auto& item : items_) item->SyncRow();
}

void ListView::SyncFont() {
  Control::SyncFont();
  if (qt_ && qt_->tree) SyncText();
}

}  // namespace gui
