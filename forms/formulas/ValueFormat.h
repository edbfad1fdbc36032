#pragma once
// A form item's Format (property 59) applied to the value a reference reads. The format comes from the
// zeruriz, so it is never handed to printf: it must hold exactly one conversion
// %[flags][width][.precision] with an integer (d i u o x X) or floating (f F e E g G) letter, widths and
// precisions of at most two digits, and "%%" for a literal percent sign; the value is converted to the
// type the letter asks for. "%5.2f kg" with "3.5" gives " 3.50 kg".

#include <optional>
#include <string>

// The formatted value; nothing (and one warning in the log) for a format outside that form.
std::optional<std::string> FormatItemValue(const std::string& format, const std::string& value);

// The integer in a format of the same form whose one conversion is an integer letter (d i u o x X);
// nothing (and one warning in the log) for any other format.
std::optional<std::string> FormatItemInteger(const std::string& format, int value);
