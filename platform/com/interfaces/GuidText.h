#pragma once
// GUIDs as registry texts: "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}".

#include "afx/WinRecords.h"

#include <optional>
#include <string>
#include <string_view>

// Upper-case hexadecimal digits in braces.
std::string GuidToString(const GUID& guid);
// Reads the braced form, or the bare form without braces, in either letter case.
std::optional<GUID> GuidFromString(std::string_view text);
