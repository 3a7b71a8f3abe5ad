/*
 * Shows a list of items in a Qt tree view whose model reads a cell from its item when the view
 * asks, so a changed item just reports the cell. Items added between BeginUpdate and EndUpdate
 * stay unknown to the model until AttachPendingRows announces them together. The selected index is
 * kept here, apart from Qt's own selection, and a counter marks the selection changes made in code
 * so that they run no event. Clicks on a selected row and selections by key meet in ClickItem,
 * which selects, reports the change and then fires the click.
 */
#include "gui/list_view.h"

#include "gui/bars.h"
#include "gui/bitmap_impl.h"
#include "gui/header_control.h"
#include "gui/qt_bridge.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QAbstractItemModel>
#include <QTreeView>

namespace gui {

namespace {

// Grid lines between the cells, drawn under each cell's right and bottom.
class GridDelegate : public QStyledItemDelegate {
 public:
  explicit GridDelegate(const ListView* owner) : owner_(owner) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(p, option, index);
    // The lines come after the base painting, which would otherwise cover them with the cell's
    // background.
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
    // The base call fills the option from the model, which gives no alignment; the column's own
    // must therefore be set after it.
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
class ListTree : public QTreeView {
 public:
  using QTreeView::QTreeView;
  bool pressing = false;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    // Qt changes the selection inside the base call, so UserSelected runs while the flag is set
    // and can tell a press from a key.
    pressing = true;
    QTreeView::mousePressEvent(e);
    pressing = false;
  }
};

}  // namespace

struct ListView::Qt {
  ListTree* tree = nullptr;
  Model* model = nullptr;
  // Depth of nested BeginUpdate calls; rows wait while it is above 0.
  int updating = 0;
  // Index of the first item the model does not know yet, -1 when there is none.
  int pendingFrom = -1;
  // Set while the view's selection is changed in code, which runs no event.
  int quiet = 0;
  // One icon per image of the list, shared by every cell that shows it.
  std::vector<QIcon> icons;
  // Null without a list or for an index outside it. The pointer holds until the icons are next
  // cleared or rebuilt, so the caller copies the icon at once.
  const QIcon* IconOf(const ImageList* images, int image);
};

// The rows of the view read straight from the list's items: the view keeps
// no copy of a cell. Rows added inside BeginUpdate / EndUpdate join the
// model at its end, from the first of them on.
class ListView::Model : public QAbstractItemModel {
 public:
  explicit Model(ListView* owner) : owner_(owner) {}
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
    // The limits are the counts announced to the view, not the list's own: an item still waiting
    // in an update gets no index.
    if (parent.isValid() || row < 0 || row >= rows || column < 0 || column >= columns) return {};
    return createIndex(row, column);
  }
  QModelIndex parent(const QModelIndex&) const override { return {}; }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows; }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns; }
  QVariant data(const QModelIndex& index, int role) const override {
    const ListItem* item = owner_->Item(index.row());
    if (!item || !index.isValid()) return {};
    const int column = index.column();
    const std::vector<std::string>& subItems = item->SubItems();
    // Items may have fewer sub-items than there are columns: one with two fills columns 0 to 2,
    // and the cells from column 3 on are empty.
    if (column > static_cast<int>(subItems.size())) return {};
    if (role == ::Qt::DisplayRole) {
      const std::string& text = column == 0 ? item->Caption() : subItems[static_cast<size_t>(column - 1)];
      return detail::ToScreen(text, owner_->Charset());
    }
    if (role == ::Qt::DecorationRole) {
      const int image = column == 0 ? item->ImageIndex() : item->SubItemImage(column - 1);
      if (const QIcon* icon = owner_->qt_->IconOf(owner_->images_, image)) return *icon;
    }
    return {};
  }
  QVariant headerData(int section, ::Qt::Orientation orientation, int role) const override {
    const ListColumn* c = owner_->Column(section);
    if (orientation != ::Qt::Horizontal || !c || role != ::Qt::DisplayRole) return {};
    return detail::ToScreen(owner_->ColumnName(section), owner_->Charset());
  }
  ::Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? ::Qt::ItemIsEnabled | ::Qt::ItemIsSelectable : ::Qt::NoItemFlags;
  }

  // The list's columns as they are now; captions may have changed.
  void SyncColumns(int count) {
    // Qt wants the change of the count between the begin and end calls, with the first and last
    // column named: growing from 2 to 5 announces 2 to 4.
    if (count > columns) {
      beginInsertColumns({}, columns, count - 1);
      columns = count;
      endInsertColumns();
    } else if (count < columns) {
      beginRemoveColumns({}, count, columns - 1);
      columns = count;
      endRemoveColumns();
    }
    if (columns > 0) emit headerDataChanged(::Qt::Horizontal, 0, columns - 1);
  }
  // Shows the items from rows up to count.
  void AddRows(int count) {
    // Rows are added here and dropped in Clear alone, so a count already shown needs no notice.
    if (count <= rows) return;
    beginInsertRows({}, rows, count - 1);
    rows = count;
    endInsertRows();
  }
  void Clear(bool columnsToo = false) {
    beginResetModel();
    rows = 0;
    if (columnsToo) columns = 0;
    endResetModel();
  }
  void CellChanged(int row, int column) {
    // A cell not announced yet needs no notice: the view reads its current content once its row
    // and column have joined.
    if (row >= rows || column >= columns) return;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell);
  }
  void AllChanged() {
    if (rows > 0 && columns > 0) emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
  }

  int rows = 0;
  int columns = 0;

 private:
  ListView* owner_;
};

const QIcon* ListView::Qt::IconOf(const ImageList* images, int image) {
  if (!images || image < 0 || image >= images->Count()) return nullptr;
  // A changed image count rebuilds all icons on the next request. Other changes to the list show
  // after SyncText, which empties this cache.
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
  // Texts and images grow together, so an index checked against one vector holds for the other
  // too.
  subItemImages_.push_back(-1);
  // The new size is the new cell's column: the first sub-item gives size 1, is shown in column 1
  // and is returned as index 0.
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

void ListItem::Sync(int column) { view_->qt_->model->CellChanged(index_, column); }

ListView::ListView(Control* parent) : Control(parent), qt_(std::make_unique<Qt>()) {
  auto* tree = new ListTree(detail::ClientWidgetOf(parent));
  qt_->model = new Model(this);
  tree->setModel(qt_->model);
  // As the tree's child the model is deleted with it.
  qt_->model->setParent(tree);
  tree->setRootIsDecorated(false);
  // Lets Qt take one row's height for all instead of measuring each item of a long list.
  tree->setUniformRowHeights(true);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree->setItemDelegate(new GridDelegate(this));
  tree->header()->setStretchLastSection(false);
  tree->header()->setSectionsMovable(false);
  qt_->tree = tree;
  peer().Attach(tree);
  SetBounds(0, 0, 250, 150);
  SetColor(clWindow);
  QObject::connect(tree, &QAbstractItemView::clicked, [this](const QModelIndex& index) {
    // Ctrl and a click on the selected row took the selection away.
    if (!qt_->tree->selectionModel()->isSelected(index.siblingAtColumn(0))) {
      FireClick();
      return;
    }
    ClickItem(index.row());
  });
  QObject::connect(tree, &QAbstractItemView::doubleClicked,
                   [this](const QModelIndex& index) { DoubleClickItem(index.row()); });
  // setModel gives the tree a new selection model, so this connection has to come after it.
  QObject::connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, [this] {
    if (qt_->quiet == 0) detail::Guard([this] { UserSelected(); });
  });
  Attached();
}

ListView::~ListView() {
  // The view may outlive the items for a moment: it shows none of them.
  if (peer().widget) qt_->model->Clear(true);
}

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
  QTreeView* tree = qt_->tree;
  qt_->model->SyncColumns(ColumnCount());
  // A width can be set only for a column the header already has, hence after the model's columns.
  for (int i = 0; i < ColumnCount(); ++i) tree->setColumnWidth(i, columns_[static_cast<size_t>(i)].Width);
  tree->setHeaderHidden(!showHeaders_);
}

ListItem* ListView::AddItem() {
  const int index = ItemCount();
  // The pointer returned stays good until ClearItems or the end of the list: when the vector
  // grows, only the owning pointers move.
  items_.emplace_back(new ListItem(this, index));
  if (qt_->updating > 0) {
    if (qt_->pendingFrom < 0) qt_->pendingFrom = index;
  } else {
    qt_->model->AddRows(ItemCount());
  }
  return items_.back().get();
}

void ListView::BeginUpdate() { ++qt_->updating; }

void ListView::EndUpdate() {
  // An EndUpdate without its BeginUpdate does nothing, and an inner one just lowers the depth.
  if (qt_->updating == 0 || --qt_->updating > 0) return;
  AttachPendingRows();
}

void ListView::AttachPendingRows() {
  if (qt_->pendingFrom < 0) return;
  // Must be reset before SetItemIndex below, which leaves the view alone while rows are pending.
  // With 10 rows shown and 3 waiting, AddRows(13) then announces rows 10 to 12.
  qt_->pendingFrom = -1;
  ++qt_->quiet;
  qt_->model->AddRows(ItemCount());
  --qt_->quiet;
  // A selection made or cleared in the update holds now.
  SetItemIndex(itemIndex_);
}

void ListView::ClearItems() {
  ++qt_->quiet;
  qt_->pendingFrom = -1;
  // The model is emptied before the items are destroyed, so the view cannot ask for a cell of a
  // deleted item.
  qt_->model->Clear();
  items_.clear();
  itemIndex_ = -1;
  --qt_->quiet;
}

ListItem* ListView::Item(int index) const {
  if (index < 0 || index >= ItemCount()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

void ListView::SetSmallImages(const ImageList* images) {
  // The list of images is kept by pointer and not owned: it has to live as long as it is set here.
  images_ = images;
  SyncText();
}

void ListView::SetGridLines(bool on) {
  gridLines_ = on;
  qt_->tree->viewport()->update();
}

void ListView::SetHeaderStrips(const std::vector<const HeaderControl*>& strips) {
  strips_ = strips;
  SyncColumns();
}

std::string ListView::ColumnName(int index) const {
  const ListColumn* column = Column(index);
  if (!column) return {};
  if (!column->Caption.empty()) return column->Caption;
  // Middle of the column in the parent's coordinates, as the strips' edges are. With Left() 10 and
  // widths 100 and 60, column 1 has its middle at 10 + 30 + 100 = 140, and a section from 110 to
  // 169 covers it. Texts found in several strips are joined with a space, in the strips' order.
  int middle = Left() + column->Width / 2;
  for (int i = 0; i < index; ++i) middle += columns_[static_cast<size_t>(i)].Width;
  std::string name;
  for (const HeaderControl* strip : strips_) {
    if (!strip->Visible()) continue;
    for (int s = 0; s < strip->SectionCount(); ++s) {
      const HeaderSection* section = strip->Section(s);
      const int left = strip->Left() + section->Left();
      const std::string& text = section->Text();
      if (middle < left || middle >= left + section->Width() || text.find_first_not_of(' ') == std::string::npos) continue;
      name += name.empty() ? text : " " + text;
    }
  }
  return name;
}

void ListView::SetShowColumnHeaders(bool show) {
  showHeaders_ = show;
  qt_->tree->setHeaderHidden(!show);
}

void ListView::SetItemIndex(int index) {
  // Any index outside the list means no selection.
  if (index < -1 || index >= ItemCount()) index = -1;
  itemIndex_ = index;
  // Shown with the rows it belongs to.
  if (qt_->pendingFrom >= 0) return;
  ++qt_->quiet;
  if (index < 0) {
    // Clearing the selection leaves Qt's current cell in place, so that is reset as well.
    qt_->tree->clearSelection();
    qt_->tree->setCurrentIndex(QModelIndex());
  } else {
    qt_->tree->setCurrentIndex(qt_->model->index(index, 0));
  }
  --qt_->quiet;
}

void ListView::MakeVisible(int index) {
  if (index < 0 || index >= ItemCount()) return;
  // Pending rows join even in the middle of an update, since the view cannot scroll to a row the
  // model does not have.
  AttachPendingRows();
  qt_->tree->scrollTo(qt_->model->index(index, 0));
}

int ListView::TopIndex() const {
  // Asks for the row under a point just inside the view's corner. With no row there the answer is
  // 0, or -1 for an empty list.
  const QModelIndex top = qt_->tree->indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : (ItemCount() > 0 ? 0 : -1);
}

void ListView::ClickItem(int index) {
  if (index < 0 || index >= ItemCount()) return;
  // Taken before SetItemIndex overwrites it. A click on the item already selected gives equal
  // indexes and so fires the click alone.
  const int from = itemIndex_;
  SetItemIndex(index);
  SelectionChanged(from, index);
  FireClick();
}

void ListView::SelectionChanged(int from, int to) {
  if (from == to || !OnSelectItem) return;
  if (ListItem* left = Item(from)) OnSelectItem(this, left, false);
  // Looked up after the first handler has run: if that one cleared the list, this is null and no
  // second event follows. Going from -1 to 5 reports item 5 alone.
  if (ListItem* taken = Item(to)) OnSelectItem(this, taken, true);
}

void ListView::UserSelected() {
  // Arrow keys, Space, an assistive selection or cell action: the row now
  // selected is the selected item, as a click would make it.
  const QModelIndexList rows = qt_->tree->selectionModel()->selectedIndexes();
  // Whole rows are selected, so the indexes are the cells of one row and the first will do.
  const int row = rows.isEmpty() ? -1 : rows.front().row();
  if (row == itemIndex_) return;
  // A selection cleared, or one made by a mouse press, is a change of its
  // own; the press's click then follows as the click alone.
  if (row < 0 || qt_->tree->pressing) {
    const int from = itemIndex_;
    // Stored already at the press: the click that follows finds its row selected and reports no
    // second change.
    itemIndex_ = row;
    SelectionChanged(from, row);
    return;
  }
  ClickItem(row);
}

void ListView::DoubleClickItem(int index) {
  if (index < 0 || index >= ItemCount()) return;
  // Selects without OnSelectItem; a double click itself reports OnDblClick alone.
  SetItemIndex(index);
  detail::Fire(OnDblClick, this);
}

void ListView::SyncText() {
  SyncColumns();
  // Emptied before the cells are announced as changed, so that they are redrawn with new icons.
  qt_->icons.clear();
  qt_->model->AllChanged();
}

void ListView::SyncFont() {
  Control::SyncFont();
  // SyncText uses the tree without a check, so a call before the tree is made must stop here.
  if (qt_ && qt_->tree) SyncText();
}

}  // namespace gui
