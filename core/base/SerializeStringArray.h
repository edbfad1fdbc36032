#pragma once
// A string array through an archive in its stored form (a string array's own): the element count in
// the archive's count form, then each string with its length prefix.

#include <string>
#include <vector>

class CArchive;

// Storing writes the strings; loading replaces them. A count beyond the bytes left (every string takes
// at least its one-byte prefix) ends in the archive's end-of-file exception before anything is kept.
void SerializeStringArray(CArchive& ar, std::vector<std::string>& strings);
