/*
 * Sorts single-test codes into window kinds and uses the kind to pick one of the slot's four
 * window pointers, so code and pointer cannot disagree.
 */
#include "transfer/record/single_result_slot.h"

namespace transfer {

SingleWindowKind SingleWindowKindOf(uint8_t code) {
  switch (code) {
    // Parity does not decide the kind: 21 is one-frequency, 24 and 26 are sweeps.
    case 10: case 12: case 14: case 16: case 18: case 20: case 21: case 22:
      return SingleWindowKind::OneFrequency;
    case 11: case 13: case 15: case 17: case 19: case 23: case 24: case 25: case 26:
      return SingleWindowKind::Sweep;
    case 27:
      return SingleWindowKind::Group;
    case 28:
      return SingleWindowKind::Break;
    default:
      return SingleWindowKind::None;
  }
}

ResultWindow* SingleResultWindow(const SingleResultSlot& slot) {
  switch (SingleWindowKindOf(slot.SingleTestCode)) {
    case SingleWindowKind::OneFrequency: return slot.OneFreqWindow;
    case SingleWindowKind::Sweep: return slot.SweepWindow;
    case SingleWindowKind::Group: return slot.GroupWindow;
    case SingleWindowKind::Break: return slot.BreakWindow;
    case SingleWindowKind::None: break;
  }
  // Codes outside 10..28 end here.
  return nullptr;
}

}  // namespace transfer
