#pragma once
// Which symbol set file an icon palette may open as a document. The path comes from symbol data,
// and symbol collections come from users and downloads, so only a file inside the symbol library's
// own folders is opened.

#include <string>
#include <vector>

// The symbol library's folders: the system folder's "Symbols" folder and the user's folder; none
// without the application's globals.
std::vector<std::string> SymbolLibraryFolders();

// The absolute file the symbol set path names, its folder macros expanded (a relative path counts
// from the current folder, as opening it would), when it lies inside one of the folders with links
// and dot components resolved; empty otherwise.
std::string ResolveSymbolSetPath(const std::string& path, const std::vector<std::string>& folders);
