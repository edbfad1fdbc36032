#pragma once
// Numbered texts of the current resource library, through one replaceable string source: by default
// the library the module made current at start-up; tests install a table of their own.

#include "afx/WinTypes.h"

#include <functional>
#include <string>

// The text of a string number; empty when there is none.
using StringSource = std::function<std::string(UINT number)>;

// Installs the source and returns the one it replaces; an empty source reads the current resource
// library.
StringSource SetStringSource(StringSource source);
// The installed source; empty while the current resource library is read.
StringSource GetStringSource();

// The text of that string of the current resource library; empty when there is none.
std::string LoadResString(UINT number);
