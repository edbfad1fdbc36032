#pragma once
// The module's type library (resources/Quenda.typelib, compiled into this library as its definition
// text): the dispatch and event interfaces of the Standard and Internet controls and of the
// automation object, with their classes.

#include "com/interfaces/ITypeInfo.h"

#include <string_view>

class CTypeLib;

// Read once; null when the text cannot be read.
const CTypeLib* ControlTypeLibrary();
// The type information of a named interface or class of it, borrowed (no reference added); null
// when the library lacks it or cannot be read.
ITypeInfo* ControlTypeInfo(std::string_view name);
// A reference to the type information of the class `name` for IProvideClassInfo::GetClassInfo:
// E_POINTER for a null out-pointer, E_FAIL when the library lacks the class.
HRESULT ProvideControlClassInfo(std::string_view name, ITypeInfo** info);
