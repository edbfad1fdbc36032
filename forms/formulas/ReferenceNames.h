#pragma once
// The text rules of item references: instance indexes in brackets ("Qty[2]"), "[*]" patterns and the
// zero instance a reference falls back to.

#include <string>

// The name with the text of its first "[...]" replaced by the index; unchanged without brackets or
// when the text is the index already.
std::string ReplaceInstanceIndex(const std::string& name, const std::string& index);
// Whether the name matches the pattern, each "[*]" of the pattern standing for the name's own
// bracketed index at that place.
bool MatchesWildcard(const std::string& pattern, const std::string& name);
// The reference with every bracketed run of digits made "0" and the brackets dropped
// ("Row[3]:Qty[12]" gives "Row0:Qty0").
std::string ZeroInstanceName(const std::string& reference);
// "Formula reference item "<reference>" is not found in this casebook".
std::string ReferenceNotFoundMessage(const std::string& reference);
