#pragma once
// A file name read from a document may only name a file inside the folder it is joined to.

#include <filesystem>
#include <string>
#include <string_view>

// Whether the name is a bare file name: not empty, not "." or "..", without '/', '\', ':' or NUL.
bool IsPlainFileName(std::string_view name);
// The file of the plain name in the folder, the folder's path made lexically normal; empty when the
// name is no plain file name.
std::filesystem::path FileInFolder(const std::string& folder, std::string_view name);
