#pragma once
// Texts of the current local time for the user: dates in casebook names and report headings.

#include <string>

// Now (what g_utcClock gives, else the system clock) in local time through the strftime pattern, in
// the user's time locale (the environment's; "C" when that locale is not installed).
std::string FormatLocalTime(const std::string& pattern);
