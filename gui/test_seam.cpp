/*
 * Keeps the scripted answers, settings and log that stand in for a person during tests, and
 * measures where controls are and whether they show properly. A test calls Begin, queues answers,
 * and then runs the program; the dialog code takes answers from the front of the queues and notes
 * what was asked. The script state is one shared object, emptied by Reset. The measuring functions
 * read the live Qt widgets behind the forms and return screen rectangles or descriptions of
 * faults, while OnGuiThread and WaitFor let a test work alongside the event loop.
 */
#include "gui/test_seam.h"

#include "gui/application.h"
#include "gui/caption_measure.h"
#include "gui/clock.h"
#include "gui/form.h"
#include "gui/form_bridge.h"
#include "gui/list_view.h"
#include "gui/menu_bridge.h"
#include "gui/qt_bridge.h"
#include "gui/std_controls.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QRadioButton>
#include <QThread>
#include <QToolTip>
#include <QTreeView>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <deque>
#include <optional>

namespace gui::test {

namespace {
// The queues are consumed from the front, in the order the test filled them. In files and colors
// an entry without a value is a scripted Cancel, which differs from an empty queue: the latter
// means the test gave no answer.
struct Script {
  bool active = false;
  std::deque<int> boxes;
  std::deque<std::optional<std::string>> files;
  std::deque<std::optional<Color>> colors;
  std::deque<bool> printerSetups;
  std::deque<std::function<void(Form&)>> modalSteps;
  std::vector<Asked> log;
  size_t unanswered = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  std::string fileHandler;
};
// Built on first use, so it is ready whatever the order in which other static objects are set up.
Script& S() {
  static Script script;
  return script;
}
}  // namespace

void Begin() {
  Init();
  Clock::UseVirtual();
  S().active = true;
}

// Assigning a fresh Script also drops the scripted screen size and file handler. The object itself
// stays, so references from Log() and ScriptedFileHandler() remain valid but now show empty
// contents. The virtual clock is not switched back here.
void Reset() { S() = Script{}; }

bool ScriptsActive() { return S().active; }

void AnswerMessageBox(int result) { S().boxes.push_back(result); }
void AnswerFile(const std::string& path) { S().files.emplace_back(path); }
void CancelFile() { S().files.emplace_back(std::nullopt); }
void AnswerColor(Color color) { S().colors.emplace_back(color); }
void CancelColor() { S().colors.emplace_back(std::nullopt); }
void AnswerPrinterSetup(bool ok) { S().printerSetups.push_back(ok); }
void AnswerModal(std::function<void(Form&)> step) { S().modalSteps.push_back(std::move(step)); }

void SetScreenSize(int width, int height) {
  S().screenWidth = width;
  S().screenHeight = height;
}

bool ScriptedScreenSize(int& width, int& height) {
  // Both sides must be positive, so SetScreenSize(0, 0) also returns to the platform's size. On
  // false the arguments are left unset, and callers must not read them.
  if (S().screenWidth <= 0 || S().screenHeight <= 0) return false;
  width = S().screenWidth;
  height = S().screenHeight;
  return true;
}

void AnswerFileHandler(const std::string& handler) { S().fileHandler = handler; }
const std::string& ScriptedFileHandler() { return S().fileHandler; }

// A live reference, not a snapshot: later notes appear in it, and as the vector grows, pointers to
// its entries can become invalid.
const std::vector<Asked>& Log() { return S().log; }
size_t Unanswered() { return S().unanswered; }

void Note(const Asked& asked) { S().log.push_back(asked); }
void NoteUnanswered() { ++S().unanswered; }

// An empty queue is not counted as unanswered here, unlike in the other Take functions, because a
// box with only an OK button may go without an answer.
bool TakeMessageBoxAnswer(int& result) {
  if (S().boxes.empty()) return false;
  result = S().boxes.front();
  S().boxes.pop_front();
  return true;
}

// False covers both a scripted Cancel and a missing answer; only the missing one raises the
// unanswered count. In both cases path keeps its old value.
bool TakeFileAnswer(std::string& path) {
  if (S().files.empty()) {
    NoteUnanswered();
    return false;
  }
  const std::optional<std::string> answer = S().files.front();
  S().files.pop_front();
  if (!answer) return false;
  path = *answer;
  return true;
}

// Follows the same rule as TakeFileAnswer: a scripted Cancel uses up its entry without being
// counted, and color changes only on true.
bool TakeColorAnswer(Color& color) {
  if (S().colors.empty()) {
    NoteUnanswered();
    return false;
  }
  const std::optional<Color> answer = S().colors.front();
  S().colors.pop_front();
  if (!answer) return false;
  color = *answer;
  return true;
}

// A queued false is a person's Cancel; an empty queue gives the same result but is counted.
bool TakePrinterSetupAnswer() {
  if (S().printerSetups.empty()) {
    NoteUnanswered();
    return false;
  }
  const bool ok = S().printerSetups.front();
  S().printerSetups.pop_front();
  return ok;
}

bool RunModalStep(Form& form) {
  if (S().modalSteps.empty()) {
    NoteUnanswered();
    return false;
  }
  // The step leaves the queue before it runs. If it opens another modal form, the nested run
  // therefore takes the next step instead of this one again, and the step may queue more steps
  // itself.
  auto step = std::move(S().modalSteps.front());
  S().modalSteps.pop_front();
  detail::Guard([&] { step(form); });
  // True tells that a step ran, not that the form has closed.
  return true;
}

namespace {
// The right and bottom edges are computed because QRect::right() is left plus width minus one. A
// QRect at 10,20 of size 30 x 40 gives 10, 20, 40, 60, where right() alone would say 39.
Rect ToRect(const QRect& r) { return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
}  // namespace

Rect ScreenRectOf(const Control& control) {
  const QWidget* w = control.peer().widget;
  if (!w || !w->isVisible()) return Rect{};
  return ToRect(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

bool ShowsWhole(const Control& control) {
  QWidget* w = control.peer().widget;
  if (!w || !w->isVisible()) return false;
  const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
  // The corners one pixel in, but on the line itself for a line one or two
  // pixels thin (a bevel).
  const int dx = r.width() > 2 ? 1 : 0, dy = r.height() > 2 ? 1 : 0;
  for (const QPoint p : {r.topLeft() + QPoint(dx, dy), r.topRight() + QPoint(-dx, dy),
                         r.bottomLeft() + QPoint(dx, -dy), r.bottomRight() + QPoint(-dx, -dy), r.center()}) {
    QWidget* top = QApplication::widgetAt(p);
    // A hit on one of the control's own children counts as the control. A point with no widget of
    // the program under it, for example off the screen, counts as not showing.
    if (top != w && !w->isAncestorOf(top)) return false;
  }
  return true;
}

namespace {
// A caption wider than the room its control gives it: the text of a push
// button within its frame, of a check or radio button beside its mark, of a
// one-line label, of a group's title.
bool CaptionCut(const QWidget* w) {
  const int text = detail::CaptionTextWidth(w);
  // A text width of 0 means there is nothing to cut, so the widget passes however narrow it is.
  return text > 0 && text + detail::CaptionChrome(w) > w->width();
}

// An edit too narrow for what it holds or for the longest text its field
// can hold.
bool ValueCut(const Control& c, int charset) {
  const auto* edit = dynamic_cast<const Edit*>(&c);
  const auto* w = qobject_cast<const QLineEdit*>(c.peer().widget);
  if (!edit || !w) return false;
  const QFontMetrics m(w->font());
  // displayText is what the field really paints, such as mask characters for a password. The
  // longest possible text is measured as well, so a field that is empty now is still reported when
  // it could not show a full value.
  const int widest = std::max(m.horizontalAdvance(w->displayText()),
                              m.horizontalAdvance(detail::ToScreen(edit->LongestText(), charset)));
  return widest > detail::EditTextRoom(w);
}

// The places in a group box where a control lies over the group's title.
std::vector<std::string> TitleCrossings(const QWidget* box) {
  std::vector<std::string> crossing;
  const QRect title = detail::GroupTitleRect(box);
  if (title.isNull()) return crossing;
  // Only direct children are compared, because their geometry is in the box's own coordinates, as
  // the title rectangle is.
  for (const QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isVisible() && child->geometry().intersects(title)) {
      crossing.push_back("title crossed by " + std::string(child->metaObject()->className()) + " \"" +
                         child->accessibleName().toStdString() + "\"");
    }
  }
  return crossing;
}

// A group's frame whose lower line lies on the last pixels of its window's
// client area reads as cut off by whatever lies below (the window's frame,
// a status bar): it needs this much of the window below it.
constexpr int kFrameClearance = 2;

// A control that reaches past its parent's inside, or a group frame at the
// lower edge of its window.
bool OutsideParent(const Control& c) {
  // Needs a control that has a widget. Windows are left out, as their geometry is in screen
  // coordinates rather than their parent's.
  const QWidget* w = c.peer().widget;
  const QWidget* parent = w->parentWidget();
  if (!parent || w->isWindow()) return false;
  if (!parent->rect().contains(w->geometry())) return true;
  const bool framed = qobject_cast<const QGroupBox*>(w) != nullptr;
  const bool onWindow = c.Parent() && dynamic_cast<const Form*>(c.Parent()) != nullptr;
  // bottom() is the last row inside the frame. In a window 100 high a frame ending at row 98 is
  // reported (98 + 2 >= 100), while one ending at row 97 leaves two free rows and passes.
  return framed && onWindow && w->geometry().bottom() + kFrameClearance >= parent->height();
}

// The places where a later sibling, drawn over the control, covers part of
// it (an edge, a side) that the corners and the centre do not show.
std::vector<std::string> SiblingsOver(const QWidget* w) {
  std::vector<std::string> over;
  const QWidget* parent = w->parentWidget();
  if (!parent || w->isWindow()) return over;
  const QObjectList& siblings = parent->children();
  // Qt keeps child widgets in stacking order, lowest first, so only the siblings after this one
  // can be drawn over it. The const_cast merely satisfies indexOf.
  for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
    const auto* s = qobject_cast<const QWidget*>(siblings[i]);
    // Widgets that belong to no control of this layer are skipped, so helper widgets are not
    // reported as covering anything.
    if (!s || s->isWindow() || !s->isVisible() || !detail::ControlOfWidget(s)) continue;
    if (s->geometry().intersects(w->geometry())) {
      over.push_back("covered by " + std::string(s->metaObject()->className()) + " \"" +
                     s->accessibleName().toStdString() + "\"");
    }
  }
  return over;
}

// The entries of a form's menu bar that do not show whole on the bar.
std::vector<std::string> MenuBarCut(const Form& form) {
  std::vector<std::string> cut;
  const MainMenu* menu = form.Menu();
  if (!menu) return cut;
  const QMenuBar* bar = const_cast<MainMenu*>(menu)->Items()->qt().bar;
  if (!bar || !bar->isVisible()) return cut;
  for (QAction* action : bar->actions()) {
    if (!action->isVisible()) continue;
    const QRect r = bar->actionGeometry(action);
    // The ampersand marks the shortcut letter and is not painted as such, so "&File" is measured
    // as "File". The QString copy is there because remove changes its object in place.
    const int text = QFontMetrics(bar->font()).horizontalAdvance(QString(action->text()).remove('&'));
    // An entry fails when it has no place on the bar, sticks out of it, or is narrower than its
    // text.
    if (r.isEmpty() || !bar->rect().contains(r) || r.width() < text) {
      cut.push_back("menu bar entry \"" + QString(action->text()).remove('&').toStdString() + "\"");
    }
  }
  return cut;
}
}  // namespace

// Reports the menu bar first, then walks the control tree from the form's children downwards. One
// control can give several lines: a plain one when its own checks fail, and a further one for each
// title crossing, covering sibling or cut radio item.
std::vector<std::string> CoveredControls(const Form& form) {
  std::vector<std::string> covered = MenuBarCut(form);
  // A std::function rather than a plain lambda, because it calls itself for the children. A
  // control that is not showing ends its branch, so its children go unchecked.
  std::function<void(const Control&)> walk = [&](const Control& c) {
    if (!c.Showing()) return;
    const QWidget* w = c.peer().widget;
    const std::string where = std::string(w->metaObject()->className()) + " \"" + w->accessibleName().toStdString() +
                              "\" at " + std::to_string(c.Left()) + "," + std::to_string(c.Top()) + " " +
                              std::to_string(c.Width()) + "x" + std::to_string(c.Height());
    // These four checks share one entry, so a control failing two of them is not listed twice for
    // that.
    if (!ShowsWhole(c) || CaptionCut(w) || ValueCut(c, form.GetCharset()) || OutsideParent(c)) covered.push_back(where);
    if (qobject_cast<const QGroupBox*>(w)) {
      for (const std::string& crossing : TitleCrossings(w)) covered.push_back(where + ", " + crossing);
    }
    for (const std::string& over : SiblingsOver(w)) covered.push_back(where + ", " + over);
    // The items of a radio group are buttons of its own.
    if (dynamic_cast<const RadioGroup*>(&c)) {
      for (const QRadioButton* item : w->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (item->isVisible() && (CaptionCut(item) || !w->rect().contains(item->geometry()))) {
          covered.push_back(where + ", item \"" + item->accessibleName().toStdString() + "\"");
        }
      }
    }
    for (const Control* child : c.Controls()) walk(*child);
  };
  for (const Control* child : form.Controls()) walk(*child);
  return covered;
}

int CaptionTextWidth(const Button& button) { return detail::CaptionTextWidth(button.peer().widget); }

void ResizeByUser(Form& form, int width, int height) {
  // The outer widget includes the frame an MDI child stands in, so its sub-window is resized
  // rather than the form inside it.
  if (QWidget* w = FormBridge::OuterWidget(form)) w->resize(width, height);
}

Rect MdiAreaOf(const Form& frame) {
  const QWidget* w = frame.peer().widget;
  const QMdiArea* area = w ? w->findChild<QMdiArea*>() : nullptr;
  if (!area) return Rect{};
  return ToRect(QRect(area->mapToGlobal(QPoint(0, 0)), area->size()));
}

Rect CloseBoxOf(const Form& mdiChild) {
  // The cast gives null for a form that stands in no MDI sub-window, and the result is then empty.
  auto* sub = qobject_cast<QMdiSubWindow*>(FormBridge::OuterWidget(mdiChild));
  if (!sub || !sub->isVisible()) return Rect{};
  // The close box is no widget of its own but is painted by the style. The title bar is therefore
  // described to the style, with the sub-window's full width and the style's title height, and the
  // style is asked where it puts the button.
  QStyleOptionTitleBar option;
  option.initFrom(sub);
  option.subControls = QStyle::SC_All;
  option.titleBarFlags = sub->windowFlags();
  option.titleBarState = sub->windowState() | QStyle::State_Active;
  option.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub));
  const QRect box =
      sub->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, sub);
  return ToRect(QRect(sub->mapToGlobal(box.topLeft()), box.size()));
}

unsigned long NativeWindowOf(const Form& form) {
  const QWidget* w = FormBridge::OuterWidget(form);
  // winId() would create a native window for a widget that has none. Testing the attribute first
  // keeps the question from changing the form.
  return w && w->isWindow() && w->testAttribute(Qt::WA_WState_Created) ? static_cast<unsigned long>(w->winId()) : 0;
}

std::string ShownToolTip() { return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string(); }

Rect ScreenRectOfItem(const RadioGroup& group, int index) {
  const QWidget* box = group.peer().widget;
  if (!box || !box->isVisible()) return Rect{};
  const QList<QRadioButton*> items = box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
  // The index counts the radio buttons in the order Qt lists the children; one out of range gives
  // an empty rectangle.
  if (index < 0 || index >= items.size()) return Rect{};
  const QRadioButton* item = items[index];
  return ToRect(QRect(item->mapToGlobal(QPoint(0, 0)), item->size()));
}

Rect ScreenRectOfItem(const ListView& view, int index) {
  const auto* tree = qobject_cast<const QTreeView*>(view.peer().widget);
  if (!tree || !tree->isVisible() || index < 0 || index >= tree->model()->rowCount()) return Rect{};
  QRect row;
  // The row is the union of its cells over the columns, starting from a null rectangle, which a
  // union ignores. The cells are in viewport coordinates, hence the mapping through viewport() and
  // not the tree, which would miss the header's height.
  for (int c = 0; c < tree->model()->columnCount(); ++c) row |= tree->visualRect(tree->model()->index(index, c));
  return ToRect(QRect(tree->viewport()->mapToGlobal(row.topLeft()), row.size()));
}

Rect ScreenRectOfItem(const MenuItem& item) {
  const MenuItem* parent = item.Parent();
  QAction* action = item.qt().action;
  if (!parent || !action || !action->isVisible()) return Rect{};
  QRect r;
  QWidget* holder = nullptr;
  // An item's place is known only to whatever holds it: the parent's bar or its pop-up menu. The
  // geometry is relative to that holder, which must be visible for the item to be on the screen.
  if (QMenuBar* bar = parent->qt().bar) {
    holder = bar;
    r = bar->actionGeometry(action);
  } else if (QMenu* menu = parent->qt().menu) {
    holder = menu;
    r = menu->actionGeometry(action);
  }
  if (!holder || !holder->isVisible() || r.isEmpty()) return Rect{};
  return ToRect(QRect(holder->mapToGlobal(r.topLeft()), r.size()));
}

void OnGuiThread(const std::function<void()>& fn) {
  QCoreApplication* app = QCoreApplication::instance();
  // On the GUI thread fn must run directly, since a blocking queued call to the caller's own
  // thread would wait for itself forever. From another thread the call blocks until the GUI
  // thread's event loop picks it up, so that loop has to be running.
  if (QThread::currentThread() == app->thread()) {
    fn();
    return;
  }
  QMetaObject::invokeMethod(app, fn, Qt::BlockingQueuedConnection);
}

bool WaitFor(const std::function<bool()>& done, int maxMs) {
  QElapsedTimer timer;
  timer.start();
  // done() is asked before the time, so a condition that already holds returns true without
  // handling events, and one met during the last round still counts. The limit is tested only
  // between rounds, so the wait can run somewhat past maxMs.
  while (!done()) {
    if (timer.elapsed() > maxMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    if (Application* app = Application::Instance()) app->ProcessMessages();
  }
  return true;
}

}  // namespace gui::test
