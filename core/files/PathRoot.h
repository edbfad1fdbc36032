#pragma once
// The root of a path as file dialogs and drive queries want it.

#include <string>
#include <string_view>

// Of the first 259 characters of `path`: with two consecutive separators ('\' or '/', in any mix),
// the text up to and including the separator behind the two names that follow them (a UNC path keeps
// its server and share names: "\\server\share\dir" gives "\\server\share\"); without, the text up to
// and including the first separator ("C:\a" gives "C:\", "/home/u" gives "/"). A path that ends
// before that separator is returned whole. Characters are UTF-8 code points.
std::string GetPathRoot(std::string_view path);
