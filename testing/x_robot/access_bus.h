// The accessibility bus of a desktop where assistive technology is switched
// on, for the tests that run a program on an X server inside a session bus
// of their own (dbus-run-session): started, switched on as a desktop's
// setting does, and read as a screen reader reads it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace vkt_testing {

// Runs a shell command: whether it succeeded, and what it printed.
bool RunShell(const std::string& command, std::string* out = nullptr);

// Polls done every few milliseconds until it holds or maxMs have passed.
bool WaitUntil(const std::function<bool()>& done, int maxMs);

class AccessBus {
 public:
  AccessBus() = default;
  ~AccessBus();
  AccessBus(const AccessBus&) = delete;
  AccessBus& operator=(const AccessBus&) = delete;

  // Starts the bus in the session bus and switches it on; false (with the
  // reason) when at-spi2-core is missing or its bus does not answer.
  bool Start(std::string* why);
  // The bus's address, for clients that talk to it directly.
  const std::string& Address() const { return address_; }
  // The names and descriptions of every element the programs on the bus
  // offer, down to `depth` levels below the desktop.
  std::vector<std::string> Texts(int depth);

  // An element on the bus: the program's bus name and the element's path.
  struct Node {
    std::string dest, path;
  };
  // The first element named name, down to `depth` levels below the
  // desktop; an empty path when none is.
  Node Find(const std::string& name, int depth);
  // How a screen reader sees an element: whether it is visible and
  // showing, and where it lies on the screen.
  struct Seen {
    bool visible = false, showing = false;
    int left = 0, top = 0, width = 0, height = 0;
  };
  Seen Look(const Node& node);

 private:
  std::string Call(const std::string& dest, const std::string& path, const std::string& method);
  // A text property of org.a11y.atspi.Accessible ("Name", "Description").
  std::string Property(const Node& node, const std::string& name);
  // Calls visit on every element down to depth levels below dest's path
  // until it returns true; whether it did.
  bool Walk(const Node& node, int depth, const std::function<bool(const Node&)>& visit);
  pid_t launcher_ = 0;
  std::string address_;
};

}  // namespace vkt_testing
