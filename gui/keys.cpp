// Qt key codes and the class library's virtual-key numbers.
#include "gui/form_bridge.h"

#include <Qt>

namespace gui {

namespace {
struct KeyPair {
  int qt;
  uint16_t vk;
};
// Both searches take the first match, so the order counts: Return and Enter both give VK_RETURN,
// but VK_RETURN goes back as Key_Return, which stands first.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},       {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},   {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},       {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},  {Qt::Key_Plus, VK_ADD},      {Qt::Key_Minus, VK_SUBTRACT},
};
}  // namespace

uint16_t VirtualKeyFromQt(int qtKey) {
  // Qt's codes for digits and capital letters are their ASCII values, the same numbers the way
  // back tests as characters: Key_A and 'A' are both 65.
  if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) {
    return static_cast<uint16_t>(qtKey);
  }
  // The function keys are numbered in a row on both sides: F5 gives VK_F1 + 4.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<uint16_t>(VK_F1 + (qtKey - Qt::Key_F1));
  for (const KeyPair& k : kKeys) {
    if (k.qt == qtKey) return k.vk;
  }
  // 0 stands for no virtual key; KeyStrokes::Type turns it into Key_unknown.
  return 0;
}

int QtKeyFromVirtualKey(uint16_t vk) {
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk;
  if (vk >= VK_F1 && vk < VK_F1 + 24) return Qt::Key_F1 + (vk - VK_F1);
  for (const KeyPair& k : kKeys) {
    if (k.vk == vk) return k.qt;
  }
  return Qt::Key_unknown;
}

}  // namespace gui
