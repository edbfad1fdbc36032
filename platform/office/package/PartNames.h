#pragma once
// Part names of a package: absolute paths from the package root ("/ppt/slides/slide1.xml"), stored in
// the zip without the leading "/". Names come from untrusted files, so every one is checked before use.

#include <string>
#include <string_view>

namespace office {

// The part name of a zip entry name; throws PackageError for an absolute entry name, an empty
// segment, a "." or ".." segment or a backslash.
std::string PartNameOfEntry(std::string_view entry);

// The zip entry name of a part name.
std::string EntryOfPartName(std::string_view part);

// The part a relationship target of `source` names ("/" for the package itself): relative targets
// resolve against the source's folder. Throws PackageError for a target that climbs above the root.
std::string ResolveTarget(std::string_view source, std::string_view target);

// The relative target by which `source` names `part`, as office suites write it.
std::string RelativeTarget(std::string_view source, std::string_view part);

// The relationships part of a part ("/" for the package's own: "/_rels/.rels").
std::string RelationshipsPartOf(std::string_view part);

// The extension of a part name in lower case, without the dot; empty for none.
std::string ExtensionOf(std::string_view part);

}  // namespace office
