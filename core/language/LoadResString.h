#pragma once
// Numbered texts of the current resource library, through one replaceable string source: by default
// the library the module made current at start-up; tests install a table of their own.

#include "afx/WinTypes.h"
#include "core/seams/module/ServiceSlot.h"

#include <functional>
#include <string>

// The text of a string number; empty when there is none.
using StringSource = std::function<std::string(UINT number)>;

// Empty: read the current resource library.
inline ServiceSlot<StringSource> g_stringSource;

// The text of that string of the current resource library; empty when there is none.
std::string LoadResString(UINT number);
