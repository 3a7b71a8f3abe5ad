// The catalogue menus of the MASTER MODE MENU: one menu per family and
// standard, whose rows load their system as the cursor lands on them and
// start the test on Enter.
#pragma once

#include "firmware/core/menu_interpreter.h"

namespace firmware {

extern const MenuItem kAdslItuMenu[];
extern const MenuItem kAdslEtsiMenu[];
extern const MenuItem kReadsl2Menu[];
extern const MenuItem kGLiteMenu[];
extern const MenuItem kAdsl2Menu[];
extern const MenuItem kAdsl2PlusMenu[];
extern const MenuItem kShdslItu2WireMenu[];
extern const MenuItem kShdslItu4WireMenu[];
extern const MenuItem kShdslEtsi2WireMenu[];
extern const MenuItem kShdslEtsi4WireMenu[];
extern const MenuItem kHdslMenu[];
extern const MenuItem kIsdnMenu[];
extern const MenuItem kVoiceMenu[];

}  // namespace firmware
