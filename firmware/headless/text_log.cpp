#include "firmware/headless/text_log.h"

#include <algorithm>
#include <utility>

#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"
#include "firmware/core/text_tables.h"

namespace firmware::headless {

namespace {
std::vector<TextLog*> activeLogs;
}

TextLog::TextLog(std::function<void(const Entry&)> onEntry) : onEntry_(std::move(onEntry)) {
  activeLogs.push_back(this);
  SetTextDrawObserver(Observe);
}

TextLog::~TextLog() {
  std::erase(activeLogs, this);
  if (activeLogs.empty()) SetTextDrawObserver(nullptr);
}

std::vector<TextLog::Entry> TextLog::Find(std::string_view bytes) const {
  std::vector<Entry> found;
  for (const Entry& entry : entries_)
    if (entry.bytes == bytes) found.push_back(entry);
  return found;
}

std::vector<TextLog::Entry> TextLog::EnglishOnly() const {
  // A text without a format directive is matched whole, a format by its
  // literal head: an entry that merely begins like an English text is no
  // sign of English.
  struct Pattern {
    std::string_view text;
    bool head;
  };
  std::vector<Pattern> patterns;
  const auto collect = [&](const auto& table) {
    for (const TextPair& pair : table) {
      if (!pair.english || !pair.german || std::string_view(pair.english) == pair.german) continue;
      const std::string_view english = pair.english;
      const std::size_t directive = english.find('%');
      // Units and letters (V, dB, Tx) are alike in both languages.
      if (std::min(directive, english.size()) < 4) continue;
      patterns.push_back({english.substr(0, directive), directive != std::string_view::npos});
    }
  };
  collect(kTextTableA);
  collect(kTextTableB);
  collect(kTextTableC);
  std::vector<Entry> found;
  for (const Entry& entry : entries_) {
    const std::string_view bytes = entry.bytes;
    for (const Pattern& p : patterns)
      if (p.head ? bytes.substr(0, p.text.size()) == p.text : bytes == p.text) {
        found.push_back(entry);
        break;
      }
  }
  return found;
}

void TextLog::Observe(std::string_view bytes) {
  for (TextLog* log : activeLogs) {
    log->entries_.push_back(Entry{std::string(bytes), TextX, TextY, CurrentFontNumber, DrawPlane, LayerSetBase});
    if (log->onEntry_) log->onEntry_(log->entries_.back());
  }
}

}  // namespace firmware::headless
