#pragma once
// A package part parsed for editing, written back with every node it held (declarations, blank text of
// an element that holds nothing else, extension lists) as it was.

#include <memory>
#include <pugixml.hpp>
#include <string>

namespace office {

class Package;

// The part parsed; throws PackageError naming the part when it is missing or no well-formed XML.
std::unique_ptr<pugi::xml_document> ParsePart(const Package& package, const std::string& part);

// The document as part bytes, without added layout.
std::string WritePart(const pugi::xml_document& document);

}  // namespace office
