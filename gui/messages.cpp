#include "gui/messages.h"

#include "gui/form.h"
#include "gui/posted_queue.h"
#include "gui/qt_bridge.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <deque>
#include <mutex>
#include <unordered_set>

namespace gui {

namespace {

struct Posted {
  Form* form;
  Message message;
};

std::mutex queueMutex;
std::deque<Posted> queue;
bool wakePending = false;

// Forms alive right now; touched on the GUI thread only.
std::unordered_set<const Form*>& LiveForms() {
  static std::unordered_set<const Form*> forms;
  return forms;
}

}  // namespace

void PostMessage(Form* form, unsigned msg, uintptr_t wParam, intptr_t lParam) {
  bool wake = false;
  {
    std::lock_guard<std::mutex> lock(queueMutex);
    queue.push_back(Posted{form, Message{msg, wParam, lParam}});
    wake = !wakePending;
    wakePending = true;
  }
  // Posting an event is thread-safe in Qt; the delivery runs on the thread
  // of the application object, the GUI thread.
  if (wake) {
    if (QCoreApplication* app = QCoreApplication::instance()) {
      QMetaObject::invokeMethod(app, [] { DeliverPostedMessages(); }, Qt::QueuedConnection);
    }
  }
}

size_t DeliverPostedMessages() {
  size_t delivered = 0;
  // Only what is queued now: a handler that posts again is served next turn.
  size_t count;
  {
    std::lock_guard<std::mutex> lock(queueMutex);
    count = queue.size();
    wakePending = false;
  }
  while (count-- > 0) {
    Posted p;
    {
      std::lock_guard<std::mutex> lock(queueMutex);
      if (queue.empty()) break;
      p = queue.front();
      queue.pop_front();
    }
    if (!LiveForms().count(p.form) || p.form->Closing()) continue;
    ++delivered;
    detail::Guard([&] { p.form->Dispatch(p.message); });
  }
  return delivered;
}

size_t PendingMessageCount() {
  std::lock_guard<std::mutex> lock(queueMutex);
  return queue.size();
}

namespace detail {

void RegisterForm(const Form* form) { LiveForms().insert(form); }

void UnregisterForm(const Form* form) {
  LiveForms().erase(form);
  std::lock_guard<std::mutex> lock(queueMutex);
  std::erase_if(queue, [form](const Posted& p) { return p.form == form; });
}

void ClearPostedMessages() {
  std::lock_guard<std::mutex> lock(queueMutex);
  queue.clear();
  wakePending = false;
}

}  // namespace detail

}  // namespace gui
