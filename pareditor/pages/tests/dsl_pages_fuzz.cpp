// Arbitrary system and cable blocks through the DSL one pair, DSL two pair
// and voice pages: shown, filled, checked, read back and packed, then
// arranged, without reading or writing out of bounds. The first byte
// picks the member.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pareditor/pages/dsl_page.h"
#include "pareditor/pages/tests/fake_dsl_page.h"
#include "pareditor/pages/pages_init.h"
#include "pareditor/shell/param_limits.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/shell_init.h"

namespace {

using namespace pareditor;

struct Edit {
  std::string text;
  const std::string& Text() const { return text; }
  void SetText(const std::string& t) { text = t; }
  void SetFocus() {}
  void SetHint(const std::string&) {}
};

using Page = StandInDslPage<Edit>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    InitEditorShell();
    InitEditorPages();
    BuildLimitTexts();
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  const DslMember* members[] = {&kDsl1Member, &kDsl2Member, &kVoiceMember};
  const DslMember& m = *members[data[0] % 3];
  ++data;
  --size;
  std::memset(m.systemBlock, 0, 28);
  std::memset(m.cableBlock, 0, kCableBlockSize);
  const size_t system = size < 28 ? size : 28;
  std::memcpy(m.systemBlock, data, system);
  const size_t cable = size - system < kCableBlockSize ? size - system : kCableBlockSize;
  std::memcpy(m.cableBlock, data + system, cable);

  Page page;
  const DslPage<Edit> view = page.View();
  ShowSystem(m, view);
  FillCable(m, view, 1);
  ShowHints(m, view, [](Edit* e, const std::string& range) { e->SetHint(range); });
  // A page that passes its checks is read back as a save does; the cable
  // table is read back in any case, as an arrangement after its check.
  if (ValidateSystem(m, view) == 1) ReadSystem(m, view);
  ReadCable(m, view);
  SortRows(m);
  FillCable(m, view, 0);
  ArrangeChecked(m, view);
  return 0;
}
