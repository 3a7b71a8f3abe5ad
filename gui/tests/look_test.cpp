// How controls and menus look on screen: a disabled control reads as
// disabled whatever its font colour, radio items sit inside their frame, a
// group's frame line runs through its caption, the layout check finds text
// without its room,
// pop-up menus use the menu bar's font, every window carries the suite's
// icon.
#include "gui/gui.h"
#include "gui/form_bridge.h"
#include "gui/qt_bridge.h"
#include "gui/suite_icon.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionGroupBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// A group box draws its frame's top line through the middle of its caption,
// the caption on the window's colour over the line.
TEST_F(LookTest, AGroupFramesLineRunsThroughTheMiddleOfItsCaption) {
  GroupBox box(&form);
  box.SetBounds(8, 8, 200, 60);
  box.SetCaption("System name");
  form.Show();
  const QImage image = WidgetOf(box)->grab().toImage();
  const QColor face = image.pixelColor(100, 30);
  const int middle = QFontMetrics(WidgetOf(box)->font()).height() / 2;
  const auto darkest = [&image](int x, int y) {
    return std::min({image.pixelColor(x, y - 1).lightness(), image.pixelColor(x, y).lightness(),
                     image.pixelColor(x, y + 1).lightness()});
  };
  // Right of the caption the line is darker than the face; above and below
  // it the face shows, and left of the caption the line runs on.
  EXPECT_LT(darkest(180, middle), face.lightness() - 40);
  EXPECT_LT(darkest(3, middle), face.lightness() - 40);
  EXPECT_EQ(image.pixelColor(180, middle - 3), face);
  EXPECT_EQ(image.pixelColor(180, middle + 4), face);
  EXPECT_LT(darkest(100, image.height() - 2), face.lightness() - 40) << "the lower line";
}

// The layout check finds each kind of text without its room, and passes the
// same controls given the room the controls' own measure asks for.
TEST_F(LookTest, TheLayoutCheckFindsTextWiderThanItsRoom) {
  form.SetClientSize(400, 300);
  Edit frequency(&form);
  frequency.SetAccessibleName("frequency");
  frequency.SetLongestText("282619.688");
  frequency.SetText("33.0");
  frequency.SetBounds(8, 8, 40, 21);
  Button save(&form);
  save.SetCaption("Save to instrument");
  save.SetBounds(8, 40, 60, 25);
  GroupBox titled(&form);
  titled.SetCaption("Cable parameters");
  titled.SetBounds(8, 80, 200, 100);
  Label over(&titled);
  over.SetCaption("Frequency");
  over.SetBounds(20, 2, 60, 13);
  GroupBox name(&form);
  name.SetCaption("System name");
  name.SetBounds(220, 260, 150, 40);
  form.Show();
  const auto has = [](const std::vector<std::string>& found, const std::string& text) {
    return std::any_of(found.begin(), found.end(), [&](const std::string& f) { return f.find(text) != std::string::npos; });
  };
  std::vector<std::string> found = test::CoveredControls(form);
  EXPECT_EQ(found.size(), 4u);
  EXPECT_TRUE(has(found, "QLineEdit \"frequency\"")) << "an edit too narrow for its longest value";
  EXPECT_TRUE(has(found, "QPushButton \"Save to instrument\"")) << "a cut button caption";
  EXPECT_TRUE(has(found, "title crossed by QLabel")) << "a label over a group's title";
  EXPECT_TRUE(has(found, "QGroupBox \"System name\" at 220,260")) << "a frame on the window's lower edge";

  frequency.SetWidth(80);
  save.SetWidth(save.CaptionWidth());
  over.SetTop(20);
  name.SetTop(255);
  EXPECT_TRUE(test::CoveredControls(form).empty());
  // One pixel less than the measure asks for is a cut caption again.
  save.SetWidth(save.CaptionWidth() - 1);
  EXPECT_EQ(test::CoveredControls(form).size(), 1u);
}

// A menu bar too narrow for its entries hides the last ones behind its
// extension button: the check names them.
TEST_F(LookTest, TheLayoutCheckFindsMenuBarEntriesThatDoNotShow) {
  MainMenu menu(&form);
  MenuItem file(menu.Items(), "&File");
  MenuItem setup(menu.Items(), "Setup communication");
  MenuItem language(menu.Items(), "Language");
  form.SetClientSize(400, 100);
  form.Show();
  EXPECT_TRUE(test::CoveredControls(form).empty());
  form.SetClientSize(120, 100);
  const std::vector<std::string> found = test::CoveredControls(form);
  EXPECT_FALSE(found.empty());
  EXPECT_EQ(std::count(found.begin(), found.end(), "menu bar entry \"File\""), 0);
  EXPECT_EQ(std::count(found.begin(), found.end(), "menu bar entry \"Language\""), 1);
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
