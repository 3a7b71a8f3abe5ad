// How controls and menus look on screen: a disabled control reads as
// disabled whatever its font colour, radio items sit inside their frame,
// pop-up menus use the menu bar's font.
#include "gui/gui.h"
#include "gui/qt_bridge.h"

#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionGroupBox>

#include <gtest/gtest.h>

namespace {

using namespace gui;

class LookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::Begin();
    form.SetBounds(0, 0, 400, 300);
    form.Show();
  }
  Form form;
};

QWidget* WidgetOf(const Control& c) { return c.peer().widget.data(); }

TEST_F(LookTest, DisabledControlsKeepTheGreyedTextOfTheStyle) {
  Button button(&form);
  Label label(&form);
  Edit edit(&form);
  for (Control* c : std::initializer_list<Control*>{&button, &label, &edit}) {
    c->SetFontColor(clBlack);
    c->SetEnabled(false);
    const QPalette pal = WidgetOf(*c)->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
      EXPECT_EQ(pal.color(QPalette::Active, role), QColor(Qt::black));
      EXPECT_NE(pal.color(QPalette::Disabled, role), QColor(Qt::black)) << "role " << role;
    }
  }
}

TEST_F(LookTest, RadioItemsLieBelowTheCaptionOfTheirFrame) {
  RadioGroup group(&form);
  group.SetBounds(8, 8, 200, 90);
  group.SetCaption("Line mode");
  group.SetItems({"Linear", "Stairs"});
  auto* box = static_cast<QGroupBox*>(WidgetOf(group));
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  const QRect caption = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
  const QList<QRadioButton*> items = box->findChildren<QRadioButton*>();
  ASSERT_EQ(items.size(), 2);
  for (const QRadioButton* item : items) {
    EXPECT_GT(item->geometry().top(), caption.bottom());
    EXPECT_LE(item->geometry().bottom(), box->height());
  }
}

TEST_F(LookTest, PopUpMenusUseTheFontOfTheMenuBar) {
  MainMenu menu(&form);
  MenuItem file(menu.Items(), "&File");
  MenuItem exit(&file, "E&xit");
  const QMenuBar* bar = WidgetOf(form)->findChild<QMenuBar*>("gui_menubar");
  ASSERT_NE(bar, nullptr);
  const QList<QAction*> actions = bar->actions();
  ASSERT_EQ(actions.size(), 1);
  ASSERT_NE(actions[0]->menu(), nullptr);
  EXPECT_EQ(actions[0]->menu()->font(), bar->font());
}

}  // namespace
