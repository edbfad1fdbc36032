#pragma once
// BSTR allocation, and conversion between BSTRs and the UTF-8 text used everywhere else.

#include "com/ComTypes.h"

#include <string>
#include <string_view>

// A copy of the zero-terminated text; null for null.
BSTR SysAllocString(const OLECHAR* text);
// length characters of text (zeros included), or that many zero characters when text is null.
// Null when the length is too large to allocate.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// A BSTR of length bytes (an odd count is kept as such); null when too large.
BSTR SysAllocStringByteLen(const char* bytes, UINT length);
// Replaces *target by a copy of length characters of text; false when out of memory (*target unchanged).
bool SysReAllocStringLen(BSTR* target, const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
// Characters and bytes of a BSTR, zeros included; 0 for null.
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);

// A new BSTR of UTF-8 text (malformed sequences become U+FFFD); null when out of memory.
BSTR BstrFromUtf8(std::string_view text);
// The UTF-8 text of a BSTR, embedded zeros included.
std::string Utf8FromBstr(BSTR text);
std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);
