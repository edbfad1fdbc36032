#pragma once
// The scalar types of the automation layer. Our objects speak a COM-style binary interface of our own:
// interfaces are C++ classes of pure virtual functions, and everything that crosses a module boundary
// (BSTR, SAFEARRAY, VARIANT, EXCEPINFO) is allocated with the C heap so either side may free it.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"

#include <cstdint>

using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using FLOAT = float;
using DOUBLE = double;
using HRESULT = std::int32_t;
using SCODE = std::int32_t;
using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
using DISPID = std::int32_t;
using MEMBERID = DISPID;
using LCID = DWORD;
using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
// A length-prefixed UTF-16 string: the 32-bit byte length sits just before the characters, and a zero
// character follows them. It may hold zero characters of its own. A null BSTR is an empty string.
using BSTR = OLECHAR*;

using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;
