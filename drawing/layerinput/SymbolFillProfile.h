#pragma once
// Where the fill profiles dropped on the "Symbol" layer live: <system folder>/SymbDev/<name>.xml. The
// name comes with a drag payload that another program may supply, so it is used only as a file name.

#include <filesystem>
#include <string>

// The profile file of the name under the system folder, resolved without regard to case; empty for
// a name that is not a plain file name (empty, ".", "..", or holding "/", "\" or NUL) and for a file
// that does not lie directly in the SymbDev folder once links are followed.
std::filesystem::path SymbolFillProfilePath(const std::string& systemFolder, const std::string& name);
