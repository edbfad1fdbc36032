/*
 * Moves a map of property texts to or from XML through one shared routine. The two public
 * functions give it a pair of lookups, number to name and name to number, so shape and document
 * lists differ in nothing but the table consulted. Storing builds the child names before it
 * touches the cursor; reading turns each child name back into a number.
 */
#include "core/tables/PropertyListXml.h"

#include "core/tables/PropertyTables.h"
#include "core/xml/XmlExchange.h"
#include "markup/XmlCursor.h"

#include <cstdio>
#include <vector>

namespace PropertyListXmlNames {
using NameOf = std::string (*)(std::uint16_t number);
using NumberOf = bool (*)(std::string_view name, std::uint16_t& number);

std::string ShapeName(std::uint16_t number)
{
  const ShapePropertyRow* row = FindShapePropertyRow(number);
  return row ? std::string(row->name) : std::string();
}

bool ShapeNumber(std::string_view name, std::uint16_t& number)
{
  // An empty name would find the first unnamed row; no element has one.
  return !name.empty() && GetPropertyKeyId(name, number) == 1;
}

std::string DocName(std::uint16_t number)
{
  std::string name;
  // The name stays empty when the table lacks the number, which sends Exchange to the Prop form.
  GetDocPropertyName(number, name);
  return name;
}

bool DocNumber(std::string_view name, std::uint16_t& number)
{
  return !name.empty() && GetDocPropertyId(name, number) == 1;
}

void Exchange(XmlCursor& xml, bool storing, std::string_view name, XmlPropertyMap& properties, NameOf nameOf,
              NumberOf numberOf)
{
  if (storing) {
    if (properties.empty())
      return;
    // A row without a name has no element name of its own: it is written like a number without a row.
    std::map<std::string, const std::string*> children;
    for (const auto& [number, value] : properties) {
      std::string child = nameOf(number);
      if (child.empty()) {
        char text[16];
        // The buffer fits the largest 16-bit number: 65535 gives Prop65535, nine characters and
        // the terminator, while 82 is padded to Prop0082.
        std::snprintf(text, sizeof text, "Prop%04d", static_cast<int>(number));
        child = text;
      }
      // Holds pointers into properties, which therefore must not change until the children are
      // written.
      children.emplace(std::move(child), &value);
    }
    xml.AddElement(name);
    xml.Enter();
    for (const auto& [child, value] : children)
      xml.AddElement(child, *value);
    xml.Leave();
    return;
  }
  if (!XmlFindField(xml, name) || !xml.Enter())
    return;
  while (xml.FindNext()) {
    std::uint16_t number = 0;
    // A child that occurs twice leaves its last text, since the assignment overwrites.
    if (numberOf(xml.Name(), number))
      properties[number] = xml.Data();
  }
  xml.Leave();
}
}  // namespace PropertyListXmlNames

void XmlExchangePropertyList(XmlCursor& xml, bool storing, std::string_view name, XmlPropertyMap& properties)
{
  PropertyListXmlNames::Exchange(xml, storing, name, properties, PropertyListXmlNames::ShapeName,
                                 PropertyListXmlNames::ShapeNumber);
}

void XmlExchangeDocPropertyList(XmlCursor& xml, bool storing, std::string_view name, XmlPropertyMap& properties)
{
  PropertyListXmlNames::Exchange(xml, storing, name, properties, PropertyListXmlNames::DocName,
                                 PropertyListXmlNames::DocNumber);
}
