#pragma once
// The texts casebook scripts exchange with the system: form names as scripts see them, flag texts
// ("set,mask") and text made safe for XML markup.

#include "afx/WinTypes.h"

#include <string>
#include <string_view>

namespace ScriptTexts {

// The decimal number the text starts with after blanks, with an optional sign, as atoi reads it but
// clamped to the 32-bit unsigned range instead of overflowing; 0 when there is none.
long long LeadingNumber(std::string_view text);
// The same clamped to the int range.
int LeadingInt(std::string_view text);
// The name without the characters < > : " / \ | ? * - and blanks ("Veh/Occ: 1" gives "VehOcc1");
// other white space, such as a tab, stays.
std::string SanitizeFormName(std::string_view name);
// A flag text "set,mask": the decimal numbers at the start of the parts before and after the first
// comma (0 where a part does not start with one); without a comma both are 0, which selects nothing.
void ParseFlagSpec(std::string_view text, int& flagSet, DWORD& mask);

}  // namespace ScriptTexts
