#pragma once
// What the symbol library's XML files share: the declaration they begin with, the one way they are
// written, and the backup of a file that no longer parses before it is replaced.

#include <string>

class XmlCursor;

namespace SymbolXmlFile {

inline constexpr char kDeclaration[] = R"(<?xml version="1.0" encoding="UTF-8"?>)";

// A new document holding only the declaration.
void Create(XmlCursor& xml);

// Writes the document to the path with CR LF line breaks, replacing the old file only once the new one
// is whole. A failure, an empty path included, is logged as "XML parser save error: " + why +
// " saving: " + path; false then.
bool Save(XmlCursor& xml, const std::string& path);

// A load that failed before the values held are written over the file: logs the warning "XML parser
// load error: " + why + " loading: " + path, and keeps a file that exists there (but does not parse)
// as "<name>.bak", replacing an older backup, so that writing over it loses nothing.
void KeepUnreadable(const XmlCursor& xml, const std::string& path);

// The folder and the file name joined.
std::string JoinPath(const std::string& folder, const std::string& fileName);

}  // namespace SymbolXmlFile
