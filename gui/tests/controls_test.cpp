// Controls: the class library's rules that forms rely on, and the 8-bit
// texts shown through the form's code page.
#include "gui/gui.h"
#include "gui/qt_bridge.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QTreeView>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace gui;

// Tests that set up controls on one form and drive them from two sides: through the library's own
// calls, and through the Qt widgets underneath, reached with WidgetOf. Each then compares the
// control's state, the events that ran and often what the widget shows, so that both sides are
// held to agree. The form is a member and the controls are locals of each test, so the controls
// are destroyed before their parent. Most tests never show the form; those that need focus,
// scrolling or accessibility do.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { test::Begin(); }
  Form form;
};

// The pointer is borrowed from the control. Callers cast it with static_cast, which checks
// nothing, so the type must match the control: QLabel for Label, QLineEdit for Edit,
// QPlainTextEdit for Memo, QTreeView for ListView.
QWidget* WidgetOf(const Control& c) { return c.peer().widget.data(); }

// What the list's view shows in a cell, read through its model.
QString CellText(const QTreeView& tree, int row, int column) {
  return tree.model()->index(row, column).data().toString();
}
QIcon CellIcon(const QTreeView& tree, int row, int column) {
  // A cell without a decoration gives an empty variant, which casts to a null icon; tests use
  // isNull to mean "no image".
  return qvariant_cast<QIcon>(tree.model()->index(row, column).data(Qt::DecorationRole));
}

TEST_F(ControlsTest, RadioGroupItemIndexRules) {
  RadioGroup group(&form);
  std::vector<int> clicks;
  group.OnClick = [&](Component*) { clicks.push_back(group.ItemIndex()); };
  group.SetItems({"Short results", "Long results", "Both"});
  EXPECT_EQ(group.ItemIndex(), -1);

  // The cases run in order on one group, each starting from the index the last one left, so they
  // cannot be reordered freely. Setting 7 with three items moves the index from -1 to 2 and clicks
  // once; the -5 after it goes from 2 back to -1 without a click.
  struct Case {
    int set;
    int index;
    bool click;
  } cases[] = {
      {1, 1, true},    // a new index runs the click handler at once
      {1, 1, false},   // the same index again does not
      {-1, -1, false}, // none: no click
      {7, 2, true},    // past the count: the last item
      {-5, -1, false}, // below -1: none
      {0, 0, true},
  };
  for (const Case& c : cases) {
    clicks.clear();
    group.SetItemIndex(c.set);
    EXPECT_EQ(group.ItemIndex(), c.index) << "set " << c.set;
    EXPECT_EQ(clicks.size(), c.click ? 1u : 0u) << "set " << c.set;
  }

  group.ClearItems();
  EXPECT_EQ(group.ItemIndex(), -1);
  clicks.clear();
  group.SetItemIndex(0);  // no items: nothing to select
  EXPECT_EQ(group.ItemIndex(), -1);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ControlsTest, RadioGroupUserClickOnDisabledItemDoesNothing) {
  RadioGroup group(&form);
  group.SetItems({"1 picture / page", "2 pictures / page"});
  int clicks = 0;
  group.OnClick = [&](Component*) { ++clicks; };
  group.SetItemEnabled(1, false);
  // ClickItem takes the user's route, which a disabled item blocks. Of the three clicks only the
  // first on item 0 changes the index, so the handler runs once.
  group.ClickItem(1);
  EXPECT_EQ(group.ItemIndex(), -1);
  group.ClickItem(0);
  group.ClickItem(0);
  EXPECT_EQ(group.ItemIndex(), 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, HeaderSectionThatIsNotClickableDoesNotReact) {
  HeaderControl header(&form);
  std::vector<int> clicked;
  header.OnSectionClick = [&](HeaderControl* sender, HeaderSection* s) {
    EXPECT_EQ(sender, &header);
    clicked.push_back(s->Index());
  };
  HeaderSection* frequency = header.AddSection();
  frequency->SetText("Frequency");
  frequency->SetWidth(120);
  frequency->SetAllowClick(false);
  HeaderSection* loss = header.AddSection();
  loss->SetText("Loss");
  loss->SetWidth(60);

  header.ClickSection(frequency);
  header.ClickSection(loss);
  EXPECT_EQ(clicked, std::vector<int>{1});
  // A section starts where the widths before it end, here after the 120 of the first.
  EXPECT_EQ(loss->Left(), 120);

  // The same through the widgets a person or a screen reader would press.
  const auto buttons = WidgetOf(header)->findChildren<QWidget*>();
  // Must hold before the indexing below; the buttons are expected in the order of their sections.
  ASSERT_EQ(buttons.size(), 2);
  EXPECT_EQ(buttons[0]->accessibleName(), "Frequency");
  EXPECT_TRUE(buttons[0]->testAttribute(Qt::WA_TransparentForMouseEvents));
  // Pressing the widget runs the same handler as ClickSection, so a second 1 is recorded.
  static_cast<QAbstractButton*>(buttons[1])->click();
  EXPECT_EQ(clicked, (std::vector<int>{1, 1}));
}

TEST_F(ControlsTest, HeaderSectionWidthStaysWithinItsLimits) {
  HeaderControl header(&form);
  HeaderSection* s = header.AddSection();
  s->SetMinWidth(60);
  s->SetMaxWidth(60);
  // Equal limits pin the width: 200 is brought down to the maximum of 60.
  s->SetWidth(200);
  EXPECT_EQ(s->Width(), 60);
}

// The images of a list: 0 blank, 1 red.
void AddBlankAndRed(ImageList& images) {
  images.Add(Bitmap(16, 16));
  Bitmap red(16, 16);
  // FillRect paints with the brush, so the colour is set first.
  red.GetCanvas().Brush.Color = clRed;
  red.GetCanvas().FillRect(Rect{0, 0, 16, 16});
  images.Add(red);
}

TEST_F(ControlsTest, ListViewSubItemImagesAndColoursReadBackAsSet) {
  // The list is handed the address of the images, so they are declared first and outlive it.
  ImageList images(16, 16);
  AddBlankAndRed(images);

  ListView list(&form);
  list.SetShowColumnHeaders(false);
  list.SetGridLines(true);
  list.SetSmallImages(&images);
  list.SetFontColor(clRed);
  list.SetColor(clAqua);
  list.AddColumn({"", 60, Alignment::LeftJustify});
  list.AddColumn({"", 60, Alignment::RightJustify});
  list.AddColumn({"", 60, Alignment::RightJustify});
  ListItem* item = list.AddItem();
  item->SetCaption("138.0");
  item->AddSubItem("-12.5");
  item->AddSubItem("3.1");
  // Sub items count from 0 after the caption, so sub item 1 is column 2 of the view. This puts the
  // red image there and leaves column 1 without one.
  item->SetSubItemImage(1, 1);

  // Both a sub item whose image was never set and an index past the last sub item read as -1.
  EXPECT_EQ(item->SubItemImage(0), -1);
  EXPECT_EQ(item->SubItemImage(1), 1);
  EXPECT_EQ(item->SubItemImage(5), -1);
  EXPECT_EQ(list.GetFont().Color, clRed);
  EXPECT_EQ(list.GetColor(), clAqua);
  EXPECT_EQ(list.Item(0)->SubItems()[1], "3.1");

  auto* tree = static_cast<QTreeView*>(WidgetOf(list));
  EXPECT_TRUE(tree->isHeaderHidden());
  EXPECT_EQ(CellText(*tree, 0, 2), "3.1");
  EXPECT_FALSE(CellIcon(*tree, 0, 2).isNull());
  EXPECT_TRUE(CellIcon(*tree, 0, 1).isNull());
  EXPECT_EQ(tree->palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST_F(ControlsTest, ListRowsAddedInAnUpdateAppearTogetherWithSharedIcons) {
  ImageList images(16, 16);
  AddBlankAndRed(images);
  ListView list(&form);
  list.SetSmallImages(&images);
  list.AddColumn({"", 60, Alignment::LeftJustify});
  list.AddColumn({"", 60, Alignment::RightJustify});
  list.AddColumn({"", 60, Alignment::RightJustify});
  auto* tree = static_cast<QTreeView*>(WidgetOf(list));
  int insertions = 0;
  QObject::connect(tree->model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });

  // Updates nest: the view gets its rows only when the outer one ends, which is why the model is
  // still empty after the first EndUpdate.
  list.BeginUpdate();
  list.BeginUpdate();
  for (int r = 0; r < 4; ++r) {
    ListItem* item = list.AddItem();
    item->SetCaption("row " + std::to_string(r));
    item->AddSubItem("1.5");
    // Even rows get the blank image and odd rows the red one, so rows 0 and 2 must share one icon
    // and rows 1 and 3 the other.
    item->SetSubItemImage(0, r % 2);
    item->AddSubItem("-3.0");
    item->SetSubItemImage(1, -1);
  }
  // Row 2 is not in the view's model yet; the choice is kept and becomes the current row when the
  // rows arrive.
  list.SetItemIndex(2);
  list.EndUpdate();
  EXPECT_EQ(tree->model()->rowCount(), 0);
  list.EndUpdate();

  ASSERT_EQ(tree->model()->rowCount(), 4);
  // Four rows, one signal: they are inserted as a single block.
  EXPECT_EQ(insertions, 1);
  EXPECT_EQ(CellText(*tree, 3, 0), "row 3");
  EXPECT_EQ(CellText(*tree, 3, 2), "-3.0");
  EXPECT_TRUE(CellIcon(*tree, 0, 2).isNull());
  // One pixmap per image, whichever row shows it.
  EXPECT_EQ(CellIcon(*tree, 0, 1).cacheKey(), CellIcon(*tree, 2, 1).cacheKey());
  EXPECT_EQ(CellIcon(*tree, 1, 1).cacheKey(), CellIcon(*tree, 3, 1).cacheKey());
  EXPECT_NE(CellIcon(*tree, 0, 1).cacheKey(), CellIcon(*tree, 1, 1).cacheKey());
  EXPECT_EQ(tree->currentIndex().row(), 2);
  EXPECT_EQ(list.ItemIndex(), 2);

  // The cells keep no alignment; they are drawn as their column says.
  list.SetBounds(0, 0, 200, 120);
  // The drawing itself is measured, since the model holds no alignment. The list is 200 wide, so
  // the three columns of 60 fit, and row 0 is not the selected row, so no highlight darkens its
  // background.
  const QImage shot = tree->viewport()->grab().toImage();
  // Finds the free space on either side of a column's text in row 0 by looking for dark pixels. In
  // a cell 60 wide with ink from offset 3 to 20 it returns 3 and 39, the latter from 60 - 1 - 20.
  const auto inkColumns = [&](int column) {
    // The row's rectangle, from its first column to its last, is cut down to the strip that the
    // header gives this column.
    const QRect cell = tree->visualRect(tree->model()->index(0, 0)).united(tree->visualRect(tree->model()->index(0, 2))).intersected(
        QRect(tree->header()->sectionViewportPosition(column), 0, tree->header()->sectionSize(column), shot.height()));
    int first = -1, last = -1;
    for (int x = cell.left(); x <= cell.right(); ++x) {
      for (int y = cell.top(); y <= cell.bottom(); ++y) {
        if (qGray(shot.pixel(x, y)) < 96) {
          if (first < 0) first = x - cell.left();
          last = x - cell.left();
        }
      }
    }
    return std::pair{first, cell.width() - 1 - last};
  };
  const auto [leftGap0, rightGap0] = inkColumns(0);
  const auto [leftGap2, rightGap2] = inkColumns(2);
  // Text aligned left has the smaller gap on the left, text aligned right the smaller one on the
  // right. Comparing the gaps avoids fixed pixel positions that would depend on the font.
  EXPECT_LT(leftGap0, rightGap0);
  EXPECT_GT(leftGap2, rightGap2);

  // An image taken away from a cell leaves it without one.
  list.Item(1)->SetSubItemImage(0, -1);
  EXPECT_TRUE(CellIcon(*tree, 1, 1).isNull());

  // Rows of an update that is cleared before its end are dropped with it.
  list.BeginUpdate();
  list.AddItem()->SetCaption("dropped");
  // Clears both the four rows already shown and the one still waiting, so only the row added
  // afterwards is left.
  list.ClearItems();
  list.AddItem()->SetCaption("kept");
  list.EndUpdate();
  ASSERT_EQ(tree->model()->rowCount(), 1);
  EXPECT_EQ(CellText(*tree, 0, 0), "kept");

  // A selection cleared while rows wait is cleared when they come.
  list.SetItemIndex(0);
  list.BeginUpdate();
  list.AddItem()->SetCaption("later");
  list.SetItemIndex(-1);
  list.EndUpdate();
  // Qt keeps the current index apart from the selection, so both are checked.
  EXPECT_FALSE(tree->currentIndex().isValid());
  EXPECT_TRUE(tree->selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(ControlsTest, ListCellsAreNamedByTheirTextsForAssistiveTechnology) {
  ListView list(&form);
  list.SetShowColumnHeaders(false);
  list.AddColumn({"", 60});
  list.AddColumn({"", 60});
  ListItem* item = list.AddItem();
  item->SetCaption("Loop 1");
  item->AddSubItem("138.0");
  form.Show();
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(WidgetOf(list));
  ASSERT_NE(view, nullptr);
  std::vector<QString> names;
  for (int i = 0; i < view->childCount(); ++i) {
    // A child may come back null and is skipped. The names are then searched for rather than
    // compared in order, as the view may have other children than these cells.
    if (QAccessibleInterface* cell = view->child(i)) names.push_back(cell->text(QAccessible::Name));
  }
  EXPECT_NE(std::find(names.begin(), names.end(), "Loop 1"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "138.0"), names.end());
}

TEST_F(ControlsTest, ListViewSelectionAndDoubleClick) {
  ListView list(&form);
  list.AddColumn({"Name", 100});
  for (int i = 0; i < 50; ++i) list.AddItem()->SetCaption("entry");
  int clicks = 0, doubles = 0;
  list.OnClick = [&](Component*) { ++clicks; };
  list.OnDblClick = [&](Component*) { ++doubles; };
  list.SetItemIndex(3);
  EXPECT_EQ(list.Selected(), list.Item(3));
  EXPECT_EQ(clicks, 0);
  list.DoubleClickItem(7);
  EXPECT_EQ(list.ItemIndex(), 7);
  EXPECT_EQ(doubles, 1);
  // An index past the last row selects nothing, unlike a radio group, which takes its last item.
  list.SetItemIndex(99);
  EXPECT_EQ(list.Selected(), nullptr);
  // TopIndex and MakeVisible depend on the laid out view, so the form is shown first.
  form.Show();
  EXPECT_EQ(list.TopIndex(), 0);
  list.MakeVisible(40);  // scrolls the row into view
  EXPECT_GT(list.TopIndex(), 0);
  // How many rows fit depends on the font, so only the limits are checked: the view has scrolled,
  // and not past row 40.
  EXPECT_LE(list.TopIndex(), 40);
  list.ClearItems();
  EXPECT_EQ(list.ItemCount(), 0);
  EXPECT_EQ(list.ItemIndex(), -1);
}

TEST_F(ControlsTest, UpDownStepsWithoutWrapAndClicksOnlyOnChange) {
  UpDown zoom(&form);
  zoom.SetRange(1, 5);
  zoom.SetPosition(1);
  std::vector<int> positions;
  zoom.OnClick = [&](UpDown* sender, UpDownButton) { positions.push_back(sender->Position()); };
  zoom.Press(UpDownButton::Prev);  // at Min: no wrap, no click
  // From 1, the first four of the six presses reach 2, 3, 4 and 5; the last two are at the maximum
  // and run no click. A position set in code is held to the range as well, so 42 becomes 5.
  for (int i = 0; i < 6; ++i) zoom.Press(UpDownButton::Next);
  EXPECT_EQ(positions, (std::vector<int>{2, 3, 4, 5}));
  zoom.SetPosition(42);
  EXPECT_EQ(zoom.Position(), 5);
}

TEST_F(ControlsTest, RussianTextShowsAsCyrillicAndTypedTextComesBackIn1251) {
  const std::string russian = "\xD0\xF3\xF1\xF1\xEA\xE8\xE9";  // "Русский" in Windows-1251
  form.SetCharset(RUSSIAN_CHARSET);
  form.SetCaption(russian);
  Label label(&form);
  label.SetCaption(russian);
  Edit edit(&form);
  EXPECT_EQ(WidgetOf(form)->windowTitle(), QString::fromUtf8("Русский"));
  EXPECT_EQ(static_cast<QLabel*>(WidgetOf(label))->text(), QString::fromUtf8("Русский"));

  std::string changed;
  edit.OnChange = [&](Component*) { changed = edit.Text(); };
  static_cast<QLineEdit*>(WidgetOf(edit))->setFocus();
  edit.TypeText(russian);
  // The typed text is converted back to the form's code page before the handler reads it, so the
  // bytes match those typed.
  EXPECT_EQ(changed, russian);

  // Back to the ANSI set: the same bytes are shown as Windows-1252.
  form.SetCharset(ANSI_CHARSET);
  EXPECT_EQ(static_cast<QLabel*>(WidgetOf(label))->text(), QString::fromUtf8("Ðóññêèé"));
  // The caption is kept as bytes and only its display is decoded again: 0xD0 is shown as a
  // different letter, but the string read back is the one that was set.
  EXPECT_EQ(label.Caption(), russian);
}

TEST_F(ControlsTest, KeyStrokesSeeKeysInTheFormsCodePageFirstAndCanKeepThemFromTheControl) {
  form.SetCharset(RUSSIAN_CHARSET);
  Edit edit(&form);
  form.Show();
  QApplication::processEvents();  // the window becomes active
  edit.SetFocus();
  // The strokes are expected in the edit, so the test stops here if it did not get the focus.
  ASSERT_TRUE(edit.Focused());
  KeyStrokes keys(form);
  std::vector<KeyStroke> seen;
  keys.OnKeyStroke = [&](Component*, const KeyStroke& stroke, bool& handled) {
    seen.push_back(stroke);
    // Only F1 is marked as handled. Its 'x' therefore never reaches the edit, whose text stays the
    // single byte 0xE0.
    handled = stroke.VirtualKey == VK_F1;
  };
  keys.Type(KeyStroke{'F', 0xE0, 1});  // Cyrillic small a in Windows-1251
  keys.Type(KeyStroke{VK_F1, 'x', 1});  // kept from the edit
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Character, 0xE0);
  EXPECT_EQ(seen[0].VirtualKey, 'F');
  EXPECT_EQ(edit.Text(), "\xE0");

  // The keyboard's own presses: a Cyrillic letter, and one with Alt held.
  QKeyEvent cyrillic(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier, QString::fromUtf8("а"));
  // sendEvent delivers at once and does not take ownership, so an event on the stack will do.
  QApplication::sendEvent(WidgetOf(edit), &cyrillic);
  QKeyEvent alt(QEvent::KeyPress, Qt::Key_F, Qt::AltModifier, "f");
  QApplication::sendEvent(WidgetOf(edit), &alt);
  // Two strokes came from Type and two from the widget's own key events; all four pass through the
  // same handler.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2].Character, 0xE0);
  EXPECT_EQ(seen[3].Character, 0) << "with Alt held a key types nothing";
}

TEST_F(ControlsTest, EditMaxLengthLimitsTypingOnlyAndSettingTextRunsOnChange) {
  Edit remark(&form);
  remark.SetMaxLength(5);
  int changes = 0;
  remark.OnChange = [&](Component*) { ++changes; };
  remark.TypeText("abcdefgh");
  EXPECT_EQ(remark.Text(), "abcde");
  remark.SetText("a longer text from code");
  EXPECT_EQ(remark.Text(), "a longer text from code");
  // A QLineEdit cuts text to its own maximum length, so the widget is read too: the limit of 5
  // must not have shortened what code set.
  EXPECT_EQ(static_cast<QLineEdit*>(WidgetOf(remark))->text(), "a longer text from code");
  // Only the difference counts here, as the typing and the earlier SetText have already run the
  // handler.
  const int before = changes;
  remark.SetText("");
  EXPECT_EQ(changes, before + 1);
  remark.SetReadOnly(true);
  remark.TypeText("x");
  EXPECT_EQ(remark.Text(), "");
}

TEST_F(ControlsTest, MemoMaxLengthStopsTypingAndCutsAPasteWhereItGoesIn) {
  Memo memo(&form);
  memo.SetMaxLength(10);
  auto* plain = static_cast<QPlainTextEdit*>(WidgetOf(memo));
  memo.TypeText("abc\ndefghijk");  // the break counts as its CR LF
  // Three letters, two for the break and five letters make the limit of 10. The CR LF that Text
  // puts after the last line is not counted.
  EXPECT_EQ(memo.Text(), "abc\r\ndefgh\r\n");
  QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  QApplication::sendEvent(plain, &key);
  EXPECT_EQ(memo.Text(), "abc\r\ndefgh\r\n") << "a key at the limit types nothing";

  memo.SetText("abc");
  // textCursor returns a copy, so the move takes effect only through setTextCursor.
  QTextCursor at = plain->textCursor();
  at.setPosition(1);
  plain->setTextCursor(at);
  QApplication::clipboard()->setText("12345678");
  plain->paste();
  // "abc" leaves room for 7 of the 8 pasted characters. They go in after the "a" and the paste
  // loses its own end, not the text behind it.
  EXPECT_EQ(memo.Text(), "a1234567bc\r\n");
  plain->undo();
  EXPECT_EQ(memo.Text(), "abc\r\n") << "the paste and its cut are one step";

  memo.SetText("a text longer than ten");
  EXPECT_EQ(memo.Text(), "a text longer than ten\r\n") << "text set in code is kept whole";
  memo.TypeText("x");
  // With 22 characters the memo is already over its limit: typing adds nothing, but does not
  // shorten the text either.
  EXPECT_EQ(memo.Text(), "a text longer than ten\r\n");
}

TEST_F(ControlsTest, CheckBoxClickRunsOnEveryChange) {
  CheckBox graphics(&form);
  int clicks = 0;
  graphics.OnClick = [&](Component*) { ++clicks; };
  graphics.SetChecked(true);
  graphics.SetChecked(true);
  graphics.Click();
  EXPECT_FALSE(graphics.Checked());
  // The first SetChecked and the Click each change the state; the repeated SetChecked does not and
  // runs no handler.
  EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, RadioButtonsOfOneParentExcludeEachOther) {
  RadioButton a(&form), b(&form);
  a.SetChecked(true);
  b.Click();
  EXPECT_FALSE(a.Checked());
  EXPECT_TRUE(b.Checked());
}

TEST_F(ControlsTest, MenuItemsUnreachableThroughAParentDoNotReact) {
  MainMenu menu(&form);
  MenuItem file(menu.Items(), "&File");
  MenuItem exit(&file, "E&xit");
  int exits = 0;
  exit.OnClick = [&](Component*) { ++exits; };
  file.SetEnabled(false);
  // Choose is the user's way to the item and needs every menu above it enabled; Click is the way
  // for code and skips that test.
  exit.Choose();
  EXPECT_EQ(exits, 0);
  exit.Click();  // from code it always runs
  EXPECT_EQ(exits, 1);
  file.SetEnabled(true);
  exit.SetChecked(true);
  exit.Choose();
  EXPECT_EQ(exits, 2);
  // Choosing a checked item leaves its mark alone; changing it is up to the program.
  EXPECT_TRUE(exit.Checked());
  // The menu takes 20 pixels from the client area, beside the frame on both sides and the caption.
  EXPECT_EQ(form.ClientHeight(), form.Height() - 2 * form.FrameWidth() - form.CaptionHeight() - 20);
}

TEST_F(ControlsTest, ToolButtonInAutomaticDragModeGivesNoClick) {
  ToolBar bar(&form);
  ImageList images(28, 24);
  images.Add(Bitmap(28, 24));
  bar.SetImages(&images);
  bar.SetButtonSize(35, 30);
  ToolButton get(&bar), put(&bar);
  // The buttons are laid out at the size set on the bar, so the second one starts at 35.
  EXPECT_EQ(put.Left(), 35);
  int clicks = 0;
  get.OnClick = [&](Component*) { ++clicks; };
  get.SetImageIndex(0);
  get.Press();
  get.SetDragMode(DragMode::Automatic);
  get.Press();
  // Only the first Press counts; the one made in automatic drag mode gives no click.
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, StatusBarOwnerDrawnPanelGetsItsRectangle) {
  form.SetBounds(0, 0, 640, 200);
  StatusBar bar(&form);
  bar.SetHeight(32);
  for (int i = 0; i < 4; ++i) bar.AddPanel(StatusPanel{"", 100, Alignment::Center, i == 2 ? PanelStyle::OwnerDraw : PanelStyle::Text});
  bar.SetPanelText(0, "01.02.2024");
  EXPECT_EQ(bar.Top() + bar.Height(), form.ClientHeight());
  std::vector<Rect> drawn;
  bar.OnDrawPanel = [&](StatusBar* sb, int panel, const Rect& r) {
    EXPECT_EQ(panel, 2);
    sb->GetCanvas().Brush.Color = clRed;
    sb->GetCanvas().FillRect(r);
    drawn.push_back(r);
  };
  Bitmap image(bar.Width(), bar.Height());
  // During PaintOn the bar's canvas draws into the given image, so the handler's red can be read
  // back from the bitmap.
  bar.PaintOn(image.GetCanvas());
  ASSERT_EQ(drawn.size(), 1u);
  // Two panels of 100 come before it, and its rectangle starts one pixel further in, at 201.
  EXPECT_EQ(drawn[0].Left, 201);
  EXPECT_EQ(image.Pixel(drawn[0].Left + 5, drawn[0].Top + 5), clRed);
  // The last panel is tied to the right end of the bar, not to its own width of 100.
  EXPECT_EQ(bar.PanelRect(3).Right, bar.Width() - 1);
}

TEST_F(ControlsTest, AlignedControlsShareTheClientArea) {
  form.SetBounds(0, 0, 500, 400);
  Panel top(&form), client(&form);
  StatusBar status(&form);
  top.SetHeight(40);
  top.SetAlign(Align::Top);
  client.SetAlign(Align::Client);
  EXPECT_EQ(client.Top(), 40);
  // The client panel gets what the others leave. The status bar takes its place at the bottom
  // without any SetAlign.
  EXPECT_EQ(client.Height(), form.ClientHeight() - 40 - status.Height());
  // Resizing the form lays the controls out again with no further call.
  form.SetBounds(0, 0, 600, 500);
  EXPECT_EQ(client.Width(), form.ClientWidth());
}

}  // namespace
