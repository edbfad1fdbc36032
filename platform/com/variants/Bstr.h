#pragma once
// BSTR allocation, and conversion between BSTRs and the UTF-8 text used everywhere else.

#include "com/interfaces/ComTypes.h"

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

// A new BSTR of UTF-8 text; null when out of memory. Each malformed sequence (the longest start of a
// valid sequence, or one byte that starts none) becomes one U+FFFD, and reading resumes at the byte
// after it, so "a\xC3" "bc\xE2\x82" "d" reads as "a\uFFFDbc\uFFFDd".
BSTR BstrFromUtf8(std::string_view text);
// The UTF-8 text of a BSTR, embedded zeros included; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromBstr(BSTR text);
// The conversions under the two above, with the same replacements.
std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);
