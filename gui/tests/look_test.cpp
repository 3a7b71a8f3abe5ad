// How controls and menus look on screen: a disabled control reads as
// disabled whatever its font colour, radio items sit inside their frame,
// pop-up menus use the menu bar's font, every window carries the suite's
// icon.
#include "gui/gui.h"
#include "gui/form_bridge.h"
#include "gui/qt_bridge.h"
#include "gui/suite_icon.h"

#include <QGroupBox>
#include <QMdiSubWindow>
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

TEST_F(LookTest, MainWindowsMdiChildrenAndDialogsCarryTheSuiteIcon) {
  Application& app = *Application::Instance();
  Form* frame = app.MainForm();
  if (!frame) frame = app.CreateForm<Form>(FormStyle::MDIForm);
  ASSERT_EQ(frame->GetFormStyle(), FormStyle::MDIForm);
  frame->Show();
  Form child(FormStyle::MDIChild);
  child.Show();
  Form dialog;
  QWidget* sub = FormBridge::OuterWidget(child);
  ASSERT_NE(qobject_cast<QMdiSubWindow*>(sub), nullptr);
  const QImage logo =
      sub->style()->standardIcon(QStyle::SP_TitleBarMenuButton).pixmap(kSuiteIconSize).toImage();
  const Bitmap drawn = DrawSuiteIcon();
  for (QWidget* w : {FormBridge::OuterWidget(*frame), sub, FormBridge::OuterWidget(dialog)}) {
    const QImage shown = w->windowIcon().pixmap(kSuiteIconSize).toImage();
    ASSERT_EQ(shown.size(), QSize(kSuiteIconSize, kSuiteIconSize));
    EXPECT_NE(shown, logo);
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0) << "the corners show the title bar through";
    EXPECT_EQ(detail::FromQColor(shown.pixelColor(12, 12)), drawn.Pixel(12, 12));
  }
}

}  // namespace
