// The choice that stands in the standard-system chooser, turned into what
// the editor window shows: its page kind, the page boxes, the title, the
// three system codes and the template applier that fills the working copy.
#pragma once

#include <cstdint>
#include <string>

namespace pareditor {

// The item indexes of the chooser's radio groups (-1: none chosen), and the
// set type item of the user-defined state (0 ADSL, 1 DSL 1 pair, 2 DSL 2
// pair, 3 VOICE FR., 4 UK), which stands in for RadioGroup4 when neither
// the DT systems nor a standard is chosen. The chooser fills it from its
// groups; the shell sets the user-defined state for a loaded set.
struct ChooserSelection {
  int32_t DTAGRadioGroup = -1;
  int32_t RadioGroup1 = -1;
  int32_t RadioGroup2 = -1;
  int32_t RadioGroup3 = -1;
  int32_t RadioGroup4 = -1;
  int32_t RadioGroup5 = -1;
  int32_t RadioGroup6 = -1;
  int32_t SetTypeItem = -1;
};
extern ChooserSelection Chooser;
inline constexpr int32_t kUkSetTypeItem = 4;

// The user-defined state for a set of setType, in the chooser's groups and
// in the record; false, changing nothing, for a type the editor has no page
// for. The record carries the set type item even where the chooser's
// RadioGroup4 has fewer items and lands on another.
bool SelectUserDefinedEntry(int32_t setType);

// The page kind a set of setType opens on; 0 for a type without a page.
int32_t PageKindOfSetType(int32_t setType);
// The set type a set saved from pageKind takes; current for a page kind
// without one.
int32_t SetTypeOfPage(int32_t pageKind, int32_t current);

// The page boxes of the editor window, as bits.
enum PageBox : uint16_t {
  kSysParBox = 1 << 0,
  kAdslSysParBox = 1 << 1,
  kCableBox1 = 1 << 2,
  kCableBox2 = 1 << 3,
  kAdslCableBox = 1 << 4,
  kUkSysParBox = 1 << 5,
  kUkCableBox1 = 1 << 6,
  kUkCableBox2 = 1 << 7,
  kUkCableBox3 = 1 << 8,
};
inline constexpr uint16_t kDslBoxes = kSysParBox | kCableBox1 | kCableBox2;
inline constexpr uint16_t kAdslBoxes = kAdslSysParBox | kAdslCableBox;
inline constexpr uint16_t kUkBoxes = kUkSysParBox | kUkCableBox1 | kUkCableBox2 | kUkCableBox3;

enum class TemplateApplier { None, Adsl, Adsl2, Adsl2Plus, Readsl2, Glite, Hdsl, Shdsl, Isdn, Voice, Dt };

struct PageSelection {
  // In the current language.
  std::string title;
  uint32_t systemCode = 0;
  uint32_t systemSubCode = 0;
  uint32_t dtSystemCode = 0;
  // The page kind the window keeps when the branch sets none.
  int32_t pageKind = 0;
  // Boxes shown and hidden; a box in neither keeps its state.
  uint16_t showBoxes = 0;
  uint16_t hideBoxes = 0;
  TemplateApplier applier = TemplateApplier::None;
  // Wire pairs of an SHDSL mode (2 or 4; 0 without a mode).
  int32_t shdslPairs = 0;

  uint16_t VisibleAfter(uint16_t visible) const { return static_cast<uint16_t>((visible & ~hideBoxes) | showBoxes); }
};

// The page for choice, starting from the window's current page kind.
PageSelection SelectPage(const ChooserSelection& choice, int32_t currentPageKind);

// The template appliers; the new-set templates connect them. An unset one
// finds no template: it reports error 4.
struct TemplateAppliers {
  void (*ApplyAdslTemplate)(uint32_t systemCode, int32_t keepName);
  void (*ApplyAdsl2Template)(uint32_t systemCode, int32_t keepName);
  void (*ApplyAdsl2PlusTemplate)(uint32_t systemCode, int32_t keepName);
  void (*ApplyReadsl2Template)(uint32_t systemCode, int32_t keepName);
  void (*ApplyGliteTemplate)(uint32_t systemCode, int32_t keepName);
  void (*ApplyHdslTemplate)(uint32_t systemCode, uint32_t systemSubCode, int32_t keepName);
  void (*ApplyShdslTemplate)(int32_t pairs, uint32_t systemSubCode, int32_t keepName);
  void (*ApplyIsdnTemplate)(uint32_t systemSubCode, int32_t keepName);
  void (*ApplyVoiceTemplate)(uint32_t systemSubCode, int32_t keepName);
  void (*ApplyDtTemplate)(uint32_t dtSystemCode, int32_t keepName);
};
extern TemplateAppliers Appliers;

// Runs the applier of selection with its codes.
void RunTemplateApplier(const PageSelection& selection, int32_t keepName);

// Chooser in its first state, appliers unset.
void InitPageSelection();

}  // namespace pareditor
