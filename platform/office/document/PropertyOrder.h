#pragma once
// Run and paragraph properties in the order the file format fixes: readers refuse a property out of
// its place, so a property is set where it belongs.

#include <pugixml.hpp>

namespace office::docx {

// The property element of the name in w:rPr or w:pPr, placed in order when it is not there.
pugi::xml_node OrderedProperty(pugi::xml_node properties, const char* name);

// The element's properties (w:rPr of a run, w:pPr of a paragraph), made as its first child when missing.
pugi::xml_node PropertiesOf(pugi::xml_node element);

}  // namespace office::docx
