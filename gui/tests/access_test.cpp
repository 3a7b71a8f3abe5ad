// Controls reached as a screen reader or a desktop test robot reaches them:
// through the accessibility interfaces, by keyboard, and by the walk that
// lists what such a user could not find or would misread.
#include "gui/access_walk.h"
#include "gui/gui.h"
#include "gui/qt_bridge.h"
#include "gui/test_seam.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace gui;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class AccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::Begin();
    form.SetCaption("Access");
    form.SetBounds(0, 0, 400, 300);
  }
  void Show() {
    form.Show();
    QApplication::processEvents();
  }
  Form form;
};

QList<QRadioButton*> ItemsOf(const RadioGroup& group) {
  return group.peer().widget->findChildren<QRadioButton*>();
}

QString NameOf(const Control& c) { return c.peer().widget->accessibleName(); }

std::vector<bool> Marks(const RadioGroup& group) {
  std::vector<bool> marks;
  for (QRadioButton* b : ItemsOf(group)) marks.push_back(b->isChecked());
  return marks;
}

class RadioAccessTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    group.SetCaption("Result type");
    group.SetBounds(10, 10, 200, 100);
    group.SetItems({"Automatic", "Bridge", "TDR"});
    group.SetItemIndex(0);
    group.OnClick = [this](Component*) { clicks.push_back(group.ItemIndex()); };
    Show();
  }
  RadioGroup group{&form};
  std::vector<int> clicks;
};

TEST_F(RadioAccessTest, ItemsAreRadioButtonsAndAToggleChoosesOneThroughItemIndex) {
  EXPECT_EQ(test::AccessRole(form, "Bridge"), "RadioButton");
  ASSERT_TRUE(test::AccessAction(form, "Bridge", test::Act::Toggle));
  EXPECT_EQ(group.ItemIndex(), 1);
  EXPECT_THAT(Marks(group), ElementsAre(false, true, false));
  EXPECT_THAT(clicks, ElementsAre(1));

  // Toggling the checked item cannot leave the group without a choice.
  test::AccessAction(form, "Bridge", test::Act::Toggle);
  EXPECT_EQ(group.ItemIndex(), 1);
  EXPECT_THAT(Marks(group), ElementsAre(false, true, false));

  QTest::mouseClick(ItemsOf(group)[2], Qt::LeftButton, {}, QPoint(6, 6));
  EXPECT_EQ(group.ItemIndex(), 2);
  EXPECT_THAT(Marks(group), ElementsAre(false, false, true));
  EXPECT_THAT(clicks, ElementsAre(1, 2));
}

TEST_F(RadioAccessTest, ArrowKeysMoveTheChoiceAndSkipADisabledItem) {
  group.SetItemEnabled(1, false);
  ItemsOf(group)[0]->setFocus();
  QTest::keyClick(ItemsOf(group)[0], Qt::Key_Down);
  EXPECT_EQ(group.ItemIndex(), 2);
  EXPECT_THAT(Marks(group), ElementsAre(false, false, true));
  EXPECT_THAT(clicks, ElementsAre(2));
  // A disabled item refuses its toggle and the marks stay as they were.
  ItemsOf(group)[1]->toggle();
  EXPECT_EQ(group.ItemIndex(), 2);
  EXPECT_THAT(Marks(group), ElementsAre(false, false, true));
}

TEST_F(RadioAccessTest, CodeCanClearTheChoiceAndTheMarksFollow) {
  group.SetItemIndex(-1);
  EXPECT_THAT(Marks(group), ElementsAre(false, false, false));
  group.SetItems({"One", "Two"});
  group.SetItemIndex(1);
  EXPECT_THAT(Marks(group), ElementsAre(false, true));
}

// New texts for the items of a shown group (a language chosen, a window
// shown again) keep the buttons a screen reader holds: the same objects
// carry the new names, every item is enabled again and a click on one
// still chooses its own index. Only a change of count adds or removes.
TEST_F(RadioAccessTest, NewItemTextsKeepTheButtonsTheScreenReaderHolds) {
  const QList<QRadioButton*> before = ItemsOf(group);
  group.SetItemEnabled(1, false);
  group.SetItems({"Automatik", "Bruecke", "TDR"});
  EXPECT_EQ(ItemsOf(group), before);
  EXPECT_EQ(test::AccessRole(form, "Bruecke"), "RadioButton");
  EXPECT_TRUE(before[1]->isEnabled());
  EXPECT_THAT(Marks(group), ElementsAre(true, false, false));
  QTest::mouseClick(before[1], Qt::LeftButton, {}, QPoint(6, 6));
  EXPECT_EQ(group.ItemIndex(), 1);

  group.SetItems({"One", "Two", "Three", "Four"});
  ASSERT_EQ(ItemsOf(group).size(), 4);
  EXPECT_EQ(ItemsOf(group).mid(0, 3), before);
  QTest::mouseClick(ItemsOf(group)[3], Qt::LeftButton, {}, QPoint(6, 6));
  EXPECT_EQ(group.ItemIndex(), 3);
  group.SetItems({"One", "Two"});
  EXPECT_EQ(ItemsOf(group), before.mid(0, 2));
  EXPECT_EQ(group.ItemIndex(), 1);
  EXPECT_THAT(Marks(group), ElementsAre(false, true));
}

TEST_F(AccessTest, RadioButtonsOfAParentExcludeEachOtherWhenToggled) {
  RadioButton first(&form), second(&form);
  first.SetCaption("First");
  second.SetCaption("Second");
  second.SetTop(30);
  first.SetChecked(true);
  int clicks = 0;
  second.OnClick = [&](Component*) { ++clicks; };
  Show();
  EXPECT_EQ(test::AccessRole(form, "Second"), "RadioButton");
  ASSERT_TRUE(test::AccessAction(form, "Second", test::Act::Toggle));
  EXPECT_TRUE(second.Checked());
  EXPECT_FALSE(first.Checked());
  EXPECT_EQ(clicks, 1);
  // Code unchecks even the checked one.
  second.SetChecked(false);
  EXPECT_FALSE(static_cast<QAbstractButton*>(second.peer().widget.data())->isChecked());
}

TEST_F(AccessTest, ToolButtonsAreNamedByAHintSetAtAnyTimeAndPressedByIt) {
  ToolBar bar(&form);
  ToolButton open(&bar);
  ToolButton gap(&bar, ToolButtonStyle::Separator);
  ToolButton print(&bar);
  int opened = 0;
  open.OnClick = [&](Component*) { ++opened; };
  open.SetHint("Open");
  Show();
  EXPECT_THAT(test::AccessProblems(form), ElementsAre(HasSubstr("gui::ToolButton (Button)")));
  print.SetHint("Print");
  EXPECT_THAT(test::AccessProblems(form), IsEmpty());
  EXPECT_EQ(gap.peer().widget->focusPolicy(), Qt::NoFocus);

  ASSERT_TRUE(test::AccessAction(form, "Open", test::Act::Press));
  EXPECT_EQ(opened, 1);
}

class ListAccessTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    list.SetHint("Directory");
    list.AddColumn({"No.", 40});
    list.AddColumn({"Name", 100});
    for (const char* name : {"first", "second", "third"}) {
      ListItem* item = list.AddItem();
      item->SetCaption(name);
      item->AddSubItem(name);
    }
    list.OnClick = [this](Component*) { clicks.push_back(list.ItemIndex()); };
    Show();
  }
  QTreeView* Tree() { return static_cast<QTreeView*>(list.peer().widget.data()); }
  QRect RowRect(int row) { return Tree()->visualRect(Tree()->model()->index(row, 0)); }
  ListView list{&form};
  std::vector<int> clicks;
};

TEST_F(ListAccessTest, RowsSelectedByAssistiveTechnologyAreTheSelectedItem) {
  ASSERT_TRUE(test::AccessSelectRow(form, "Directory", 1));
  EXPECT_EQ(list.ItemIndex(), 1);
  ASSERT_NE(list.Selected(), nullptr);
  EXPECT_EQ(list.Selected()->Caption(), "second");
  ASSERT_TRUE(test::AccessCellAction(form, "Directory", 2, 1));
  EXPECT_EQ(list.ItemIndex(), 2);
  EXPECT_THAT(clicks, ElementsAre(1, 2));
  // Selecting in code runs no event.
  list.SetItemIndex(0);
  EXPECT_THAT(clicks, ElementsAre(1, 2));
}

TEST_F(ListAccessTest, ArrowKeysSelectAndAMouseClickRunsOneEvent) {
  list.SetFocus();
  list.SetItemIndex(0);
  QTest::keyClick(Tree(), Qt::Key_Down);
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_THAT(clicks, ElementsAre(1));

  const QRect third = RowRect(2);
  QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, third.center());
  EXPECT_EQ(list.ItemIndex(), 2);
  EXPECT_THAT(clicks, ElementsAre(1, 2));
}

TEST_F(ListAccessTest, SelectItemReportsEveryUserChangeOfTheSelectionAndDeselection) {
  std::vector<std::pair<int, bool>> selects;
  list.OnSelectItem = [&](ListView*, ListItem* item, bool selected) { selects.emplace_back(item->Index(), selected); };
  list.SetFocus();
  list.SetItemIndex(0);
  EXPECT_TRUE(selects.empty());
  QTest::keyClick(Tree(), Qt::Key_Down);
  const QRect third = RowRect(2);
  QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, third.center());
  ASSERT_TRUE(test::AccessSelectRow(form, "Directory", 0));
  // Ctrl and a click on the selected row clears the selection.
  const QRect first = RowRect(0);
  QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, Qt::ControlModifier, first.center());
  EXPECT_THAT(selects, ElementsAre(std::pair(0, false), std::pair(1, true), std::pair(1, false), std::pair(2, true),
                                   std::pair(2, false), std::pair(0, true), std::pair(0, false)));
  EXPECT_EQ(list.ItemIndex(), -1);
  EXPECT_THAT(clicks, ElementsAre(1, 2, 0, -1));
}

TEST_F(AccessTest, ControlsWithoutCaptionAreNamedByTheirLabelElseTheirHint) {
  Label objectLabel(&form), dateLabel(&form);
  Edit object(&form), date(&form), comment(&form);
  ComboBox unit(&form);
  UpDown step(&form);
  objectLabel.SetCaption("&Object:");
  objectLabel.SetFocusControl(&object);
  dateLabel.SetCaption("Date:");
  dateLabel.SetFocusControl(&date);
  Show();
  EXPECT_THAT(test::AccessProblems(form), ElementsAre("gui::Edit (EditableText) in 'Access': no name",
                                                     "gui::ComboBox (ComboBox) in 'Access': no name"));

  comment.SetHint("Comment");
  unit.SetHint("Unit");
  EXPECT_EQ(NameOf(object), "Object:");
  EXPECT_EQ(NameOf(date), "Date:");
  EXPECT_EQ(test::AccessRole(form, "Comment"), "EditableText");
  EXPECT_EQ(test::AccessRole(form, "Unit"), "ComboBox");
  EXPECT_EQ(NameOf(step), "");
  Label stepLabel(&form);
  stepLabel.SetCaption("Step");
  stepLabel.SetFocusControl(&step);
  EXPECT_EQ(NameOf(step), "Step");
  // The label's new caption is the new name; a label gone leaves the hint.
  dateLabel.SetCaption("Datum:");
  EXPECT_EQ(NameOf(date), "Datum:");
  objectLabel.SetFocusControl(nullptr);
  object.SetHint("Object");
  EXPECT_EQ(NameOf(object), "Object");
  EXPECT_THAT(test::AccessProblems(form), IsEmpty());
}

TEST_F(AccessTest, AShownHintIsTheToolTipAndTheDescriptionBesideTheNameInTheFormsCodePage) {
  Label levelLabel(&form);
  levelLabel.SetCaption("Level");
  Edit level(&form), cell(&form), plain(&form);
  levelLabel.SetFocusControl(&level);
  cell.SetAccessibleName("Loss max 1");
  plain.SetHint("Plain");
  for (Edit* e : {&level, &cell}) {
    e->SetHint("0 - 80 \xE4\xC1");  // "dB" in code page 1251
    e->SetShowHint(true);
  }
  form.SetCharset(RUSSIAN_CHARSET);
  Show();
  EXPECT_EQ(NameOf(level), "Level");
  EXPECT_EQ(NameOf(cell), "Loss max 1");
  EXPECT_EQ(cell.peer().widget->toolTip().toStdString(), "0 - 80 дБ");
  EXPECT_EQ(test::AccessDescription(form, "Level"), "0 - 80 дБ");
  EXPECT_EQ(test::AccessDescription(form, "Loss max 1"), "0 - 80 дБ");
  // A hint not shown is the name only.
  EXPECT_EQ(plain.peer().widget->toolTip(), "");
  EXPECT_EQ(test::AccessDescription(form, "Plain"), "");
  // Back in the Western code page, as after a language change.
  cell.SetHint("0 - 80 dB");
  form.SetCharset(ANSI_CHARSET);
  EXPECT_EQ(test::AccessDescription(form, "Loss max 1"), "0 - 80 dB");
  cell.SetShowHint(false);
  EXPECT_EQ(cell.peer().widget->toolTip(), "");
  EXPECT_EQ(test::AccessDescription(form, "Loss max 1"), "");
}

TEST_F(AccessTest, TextSetByAssistiveTechnologyIsTheUsersChangeUnlessTheControlTakesNoInput) {
  Edit separator(&form), shown(&form);
  Memo comment(&form);
  separator.SetHint("List separator");
  separator.SetMaxLength(1);
  shown.SetHint("Shown");
  shown.SetReadOnly(true);
  comment.SetHint("Comment");
  comment.SetBounds(0, 40, 200, 80);
  std::vector<std::string> changes;
  separator.OnChange = [&](Component*) { changes.push_back("separator " + separator.Text()); };
  shown.OnChange = [&](Component*) { changes.push_back("shown " + shown.Text()); };
  comment.OnChange = [&](Component*) { changes.push_back("comment " + comment.Text()); };
  separator.SetText(",");
  shown.SetText("5.10");
  changes.clear();
  Show();
  EXPECT_TRUE(test::AccessSetText(form, "List separator", ";;"));
  EXPECT_TRUE(test::AccessSetText(form, "Comment", "line one\nline two"));
  EXPECT_EQ(separator.Text(), ";") << "cut to the limit as typing is";
  EXPECT_EQ(comment.Text(), "line one\r\nline two\r\n");
  EXPECT_THAT(changes, ElementsAre("separator ;", "comment line one\r\nline two\r\n"));
  // Qt lets assistive technology set a read-only edit too: it keeps its
  // text, on the screen as well.
  EXPECT_TRUE(test::AccessSetText(form, "Shown", "6.00"));
  EXPECT_EQ(shown.Text(), "5.10");
  EXPECT_EQ(static_cast<QLineEdit*>(shown.peer().widget.data())->text(), "5.10");
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(AccessTest, HeaderSectionsAreNamedByTheirAccessibleNameElseTheirText) {
  HeaderControl header(&form);
  HeaderSection* loss = header.AddSection();
  loss->SetText("Loss");
  HeaderSection* verdict = header.AddSection();
  verdict->SetAllowClick(false);
  Show();
  EXPECT_THAT(test::AccessProblems(form), ElementsAre(HasSubstr("of gui::HeaderControl (Button) in 'Access': no name")));
  verdict->SetAccessibleName("Loss verdict");
  EXPECT_THAT(test::AccessProblems(form), IsEmpty());
  EXPECT_EQ(test::AccessRole(form, "Loss"), "Button");
  EXPECT_EQ(test::AccessRole(form, "Loss verdict"), "Button");
  // Its text, once it has one, stays on the screen; the name is what is read.
  verdict->SetText("PASS");
  EXPECT_EQ(test::AccessRole(form, "Loss verdict"), "Button");
  EXPECT_EQ(test::AccessRole(form, "PASS"), "");
}

// A parameter table as the result views lay it out: a row name on the
// left, two value columns under their headings, a unit on the right, and a
// second line of the row without a name of its own.
class TableAccessTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    group.SetCaption("Setup");
    group.SetBounds(0, 0, 380, 200);
    Place(down, "Down", 120, 16, 60);
    Place(up, "Up", 190, 16, 60);
    Place(tones, "Tones", 10, 43, 100);
    Place(khz, "kHz", 260, 67, 40);
    for (auto [edit, left, top] : {std::tuple{&tonesDown, 120, 40}, {&tonesUp, 190, 40}, {&khzDown, 120, 64}}) {
      edit->SetBounds(left, top, 60, 21);
    }
    Show();
  }
  void Place(Label& label, const char* text, int left, int top, int width) {
    label.SetAutoSize(false);
    label.SetBounds(left, top, width, 13);
    label.SetCaption(text);
  }
  GroupBox group{&form};
  Label down{&group}, up{&group}, tones{&group}, khz{&group};
  Edit tonesDown{&group}, tonesUp{&group}, khzDown{&group};
};

TEST_F(TableAccessTest, TheWalkFailsValuesNamedByTheirGroupOrWithoutTheirLabel) {
  // Unnamed, Qt names every edit after the group box.
  EXPECT_EQ(NameOf(tonesDown), "");
  EXPECT_THAT(test::AccessProblems(form),
              ElementsAre("gui::Edit (EditableText) in 'Access > Setup': named by its group 'Setup'",
                          "gui::Edit (EditableText) in 'Access > Setup': named 'Setup', not by its label 'Tones'",
                          "gui::Edit (EditableText) in 'Access > Setup': named by its group 'Setup'",
                          "gui::Edit (EditableText) in 'Access > Setup': named 'Setup', not by its label 'Up'",
                          "gui::Edit (EditableText) in 'Access > Setup': named by its group 'Setup'"));

  // A name that leaves out the describing label is no better: the second
  // line's edit has a value above it and no label of its own to miss.
  tonesUp.SetHint("Second column");
  tonesDown.SetNameLabels({&tones, &down});
  khzDown.SetNameLabels({&tones, &down, &khz});
  EXPECT_THAT(test::AccessProblems(form), ElementsAre(HasSubstr("named 'Second column', not by its label 'Up'")));
  tonesUp.SetNameLabels({&tones, &up});
  EXPECT_THAT(test::AccessProblems(form), IsEmpty());
  EXPECT_EQ(NameOf(tonesDown), "Tones Down");
  EXPECT_EQ(NameOf(khzDown), "Tones Down kHz");

  // The names follow the labels' captions; an empty label drops out.
  down.SetCaption("Downstream");
  khz.SetCaption("");
  EXPECT_EQ(NameOf(khzDown), "Tones Downstream");
}

TEST_F(AccessTest, AValueLabelIsNamedByItsLabelAndNeverByItsGroup) {
  GroupBox group(&form);
  group.SetCaption("WAN SETUP");
  group.SetBounds(0, 0, 300, 100);
  Label name(&group), value(&group);
  name.SetBounds(10, 20, 100, 13);
  value.SetBounds(120, 20, 100, 13);
  name.SetCaption("PASSWORD");
  Show();
  EXPECT_THAT(test::AccessProblems(form), ElementsAre(HasSubstr("named by its group 'WAN SETUP'")));

  value.SetNameLabels({&name});
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(value.peer().widget);
  EXPECT_EQ(a->text(QAccessible::Name), "PASSWORD");
  EXPECT_EQ(a->text(QAccessible::Description), "");
  value.SetCaption("secret");
  EXPECT_EQ(a->text(QAccessible::Name), "PASSWORD");
  EXPECT_EQ(a->text(QAccessible::Description), "secret");
  EXPECT_THAT(test::AccessProblems(form), IsEmpty());
}

TEST_F(AccessTest, AFormRunModallyOrBorderedAsADialogIsADialog) {
  Show();
  EXPECT_EQ(test::AccessWindowRole(form), "Client");
  std::string during;
  test::AnswerModal([&](Form& f) {
    during = test::AccessWindowRole(f);
    f.SetModalResult(mrOk);
  });
  form.Hide();
  form.ShowModal();
  EXPECT_EQ(during, "Dialog");
  EXPECT_EQ(test::AccessWindowRole(form), "Client");
  form.SetBorderStyle(BorderStyle::Dialog);
  EXPECT_EQ(test::AccessWindowRole(form), "Dialog");
}

TEST_F(AccessTest, AHiddenFormIsReportedRatherThanPassed) {
  EXPECT_THAT(test::AccessProblems(form), ElementsAre("the form is not shown"));
}

}  // namespace

namespace {

using namespace gui;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What a listener cannot tell apart: a column header without a name, and
// the same label in two groups naming a field of each.
TEST_F(AccessTest, TheClashWalkFailsAnUnnamedColumnHeaderAndTwoFieldsOfOneName) {
  ListView list(&form);
  list.SetHint("Results");
  list.SetBounds(0, 120, 300, 100);
  list.AddColumn({"Frequency", 80});
  list.AddColumn({"", 80});
  GroupBox downGroup(&form), upGroup(&form);
  Label downLabel(&downGroup), upLabel(&upGroup);
  Edit downRate(&downGroup), upRate(&upGroup);
  int top = 0;
  for (GroupBox* g : {&downGroup, &upGroup}) {
    g->SetBounds(0, top, 300, 50);
    top += 55;
  }
  downGroup.SetCaption("Downstream");
  upGroup.SetCaption("Upstream");
  for (auto [label, edit] : {std::pair{&downLabel, &downRate}, {&upLabel, &upRate}}) {
    label->SetBounds(10, 20, 60, 13);
    label->SetCaption("Rate");
    edit->SetBounds(80, 17, 60, 21);
    edit->SetNameLabels({label});
  }
  Show();
  EXPECT_THAT(test::AccessNameClashes(form),
              ElementsAre("gui::ListView (Tree) in 'Access': column header 2 has no name", "2 fields named 'Rate' in 'Access'"));
  EXPECT_THAT(test::AccessProblems(form), IsEmpty()) << "each field is named by its label";

  list.ClearColumns();
  list.AddColumn({"Frequency", 80});
  list.AddColumn({"Loss", 80});
  upLabel.SetCaption("Upstream rate");
  EXPECT_THAT(test::AccessNameClashes(form), IsEmpty());

  // The captions of their groups tell two fields of one label apart, and
  // follow a new caption; a row number comes after the label.
  upLabel.SetCaption("Rate");
  downRate.SetGroupInName(true);
  upRate.SetGroupInName(true);
  EXPECT_THAT(test::AccessNameClashes(form), IsEmpty());
  upGroup.SetCaption("Up");
  downRate.SetNameRow("2");
  EXPECT_EQ(test::AccessRole(form, "Up Rate"), "EditableText");
  EXPECT_EQ(test::AccessRole(form, "Downstream Rate 2"), "EditableText");

  // A list without a header row of its own (a header strip drawn above
  // it) names its columns through its table.
  list.AddColumn({"", 80});
  list.SetShowColumnHeaders(false);
  EXPECT_THAT(test::AccessNameClashes(form), ElementsAre("gui::ListView (Tree) in 'Access': column 3 has no name"));
  // Strips drawn over it name a column by their sections over its middle.
  HeaderControl names(&form), units(&form);
  for (auto [strip, text] : {std::pair{&names, "Loss"}, {&units, "dB"}}) {
    strip->SetBounds(0, 100, 240, 17);
    for (int i = 0; i < 2; ++i) strip->AddSection()->SetWidth(80);
    HeaderSection* third = strip->AddSection();
    third->SetWidth(80);
    third->SetText(text);
  }
  list.SetHeaderStrips({&names, &units});
  EXPECT_THAT(test::AccessNameClashes(form), IsEmpty());
  EXPECT_EQ(list.ColumnName(2), "Loss dB");
  EXPECT_EQ(list.ColumnName(0), "Frequency") << "a caption of its own comes first";
}

}  // namespace
