// The template appliers of the DSL-format families: VOICE FR., ISDN, HDSL
// and SHDSL. Each finds the built-in template of its code, copies it into
// the working copy of its page family and shows it in the editor window;
// a code without a template reports a program error and touches nothing.
#pragma once
#include <cstdint>

namespace pareditor {

void ApplyVoiceTemplate(uint32_t systemSubCode, int32_t keepName);
void ApplyIsdnTemplate(uint32_t systemSubCode, int32_t keepName);
void ApplyHdslTemplate(uint32_t systemCode, uint32_t systemSubCode, int32_t keepName);
void ApplyShdslTemplate(int32_t pairs, uint32_t systemSubCode, int32_t keepName);

// The four into Appliers.
void ConnectDslAppliers();

}  // namespace pareditor
