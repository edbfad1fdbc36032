#pragma once
// What the libraries' own XML files (the symbol and template libraries' configurations, lists and
// metrics) share: the declaration they begin with, the one way they are written, and the backup of a
// file that no longer parses before it is replaced.

#include <functional>
#include <initializer_list>
#include <string>

class XmlCursor;

namespace XmlFile {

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

// One section of a configuration file and how its options are read, the cursor standing on it.
struct ConfigSection {
  const char* name;
  std::function<void(XmlCursor& xml)> read;
};

// Reads the sections of a configuration file from the document's root element "Config": each is
// looked for among the root's children after the section found last, so a section standing before an
// earlier one is not found. A root or section not found is logged as an error "XML Node not found:
// <name>", and what it holds is not read.
void ReadConfigSections(XmlCursor& xml, std::initializer_list<ConfigSection> sections);

// Whether a numbered option is below its count; if not, logs the error "<option> must be less than:
// <count> but <value> was specified". Negative values are refused the same way.
bool IsOptionBelow(const char* option, int value, int count);

// The folder and the file name joined.
std::string JoinPath(const std::string& folder, const std::string& fileName);

}  // namespace XmlFile
