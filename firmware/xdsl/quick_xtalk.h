// The quick crosstalk test: NEXT and FEXT between the two pairs at one
// frequency, each seen from the master and from the slave end, measured with
// the far-end unit and stored as an automatic-test record of kind 14.
#pragma once

#include <cstdint>

#include "firmware/core/text_ids.h"

namespace firmware {

// The program's own settings, kept from run to run.
extern std::int32_t QuickFrequency;  // units of 100 Hz, or Hz with QuickVoiceBand 1
extern std::uint8_t QuickVoiceBand;
extern std::int32_t QuickImpedance;  // impedance code
// The four values in 0.01 dB, NoValue when not measured.
extern std::int32_t NextMaster, NextSlave, FextMaster, FextSlave;

// Body offsets of the four values in a kind-14 record.
inline constexpr std::size_t kQuickFextMaster = 1994;
inline constexpr std::size_t kQuickFextSlave = 2104;
inline constexpr std::size_t kQuickNextMaster = 2214;
inline constexpr std::size_t kQuickNextSlave = 2324;

enum class Crosstalk : std::uint8_t { kNext, kFext };

void InitQuickXtalk();
// selection bit 0 NEXT, bit 1 FEXT; 1 measured, 0 an exchange brought nothing.
std::uint8_t MeasureQuickXtalk(std::uint8_t selection);
// mode 0 the page on a cleared plane, 1 the same for a new result, 10 x
// selection the value blocks of that selection over what stands.
void ShowQuickXtalkPage(std::uint8_t selection, std::uint8_t mode);
// isNew 0 the values of the stored record with its object, date and time;
// 1 the values just measured.
void ShowQuickXtalkResult(std::uint8_t isNew);
void DrawCrosstalkBlock(Crosstalk which, std::int32_t row);
// At the text position, which the label ends at.
void DrawCrosstalkValue(TextId label, std::int32_t value);
// The viewer of a stored (or new) kind-14 record, until Esc.
void ShowStoredQuickXtalk(std::uint8_t isNew);

}  // namespace firmware
