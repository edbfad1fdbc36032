#pragma once
// The names of the module's temporary files and the six-digit lifetimes they and the [TempFiles]
// settings carry: DDHHMM, days, hours (0-23) and minutes (0-59) of two decimal digits each.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Seconds of a six-character DDHHMM text (each pair read as a decimal number); nothing for any other
// length.
std::optional<std::int64_t> ParseLifetimeText(std::string_view text);
// The DDHHMM text of a lifetime ("010101" for 90061 seconds).
std::string FormatLifetimeText(std::int64_t seconds);

// "tmp!" + DDHHMM + "!" + GUID + "." + extension
std::string MakeLifetimeTempFileName(std::int64_t lifetimeSeconds, const std::string& guid,
                                     const std::string& extension);
// "tmp_" + name + "." + extension
std::string MakeNamedTempFileName(const std::string& name, const std::string& extension);

// Whether a file name is one that the two functions above make: "tmp!", six digits, "!", a GUID
// text, "." and an extension; or "tmp_", a name, "." and an extension.
bool IsModuleTempFileName(std::string_view name);
