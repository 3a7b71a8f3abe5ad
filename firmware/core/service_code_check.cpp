/*
 * Passes each question to one global function pointer; setting a new checker replaces the old, and
 * null accepts nothing.
 */
#include "firmware/core/service_code_check.h"

namespace firmware {

namespace {
ServiceCodeChecker Checker = nullptr;
}  // namespace

void SetServiceCodeChecker(ServiceCodeChecker checker) { Checker = checker; }

bool IsServiceCode(const char* name, const char* digits) { return Checker != nullptr && Checker(name, digits); }

}  // namespace firmware
