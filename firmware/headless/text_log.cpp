#include "firmware/headless/text_log.h"

#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"

namespace firmware::headless {

namespace {
TextLog* activeLog = nullptr;
}

TextLog::TextLog() {
  activeLog = this;
  SetTextDrawObserver(Observe);
}

TextLog::~TextLog() {
  if (activeLog != this) return;
  activeLog = nullptr;
  SetTextDrawObserver(nullptr);
}

std::vector<TextLog::Entry> TextLog::Find(std::string_view bytes) const {
  std::vector<Entry> found;
  for (const Entry& entry : entries_)
    if (entry.bytes == bytes) found.push_back(entry);
  return found;
}

void TextLog::Observe(std::string_view bytes) {
  if (!activeLog) return;
  activeLog->entries_.push_back(Entry{std::string(bytes), TextX, TextY, CurrentFontNumber, DrawPlane, LayerSetBase});
}

}  // namespace firmware::headless
