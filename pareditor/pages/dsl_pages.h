// The DSL one pair, DSL two pair and VOICE FR. pages of the editor window:
// their family operations on the window's edits, and the checks of each
// edit as the user leaves it.
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "pareditor/pages/dsl_family.h"

namespace pareditor {

template <const DslMember& M>
struct DslPageOps {
  static void ShowSystem();
  static void FillCable(int newData);
  static void ShowHints();
  static int ValidateSystem();
  static int ValidateCable();
  static void ReadSystem();
  static void ReadCable();
  static void Arrange();
};

inline constexpr auto ShowDsl1System = &DslPageOps<kDsl1Member>::ShowSystem;
inline constexpr auto FillDsl1Cable = &DslPageOps<kDsl1Member>::FillCable;
inline constexpr auto ShowDsl1Hints = &DslPageOps<kDsl1Member>::ShowHints;
inline constexpr auto ValidateDsl1System = &DslPageOps<kDsl1Member>::ValidateSystem;
inline constexpr auto ValidateDsl1Cable = &DslPageOps<kDsl1Member>::ValidateCable;
inline constexpr auto ReadDsl1System = &DslPageOps<kDsl1Member>::ReadSystem;
inline constexpr auto ReadDsl1Cable = &DslPageOps<kDsl1Member>::ReadCable;
inline constexpr auto ArrangeDsl1 = &DslPageOps<kDsl1Member>::Arrange;
inline constexpr auto ShowDsl2System = &DslPageOps<kDsl2Member>::ShowSystem;
inline constexpr auto FillDsl2Cable = &DslPageOps<kDsl2Member>::FillCable;
inline constexpr auto ShowDsl2Hints = &DslPageOps<kDsl2Member>::ShowHints;
inline constexpr auto ValidateDsl2System = &DslPageOps<kDsl2Member>::ValidateSystem;
inline constexpr auto ValidateDsl2Cable = &DslPageOps<kDsl2Member>::ValidateCable;
inline constexpr auto ReadDsl2System = &DslPageOps<kDsl2Member>::ReadSystem;
inline constexpr auto ReadDsl2Cable = &DslPageOps<kDsl2Member>::ReadCable;
inline constexpr auto ArrangeDsl2 = &DslPageOps<kDsl2Member>::Arrange;
inline constexpr auto ShowVoiceSystem = &DslPageOps<kVoiceMember>::ShowSystem;
inline constexpr auto FillVoiceCable = &DslPageOps<kVoiceMember>::FillCable;
inline constexpr auto ShowVoiceHints = &DslPageOps<kVoiceMember>::ShowHints;
inline constexpr auto ValidateVoiceSystem = &DslPageOps<kVoiceMember>::ValidateSystem;
inline constexpr auto ValidateVoiceCable = &DslPageOps<kVoiceMember>::ValidateCable;
inline constexpr auto ReadVoiceSystem = &DslPageOps<kVoiceMember>::ReadSystem;
inline constexpr auto ReadVoiceCable = &DslPageOps<kVoiceMember>::ReadCable;
inline constexpr auto ArrangeVoice = &DslPageOps<kVoiceMember>::Arrange;

// The three members into Families[], the exit checks onto the edits of
// ParEdit2Form.
void ConnectDslPages();

}  // namespace pareditor
