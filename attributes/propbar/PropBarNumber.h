#pragma once
// Numbers of the property-bar definitions are read as atoi reads them and kept in 16-bit signed fields,
// so a value out of that range wraps as the stored field does ("70000" reads as 4464).

#include <string_view>

short PropBarNumber(std::string_view text);
