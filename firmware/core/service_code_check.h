// The firmware's one question about service codes: "is this the code of
// that name". The codes are not part of the firmware; the host that runs it
// answers, and without an answerer no code is accepted.
#pragma once

namespace firmware {

using ServiceCodeChecker = bool (*)(const char* name, const char* digits);
void SetServiceCodeChecker(ServiceCodeChecker checker);
// digits: the decimal number as typed, without leading zeros.
bool IsServiceCode(const char* name, const char* digits);

}  // namespace firmware
