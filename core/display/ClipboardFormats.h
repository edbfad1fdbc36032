#pragma once
// Named clipboard formats with numbers that stay the same for the life of the process: the window
// layer maps each number to a data format of the toolkit by its name.

#include "afx/WinTypes.h"

#include <string>
#include <string_view>

// Registered numbers start here, as the platform's do.
inline constexpr UINT kFirstClipboardFormat = 0xC000;

// The number of the format named `name`, registering it on first use. Names match ignoring ASCII
// case; 0 for an empty name.
UINT RegisterClipboardFormat(std::string_view name);
// The name a number was registered with; empty for an unknown number.
std::string GetClipboardFormatName(UINT format);
