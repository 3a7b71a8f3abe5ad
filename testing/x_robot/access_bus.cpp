/*
 * Runs the accessibility bus launcher as a child process and talks to the bus through the
 * dbus-send and gdbus tools, taking their printed replies apart as text. Start has to succeed
 * first, since it obtains the address that every later call passes to gdbus. Texts and Find share
 * one recursive walk from the desktop's root and differ only in when their visitor stops it. Each
 * property or child list read costs a process of its own, which is why walks are limited in depth
 * and breadth.
 */
#include "testing/x_robot/access_bus.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

namespace vkt_testing {

namespace {

using Clock = std::chrono::steady_clock;

const char* const kBusLaunchers[] = {"/usr/libexec/at-spi-bus-launcher",
                                     "/usr/lib/at-spi2-core/at-spi-bus-launcher"};

// The string inside a reply of gdbus such as (<'text'>,).
std::string ReplyString(const std::string& reply) {
  const size_t open = reply.find('<');
  if (open == std::string::npos || open + 1 >= reply.size()) return {};
  // The quote is taken from the reply, as gdbus switches to double quotes when the text holds an
  // apostrophe. In (<'OK'>,) the quotes are at 2 and 5, which leaves the two characters from 3 on;
  // a value that is no string gives an empty result.
  const char quote = reply[open + 1];
  const size_t close = reply.rfind(quote);
  return close > open + 1 ? reply.substr(open + 2, close - open - 2) : std::string();
}

// The root of what the programs on the bus offer, and the bits of the
// states a screen reader presents an element by.
const AccessBus::Node kDesktop{"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"};
constexpr int kShowing = 25, kVisible = 30;
constexpr size_t kMostChildren = 40;

}  // namespace

bool RunShell(const std::string& command, std::string* out) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return false;
  char buffer[4096];
  size_t n;
  // The output is read to its end even when nobody wants it, so the command cannot block on a full
  // pipe. Text is appended to what out already holds, and may be there even when the command
  // fails.
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    if (out) out->append(buffer, n);
  return pclose(pipe) == 0;
}

bool WaitUntil(const std::function<bool()>& done, int maxMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(maxMs);
  while (Clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last check after the deadline, so a condition is tested at least once even with maxMs 0.
  return done();
}

AccessBus::~AccessBus() {
  // 0 means never started and -1 a failed fork; passed to kill, they would signal the test's own
  // process group or every process it may signal.
  if (launcher_ <= 0) return;
  kill(launcher_, SIGTERM);
  waitpid(launcher_, nullptr, 0);
}

bool AccessBus::Start(std::string* why) {
  std::string launcher;
  // With both paths present the later one wins.
  for (const char* path : kBusLaunchers)
    if (access(path, X_OK) == 0) launcher = path;
  if (launcher.empty()) {
    *why = "at-spi2-core is not installed";
    return false;
  }
  launcher_ = fork();
  if (launcher_ == 0) {
    execl(launcher.c_str(), launcher.c_str(), "--launch-immediately", static_cast<char*>(nullptr));
    // _exit leaves the stdio buffers and exit handlers copied from the parent alone, so nothing is
    // printed or cleaned up twice.
    _exit(97);
  }
  // Switched on as a desktop's accessibility setting does: the status the
  // toolkits read before they join the bus.
  if (!WaitUntil(
          [] {
            return RunShell("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "
                            "org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled "
                            "variant:boolean:true");
          },
          5000)) {
    *why = "the accessibility bus does not answer";
    return false;
  }
  std::string reply;
  if (!RunShell("dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress",
                &reply) ||
      reply.find_first_not_of(" \t\r\n") == std::string::npos) {
    *why = "the accessibility bus gives no address";
    return false;
  }
  // The literal reply comes indented and ends in a newline; both must go, as the address is later
  // quoted into a command line.
  address_ = reply.substr(reply.find_first_not_of(" \t"));
  address_.erase(address_.find_last_not_of(" \t\r\n") + 1);
  return true;
}

// The method string may carry arguments after the name. A failed call is not reported: its error
// text is dropped, and callers find no text or children in the reply.
std::string AccessBus::Call(const std::string& dest, const std::string& path, const std::string& method) {
  std::string reply;
  RunShell("gdbus call --address '" + address_ + "' --dest " + dest + " --object-path " + path + " --method " + method,
           &reply);
  return reply;
}

std::string AccessBus::Property(const Node& node, const std::string& name) {
  return ReplyString(
      Call(node.dest, node.path, "org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible " + name));
}

bool AccessBus::Walk(const Node& node, int depth, const std::function<bool(const Node&)>& visit) {
  if (visit(node)) return true;
  if (depth == 0) return false;
  const std::string children = Call(node.dest, node.path, "org.a11y.atspi.Accessible.GetChildren");
  // ([(':1.5', objectpath '/org/a11y/atspi/accessible/12'), (':1.5', '/org/...'), ...],)
  // The cells of a list or a table are not windows or controls: a walk
  // through every one of them would take minutes.
  size_t count = 0;
  for (size_t at = children.find("('"); at != std::string::npos; at = children.find("('", at + 1)) ++count;
  // With 41 children none is visited, with 40 all are. The element itself has been visited
  // already, and false lets the walk go on with its siblings.
  if (count > kMostChildren) return false;
  for (size_t at = children.find("('"); at != std::string::npos; at = children.find("('", at + 1)) {
    // Searching for the quotes alone steps over the word objectpath, which only the first pair
    // carries. From (':1.5', objectpath '/a/12') this takes :1.5 and /a/12.
    const size_t destEnd = children.find('\'', at + 2);
    const size_t pathStart = destEnd == std::string::npos ? destEnd : children.find('\'', destEnd + 1);
    const size_t pathEnd = pathStart == std::string::npos ? pathStart : children.find('\'', pathStart + 1);
    if (pathEnd == std::string::npos) break;
    const Node child{children.substr(at + 2, destEnd - at - 2),
                     children.substr(pathStart + 1, pathEnd - pathStart - 1)};
    if (Walk(child, depth - 1, visit)) return true;
    at = pathEnd;
  }
  return false;
}

std::vector<std::string> AccessBus::Texts(int depth) {
  std::vector<std::string> texts;
  Walk(kDesktop, depth, [&](const Node& node) {
    for (const char* property : {"Name", "Description"}) {
      const std::string text = Property(node, property);
      if (!text.empty()) texts.push_back(text);
    }
    // Never stopping the walk collects everything, parents before their children and repeated
    // texts included.
    return false;
  });
  return texts;
}

AccessBus::Node AccessBus::Find(const std::string& name, int depth) {
  Node found;
  Walk(kDesktop, depth, [&](const Node& node) {
    if (Property(node, "Name") != name) return false;
    found = node;
    return true;
  });
  return found;
}

AccessBus::Seen AccessBus::Look(const Node& node) {
  Seen seen;
  // ([uint32 1124073472, 0],): the states' bits, the first 32 first.
  const std::string states = Call(node.dest, node.path, "org.a11y.atspi.Accessible.GetState");
  const size_t word = states.find("uint32 ");
  if (word != std::string::npos) {
    // Both states are in the first word, so the second is not read. 1124073472 is 0x43000000, with
    // bits 30, 25 and 24 set: visible and showing.
    const unsigned long bits = std::stoul(states.substr(word + 7));
    seen.showing = (bits >> kShowing) & 1u;
    seen.visible = (bits >> kVisible) & 1u;
  }
  // ((12, 34, 560, 78),): left, top, width and height on the screen.
  const std::string extents = Call(node.dest, node.path, "org.a11y.atspi.Component.GetExtents 0");
  // An element that gives no extents leaves the zeros of Seen in place.
  std::sscanf(extents.c_str(), "((%d, %d, %d, %d)", &seen.left, &seen.top, &seen.width, &seen.height);
  return seen;
}

}  // namespace vkt_testing
