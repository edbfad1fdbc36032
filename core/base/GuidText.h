#pragma once
// GUID texts: 36 upper-case characters "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", without braces.

#include "afx/WinRecords.h"

#include <string>
#include <string_view>

// A new random GUID as text; empty when the system cannot provide random bytes.
std::string CreateGuidString();
// A new random GUID and its text; false (both untouched) when the system fails.
bool CreateGuidValue(GUID& guid, std::string& text);
// Whether the text is a GUID: 32 hexadecimal digits in the 8-4-4-4-12 form, with or without one
// pair of braces, in either letter case.
bool IsGuidText(std::string_view text);
