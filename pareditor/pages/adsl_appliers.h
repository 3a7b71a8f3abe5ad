// The template appliers of the ADSL families: ADSL, ADSL G-LITE, READSL2,
// ADSL2, ADSL2+ and the DT systems. Each turns its code into the system
// template, cable template and rates of its standard, has the tone table
// generator build the ADSL working copy from them and shows the ADSL page;
// a code without a template reports a program error and touches nothing.
#pragma once
#include <cstdint>

namespace pareditor {

void ApplyAdslTemplate(uint32_t systemCode, int32_t keepName);
void ApplyGliteTemplate(uint32_t systemCode, int32_t keepName);
void ApplyReadsl2Template(uint32_t systemCode, int32_t keepName);
void ApplyAdsl2Template(uint32_t systemCode, int32_t keepName);
void ApplyAdsl2PlusTemplate(uint32_t systemCode, int32_t keepName);
void ApplyDtTemplate(uint32_t dtSystemCode, int32_t keepName);

// The six into Appliers.
void ConnectAdslAppliers();

}  // namespace pareditor
