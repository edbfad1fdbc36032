#pragma once
// The property lists of the drawing XML: a map of 16-bit property numbers to texts as an element (named
// by its holder) with one child per entry, named by the property's row of the name table and holding
// the value. A number without a named row is written "Prop%04d". Children are written in ascending
// order of their names compared byte by byte; an empty map writes no element. Reading merges into the
// map: a child whose name equals a table name without regard to case sets that number's value; others,
// "Prop%04d" names included, are skipped. The cursor's rules are XmlExchange.h's.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class XmlCursor;

using XmlPropertyMap = std::map<std::uint16_t, std::string>;

// Shape, drawing, layer and workbook properties, named by the shape property table.
void XmlExchangePropertyList(XmlCursor& xml, bool storing, std::string_view name, XmlPropertyMap& properties);
// Document properties, named by the document property table.
void XmlExchangeDocPropertyList(XmlCursor& xml, bool storing, std::string_view name, XmlPropertyMap& properties);
