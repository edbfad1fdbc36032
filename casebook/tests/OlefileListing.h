#pragma once
// What an independent reader (python3-olefile) sees in a compound file.

#include <filesystem>
#include <string>
#include <vector>

// One line per element in olefile's order: "d PATH" for a storage, "f PATH SIZE HEX" for a stream,
// HEX being its first 12 bytes in upper-case hexadecimal, separated by blanks. Empty when the reader
// fails.
std::vector<std::string> OlefileListing(const std::filesystem::path& file);
// One line per storage below the root, "PATH CLSID", the class identifier in olefile's upper-case form
// without braces (empty when null).
std::vector<std::string> OlefileClasses(const std::filesystem::path& file);
