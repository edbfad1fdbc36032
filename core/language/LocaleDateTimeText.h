#pragma once
// Dates and times written the way the user's locale writes them in file lists.

#include <ctime>
#include <string>

// The local date of `time` in the user's date format (LC_TIME / LANG of the environment, "C" when
// that is not installed), a blank, and the time of day in the user's format without seconds.
std::string FormatLocaleDateTime(std::time_t time);

// The user's time format `format` (strftime conversions) without its seconds and the separator
// that leads to them (":%S" in "%H:%M:%S"), or the unit that follows them ("%S秒"). The shorthands
// %T, %r and %X are spelled out first; `ampmFormat` is what %r stands for in the locale.
std::string TimeFormatWithoutSeconds(const std::string& format, const std::string& ampmFormat);
