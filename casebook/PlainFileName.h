#pragma once
// A file name read from a document (property 1, names built from it) may only name a file inside the
// folder it is joined to.

#include <string>

// Whether the name is a bare file name: not empty, not "." or "..", without '/', '\' or ':'.
inline bool IsPlainFileName(const std::string& name)
{
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}
