// The display texts of a UK area, each value formatted once into its
// bounded field, and the names of the line filters.
#pragma once

#include <cstdint>
#include <string>

#include "transfer/decode/uk_result.h"

namespace transfer {

// The filter name of a filter index in the current language; "?" for an
// index that names no filter (a filter code outside the table).
const char* FilterName(uint16_t filterIndex);
// The longest filter name in the current language as an area's filter
// text holds it (cut to its size).
std::string WidestFilterText();

}  // namespace transfer
