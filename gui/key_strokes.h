// The keys a form receives, as the keyboard gives them: each press with its
// virtual key, the character it types (in the form's code page; 0 for none,
// as with Alt held) and its repeat count. The handler runs before the form and its controls
// see the key; setting handled keeps the key from them.
#pragma once

#include "gui/types.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace gui {

class Form;

struct KeyStroke {
  uint16_t VirtualKey = 0;
  uint8_t Character = 0;
  int RepeatCount = 1;
};

using KeyStrokeEvent = std::function<void(Component* sender, const KeyStroke& stroke, bool& handled)>;

class KeyStrokes : public Component {
 public:
  explicit KeyStrokes(Form& form);
  ~KeyStrokes() override;
  KeyStrokes(const KeyStrokes&) = delete;
  KeyStrokes& operator=(const KeyStrokes&) = delete;

  KeyStrokeEvent OnKeyStroke;

  // Delivers a key press to the form as the keyboard would.
  void Type(const KeyStroke& stroke);

 private:
  struct Filter;
  Form& form_;
  std::unique_ptr<Filter> filter_;
};

}  // namespace gui
